// MD5 message digest (RFC 1321).
#pragma once

#include <cstddef>
#include <cstdint>

struct MD5Context {
    uint64_t bitLength;
    uint32_t state[4];
    uint8_t block[64];
    uint8_t digest[16];  // filled by MD5Final
};

void MD5Init(MD5Context* context);
void MD5Update(MD5Context* context, const void* bytes, size_t length);
// Pads, finishes and stores the 16 digest bytes in context->digest.
void MD5Final(MD5Context* context);
