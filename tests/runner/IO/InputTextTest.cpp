#include <string>
#include <vector>

#include "InputFixture.h"

namespace {

// Strict UTF-8: shortest forms only, no surrogates, nothing beyond U+10FFFF.
bool ValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= s.size()) return false;
        uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char t = s[i + k];
            if ((t & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        static const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += size_t(extra) + 1;
    }
    return true;
}

std::string Typed(const std::vector<uint32_t>& codePoints) {
    for (uint32_t c : codePoints) IO_OnChar(c);
    IO_Update();
    return IO_GetKeyboardString();
}

TEST_F(InputTest, TypedCharactersBuildTheKeyboardString) {
    const struct {
        const char* name;
        std::vector<uint32_t> typed;
        std::string expected;
    } cases[] = {
        {"plain letters", {'a', 'b', 'c'}, "abc"},
        {"backspace removes the last unit", {'a', 'b', 8, 'c'}, "ac"},
        {"backspace on empty text", {8, 8, 'x'}, "x"},
        {"control characters are dropped", {'a', 9, 13, 27, 1, 'b'}, "ab"},
        {"U+0100 and above are appended", {0x100, 0x20AC, 0xFFFD}, "\xC4\x80\xE2\x82\xAC\xEF\xBF\xBD"},
        {"beyond 16 bits becomes the replacement character", {'a', 0x1F600, 'b'}, "a\xEF\xBF\xBD" "b"},
        {"a code point whose low bits are a backspace deletes nothing", {'a', 0x10008}, "a\xEF\xBF\xBD"},
        {"a code point whose low bits are zero ends nothing", {0x10000, 'z'}, "\xEF\xBF\xBDz"},
        {"a lone surrogate is replaced", {0xD83D, 'q'}, "\xEF\xBF\xBDq"},
    };
    for (const auto& c : cases) {
        SetUp();
        std::string text = Typed(c.typed);
        EXPECT_EQ(text, c.expected) << c.name;
        EXPECT_TRUE(ValidUtf8(text)) << c.name;
    }
}

TEST_F(InputTest, LastCharacterIsOneUnit) {
    const struct {
        uint32_t typed;
        uint16_t last;
    } cases[] = {{'a', 'a'}, {9, 9}, {0x20AC, 0x20AC}, {0x1F600, IO_REPLACEMENT_CHAR}, {0xDC00, IO_REPLACEMENT_CHAR}};
    for (const auto& c : cases) {
        IO_OnChar(c.typed);
        IO_Update();
        EXPECT_EQ(IO_GetLastChar(), c.last) << c.typed;
    }
    IO_SetLastChar(0x41);
    EXPECT_EQ(IO_GetLastChar(), 0x41);
    IO_Update();
    EXPECT_EQ(IO_GetLastChar(), 0x41) << "set in both states";
}

TEST_F(InputTest, SettingTheKeyboardString) {
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"short text", "hello", "hello"},
        {"two- and three-byte characters", "\xC3\xA9\xE2\x82\xAC!", "\xC3\xA9\xE2\x82\xAC!"},
        {"1500 characters keep 1024", std::string(1500, 'k'), std::string(1024, 'k')},
        {"1500 three-byte characters keep 1024", [] {
             std::string s;
             for (int i = 0; i < 1500; ++i) s += "\xE2\x82\xAC";
             return s;
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 1024; ++i) s += "\xE2\x82\xAC";
             return s;
         }()},
        {"an encoded zero ends the text", std::string("ab\xC0\x80" "cd", 6), "ab"},
    };
    for (const auto& c : cases) {
        IO_SetKeyboardString(c.text.c_str());
        EXPECT_EQ(IO_GetKeyboardString(), c.expected) << c.name;
        IO_Update();
        EXPECT_EQ(IO_GetKeyboardString(), c.expected) << c.name << ": also set in the event state";
    }
    IO_SetKeyboardString(nullptr);
    EXPECT_STREQ(IO_GetKeyboardString(), "");

    IO_SetKeyboardString("ab");
    EXPECT_EQ(Typed({8, 'z'}), "az") << "typing goes on from the length that was set";
}

TEST_F(InputTest, AFullTextRestartsFromItsLastUnit) {
    IO_SetKeyboardString(std::string(1022, 'a').append("b").c_str());
    EXPECT_EQ(Typed({'c'}), "bc");

    IO_SetKeyboardString(std::string(1024, 'x').c_str());
    EXPECT_EQ(Typed({8}), "") << "the one-unit text loses its unit";

    IO_SetKeyboardString(std::string(1022, 'y').c_str());
    std::string text = Typed({'z'});
    EXPECT_EQ(text.size(), 1023u);
    EXPECT_EQ(text.back(), 'z');
    for (int i = 0; i < 5000; ++i) IO_OnChar('w');
    IO_Update();
    EXPECT_LE(std::string(IO_GetKeyboardString()).size(), 1024u) << "the text never outgrows its buffer";
}

}  // namespace
