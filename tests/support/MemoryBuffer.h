// A growable in-memory buffer for tests: values are stored little-endian,
// field by field, without alignment; every read is checked against the
// bytes written. A room limit makes writes fail as a full fixed buffer does.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "Buffer/IBuffer.h"
#include "Code/Value.h"

class MemoryBuffer final : public IBuffer {
public:
    MemoryBuffer() = default;

    // A buffer holding exactly these bytes, positioned at the start.
    explicit MemoryBuffer(const std::vector<uint8_t>& bytes) {
        Reserve(static_cast<int32_t>(bytes.size()));
        if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
        size = usedSize = static_cast<int32_t>(bytes.size());
    }

    // Writes that would end past this many bytes fail with BUFFER_NO_ROOM; -1 lifts it.
    void SetRoomLimit(int32_t limit) { m_roomLimit = limit; }

    std::vector<uint8_t> Bytes() const { return std::vector<uint8_t>(data, data + size); }

    int Write(int32_t type, const DynValue* value) override {
        DynValue v = *value;  // the conversions take a mutable value; this copy holds no share
        uint8_t bytes[8];
        switch (type) {
        case buffer_u8:
        case buffer_s8:
            bytes[0] = static_cast<uint8_t>(Value_GetInt32(&v));
            return Put(bytes, 1);
        case buffer_bool:
            bytes[0] = Value_IsTrue(&v) ? 1 : 0;
            return Put(bytes, 1);
        case buffer_u16:
        case buffer_s16:
            return PutLE(static_cast<uint16_t>(Value_GetInt32(&v)), bytes);
        case buffer_u32:
            return PutLE(static_cast<uint32_t>(Value_GetInt64(&v)), bytes);
        case buffer_s32:
            return PutLE(static_cast<uint32_t>(Value_GetInt32(&v)), bytes);
        case buffer_f32: {
            float f = static_cast<float>(Value_GetReal(&v));
            uint32_t u;
            std::memcpy(&u, &f, 4);
            return PutLE(u, bytes);
        }
        case buffer_f64: {
            double d = Value_GetReal(&v);
            uint64_t u;
            std::memcpy(&u, &d, 8);
            return PutLE(u, bytes);
        }
        case buffer_u64:
            return PutLE(static_cast<uint64_t>(Value_GetInt64(&v)), bytes);
        case buffer_string:
        case buffer_text: {
            const char* text = Value_GetStringText(&v);
            if (!text) return BUFFER_BAD_TYPE;
            int32_t length = static_cast<int32_t>(std::strlen(text)) + (type == buffer_string ? 1 : 0);
            return Put(reinterpret_cast<const uint8_t*>(text), length);
        }
        default:
            return BUFFER_BAD_TYPE;
        }
    }

    int Read(int32_t type, DynValue* out) override {
        Value_SetReal(out, 0.0);
        if (type == buffer_string || type == buffer_text) return ReadText(out);
        int32_t width = Buffer_TypeSize(type);
        if (width == 0 || type == buffer_f16) return BUFFER_BAD_TYPE;
        if (position < 0 || position >= usedSize || width > usedSize - position) {
            Value_SetReal(out, BUFFER_READ_FAILED_VALUE);
            return BUFFER_PAST_END;
        }
        uint64_t u = 0;
        for (int32_t i = 0; i < width; ++i) u |= static_cast<uint64_t>(data[position + i]) << (8 * i);
        position += width;
        switch (type) {
        case buffer_s8:
            Value_SetReal(out, static_cast<int8_t>(u));
            break;
        case buffer_s16:
            Value_SetReal(out, static_cast<int16_t>(u));
            break;
        case buffer_s32:
            Value_SetReal(out, static_cast<int32_t>(u));
            break;
        case buffer_f32: {
            uint32_t bits = static_cast<uint32_t>(u);
            float f;
            std::memcpy(&f, &bits, 4);
            Value_SetReal(out, f);
            break;
        }
        case buffer_f64: {
            double d;
            std::memcpy(&d, &u, 8);
            Value_SetReal(out, d);
            break;
        }
        case buffer_u64:
            Value_SetInt64(out, static_cast<int64_t>(u));
            break;
        default:
            Value_SetReal(out, static_cast<double>(u));
            break;
        }
        return BUFFER_OK;
    }

    int32_t Seek(int32_t mode, int32_t offset) override {
        switch (mode) {
        case 0:
            position = offset < 0 ? 0 : offset;
            break;
        case 1:
            position = position + offset < 0 ? 0 : position + offset;
            break;
        case 2:
            position = size - (offset < 0 ? 0 : (offset > size ? size : offset));
            break;
        default:
            break;
        }
        return position;
    }

private:
    int ReadText(DynValue* out) {
        if (position < 0 || position >= usedSize) {
            Value_SetReal(out, BUFFER_READ_FAILED_VALUE);
            return BUFFER_PAST_END;
        }
        const uint8_t* start = data + position;
        const void* zero = std::memchr(start, 0, static_cast<size_t>(usedSize - position));
        int32_t length = zero ? static_cast<int32_t>(static_cast<const uint8_t*>(zero) - start) : usedSize - position;
        std::vector<char> text(start, start + length);
        text.push_back('\0');
        Value_SetString(out, text.data());
        position += length + 1;
        return BUFFER_OK;
    }

    template <typename T>
    int PutLE(T value, uint8_t* bytes) {
        for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
        return Put(bytes, static_cast<int32_t>(sizeof(T)));
    }

    int Put(const uint8_t* bytes, int32_t length) {
        if (position < 0) position = 0;
        int64_t end = static_cast<int64_t>(position) + length;
        if (end > INT32_MAX || (m_roomLimit >= 0 && end > m_roomLimit)) return BUFFER_NO_ROOM;
        Reserve(static_cast<int32_t>(end));
        if (end > size) {
            std::memset(data + size, 0, static_cast<size_t>(position > size ? position - size : 0));
            size = static_cast<int32_t>(end);
        }
        if (length > 0) std::memcpy(data + position, bytes, static_cast<size_t>(length));
        position = static_cast<int32_t>(end);
        if (usedSize < position) usedSize = position;
        return BUFFER_OK;
    }

    void Reserve(int32_t bytes) {
        if (bytes <= blockSize) return;
        int32_t capacity = blockSize < 16 ? 16 : blockSize;
        while (capacity < bytes) capacity = capacity > INT32_MAX / 2 ? INT32_MAX : capacity * 2;
        rawBlock = MemoryManager_Realloc(rawBlock, static_cast<size_t>(capacity), "MemoryBuffer", __LINE__);
        data = static_cast<uint8_t*>(rawBlock);
        blockSize = capacity;
    }

    int32_t m_roomLimit = -1;
};
