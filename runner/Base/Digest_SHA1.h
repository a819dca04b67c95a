// SHA-1 message digest (RFC 3174).
#pragma once

#include <cstddef>
#include <cstdint>

struct SHA1Context {
    uint32_t digest[5];  // the digest words once SHA1Result succeeded
    uint64_t bitLength;
    uint8_t block[64];
    int32_t blockIndex;  // the next byte of the block
    bool computed;
    bool corrupted;
};

void SHA1Reset(SHA1Context* context);
// Input after the result was taken, or past a message length of 2^64 bits,
// corrupts the context.
void SHA1Input(SHA1Context* context, const void* bytes, size_t length);
// 1 with the digest in context->digest; 0 for a corrupted context. Padding
// happens on the first call only.
int SHA1Result(SHA1Context* context);
