#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Function/UTF8.h"
#include "Platform/MemoryManager.h"

namespace {

// A text in a heap block that ends right after its terminator, so a read
// past the end shows up under the address sanitizer.
struct ExactText {
    explicit ExactText(const std::string& s) : bytes(s.begin(), s.end()) { bytes.push_back('\0'); }
    const char* c_str() const { return bytes.data(); }
    std::vector<char> bytes;
};

// A text from the memory manager, as the routines that replace texts expect.
char* ManagedText(const char* s) {
    size_t n = std::strlen(s) + 1;
    auto* text = static_cast<char*>(MemoryManager_Alloc(n, "test", __LINE__, false));
    std::memcpy(text, s, n);
    return text;
}

std::string TakeText(char* text) {
    std::string s = text ? text : "<null>";
    MemoryManager_Free(text);
    return s;
}

TEST(UTF8Encode, WritesOneToThreeBytesOfTheLow16Bits) {
    struct Case {
        uint32_t codePoint;
        const char* bytes;
    };
    const Case cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x1F600, "\xEF\x98\x80"},  // beyond 16 bits: only the low 16 count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePoint);
        char buffer[8] = {};
        char* w = buffer;
        UTF8_EncodeChar(&w, c.codePoint);
        EXPECT_STREQ(buffer, c.bytes);
        EXPECT_EQ(w - buffer, UTF8_CharBytes(c.codePoint));
        EXPECT_EQ(UTF8_PeekChar(buffer), c.codePoint & 0xFFFF);
    }
}

// Every walk stops on the terminator of a sequence it cuts short, counting
// the cut sequence as one character.
TEST(UTF8Walks, StopAtTheTerminatorOfATruncatedSequence) {
    struct Case {
        const char* bytes;
        int length;
    };
    const Case cases[] = {
        {"\xC3", 1}, {"\xE2", 1}, {"\xE2\x82", 1}, {"ab\xE2\x82", 3}, {"\xF0\x9F\x98", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        ExactText text(c.bytes);
        const char* end = text.c_str() + std::strlen(c.bytes);
        EXPECT_EQ(UTF8_Length(text.c_str()), c.length);
        EXPECT_EQ(UTF8_SkipChars(text.c_str(), 99), end);
        EXPECT_EQ(UTF8_StrPos("\xE2\x82\xAC", text.c_str()), -1);
        EXPECT_EQ(UTF8_StrStr(text.c_str(), "zz"), nullptr);
        EXPECT_NE(UTF8_StrNCmp(text.c_str(), "abcdef", 9), 0);
        EXPECT_EQ(UTF8_StrNCmp(text.c_str(), text.c_str(), 9), 0);
        EXPECT_EQ(UTF8_StrICmp(text.c_str(), text.c_str()), 0);

        char* copy = nullptr;
        UTF8_SubString(&copy, text.c_str(), 0, 99);
        EXPECT_EQ(UTF8_Length(copy), c.length);
        MemoryManager_Free(copy);

        char* replaced = nullptr;
        String_ReplaceText(&replaced, text.c_str(), "b", "X", true);
        EXPECT_EQ(UTF8_Length(replaced), c.length);
        MemoryManager_Free(replaced);
    }
}

TEST(UTF8Compare, LimitedComparisonGivesTheStoppingDifference) {
    struct Case {
        const char* a;
        const char* b;
        int n;
        int expected;
    };
    const Case cases[] = {
        {"abc", "abd", 3, 'c' - 'd'},
        {"abc", "abd", 2, 0},
        {"abc", "abd", 0, 0},
        {"ab", "abc", 3, -'c'},
        {"abc", "ab", 9, 'c'},
        {"h\xC3\xA9", "he", 2, 0xE9 - 'e'},
        {"\xE2\x82\xAC", "\xE2\x82\xAC", 1, 0},
        {nullptr, "", 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a ? c.a : "<null>") + " / " + c.b);
        EXPECT_EQ(UTF8_StrNCmp(c.a, c.b, c.n), c.expected);
    }
}

TEST(UTF8Compare, CaseFoldingIsAsciiOnlyAndReportsStoredCharacters) {
    EXPECT_EQ(UTF8_StrICmp("HeLLo W\xC3\xA9", "hello w\xC3\xA9"), 0);
    EXPECT_EQ(UTF8_StrICmp("A", "b"), 'A' - 'b');
    EXPECT_EQ(UTF8_StrICmp("Ab", "a"), 'b');
    // É and é differ: folding never follows the process locale.
    EXPECT_NE(UTF8_StrICmp("\xC3\x89", "\xC3\xA9"), 0);
}

TEST(UTF8Search, FindsByCharacterIndex) {
    struct Case {
        const char* needle;
        const char* text;
        int position;
        long byteOffset;  // of UTF8_StrStr's match, -1 for none
    };
    const Case cases[] = {
        {"l", "h\xC3\xA9llo", 2, 3},
        {"\xC3\xA9l", "h\xC3\xA9llo", 1, 1},
        {"llo", "h\xC3\xA9llo", 2, 3},
        {"lloo", "h\xC3\xA9llo", -1, -1},
        {"\xE2\x82\xAC", "a\xE2\x82\xAC\xE2\x82\xAC", 1, 1},
        {"z", "hello", -1, -1},
        {"", "hello", -1, 0},
        {"a", "", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.needle) + " in " + c.text);
        ExactText text(c.text);
        EXPECT_EQ(UTF8_StrPos(c.needle, text.c_str()), c.position);
        const char* match = UTF8_StrStr(text.c_str(), c.needle);
        EXPECT_EQ(match ? match - text.c_str() : -1, c.byteOffset);
    }
    EXPECT_EQ(UTF8_StrPos(nullptr, "a"), -1);
    EXPECT_EQ(UTF8_StrPos("a", nullptr), -1);
    EXPECT_EQ(UTF8_StrStr(nullptr, "a"), nullptr);
}

TEST(UTF8SubString, CopiesCharactersAndReplacesTheOldText) {
    struct Case {
        const char* source;
        int start;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {"h\xC3\xA9llo", 1, 3, "\xC3\xA9ll"},
        {"h\xC3\xA9llo", 0, 99, "h\xC3\xA9llo"},
        {"h\xC3\xA9llo", 5, 1, ""},
        {"h\xC3\xA9llo", 9, 1, ""},
        {"h\xC3\xA9llo", 2, -4, ""},
        {"h\xC3\xA9llo", -3, 1, "h"},
        // A cut-short sequence re-encodes to three bytes from one.
        {"a\xE2", 1, 1, "\xE2\x80\x80"},
        {nullptr, 0, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        char* out = ManagedText("old text");
        UTF8_SubString(&out, c.source, c.start, c.count);
        EXPECT_EQ(TakeText(out), c.expected);
    }
}

TEST(UTF8Edit, AppendJoinsOntoANullOrExistingText) {
    char* text = nullptr;
    String_Append(&text, "ab");
    String_Append(&text, "\xC3\xA9");
    String_Append(&text, nullptr);
    EXPECT_EQ(TakeText(text), "ab\xC3\xA9");
}

TEST(UTF8Edit, DeleteCharsCutsTheSpanInPlace) {
    struct Case {
        const char* text;
        int index;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {"hello", 2, 2, "hlo"},
        {"hello", 2, 0, "hello"},
        {"hello", 9, 1, "hello"},
        {"hello", 6, 1, "hello"},
        {"hello", 0, 1, "hello"},
        {"hello", 4, 99, "hel"},
        {"h\xE2\x82\xAC\xC3\xA9llo", 2, 2, "hllo"},
        {"\xC3\xA9\xE2\x82\xAC" "a", 3, 1, "\xC3\xA9\xE2\x82\xAC"},
        // The tail moves as bytes: a cut-short sequence keeps its one byte
        // instead of growing into the room after the terminator.
        {"ab\xE2", 2, 1, "a\xE2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.index) + "," + std::to_string(c.count));
        char* text = ManagedText(c.text);
        UTF8_DeleteChars(&text, c.index, c.count);
        EXPECT_EQ(TakeText(text), c.expected);
    }
}

TEST(UTF8Edit, ReplaceTextWithoutOverlapOrRescan) {
    struct Case {
        const char* text;
        const char* needle;
        const char* replacement;
        bool all;
        const char* expected;
    };
    const Case cases[] = {
        {"aXbXc", "X", "--", false, "a--bXc"},
        {"aXbXc", "X", "--", true, "a--b--c"},
        {"aaa", "a", "aa", true, "aaaaaa"},
        {"aaaa", "aa", "b", true, "bb"},
        {"aaa", "aa", "b", true, "ba"},
        {"h\xC3\xA9\xC3\xA9llo", "\xC3\xA9", "\xE2\x82\xAC", true, "h\xE2\x82\xAC\xE2\x82\xAC" "llo"},
        {"abc", "c", "", true, "ab"},
        {"abc", "abc", "", true, ""},
        {"abc", "z", "y", true, "abc"},
        {"abc", "", "y", true, "abc"},
        {"abc", nullptr, "y", true, "abc"},
        {"", "a", "y", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + (c.needle ? c.needle : "<null>"));
        char* result = nullptr;
        String_ReplaceText(&result, c.text, c.needle, c.replacement, c.all);
        EXPECT_EQ(TakeText(result), c.expected);
    }
}

TEST(UTF8Convert, WideToNarrowKeepsTheLowBytes) {
    char* narrow = WideToNarrow(u"Ab\u00E9\u0141z");
    EXPECT_EQ(TakeText(narrow), "Ab\xE9" "Az");
    EXPECT_EQ(WideToNarrow(nullptr), nullptr);
}

TEST(UTF8Convert, OrdDirectReadsTheFirstCharacter) {
    EXPECT_EQ(Ord_Direct("\xC3\xA9t\xC3\xA9"), 0xE9);
    EXPECT_EQ(Ord_Direct("\xE2\x82\xAC"), 0x20AC);
    EXPECT_EQ(Ord_Direct(""), 0);
    EXPECT_EQ(Ord_Direct(nullptr), 0);
}

}  // namespace
