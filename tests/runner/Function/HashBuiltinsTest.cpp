#include <gtest/gtest.h>

#include <string>

#include "Function/Function_Hash.h"
#include "runner/IO/FileBuiltinCall.h"
#include "runner/IO/SaveAreaFixture.h"

namespace {

using namespace filecall;

TEST(HashBuiltins, DigestsOfTexts) {
    struct Case {
        BuiltinFunction f;
        const char* text;
        const char* digest;
    } cases[] = {
        {F_MD5StringUTF8, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {F_MD5StringUTF8, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {F_SHA1StringUTF8, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {F_SHA1StringUTF8, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        // "ab" as UTF-16 little-endian units: 61 00 62 00.
        {F_MD5StringUnicode, "ab", "aa3a791e273bce9cf4a2a7caa9028b36"},
        {F_SHA1StringUnicode, "ab", "5b4085401e259f3918fb1701d3d9399c2c8cce73"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(c.f, {S(c.text)}), c.digest) << c.text;
}

TEST(HashBuiltins, UnicodeFormsHashTwoBytesPerCharacter) {
    // U+00E9 takes two UTF-8 bytes and U+4E2D three; each is one 16-bit unit.
    EXPECT_EQ(Text(F_MD5StringUnicode, {S("a\xC3\xA9")}), "f8e59cada67feb754dc8cc1b62d73a9a");
    EXPECT_EQ(Text(F_SHA1StringUnicode, {S("a\xC3\xA9\xE4\xB8\xAD")}), "d464cc2e44ea10ffef83fd567eabe54e126ad0e8");
    EXPECT_NE(Text(F_MD5StringUnicode, {S("a\xC3\xA9")}), Text(F_MD5StringUTF8, {S("a\xC3\xA9")}));
}

TEST(HashBuiltins, Base64) {
    EXPECT_EQ(Text(F_Base64Encode, {S("")}), "");
    EXPECT_EQ(Text(F_Base64Encode, {S("fooba")}), "Zm9vYmE=");
    EXPECT_EQ(Text(F_Base64Decode, {S("Zm9vYmE=")}), "fooba");
    EXPECT_EQ(Text(F_Base64Decode, {S("Zm!vYmE=")}), "f") << "decoding stops at a character outside the alphabet";
    EXPECT_EQ(Text(F_Base64Decode, {S("YQBi")}), "a") << "a zero byte ends the text";
}

class HashFiles : public SaveAreaFixture {};

TEST_F(HashFiles, FilesAreReadFromTheSaveFolderFirst) {
    std::string big(5000, 'x');
    WriteFile(m_game + "/both.txt", "abc");
    WriteFile(m_save + "both.txt", big);
    WriteFile(m_game + "/installed.txt", "abc");
    EXPECT_EQ(Text(F_MD5File, {S("installed.txt")}), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Text(F_SHA1File, {S("installed.txt")}), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Text(F_MD5File, {S("both.txt")}), Text(F_MD5StringUTF8, {S(big)}));
    EXPECT_EQ(Text(F_MD5File, {S("absent.txt")}), "");
    EXPECT_EQ(Text(F_SHA1File, {S("absent.txt")}), "");
}

}  // namespace
