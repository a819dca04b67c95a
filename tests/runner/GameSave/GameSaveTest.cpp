// Saving a running game into the save folder and loading it back at the
// next game step; saves that are damaged or belong to another game are
// refused with the running game left as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "Buffer/Buffer_Manager.h"
#include "Function/Function_GameSave.h"
#include "IO/LoadSave.h"
#include "Runner/Runner_Console.h"
#include "Run/Run_Command.h"
#include "Runner/Runner_LoadState.h"
#include "runner/Run/StepGame.h"
#include "support/CapturedConsole.h"

namespace {

class GameSave : public StepGame {
protected:
    void SetUp() override {
        StepGame::SetUp();
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "kt4v-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = fs::canonical(pattern).string();
        m_previousDirectory = fs::current_path().string();
        ASSERT_EQ(chdir(m_root.c_str()), 0);
        SaveArea_SetGameName("SaveGameTest");
        SaveArea_SetGameFolder(m_root.c_str());
        SaveArea_SetProgramDirectory(m_root.c_str());
        m_save = SaveArea_GetSaveRoot();

        BootGame();
        m_harness.Step(1);
        ASSERT_NE(Run_CurrentRoom, nullptr);
        m_log.emplace(g_RunnerConsole);
    }
    void TearDown() override {
        m_log.reset();
        GameLoad_Reset();
        EventGame::TearDown();
        SaveArea_Reset();
        std::error_code ec;
        std::filesystem::remove_all(m_save, ec);
        std::filesystem::current_path(m_previousDirectory, ec);
        std::filesystem::remove_all(m_root, ec);
    }

    // One room with two placed instances.
    virtual void BootGame() {
        BootRooms({Object("thing", {})}, {Room("rm_only", {Placed(0, 100010, -1, 5, 6), Placed(0, 100011, -1, 7, 8)})});
    }
    static void Named(const char* builtin, const char* file) {
        DynValue name = Value_Undefined();
        Value_MakeString(&name, file);
        Call(builtin, nullptr, nullptr, {name});
    }
    static std::string ReadSave(const char* name) {
        size_t size = 0;
        uint8_t* bytes = LoadSave_ReadSaveFile(name, &size);
        std::string content(reinterpret_cast<const char*>(bytes), bytes ? size : 0);
        MemoryManager_Free(bytes);
        return content;
    }
    static void WriteSave(const char* name, const std::string& content) {
        ASSERT_TRUE(LoadSave_WriteSaveFile(name, content.data(), content.size()));
    }
    static int32_t Int32At(const std::string& bytes, size_t offset) {
        int32_t value = 0;
        std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    }

    std::optional<CapturedConsole> m_log;
    std::string m_root, m_save, m_previousDirectory;
};

TEST_F(GameSave, SaveThenLoadRoundTripsAtTheNextStep) {
    CInstance* first = Instance_FindById(100010);
    ASSERT_NE(first, nullptr);
    first->x = 50.0f;
    g_RunGame.score = 42;
    g_RunGame.health = 12.5;
    Named("game_save", "slot.sav");

    const std::string bytes = ReadSave("slot.sav");
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(Int32At(bytes, 0), GAMESAVE_VERSION);
    EXPECT_EQ(Int32At(bytes, 4), g_GameHeader.gameId);  // packed: the id follows at once

    g_RunGame.score = 1;
    g_RunGame.health = 99;
    first->x = 99.0f;
    Named("game_load", "slot.sav");
    Named("game_load", "slot.sav");
    EXPECT_NE(m_log->text.find("WARNING: Load game being ignored due to load game already queued"),
              std::string::npos);
    // Nothing changes before the step.
    EXPECT_EQ(g_RunGame.score, 1);
    EXPECT_EQ(Instance_FindById(100010)->x, 99.0f);

    m_harness.Step(1);
    EXPECT_FALSE(GameLoad_IsQueued());
    EXPECT_EQ(g_RunGame.score, 42);
    EXPECT_EQ(g_RunGame.health, 12.5);
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{100010, 100011}));
    ASSERT_NE(Instance_FindById(100010), nullptr);
    EXPECT_EQ(Instance_FindById(100010)->x, 50.0f);
    EXPECT_EQ(Instance_FindById(100011)->y, 8.0f);

    // The same save loads again once the first load is done.
    g_RunGame.score = 3;
    Named("game_load", "slot.sav");
    m_harness.Step(1);
    EXPECT_EQ(g_RunGame.score, 42);
}

// A save made between a destroy and the removal holds the instance marked;
// loaded, it still leaves.
TEST_F(GameSave, AnInstanceDestroyedBeforeTheSaveLeavesAfterTheLoad) {
    Command_Destroy(Instance_FindById(100011));
    Named("game_save", "slot.sav");
    m_harness.Step(1);
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{100010}));
    Named("game_load", "slot.sav");
    m_harness.Step(2);
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{100010}));
    EXPECT_EQ(Instance_FindById(100011), nullptr);
}

TEST_F(GameSave, BufferSaveAndLoad) {
    const double id = Call("buffer_create", nullptr, nullptr, {Value_Real(16), Value_Real(1), Value_Real(1)});
    g_RunGame.score = 8;
    Call("game_save_buffer", nullptr, nullptr, {Value_Real(id)});
    Call("buffer_seek", nullptr, nullptr, {Value_Real(id), Value_Real(0), Value_Real(0)});
    g_RunGame.score = 9;
    Call("game_load_buffer", nullptr, nullptr, {Value_Real(id)});
    m_harness.Step(1);
    EXPECT_EQ(g_RunGame.score, 8);
    // The game's own buffer survives the load.
    EXPECT_NE(Buffer_Get(int32_t(id)), nullptr);
    Call("buffer_delete", nullptr, nullptr, {Value_Real(id)});

    Call("game_load_buffer", nullptr, nullptr, {Value_Real(77)});
    EXPECT_NE(m_log->text.find("WARNING: No buffer available for 77"), std::string::npos);
}

TEST_F(GameSave, RefusedSavesLeaveTheRunningGameAlone) {
    Named("game_save", "good.sav");
    const std::string good = ReadSave("good.sav");
    ASSERT_GT(good.size(), 64u);

    std::string foreign = good;
    int32_t otherId = g_GameHeader.gameId + 1;
    std::memcpy(foreign.data() + 4, &otherId, 4);
    std::string oldVersion = good;
    int32_t version = GAMESAVE_VERSION - 1;
    std::memcpy(oldVersion.data(), &version, 4);
    std::string badKeys = good;
    int32_t tag = 0;
    // The input state starts with its own 851 tag after the rooms.
    size_t keysAt = good.rfind(std::string("\x53\x03\x00\x00", 4));
    ASSERT_NE(keysAt, std::string::npos);
    std::memcpy(badKeys.data() + keysAt, &tag, 4);

    struct Case {
        const char* what;
        std::string content;
        const char* message;
    } cases[] = {
        {"another game's save", foreign, "Save game format has changed"},
        {"another format version", oldVersion, "Game load failed"},
        {"cut short in the rooms", good.substr(0, good.size() - 40), "Game load failed"},
        {"cut short in the header", good.substr(0, 10), "Game load failed"},
        {"a damaged input section", badKeys, "Game load failed"},
        {"no save at all", "", "Game load failed"},
        {"noise", std::string(300, '\x7f'), "Game load failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSave("bad.sav", c.content);
        CInstance* first = Instance_FindById(100010);
        ASSERT_NE(first, nullptr);
        first->x = 123.0f;
        g_RunGame.score = 77;
        m_log->text.clear();
        Error_SetLast(nullptr);
        Named("game_load", "bad.sav");
        m_harness.Step(1);
        EXPECT_EQ(Instance_FindById(100010), first);
        EXPECT_EQ(first->x, 123.0f);
        EXPECT_EQ(g_RunGame.score, 77);
        EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{100010, 100011}));
        std::string said = m_log->text + Error_LastText();
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        EXPECT_FALSE(GameLoad_IsQueued());
    }
}

TEST_F(GameSave, AMissingFileWarnsAndChangesNothing) {
    g_RunGame.score = 5;
    Named("game_load", "never_written.sav");
    EXPECT_NE(m_log->text.find("WARNING: Game load failed, "), std::string::npos);
    EXPECT_NE(m_log->text.find("not found"), std::string::npos);
    EXPECT_FALSE(GameLoad_IsQueued());
    m_harness.Step(1);
    EXPECT_EQ(g_RunGame.score, 5);
}

}  // namespace

namespace {

// Two rooms, the first persistent.
class GameSaveRooms : public GameSave {
protected:
    void BootGame() override {
        BootRooms({Object("thing", {})},
                  {Room("rm_kept", {Placed(0, 100040, -1, 3, 4)}, -1, true), Room("rm_next", {Placed(0, 100050)})});
    }
};

TEST_F(GameSaveRooms, APersistentRoomLeftBehindComesBackWithItsInstances) {
    Instance_FindById(100040)->x = 33.0f;
    Command_GotoRoom(1);
    m_harness.Step(1);
    ASSERT_EQ(Run_RoomIndex, 1);
    Named("game_save", "two.sav");

    Command_GotoRoom(0);
    m_harness.Step(1);
    Instance_FindById(100040)->x = 99.0f;
    Named("game_load", "two.sav");
    m_harness.Step(1);
    EXPECT_EQ(Run_RoomIndex, 1);
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{100050}));
    EXPECT_EQ(Instance_FindById(100040), nullptr);

    Command_GotoRoom(0);
    m_harness.Step(1);
    ASSERT_NE(Instance_FindById(100040), nullptr);
    EXPECT_EQ(Instance_FindById(100040)->x, 33.0f);
}

}  // namespace
