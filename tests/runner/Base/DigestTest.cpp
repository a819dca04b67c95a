#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Base/Digest_MD5.h"
#include "Base/Digest_SHA1.h"

namespace {

// The digest texts the game sees: "%02x" per MD5 byte, "%08x" per SHA-1 word.
std::string MD5Hex(const std::string& message, size_t chunk) {
    MD5Context context;
    MD5Init(&context);
    for (size_t at = 0; at < message.size(); at += chunk)
        MD5Update(&context, message.data() + at, std::min(chunk, message.size() - at));
    MD5Final(&context);
    std::string text;
    char hex[3];
    for (uint8_t byte : context.digest) {
        std::snprintf(hex, sizeof hex, "%02x", byte);
        text += hex;
    }
    return text;
}

std::string SHA1Hex(const SHA1Context& context) {
    std::string text;
    char hex[9];
    for (uint32_t word : context.digest) {
        std::snprintf(hex, sizeof hex, "%08x", word);
        text += hex;
    }
    return text;
}

std::string SHA1Hex(const std::string& message, size_t chunk) {
    SHA1Context context;
    SHA1Reset(&context);
    for (size_t at = 0; at < message.size(); at += chunk)
        SHA1Input(&context, message.data() + at, std::min(chunk, message.size() - at));
    EXPECT_EQ(SHA1Result(&context), 1);
    return SHA1Hex(context);
}

std::string Repeat(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

std::string Counting(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += static_cast<char>(i);
    return text;
}

struct Vector {
    std::string message;
    const char* digest;
};

// Whole messages, single bytes and chunks that straddle block boundaries
// must all give the same digest.
constexpr size_t kChunks[] = {1u << 30, 1, 7, 63, 65};

TEST(DigestMD5, Rfc1321TestSuite) {
    const Vector vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {Repeat("1234567890", 8), "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Vector& v : vectors)
        for (size_t chunk : kChunks) EXPECT_EQ(MD5Hex(v.message, chunk), v.digest) << v.message << " / " << chunk;
}

TEST(DigestSHA1, Rfc3174TestSuite) {
    const Vector vectors[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {Repeat("01234567", 80), "dea356a2cddd90c7a7ecedc5ebb563934f460452"},
    };
    for (const Vector& v : vectors)
        for (size_t chunk : kChunks)
            EXPECT_EQ(SHA1Hex(v.message, chunk), v.digest) << v.message.substr(0, 60) << " / " << chunk;
}

// 55 bytes leave room for the 0x80 byte and the length in the last block;
// 56 do not, and need a second block; 119 and 120 repeat it one block on.
TEST(Digest, PaddingAtTheBlockBoundaries) {
    struct Case {
        int length;
        const char* md5;
        const char* sha1;
    };
    const Case cases[] = {
        {55, "6912ee65fff2d9f9ce2508cddf8bcda0", "8ae2d46729cfe68ff927af5eec9c7d1b66d65ac2"},
        {56, "51fdd1acda72405dfdfa03fcb85896d7", "636e2ec698dac903498e648bd2f3af641d3c88cb"},
        {63, "48a6295221902e8e0938f773a7185e72", "6d942da0c4392b123528f2905c713a3ce28364bd"},
        {64, "b2d3f56bc197fd985d5965079b5e7148", "c6138d514ffa2135bfce0ed0b8fac65669917ec7"},
        {119, "1c772251899a7ff007400b888d6b2042", "41c89d06001bab4ab78736b44efe7ce18ce6ae08"},
        {120, "b7ba1efc6022e9ed272f00b8831e26e6", "d3dbd653bd8597b7475321b60a36891278e6a04a"},
    };
    for (const Case& c : cases) {
        std::string message = Counting(c.length);
        for (size_t chunk : kChunks) {
            EXPECT_EQ(MD5Hex(message, chunk), c.md5) << c.length << " / " << chunk;
            EXPECT_EQ(SHA1Hex(message, chunk), c.sha1) << c.length << " / " << chunk;
        }
    }
}

TEST(DigestSHA1, InputAfterTheResultCorruptsTheContext) {
    SHA1Context context;
    SHA1Reset(&context);
    SHA1Input(&context, "abc", 3);
    ASSERT_EQ(SHA1Result(&context), 1);
    ASSERT_EQ(SHA1Result(&context), 1) << "a second result without input is the same digest";
    EXPECT_EQ(SHA1Hex(context), "a9993e364706816aba3e25717850c26c9cd0d89d");

    SHA1Input(&context, "", 0);
    EXPECT_EQ(SHA1Result(&context), 1) << "empty input changes nothing";
    SHA1Input(&context, "d", 1);
    EXPECT_EQ(SHA1Result(&context), 0);

    SHA1Reset(&context);
    SHA1Input(&context, "abc", 3);
    EXPECT_EQ(SHA1Result(&context), 1) << "a reset clears the corruption";
    EXPECT_EQ(SHA1Hex(context), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(DigestSHA1, AMessageReachingTheLengthLimitCorruptsTheContext) {
    SHA1Context context;
    SHA1Reset(&context);
    SHA1Input(&context, "abcdefgh", 8);
    // Near the end of the 64-bit bit counter: 8 more bytes would wrap it.
    context.bitLength = ~uint64_t(0) - 63;
    SHA1Input(&context, "1234567", 7);
    EXPECT_EQ(SHA1Result(&context), 1);

    SHA1Reset(&context);
    context.bitLength = ~uint64_t(0) - 63;
    SHA1Input(&context, "12345678", 8);
    EXPECT_EQ(SHA1Result(&context), 0);
}

}  // namespace
