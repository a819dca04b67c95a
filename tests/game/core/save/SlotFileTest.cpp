// The slot file: its twelve lines, a round trip of every saved value with its
// kind, the capacities the loader derives, the summary, a rejected header, a
// damaged or short file, and a write that fails over an older save.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Function/Function_Dialog.h"
#include "game/core/save/SaveGame.h"

namespace {

using namespace savetest;

uint64_t Bits(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start != text.size()) lines.push_back(text.substr(start));
    return lines;
}

class SlotFile : public SaveGame {
protected:
    void SetUp() override {
        SaveGame::SetUp();
        FillState();
        const double main[] = {3, 1, 1234.5, 17, 3, 10, 4, 2, 41, 5, 2, 1, 33, 44};
        for (size_t n = 0; n < std::size(main); ++n) SetGlobal(MAIN[n], main[n]);
        SetGlobal(gv::save_room, 7);
        SetGlobal(gv::mapmarker, rt::Val());
        SetGlobal(gv::currentsuit, "gravity");
        for (size_t n = 1; n < std::size(INVENTORY); ++n) SetGlobal(INVENTORY[n], double(n));
        Put(control, iv::seed, 12345);
        Put(control, iv::mod_etankhealthmult, 1);
        Put(control, iv::mod_Mstartingcount, 10);
    }

    static constexpr rt::GVar MAIN[] = {gv::save_room, gv::difficulty, gv::gametime, gv::itemstaken, gv::etanks,
                                        gv::mtanks, gv::stanks, gv::ptanks, gv::monstersleft, gv::monstersarea,
                                        gv::lavastate, gv::mapmarker, gv::mapmarkerx, gv::mapmarkery};
    static constexpr rt::GVar INVENTORY[] = {gv::currentsuit, gv::cbeam, gv::ibeam, gv::wbeam, gv::pbeam,
                                             gv::sbeam, gv::morphball, gv::jumpball, gv::powergrip, gv::spacejump,
                                             gv::screwattack, gv::hijump, gv::spiderball, gv::speedbooster,
                                             gv::bomb};

    // A slot file whose header line holds another text.
    void PutWithHeader(const std::string& name, const char* header) {
        Call(scr::sv6_save, name.c_str());
        std::string plain = Deciphered(name);
        const std::string line = Str(Call(scr::rc4, header, save::HeaderKey().c_str()));
        plain = line + plain.substr(plain.find("\r\n"));
        h.PutFile(name, plain);
        Call(scr::crypt, name.c_str(), save::FileKey().c_str(), 2);
    }
};

TEST_F(SlotFile, HoldsAHeaderAndElevenSectionsOnCrLfLines) {
    Call(scr::sv6_save, "save1");
    const std::string first = Bytes("save1");
    Call(scr::sv6_save, "save1");
    EXPECT_EQ(Bytes("save1"), first) << "the same state saved twice";
    const std::string plain = Deciphered("save1");
    EXPECT_NE(plain, first) << "the file on disk is scrambled";
    const std::vector<std::string> lines = Lines(plain);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(plain.substr(plain.size() - 2), "\r\n");
    EXPECT_EQ(Str(Call(scr::rc4, lines[0].c_str(), save::HeaderKey().c_str())), "[KT4V SaveData V7.0]");
    EXPECT_EQ(lines[11], "MTIzNDU=") << "the seed as the text 12345";
    EXPECT_EQ(Num(Get(control, iv::i)), 10);
}

TEST_F(SlotFile, LoadsEveryValueBackWithItsKind) {
    Call(scr::sv6_save, "save1");
    for (rt::GVar v : MAIN) SetGlobal(v, -1);
    for (rt::GVar v : INVENTORY) SetGlobal(v, -1);
    for (rt::GVar a : {gv::item, gv::event, gv::log, gv::newlog, gv::hint, gv::vordead, gv::l}) SetGlobal(a, 3, -1);
    Ctx(-1)[gv::dmap](79, 79) = -1;
    Put(control, iv::seed, 0);
    Call(scr::sv6_load, "save1");

    EXPECT_EQ(Bits(Num(Global(gv::gametime))), Bits(1234.5));
    EXPECT_TRUE(Global(gv::mapmarker).undefined());
    EXPECT_EQ(Str(Global(gv::currentsuit)), "gravity");
    EXPECT_EQ(Num(Global(gv::bomb)), 14);
    EXPECT_EQ(Num(Global(gv::item, 3)), 1003.25);
    EXPECT_EQ(Num(Global(gv::item, 349)), 1349.25);
    EXPECT_EQ(Num(Global(gv::event, 3)), 2003.25);
    EXPECT_EQ(Num(Global(gv::log, 3)), 3003.25);
    EXPECT_EQ(Num(Global(gv::newlog, 3)), 4003.25);
    EXPECT_EQ(Num(Global(gv::hint, 3)), 5003.25);
    EXPECT_EQ(Num(Global(gv::vordead, 3)), 6003.25);
    EXPECT_EQ(Num(Global(gv::l, 3)), 7003.25);
    EXPECT_EQ(Num(Ctx(-1)[gv::dmap](79, 79)), 6399.5);
    EXPECT_EQ(Str(Get(control, iv::seed)), "12345");
    EXPECT_FALSE(Exists("save1d"));
    EXPECT_TRUE(Exists("save1"));
    EXPECT_EQ(Num(Global(gv::newgame)), 0);
    EXPECT_EQ(Num(Global(gv::ingame)), 1);
    EXPECT_EQ(Num(Global(gv::timeofday)), 0);
}

TEST_F(SlotFile, DerivesCapacitiesAndTheStartFromWhatItRead) {
    const struct {
        double difficulty, etanks, room, event203;
        double health, missiles, supers, bombs, startRoom, x, y;
    } cases[] = {
        {0, 3, 16, 1, 399, 60, 8, 4, 199, 192, 160},
        {2, 0, 16, 0, 99, 30, 4, 2, 228, 160, 160},
        {1, 1, 8, 0, 199, 60, 8, 4, 90, 480, 160},
    };
    for (const auto& t : cases) {
        SetGlobal(gv::difficulty, t.difficulty);
        SetGlobal(gv::etanks, t.etanks);
        SetGlobal(gv::save_room, t.room);
        SetGlobal(gv::event, 203, t.event203);
        Call(scr::sv6_save, "save1");
        SetGlobal(gv::missiles, 0);
        Call(scr::sv6_load, "save1");
        EXPECT_EQ(Num(Global(gv::maxhealth)), t.health);
        EXPECT_EQ(Num(Global(gv::playerhealth)), t.health);
        EXPECT_EQ(Num(Global(gv::maxmissiles)), t.missiles);
        EXPECT_EQ(Num(Global(gv::missiles)), t.missiles);
        EXPECT_EQ(Num(Global(gv::smissiles)), t.supers);
        EXPECT_EQ(Num(Global(gv::pbombs)), t.bombs);
        EXPECT_EQ(Num(Global(gv::targetroom)), t.startRoom);
        EXPECT_EQ(Num(Global(gv::transitiontype)), 1);
        EXPECT_EQ(Num(Global(gv::save_x)), t.x);
        EXPECT_EQ(Num(Global(gv::save_y)), t.y);
    }
}

TEST_F(SlotFile, TheSummaryReadsOnlyMainRandomizerAndSeed) {
    SetGlobal(gv::gamemode, 3);
    Call(scr::sv6_save, "save2");
    SetGlobal(gv::gametime, 0);
    SetGlobal(gv::gamemode, 0);
    SetGlobal(gv::item, 3, -1);
    Put(control, iv::seed, 0);
    EXPECT_EQ(Num(Call(scr::sv6_load_details, "save2")), 1);
    EXPECT_EQ(Num(Global(gv::gametime)), 1234.5);
    EXPECT_EQ(Num(Global(gv::gamemode)), 3);
    EXPECT_EQ(Str(Get(control, iv::seed)), "12345");
    EXPECT_EQ(Num(Global(gv::item, 3)), -1) << "items are skipped";
    EXPECT_FALSE(Exists("save2d"));
}

TEST_F(SlotFile, RejectsAFileWhoseHeaderDoesNotMatch) {
    const struct {
        const char* what;
        std::string bytes;  // empty: an enciphered header of another version
    } cases[] = {
        {"version 6.9", ""},
        {"an empty file", std::string()},
        {"a short file", "\x01\x02\x03"},
        {"a plain header", "[KT4V SaveData V7.0]\r\n"},
    };
    for (size_t n = 0; n < std::size(cases); ++n) {
        for (bool summary : {false, true}) {
            SCOPED_TRACE(std::string(cases[n].what) + (summary ? ", summary" : ", load"));
            if (n == 0) PutWithHeader("save1", "[KT4V SaveData V6.9]");
            else h.PutFile("save1", cases[n].bytes);
            const int32_t boxes = DialogQueue_Count();
            SetGlobal(gv::gametime, 55);
            const rt::Val result = summary ? Call(scr::sv6_load_details, "save1") : Call(scr::sv6_load, "save1");
            EXPECT_EQ(DialogQueue_Count(), boxes + 1) << "one message box";
            EXPECT_FALSE(Exists("save1"));
            EXPECT_FALSE(Exists("save1d"));
            // A load first resets the player's variables; a summary reads into its own.
            EXPECT_EQ(Num(Global(gv::gametime)), summary ? 55 : 0) << "nothing of the file is read";
            if (summary) EXPECT_EQ(Num(result), -1);
        }
    }
    ASSERT_EQ(h.Step(2), 2);
    EXPECT_EQ(h.CurrentRoom(), h.RoomIndex("titleroom"));
}

TEST_F(SlotFile, DamagedSectionsReadAsUndefinedAndTrooperLogsAsZero) {
    Call(scr::sv6_save, "save1");
    std::vector<std::string> lines = Lines(Deciphered("save1"));
    lines.resize(3);  // header, main, items: everything after is cut off
    lines[2] = "!!not base64";
    std::string cut;
    for (const std::string& line : lines) cut += line + "\r\n";
    h.PutFile("save1", cut);
    Call(scr::crypt, "save1", save::FileKey().c_str(), 2);
    const int32_t boxes = DialogQueue_Count();
    Call(scr::sv6_load, "save1");
    EXPECT_EQ(Num(Global(gv::gametime)), 1234.5);
    EXPECT_TRUE(Global(gv::item, 0).undefined());
    EXPECT_TRUE(Global(gv::event, 349).undefined());
    for (int n = 0; n < 8; ++n) EXPECT_EQ(Num(Global(gv::l, n)), 0) << n;
    EXPECT_EQ(Str(Get(control, iv::seed)), "");
    EXPECT_EQ(DialogQueue_Count(), boxes);
}

TEST_F(SlotFile, AWriteThatCannotOpenLeavesTheOlderSaveLoadable) {
    Call(scr::sv6_save, "save1");
    const std::string older = Bytes("save1");
    rt::Ctx& c = Ctx(control);
    std::vector<rt::Val> open;
    for (int n = 0; n < 40; ++n) {
        h.PutFile("f" + std::to_string(n), "x");
        rt::Val fid = bi::file_text_open_read(c, ("f" + std::to_string(n)).c_str());
        if (Num(fid) < 0) break;
        open.push_back(fid);
    }
    SetGlobal(gv::gametime, 99);
    Call(scr::sv6_save, "save1");
    for (const rt::Val& fid : open) bi::file_text_close(Ctx(control), fid);
    EXPECT_EQ(Bytes("save1"), older);
    Call(scr::sv6_load, "save1");
    EXPECT_EQ(Num(Global(gv::gametime)), 1234.5);
}

}  // namespace
