#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Support/Support_Base64.h"

namespace {

std::string Encode(const std::string& data) {
    std::vector<char> out(Base64_EncodedLength(data.size()) + 1, '#');
    Base64_Encode(data.data(), data.size(), out.data());
    EXPECT_EQ(out.back(), '\0') << "the terminator ends the block the caller sized";
    return out.data();
}

// Decodes into a block of `capacity` bytes followed by guard bytes; returns
// the bytes written and checks nothing beyond the block was touched.
std::string Decode(const char* text, size_t capacity, bool terminate, bool* terminated = nullptr) {
    std::vector<char> out(capacity + 8, '#');
    size_t n = Base64_Decode(text, capacity, out.data(), terminate);
    for (size_t i = capacity; i < out.size(); ++i) EXPECT_EQ(out[i], '#') << text << " wrote past its block";
    if (terminated) *terminated = n < out.size() && out[n] == '\0';
    return std::string(out.data(), n);
}

std::string DecodeSized(const char* text) { return Decode(text, Base64_DecodeCapacity(std::strlen(text)), true); }

}  // namespace

TEST(Base64Test, EncodesGroupsWithPadding) {
    struct Case {
        std::string data;
        const char* text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\x10", 3), "AP8Q"},
        {"\xfb\xff", "+/8="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encode(c.data), c.text);
        EXPECT_EQ(DecodeSized(c.text), c.data) << c.text;
    }
}

TEST(Base64Test, DecodingStopsLenientlyAndIgnoresMissingPadding) {
    struct Case {
        const char* text;
        std::string data;
    } cases[] = {
        {"Zm8", "fo"},          // the pad character left out
        {"Zm 9v", "f"},         // a space ends the decoding
        {"Zm9v\nYmFy", "foo"},  // so does a line break
        {"Z", ""},              // one character carries no byte
        {"Zg==Zm9v", "f"},      // the first "=" ends it
        {"!!!!", ""},
        {"Zm9v\xc3\xa9", "foo"},  // a byte above 127
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeSized(c.text), c.data) << c.text;
}

TEST(Base64Test, DecodingKeepsToTheCapacity) {
    bool terminated = false;
    EXPECT_EQ(Decode("", 2, true, &terminated), "");
    EXPECT_TRUE(terminated);

    EXPECT_EQ(Decode("Zm9v", 3, true, &terminated), "fo");
    EXPECT_FALSE(terminated) << "no room for the terminator after capacity - 1 bytes";

    EXPECT_EQ(Decode("Zm9vYmFy", 5, false, &terminated), "foob");
    EXPECT_EQ(Decode("Zm9vYmFy", 0, true), "");
    EXPECT_EQ(Decode("Zm9v", 1, true, &terminated), "");
    EXPECT_FALSE(terminated);

    std::vector<char> out(4, '#');
    EXPECT_EQ(Base64_Decode("Zm8", out.size(), out.data(), false), 2u);
    EXPECT_EQ(out[2], '#') << "no terminator unless asked for";
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::string data;
    for (int i = 0; i < 256; ++i) data += char(i);
    for (size_t length = 0; length <= data.size(); length += 37)
        EXPECT_EQ(DecodeSized(Encode(data.substr(0, length)).c_str()), data.substr(0, length)) << length;
}
