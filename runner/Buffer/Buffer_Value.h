// The byte form of a typed buffer value: how a script value becomes the
// bytes a buffer stores, and how stored bytes become a value again. Shared
// by the typed operations of every buffer kind.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "Buffer/Buffer_Types.h"
#include "Code/Code_Function.h"
#include "Code/Value.h"

// A value ready to be stored: fixed-width values in `bytes`, texts where
// they lie (type 11 with its terminator, type 13 without).
struct BufferEncoded {
    uint8_t bytes[8];
    const uint8_t* at;
    int32_t length;
};

namespace buffer_value {

// The conversions of a real that need no argument getter: true when the
// real lies where the plain conversion gives the getter's result.
inline bool PlainInt32(double real, int32_t* out) {
    // Below 2^63 the 64-bit truncation is exact and its low word is the
    // conversion's. The processor's truncation gives the lowest 64-bit
    // integer for NaN and reals beyond, so that one result takes the getter
    // (-2^63 itself with them) without a separate range test.
#if defined(__x86_64__)
    int64_t truncated = _mm_cvttsd_si64(_mm_set_sd(real));
    if (truncated == INT64_MIN) return false;
#else
    if (!(std::fabs(real) < 9.2e18)) return false;
    int64_t truncated = int64_t(real);
#endif
    *out = int32_t(uint32_t(uint64_t(truncated)));
    return true;
}
inline bool PlainUInt32(double real, uint32_t* out) {
    if (!(real > -1.0 && real < 4294967296.0)) return false;
    *out = uint32_t(real);
    return true;
}
// A real as the float getter makes it: NaN and the infinities become 0.
inline float RealToFloat(double real) { return std::isfinite(real) ? float(real) : 0.0f; }

// The argument conversions, with the common kind (a real in range) inline;
// other kinds go through the argument getters, which report wrong kinds.
inline int32_t ToInt32(const DynValue* v) {
    int32_t i;
    if (v->kind == VALUE_REAL && PlainInt32(v->real, &i)) return i;
    return Arg_GetInt32(const_cast<DynValue*>(v), 0);
}
inline uint32_t ToUInt32(const DynValue* v) {
    uint32_t u;
    if (v->kind == VALUE_REAL && PlainUInt32(v->real, &u)) return u;
    return Arg_GetUInt32(const_cast<DynValue*>(v), 0);
}
inline float ToFloat(const DynValue* v) {
    if (v->kind == VALUE_REAL) return RealToFloat(v->real);
    return Arg_GetFloat(const_cast<DynValue*>(v), 0);
}
inline double ToReal(const DynValue* v) {
    if (v->kind == VALUE_REAL) return v->real;
    return Arg_GetReal(const_cast<DynValue*>(v), 0);
}

template <typename T>
inline void StoreLE(uint8_t* out, T value) {
    uint64_t bits = uint64_t(value);
    for (size_t i = 0; i < sizeof(T); ++i) out[i] = uint8_t(bits >> (8 * i));
}

template <typename T>
inline T LoadLE(const uint8_t* in) {
    uint64_t bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) bits |= uint64_t(in[i]) << (8 * i);
    return T(bits);
}

}  // namespace buffer_value

// Stores the value of a fixed-width type (not the 16-bit float) at `out`.
inline void Buffer_StoreFixed(int32_t type, const DynValue* value, uint8_t* out) {
    using namespace buffer_value;
    switch (type) {
    case buffer_bool:
        out[0] = Arg_GetBool(const_cast<DynValue*>(value), 0) ? 1 : 0;
        break;
    case buffer_u16:
    case buffer_s16:
        StoreLE(out, uint16_t(ToInt32(value)));
        break;
    case buffer_u32:
        StoreLE(out, ToUInt32(value));
        break;
    case buffer_s32:
        StoreLE(out, uint32_t(ToInt32(value)));
        break;
    case buffer_f32: {
        float f = ToFloat(value);
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        StoreLE(out, bits);
        break;
    }
    case buffer_f64: {
        double d = ToReal(value);
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        StoreLE(out, bits);
        break;
    }
    case buffer_u64:
        StoreLE(out, uint64_t(Arg_GetInt64(const_cast<DynValue*>(value), 0)));
        break;
    default:  // buffer_u8, buffer_s8
        out[0] = uint8_t(ToInt32(value));
        break;
    }
}

// Stores a real of the integer and float types at `out` when its plain
// conversion applies; false (nothing stored) for other types and for reals
// that need the argument getters. Calls nothing, so a caller's common case
// can run without a stack frame.
inline bool Buffer_StoreReal(int32_t type, double real, uint8_t* out) {
    using namespace buffer_value;
    int32_t i;
    uint32_t u;
    float f;
    switch (type) {
    case buffer_u8:
    case buffer_s8:
        if (!PlainInt32(real, &i)) return false;
        out[0] = uint8_t(i);
        return true;
    case buffer_u16:
    case buffer_s16:
        if (!PlainInt32(real, &i)) return false;
        StoreLE(out, uint16_t(i));
        return true;
    case buffer_s32:
        if (!PlainInt32(real, &i)) return false;
        StoreLE(out, uint32_t(i));
        return true;
    case buffer_u32:
        if (!PlainUInt32(real, &u)) return false;
        StoreLE(out, u);
        return true;
    case buffer_f32: {
        f = RealToFloat(real);
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        StoreLE(out, bits);
        return true;
    }
    case buffer_f64: {
        uint64_t bits;
        std::memcpy(&bits, &real, 8);
        StoreLE(out, bits);
        return true;
    }
    default:
        return false;
    }
}

// Whether a type has a fixed width the typed operations store.
inline bool Buffer_IsFixedType(int32_t type) { return Buffer_TypeSize(type) > 0 && type != buffer_f16; }

// Converts the value for a type. False for the 16-bit float, unknown types
// and a text argument that gives no text.
inline bool Buffer_EncodeValue(int32_t type, const DynValue* value, BufferEncoded* out) {
    if (Buffer_IsFixedType(type)) {
        Buffer_StoreFixed(type, value, out->bytes);
        out->at = out->bytes;
        out->length = Buffer_TypeSize(type);
        return true;
    }
    if (type != buffer_string && type != buffer_text) return false;
    const char* text = Arg_GetString(const_cast<DynValue*>(value), 0);
    if (!text) return false;
    out->at = reinterpret_cast<const uint8_t*>(text);
    out->length = int32_t(std::strlen(text)) + (type == buffer_string ? 1 : 0);
    return true;
}

// Makes `out` the value of a fixed-width type from its stored bytes; the
// caller has checked that the type has a width and is not the 16-bit float.
inline void Buffer_DecodeValue(int32_t type, const uint8_t* bytes, DynValue* out) {
    using namespace buffer_value;
    switch (type) {
    case buffer_s8:
        Value_SetReal(out, int8_t(bytes[0]));
        break;
    case buffer_u16:
        Value_SetReal(out, LoadLE<uint16_t>(bytes));
        break;
    case buffer_s16:
        Value_SetReal(out, int16_t(LoadLE<uint16_t>(bytes)));
        break;
    case buffer_u32:
        Value_SetReal(out, LoadLE<uint32_t>(bytes));
        break;
    case buffer_s32:
        Value_SetReal(out, int32_t(LoadLE<uint32_t>(bytes)));
        break;
    case buffer_f32: {
        uint32_t bits = LoadLE<uint32_t>(bytes);
        float f;
        std::memcpy(&f, &bits, 4);
        Value_SetReal(out, f);
        break;
    }
    case buffer_f64: {
        uint64_t bits = LoadLE<uint64_t>(bytes);
        double d;
        std::memcpy(&d, &bits, 8);
        Value_SetReal(out, d);
        break;
    }
    case buffer_u64:
        Value_SetInt64(out, int64_t(LoadLE<uint64_t>(bytes)));
        break;
    default:  // buffer_u8, buffer_bool
        Value_SetReal(out, bytes[0]);
        break;
    }
}
