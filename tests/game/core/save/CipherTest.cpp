// The ciphers: crypt's positions and key stream against a model of the
// stream, its own inverse, its empty and missing files; rc4 against the
// published cipher, and the header key against the texts its lines carry.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runner/Runner_LoadState.h"
#include "game/core/save/SaveGame.h"

namespace {

using namespace savetest;

// The key stream for a game id's text and a key of ASCII characters.
std::vector<int64_t> Stream(const std::string& id, const std::string& key) {
    std::string seed = id;
    for (int n = 0; n < 5; ++n) seed += seed;
    std::vector<int64_t> entry;
    size_t k = 0;
    for (int64_t h = 0; h < int64_t(5 * id.size()); ++h) {
        const int64_t a = uint8_t(seed[h < 1 ? 0 : size_t(h - 1)]);
        const int64_t b = int64_t(uint8_t(key[k < 1 ? 0 : k - 1])) - h / 3;
        entry.push_back(a ^ b);
        if (++k > key.size()) k = 1;
    }
    return entry;
}

class Cipher : public SaveGame {
protected:
    void SetUp() override {
        SaveGame::SetUp();
        m_gameId = g_GameHeader.gameId;
        g_GameHeader.gameId = 1234567890;
    }
    void TearDown() override {
        g_GameHeader.gameId = m_gameId;
        SaveGame::TearDown();
    }

private:
    int32_t m_gameId = 0;
};

TEST_F(Cipher, ChangesTheBytesOfItsGapWithTheStreamAndUndoesThem) {
    const std::vector<int64_t> entry = Stream("1234567890", save::FileKey());
    ASSERT_EQ(entry.size(), 50u);
    EXPECT_EQ(entry[0], entry[1]);
    const struct {
        size_t size;
        size_t step;
    } cases[] = {{2499, 1}, {2500, 1}, {7500, 3}, {12500, 3}};
    for (const auto& t : cases) {
        const std::string zeros(t.size, '\0');
        h.PutFile("blob", zeros);
        EXPECT_EQ(Num(Call(scr::crypt, "blob", save::FileKey().c_str(), 2)), 1);
        const std::string bytes = Bytes("blob");
        ASSERT_EQ(bytes.size(), t.size);
        size_t k = 0, wrong = 0;
        for (size_t p = 0; p < t.size; ++p) {
            uint8_t expected = 0;
            if (p % t.step == 0) {
                expected = uint8_t(entry[k] & 0xFF);
                if (++k > 49) k = 1;
            }
            wrong += uint8_t(bytes[p]) != expected;
        }
        EXPECT_EQ(wrong, 0u) << t.size << " bytes";
        Call(scr::crypt, "blob", save::FileKey().c_str(), 2);
        EXPECT_EQ(Bytes("blob"), zeros) << "crypt twice, " << t.size << " bytes";
    }
}

TEST_F(Cipher, ClampsTheGapFactor) {
    for (double factor : {0.0, -3.0, 25.0}) {
        h.PutFile("blob", std::string(7500, '\0'));
        Call(scr::crypt, "blob", save::FileKey().c_str(), factor);
        const std::string bytes = Bytes("blob");
        // Factor 10 gives a gap of 8: bytes 1 to 8 stay.
        const bool gapped = factor > 10;
        EXPECT_EQ(bytes.substr(1, 8) == std::string(8, '\0'), gapped) << factor;
    }
}

TEST_F(Cipher, LeavesAnEmptyFileAndRefusesAMissingOne) {
    h.PutFile("empty", "");
    EXPECT_EQ(Num(Call(scr::crypt, "empty", save::FileKey().c_str(), 2)), 1);
    EXPECT_EQ(Bytes("empty"), "");
    EXPECT_TRUE(Exists("empty"));
    EXPECT_EQ(Num(Call(scr::crypt, "nothing", save::FileKey().c_str(), 2)), -1);
    EXPECT_FALSE(Exists("nothing"));
}

TEST_F(Cipher, Rc4IsThePublishedCipherOverCharacterCodes) {
    rt::Ctx& c = Ctx(control);
    const rt::Val out = Call(scr::rc4, "Plaintext", "Key");
    const int expected[] = {0xBB, 0xF3, 0x16, 0xE8, 0xD9, 0x40, 0xAF, 0x0A, 0xD3};
    ASSERT_EQ(Num(bi::string_length(c, out)), 9);
    for (int n = 0; n < 9; ++n) {
        rt::Val ch = bi::string_char_at(c, out, n + 1);
        EXPECT_EQ(Num(bi::ord(c, ch)), expected[n]) << "character " << n + 1;
    }
    EXPECT_EQ(Str(Call(scr::rc4, out, "Key")), "Plaintext");
    EXPECT_EQ(Str(Call(scr::rc4, "", "Key")), "");
}

TEST_F(Cipher, TheHeaderKeyGivesLinesThatTheContainerCanCarry) {
    rt::Ctx& c = Ctx(control);
    for (const char* header : {save::SLOT_HEADER, save::UNLOCK_HEADER}) {
        const rt::Val line = Call(scr::rc4, header, save::HeaderKey().c_str());
        const rt::Val length = bi::string_length(c, line);
        EXPECT_EQ(Num(length), double(std::string(header).size())) << header;
        for (int n = 1; n <= Num(length); ++n) {
            rt::Val ch = bi::string_char_at(c, line, n);
            const double code = Num(bi::ord(c, ch));
            EXPECT_TRUE(code != 0 && code != 10 && code != 13) << header << " character " << n;
        }
        EXPECT_EQ(Str(Call(scr::rc4, line, save::HeaderKey().c_str())), header);
    }
}

}  // namespace
