// The vocabulary of binary buffers: kinds, data types, result codes and the
// widths of the fixed-width types, for code that names them without using
// the buffer classes.
#pragma once

#include <cstdint>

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

// The largest alignment a buffer takes.
constexpr int32_t BUFFER_MAX_ALIGNMENT = 1024;
// The largest size a buffer can have: its block (size plus alignment bytes)
// must still be counted in 32 bits.
constexpr int32_t BUFFER_MAX_SIZE = INT32_MAX - BUFFER_MAX_ALIGNMENT;

// The tag of every buffer block.
constexpr const char* BUFFER_MEMORY_TAG = "IBuffer";

// Widths by type number; strings, texts and unknown types have none.
inline constexpr int8_t BUFFER_TYPE_WIDTHS[14] = {0, 1, 1, 2, 2, 4, 4, 2, 4, 8, 1, 0, 8, 0};

// Width in bytes of a fixed-width type; 0 for strings, texts and unknown types.
constexpr int32_t Buffer_TypeSize(int32_t type) {
    return uint32_t(type) < 14 ? BUFFER_TYPE_WIDTHS[type] : 0;
}

// The alignment a request gives: the smallest power of two not below it,
// at most 1024; 0 and 1 (and anything below) give 1.
constexpr int32_t Buffer_RoundAlignment(int32_t requested) {
    int32_t alignment = 1;
    while (alignment < requested && alignment < BUFFER_MAX_ALIGNMENT) alignment <<= 1;
    return alignment;
}

// The text written in place of a null text: the one-character text of code 4.
constexpr const char BUFFER_NULL_TEXT[2] = {'\x04', '\0'};
