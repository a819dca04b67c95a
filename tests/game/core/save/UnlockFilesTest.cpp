// What survives play-throughs: the reset, the unlocks that reach the disk at
// once, the statistics and unlock files read back as the controller's game
// start reads them, and a damaged file of either kind.
#include <gtest/gtest.h>

#include <string>

#include "game/core/save/SaveGame.h"

DynValue* qvl_Script_save_stats(CInstance*, CInstance*, DynValue*, int, DynValue**);
DynValue* qvl_Script_save_stats2(CInstance*, CInstance*, DynValue*, int, DynValue**);

namespace {

using namespace savetest;

// Counts the writes of each file while still writing it.
int g_statsWrites = 0, g_unlockWrites = 0;
DynValue* CountedStats(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    ++g_statsWrites;
    return qvl_Script_save_stats(self, other, result, argc, args);
}
DynValue* CountedUnlocks(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    ++g_unlockWrites;
    return qvl_Script_save_stats2(self, other, result, argc, args);
}

class UnlockFiles : public SaveGame {
protected:
    // The controller's game start, in its order.
    void GameStart() {
        Call(scr::init_stats);
        SetGlobal(gv::mod_quorel_unlocked, 0);
        SetGlobal(gv::mod_gamebeaten, 0);
        if (Exists("data.sav")) Call(scr::load_stats);
        if (Exists("data.sav")) {
            if (Exists("extras.sav")) {
                Call(scr::load_stats2);
            } else {
                Call(scr::save_stats2);
                Call(scr::load_stats2);
            }
        }
    }
    // The score screen's unlocks for a finished game.
    void Finish(double difficulty, double gametime) {
        SetGlobal(gv::difficulty, difficulty);
        SetGlobal(gv::gametime, gametime);
        if (difficulty == 0 || gametime >= 864000) {
            Call(scr::unlock_gallery, 0);
        } else if (gametime >= 432000) {
            Call(scr::unlock_gallery, 1);
            Call(scr::unlock_gallery, 0);
        } else {
            Call(scr::unlock_gallery, 2);
            Call(scr::unlock_gallery, 1);
            Call(scr::unlock_gallery, 0);
        }
        Call(scr::unlock_set, difficulty == 0 ? 0 : difficulty == 1 ? 1 : 2);
    }
    std::string Entries(rt::GVar array, int count) {
        std::string s;
        for (int n = 0; n < count; ++n) s += Str(bi::string(Ctx(-1), Global(array, n)));
        return s;
    }
};

TEST_F(UnlockFiles, TheResetZeroesAllThreeHundredEntries) {
    for (rt::GVar a : {gv::unlock, gv::gallery}) SetGlobal(a, 49, 1);
    for (rt::GVar a : {gv::stat, gv::achievement}) SetGlobal(a, 99, 1);
    Call(scr::init_stats);
    EXPECT_EQ(Entries(gv::unlock, 50), std::string(50, '0'));
    EXPECT_EQ(Entries(gv::gallery, 50), std::string(50, '0'));
    EXPECT_EQ(Entries(gv::stat, 100), std::string(100, '0'));
    EXPECT_EQ(Entries(gv::achievement, 100), std::string(100, '0'));
    EXPECT_EQ(Num(Get(control, iv::i)), 0);
}

TEST_F(UnlockFiles, AFastFinishUnlocksThreePicturesAndSurvivesARestart) {
    GameStart();
    EXPECT_FALSE(Exists("data.sav"));
    EXPECT_FALSE(Exists("extras.sav"));
    g_statsWrites = g_unlockWrites = 0;
    {
        rt::ScriptFake stats(scr::save_stats, CountedStats);
        rt::ScriptFake unlocks(scr::save_stats2, CountedUnlocks);
        Finish(1, 431999);
    }
    EXPECT_EQ(g_statsWrites, 4);
    EXPECT_EQ(g_unlockWrites, 1);
    EXPECT_EQ(Entries(gv::gallery, 4), "1110");
    EXPECT_EQ(Entries(gv::unlock, 3), "010");
    EXPECT_EQ(Num(Global(gv::mod_gamebeaten)), 1);
    EXPECT_TRUE(Exists("extras.sav"));

    SetGlobal(gv::mod_quorel_unlocked, 1);
    Call(scr::save_stats2);
    Call(scr::init_stats);
    GameStart();
    EXPECT_EQ(Entries(gv::gallery, 4), "1110");
    EXPECT_EQ(Entries(gv::unlock, 3), "010");
    EXPECT_EQ(Num(Global(gv::mod_quorel_unlocked)), 1);
    EXPECT_EQ(Num(Global(gv::mod_gamebeaten)), 1);
    EXPECT_FALSE(Exists("data.savd"));
    EXPECT_FALSE(Exists("extras.savd"));
}

TEST_F(UnlockFiles, TheBandsOfPlayTimeAndDifficulty) {
    const struct {
        double difficulty, gametime;
        const char *gallery, *unlock;
    } cases[] = {{0, 10, "100", "100"},     {1, 864000, "100", "010"}, {1, 432000, "110", "010"},
                 {2, 431999, "111", "001"}, {3, 500000, "110", "001"}};
    for (const auto& t : cases) {
        Call(scr::init_stats);
        Finish(t.difficulty, t.gametime);
        EXPECT_EQ(Entries(gv::gallery, 3), t.gallery) << t.difficulty << ", " << t.gametime;
        EXPECT_EQ(Entries(gv::unlock, 3), t.unlock) << t.difficulty << ", " << t.gametime;
    }
}

TEST_F(UnlockFiles, AnEntryAlreadySetWritesNoFile) {
    SetGlobal(gv::gallery, 0, 1);
    Call(scr::unlock_gallery, 0);
    EXPECT_FALSE(Exists("data.sav"));
    SetGlobal(gv::gallery, 1, rt::Val());
    Call(scr::unlock_gallery, 1);
    EXPECT_TRUE(Exists("data.sav")) << "an undefined entry counts as locked";
}

TEST_F(UnlockFiles, ADamagedStatisticsFileGoesAndTheUnlockFileStays) {
    GameStart();
    Finish(0, 1);
    const std::string extras = Bytes("extras.sav");
    h.PutFile("data.sav", "damaged");
    const int32_t boxes = DialogQueue_Count();
    GameStart();
    EXPECT_EQ(DialogQueue_Count(), boxes + 1);
    EXPECT_FALSE(Exists("data.sav"));
    EXPECT_FALSE(Exists("data.savd"));
    EXPECT_EQ(Bytes("extras.sav"), extras);
    EXPECT_EQ(Num(Global(gv::mod_gamebeaten)), 0) << "the unlock file is skipped";
    EXPECT_EQ(Entries(gv::gallery, 1), "0");
    ASSERT_EQ(h.Step(2), 2);
    EXPECT_EQ(h.CurrentRoom(), h.RoomIndex("titleroom"));
}

TEST_F(UnlockFiles, ADamagedUnlockFileIsReplacedAtTheNextStart) {
    GameStart();
    Finish(0, 1);
    h.PutFile("extras.sav", "");
    SetGlobal(gv::mod_gamebeaten, 0);
    SetGlobal(gv::mod_quorel_unlocked, 1);
    Call(scr::load_stats2);
    EXPECT_FALSE(Exists("extras.sav"));
    EXPECT_EQ(Num(Global(gv::mod_quorel_unlocked)), 1);
    EXPECT_EQ(Num(Global(gv::mod_gamebeaten)), 0);
    GameStart();
    EXPECT_TRUE(Exists("extras.sav"));
    EXPECT_EQ(Num(Global(gv::mod_quorel_unlocked)), 0);
    EXPECT_EQ(Num(Global(gv::mod_gamebeaten)), 1);
}

TEST_F(UnlockFiles, ShortSectionsLeaveEntriesUndefinedAndTheFlagZero) {
    rt::Ctx& c = Ctx(control);
    rt::Val list = bi::ds_list_create(c);
    bi::ds_list_add(c, list, 1);
    const std::string one = Str(bi::ds_list_write(c, list));
    bi::ds_list_clear(c, list);
    const std::string none = Str(bi::ds_list_write(c, list));
    bi::ds_list_destroy(c, list);
    const std::string header = Str(Call(scr::rc4, save::UNLOCK_HEADER, save::HeaderKey().c_str()));
    const std::string b64one = Str(bi::base64_encode(c, one.c_str()));
    const std::string b64none = Str(bi::base64_encode(c, none.c_str()));
    h.PutFile("data.sav", header + "\r\n" + b64one + "\r\n");
    Call(scr::crypt, "data.sav", save::FileKey().c_str(), 2);
    h.PutFile("extras.sav", header + "\r\n" + b64none + "\r\n");
    Call(scr::crypt, "extras.sav", save::FileKey().c_str(), 2);
    GameStart();
    EXPECT_EQ(Num(Global(gv::unlock, 0)), 1);
    EXPECT_TRUE(Global(gv::unlock, 1).undefined());
    EXPECT_TRUE(Global(gv::achievement, 99).undefined());
    EXPECT_EQ(Num(Global(gv::mod_quorel_unlocked)), 0);
    EXPECT_EQ(Num(Global(gv::mod_gamebeaten)), 1);
}

TEST_F(UnlockFiles, AnUnlockFileWithoutStatisticsIsIgnored) {
    SetGlobal(gv::mod_quorel_unlocked, 1);
    Call(scr::save_stats2);
    GameStart();
    EXPECT_EQ(Num(Global(gv::mod_quorel_unlocked)), 0);
    EXPECT_EQ(Num(Global(gv::mod_gamebeaten)), 0);
}

}  // namespace
