#include "Base/Digest_SHA1.h"

#include <cstring>

namespace {

inline uint32_t Rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

inline uint32_t LoadBE32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void ProcessBlock(uint32_t digest[5], const uint8_t* block) {
    uint32_t w[80];
    for (int t = 0; t < 16; ++t) w[t] = LoadBE32(block + 4 * t);
    for (int t = 16; t < 80; ++t) w[t] = Rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    uint32_t a = digest[0], b = digest[1], c = digest[2], d = digest[3], e = digest[4];
    auto step = [&](uint32_t f, uint32_t k, uint32_t wt) {
        uint32_t temp = Rotl(a, 5) + f + e + wt + k;
        e = d;
        d = c;
        c = Rotl(b, 30);
        b = a;
        a = temp;
    };
    for (int t = 0; t < 20; ++t) step((b & c) | (~b & d), 0x5A827999, w[t]);
    for (int t = 20; t < 40; ++t) step(b ^ c ^ d, 0x6ED9EBA1, w[t]);
    for (int t = 40; t < 60; ++t) step((b & c) | (b & d) | (c & d), 0x8F1BBCDC, w[t]);
    for (int t = 60; t < 80; ++t) step(b ^ c ^ d, 0xCA62C1D6, w[t]);

    digest[0] += a;
    digest[1] += b;
    digest[2] += c;
    digest[3] += d;
    digest[4] += e;
}

}  // namespace

void SHA1Reset(SHA1Context* context) {
    context->bitLength = 0;
    context->blockIndex = 0;
    context->computed = false;
    context->corrupted = false;
    context->digest[0] = 0x67452301;
    context->digest[1] = 0xEFCDAB89;
    context->digest[2] = 0x98BADCFE;
    context->digest[3] = 0x10325476;
    context->digest[4] = 0xC3D2E1F0;
}

void SHA1Input(SHA1Context* context, const void* bytes, size_t length) {
    if (length == 0) return;
    if (context->computed || context->corrupted) {
        context->corrupted = true;
        return;
    }
    // The bytes that fit before the 64-bit bit counter wraps around to 0;
    // a message that reaches the wrap can never be digested.
    uint64_t untilWrap = context->bitLength == 0 ? (uint64_t(1) << 61) : (0 - context->bitLength) >> 3;
    if (static_cast<uint64_t>(length) >= untilWrap) {
        context->corrupted = true;
        return;
    }
    context->bitLength += static_cast<uint64_t>(length) << 3;

    const auto* in = static_cast<const uint8_t*>(bytes);
    size_t used = static_cast<size_t>(context->blockIndex);
    if (used != 0) {
        size_t room = 64 - used;
        if (length < room) {
            std::memcpy(context->block + used, in, length);
            context->blockIndex += static_cast<int32_t>(length);
            return;
        }
        std::memcpy(context->block + used, in, room);
        ProcessBlock(context->digest, context->block);
        in += room;
        length -= room;
    }
    for (; length >= 64; in += 64, length -= 64) ProcessBlock(context->digest, in);
    if (length != 0) std::memcpy(context->block, in, length);
    context->blockIndex = static_cast<int32_t>(length);
}

int SHA1Result(SHA1Context* context) {
    if (context->corrupted) return 0;
    if (context->computed) return 1;

    uint8_t* block = context->block;
    int32_t index = context->blockIndex;
    block[index++] = 0x80;
    if (index > 56) {
        std::memset(block + index, 0, 64 - index);
        ProcessBlock(context->digest, block);
        index = 0;
    }
    std::memset(block + index, 0, 56 - index);
    for (int i = 0; i < 8; ++i) block[56 + i] = uint8_t(context->bitLength >> (56 - 8 * i));
    ProcessBlock(context->digest, block);
    context->blockIndex = 0;
    context->computed = true;
    return 1;
}
