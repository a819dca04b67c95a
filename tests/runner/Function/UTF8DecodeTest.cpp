#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Function/UTF8.h"

namespace {

// Decodes until the terminator, keeping each code point with the byte
// offset the cursor moved to.
struct Step {
    uint32_t codePoint;
    long offset;
};

std::vector<Step> DecodeAll(const char* text) {
    std::vector<Step> steps;
    const char* p = text;
    for (;;) {
        uint32_t c = UTF8_DecodeChar(&p);
        if (c == 0) break;
        steps.push_back({c, p - text});
    }
    EXPECT_EQ(p - text, long(std::char_traits<char>::length(text)) + 1) << "the walk ends just past the terminator";
    return steps;
}

void ExpectSteps(const char* text, const std::vector<Step>& expected) {
    SCOPED_TRACE(text);
    std::vector<Step> steps = DecodeAll(text);
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].codePoint, expected[i].codePoint) << "character " << i;
        EXPECT_EQ(steps[i].offset, expected[i].offset) << "character " << i;
    }
}

TEST(UTF8Decode, LeadByteDecidesTheLength) {
    ExpectSteps("A", {{'A', 1}});
    ExpectSteps("h\xC3\xA9llo", {{'h', 1}, {0xE9, 3}, {'l', 4}, {'l', 5}, {'o', 6}});
    ExpectSteps("\xE2\x82\xAC", {{0x20AC, 3}});
    // Continuation bytes are taken as they come, unchecked.
    ExpectSteps("\xC3" "A", {{0xC1, 2}});
    // A four-byte sequence reads as three bytes and a character of its own.
    ExpectSteps("\xF0\x9F\x98\x80" "A", {{0x07D8, 3}, {0x01, 5}});
}

TEST(UTF8Decode, TruncatedSequenceStopsAtTheTerminator) {
    // Buffers end right after the terminator so a read past it would show
    // up under the address sanitizer.
    struct Case {
        std::vector<char> bytes;
        uint32_t codePoint;
        long offset;
    };
    const Case cases[] = {
        {{'\xC3', '\0'}, 0xC0, 1},
        {{'\xE2', '\0'}, 0x2000, 1},
        {{'\xE2', '\x82', '\0'}, 0x2080, 2},
        {{'\xF0', '\x9F', '\0'}, 0x07C0, 2},
    };
    for (const Case& c : cases) {
        std::vector<char> heap(c.bytes);
        const char* p = heap.data();
        EXPECT_EQ(UTF8_DecodeChar(&p), c.codePoint);
        EXPECT_EQ(p - heap.data(), c.offset);
        EXPECT_EQ(UTF8_DecodeChar(&p), 0u);
        EXPECT_EQ(p, heap.data() + heap.size());
    }
}

}  // namespace
