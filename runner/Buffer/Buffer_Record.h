// Saved-game records as typed buffer values in a fixed order: whole numbers
// as 32-bit integers, flags as the integers 0 or 1, reals as 32-bit floats,
// texts as strings. Writer and reader share the names, so one field list
// can serve both directions.
#pragma once

#include <cmath>
#include <cstdint>

#include "Buffer/IBuffer.h"
#include "Code/Value.h"
#include "Platform/MemoryManager.h"

class BufferRecordWriter {
public:
    explicit BufferRecordWriter(IBuffer* buffer) : m_buffer(buffer) {}

    void Int(int32_t value) { Put(buffer_s32, double(value)); }
    void Flag(uint8_t value) { Int(value ? 1 : 0); }
    void Real(float value) { Put(buffer_f32, double(value)); }
    void Unsigned(uint32_t value) { Put(buffer_u32, double(value)); }
    // A missing text is saved empty.
    void Text(const char* text) {
        if (m_ok) m_ok = m_buffer->WriteString(text ? text : "") == BUFFER_OK;
    }
    // False once any write was refused; later writes are skipped.
    bool Ok() const { return m_ok; }

private:
    void Put(int32_t type, double value) {
        if (!m_ok) return;
        DynValue v = Value_Real(value);
        m_ok = m_buffer->Write(type, &v) == BUFFER_OK;
    }

    IBuffer* m_buffer;
    bool m_ok = true;
};

// Every read after the first failure is skipped and leaves its field alone.
class BufferRecordReader {
public:
    // With `refuseNaN` a NaN in any numeric field fails the read.
    explicit BufferRecordReader(IBuffer* buffer, bool refuseNaN = false) : m_buffer(buffer), m_refuseNaN(refuseNaN) {}

    void Int(int32_t* field) {
        double value = 0.0;
        if (Get(buffer_s32, &value)) *field = int32_t(value);
    }
    void Flag(uint8_t* field) {
        double value = 0.0;
        if (Get(buffer_s32, &value)) *field = value != 0.0 ? 1 : 0;
    }
    void Real(float* field) {
        double value = 0.0;
        if (Get(buffer_f32, &value)) *field = float(value);
    }
    void Unsigned(uint32_t* field) {
        double value = 0.0;
        if (Get(buffer_u32, &value)) *field = uint32_t(value);
    }
    // The field takes a new memory-manager copy of the text.
    void Text(char** field) {
        if (!m_ok) return;
        char* text = m_buffer->ReadString();
        if (!text) {
            m_ok = false;
            return;
        }
        MemoryManager_Free(*field);
        *field = text;
    }
    // A count of records of at least `minimumBytes` each that the rest of
    // the buffer can hold; anything else fails the read.
    void Count(int32_t* field, int32_t minimumBytes) {
        int32_t count = -1;
        Int(&count);
        const int32_t left = m_buffer->usedSize - m_buffer->position;
        if (m_ok && (count < 0 || (count > 0 && count > left / minimumBytes))) m_ok = false;
        if (m_ok) *field = count;
    }
    bool Ok() const { return m_ok; }

private:
    bool Get(int32_t type, double* out) {
        if (!m_ok) return false;
        DynValue v = Value_Undefined();
        m_ok = m_buffer->Read(type, &v) == BUFFER_OK && Value_Kind(&v) == VALUE_REAL &&
               !(m_refuseNaN && std::isnan(v.real));
        if (m_ok) *out = v.real;
        Value_Release(&v);
        return m_ok;
    }

    IBuffer* m_buffer;
    bool m_refuseNaN;
    bool m_ok = true;
};
