// The reading side of a debugger request packet.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// Reads a request's parameters; every read is checked against the packet's
// size and a short packet reads as failed rather than past its end.
class RequestReader {
public:
    RequestReader(const uint8_t* data, int32_t size) : m_Data(data), m_Size(size) {}

    bool Ok() const { return m_Ok; }
    void Skip(int32_t bytes) { Take(bytes); }

    uint32_t U32() {
        uint32_t v = 0;
        if (const uint8_t* p = Take(4)) std::memcpy(&v, p, 4);
        return v;
    }
    int32_t S32() { return int32_t(U32()); }
    uint64_t U64() {
        uint64_t v = 0;
        if (const uint8_t* p = Take(8)) std::memcpy(&v, p, 8);
        return v;
    }
    double F64() {
        double v = 0.0;
        if (const uint8_t* p = Take(8)) std::memcpy(&v, p, 8);
        return v;
    }
    // n raw bytes in place; null (and failed) when fewer are left.
    const uint8_t* Bytes(uint32_t n) {
        if (!m_Ok || n > uint32_t(m_Size - m_Position)) {
            m_Ok = false;
            return nullptr;
        }
        return Take(int32_t(n));
    }
    // u32 length n, then n bytes of which the last is the NUL.
    std::string Text() {
        uint32_t n = U32();
        if (!m_Ok || n == 0 || n > uint32_t(m_Size - m_Position)) {
            m_Ok = false;
            return {};
        }
        const uint8_t* p = Take(int32_t(n));
        return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), n));
    }

private:
    const uint8_t* Take(int32_t bytes) {
        if (!m_Ok || bytes < 0 || bytes > m_Size - m_Position) {
            m_Ok = false;
            return nullptr;
        }
        const uint8_t* p = m_Data + m_Position;
        m_Position += bytes;
        return p;
    }

    const uint8_t* m_Data;
    int32_t m_Size;
    int32_t m_Position = 0;
    bool m_Ok = true;
};
