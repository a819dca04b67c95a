// The binary buffer family: a block of bytes with a read/write position
// through which typed values are written and read. The buffer kinds derive
// from this class; saving and loading of values only talk to this interface.
#pragma once

#include <cstdint>
#include <cstring>

#include "Code/Value.h"
#include "Platform/MemoryManager.h"

// What a buffer does at the end of its block; chosen at creation.
enum BufferKind : int32_t {
    buffer_fixed = 0,
    buffer_grow = 1,
    buffer_wrap = 2,
    buffer_fast = 3,
    buffer_vbuffer = 4,
};

// The data type every typed operation takes.
enum BufferDataType : int32_t {
    buffer_u8 = 1,
    buffer_s8 = 2,
    buffer_u16 = 3,
    buffer_s16 = 4,
    buffer_u32 = 5,
    buffer_s32 = 6,
    buffer_f16 = 7,
    buffer_f32 = 8,
    buffer_f64 = 9,
    buffer_bool = 10,
    buffer_string = 11,
    buffer_u64 = 12,
    buffer_text = 13,
};

// Results of the typed operations. Callers of Read treat every non-zero
// result as "nothing was read".
constexpr int BUFFER_OK = 0;
constexpr int BUFFER_BAD_TYPE = -1;      // Write: unsupported type or no text
constexpr int BUFFER_PAST_END = -1;      // Read of a standard buffer beyond its end
constexpr int BUFFER_NO_ROOM = -2;       // Write: no room; Read of a fast buffer at its end
constexpr int BUFFER_TYPE_REFUSED = -4;  // a type the buffer does not take

// The out value of a read that found the end of a standard buffer.
constexpr double BUFFER_READ_FAILED_VALUE = -3.0;

// Width in bytes of a fixed-width type; 0 for strings, texts and unknown types.
constexpr int32_t Buffer_TypeSize(int32_t type) {
    switch (type) {
    case buffer_u8:
    case buffer_s8:
    case buffer_bool:
        return 1;
    case buffer_u16:
    case buffer_s16:
    case buffer_f16:
        return 2;
    case buffer_u32:
    case buffer_s32:
    case buffer_f32:
        return 4;
    case buffer_f64:
    case buffer_u64:
        return 8;
    default:
        return 0;
    }
}

// The text written in place of a null text: the one-character text of code 4.
constexpr const char BUFFER_NULL_TEXT[2] = {'\x04', '\0'};

class IBuffer {
public:
    // No block yet: kind grow, alignment 1, owning whatever block it is given.
    IBuffer() { Value_SetUndefined(&scratch); }
    IBuffer(const IBuffer&) = delete;
    IBuffer& operator=(const IBuffer&) = delete;

    virtual ~IBuffer() {
        Value_Release(&scratch);
        if (ownsBlock && rawBlock) MemoryManager_Free(rawBlock);
    }

    // Writes one typed value at the aligned position and advances past it:
    // BUFFER_OK, BUFFER_BAD_TYPE, BUFFER_NO_ROOM (nothing written), or
    // BUFFER_TYPE_REFUSED.
    virtual int Write(int32_t type, const DynValue* value) = 0;
    // Reads one typed value at the aligned position and advances past it:
    // BUFFER_OK, or a negative result when nothing could be read.
    virtual int Read(int32_t type, DynValue* out) = 0;
    // Mode 0 from the start, 1 relative, 2 back from the end; the new position.
    virtual int32_t Seek(int32_t mode, int32_t offset) = 0;

    int32_t GetPosition() const { return position; }

    // Writes a NUL-terminated text as a string value; a null text travels as
    // the one-character text of code 4.
    int WriteString(const char* text) {
        Value_SetString(&scratch, text ? text : BUFFER_NULL_TEXT);
        int result = Write(buffer_string, &scratch);
        Value_Release(&scratch);
        return result;
    }

    // Writes high × 2^32 + low as an unsigned 64-bit value.
    int WriteInt64(uint32_t low, uint32_t high) {
        Value_SetInt64(&scratch, static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low));
        int result = Write(buffer_u64, &scratch);
        Value_Release(&scratch);
        return result;
    }

    // A new memory-manager copy of the next string value, or null when the
    // read did not give one. The caller frees it with MemoryManager_Free.
    char* ReadString() {
        char* copy = nullptr;
        if (Read(buffer_string, &scratch) == BUFFER_OK) {
            const char* text = Value_GetStringText(&scratch);
            if (text) {
                size_t length = std::strlen(text) + 1;
                copy = static_cast<char*>(MemoryManager_Alloc(length, "IBuffer", __LINE__, false));
                std::memcpy(copy, text, length);
            }
        }
        Value_Release(&scratch);
        return copy;
    }

    // Single-field accessors of the audio engine's buffer sounds.
    uint8_t* GetData() const { return data; }
    int32_t GetUsedSize() const { return usedSize; }
    // A sound made from the buffer holds it: while the count is above 0 the
    // buffer cannot be deleted.
    void IncInUse() { ++inUseCount; }
    void DecInUse() { --inUseCount; }

    void* rawBlock = nullptr;   // the memory-manager block holding the data
    int32_t blockSize = 0;      // bytes allocated: size plus alignment
    uint8_t* data = nullptr;    // first data byte, aligned inside the raw block
    int32_t size = 0;           // usable bytes
    int32_t alignment = 1;      // a power of two, 1 to 1024
    int32_t kind = buffer_grow;
    int32_t position = 0;
    int32_t usedSize = 0;       // highest position written, never above size
    int32_t wrapOffset = 0;     // alignment phase carried across a wrap
    int32_t inUseCount = 0;     // sounds playing from this buffer
    DynValue scratch;           // temporary of the string helpers; undefined between uses
    bool ownsBlock = true;
};
