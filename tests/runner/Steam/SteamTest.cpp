#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Code/Value.h"
#include "Function/Function_Steam.h"
#include "Function/Function_Steam_Builtins.h"
#include "IO/LoadSave.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "Support/Support_DS_Runner.h"
#include "Support/Support_Data_Structures.h"
#include "runner/Steam/FakeSteam.h"
#include "support/BuildPaths.h"
#include "support/BuiltinCall.h"
#include "support/CapturedConsole.h"
#include "support/Values.h"

void InitSteamFunctions();

namespace {

DynValue MakeRealValue(double d) {
    DynValue v = Value_Undefined();
    Value_SetReal(&v, d);
    return v;
}
DynValue MakeReal(double d) { return MakeRealValue(d); }

// ---- Steam off -------------------------------------------------------------------------------

enum class Off { MinusOne, Zero, Empty, MinusOneInt64, Undefined };

struct OffCase {
    const char* name;
    Off expected;
};

// Every steam_* built-in with its result while Steam is not running.
const OffCase OFF_CASES[] = {
    {"steam_activate_overlay", Off::MinusOne},
    {"steam_is_overlay_enabled", Off::MinusOne},
    {"steam_is_overlay_activated", Off::MinusOne},
    {"steam_get_persona_name", Off::Empty},
    {"steam_initialised", Off::Zero},
    {"steam_is_cloud_enabled_for_app", Off::MinusOne},
    {"steam_is_cloud_enabled_for_account", Off::MinusOne},
    {"steam_file_persisted", Off::MinusOne},
    {"steam_get_quota_total", Off::MinusOne},
    {"steam_get_quota_free", Off::MinusOne},
    {"steam_file_write", Off::MinusOne},
    {"steam_file_write_file", Off::MinusOne},
    {"steam_file_read", Off::Empty},
    {"steam_file_delete", Off::MinusOne},
    {"steam_file_exists", Off::MinusOne},
    {"steam_file_size", Off::MinusOne},
    {"steam_file_share", Off::MinusOne},
    {"steam_publish_workshop_file", Off::MinusOne},
    {"steam_is_screenshot_requested", Off::MinusOne},
    {"steam_send_screenshot", Off::MinusOne},
    {"steam_is_user_logged_on", Off::MinusOne},
    {"steam_get_user_steam_id", Off::MinusOneInt64},
    {"steam_current_game_language", Off::Empty},
    {"steam_available_languages", Off::Empty},
    {"steam_activate_overlay_browser", Off::Zero},
    {"steam_activate_overlay_user", Off::Zero},
    {"steam_activate_overlay_store", Off::Zero},
    {"steam_get_user_persona_name", Off::Zero},
    {"steam_set_achievement", Off::MinusOne},
    {"steam_get_achievement", Off::MinusOne},
    {"steam_clear_achievement", Off::MinusOne},
    {"steam_set_stat_int", Off::MinusOne},
    {"steam_set_stat_float", Off::MinusOne},
    {"steam_set_stat_avg_rate", Off::MinusOne},
    {"steam_get_stat_int", Off::MinusOne},
    {"steam_get_stat_float", Off::MinusOne},
    {"steam_get_stat_avg_rate", Off::MinusOne},
    {"steam_reset_all_stats", Off::Undefined},
    {"steam_reset_all_stats_achievements", Off::Undefined},
    {"steam_stats_ready", Off::MinusOne},
    {"steam_create_leaderboard", Off::MinusOne},
    {"steam_upload_score", Off::MinusOne},
    {"steam_download_scores_around_user", Off::MinusOne},
    {"steam_download_scores", Off::MinusOne},
    {"steam_download_friends_scores", Off::MinusOne},
    {"steam_upload_score_buffer", Off::MinusOne},
    {"steam_upload_score_ext", Off::MinusOne},
    {"steam_upload_score_buffer_ext", Off::MinusOne},
    {"steam_get_app_id", Off::MinusOne},
    {"steam_get_user_account_id", Off::MinusOne},
    {"steam_ugc_download", Off::MinusOne},
    {"steam_ugc_create_item", Off::MinusOne},
    {"steam_ugc_start_item_update", Off::Undefined},
    {"steam_ugc_set_item_title", Off::MinusOne},
    {"steam_ugc_set_item_description", Off::MinusOne},
    {"steam_ugc_set_item_visibility", Off::MinusOne},
    {"steam_ugc_set_item_tags", Off::MinusOne},
    {"steam_ugc_set_item_content", Off::MinusOne},
    {"steam_ugc_set_item_preview", Off::MinusOne},
    {"steam_ugc_submit_item_update", Off::MinusOne},
    {"steam_ugc_get_item_update_progress", Off::MinusOne},
    {"steam_ugc_subscribe_item", Off::MinusOne},
    {"steam_ugc_unsubscribe_item", Off::MinusOne},
    {"steam_ugc_num_subscribed_items", Off::MinusOne},
    {"steam_ugc_get_subscribed_items", Off::MinusOne},
    {"steam_ugc_get_item_install_info", Off::MinusOne},
    {"steam_ugc_get_item_update_info", Off::MinusOne},
    {"steam_ugc_request_item_details", Off::MinusOne},
    {"steam_ugc_create_query_user", Off::MinusOneInt64},
    {"steam_ugc_create_query_user_ex", Off::MinusOneInt64},
    {"steam_ugc_create_query_all", Off::MinusOneInt64},
    {"steam_ugc_create_query_all_ex", Off::MinusOneInt64},
    {"steam_ugc_query_set_cloud_filename_filter", Off::MinusOne},
    {"steam_ugc_query_set_match_any_tag", Off::MinusOne},
    {"steam_ugc_query_set_search_text", Off::MinusOne},
    {"steam_ugc_query_set_ranked_by_trend_days", Off::MinusOne},
    {"steam_ugc_query_add_required_tag", Off::MinusOne},
    {"steam_ugc_query_add_excluded_tag", Off::MinusOne},
    {"steam_ugc_query_set_return_long_description", Off::MinusOne},
    {"steam_ugc_query_set_return_total_only", Off::MinusOne},
    {"steam_ugc_query_set_allow_cached_response", Off::MinusOne},
    {"steam_ugc_send_query", Off::MinusOne},
};

void EnsureRegistered() {
    int32_t id = -1;
    if (!Code_Function_Find("steam_initialised", &id)) InitSteamFunctions();
}

TEST(SteamOff, EveryBuiltinGivesItsNotRunningResultWithoutLogging) {
    ASSERT_EQ(std::size(OFF_CASES), 82u);
    EnsureRegistered();
    CapturedConsole console(g_RunnerConsole);
    BuiltinCallKeeper calls;
    for (const OffCase& c : OFF_CASES) {
        SCOPED_TRACE(c.name);
        int32_t id = -1;
        ASSERT_TRUE(Code_Function_Find(c.name, &id));
        const char* name = nullptr;
        BuiltinFunction function = nullptr;
        int count = 0;
        bool flag = false;
        Code_Function_GetInfo(id, &name, &function, &count, &flag);
        // Arguments of the wrong kind prove that nothing is read while off.
        std::vector<DynValue> args(size_t(std::max(count, 0)), Value_Undefined());
        const DynValue r = calls.Call(c.name, args);
        switch (c.expected) {
        case Off::MinusOne:
            ASSERT_EQ(r.kind, VALUE_REAL);
            EXPECT_EQ(r.real, -1);
            break;
        case Off::Zero:
            ASSERT_EQ(r.kind, VALUE_REAL);
            EXPECT_EQ(r.real, 0);
            break;
        case Off::Empty:
            ASSERT_EQ(r.kind, VALUE_STRING);
            EXPECT_STREQ(Value_GetStringText(&r), "");
            break;
        case Off::MinusOneInt64:
            ASSERT_EQ(r.kind, VALUE_INT64);
            EXPECT_EQ(r.i64, -1);
            break;
        case Off::Undefined:
            EXPECT_EQ(r.kind, VALUE_UNDEFINED);
            break;
        }
    }
    EXPECT_EQ(console.text, "");
    EXPECT_EQ(g_pHttpHead, nullptr);
}

TEST(SteamOff, AppIdZeroLoadsNothingAndLogsNothing) {
    Steam_SetLibraryFolder(kFakeSteamFolder);
    CapturedConsole console(g_RunnerConsole);
    Steam_InitWithAppId(0);
    Steam_Process();
    Steam_Shutdown();
    EXPECT_FALSE(g_bSteamInitialised);
    EXPECT_EQ(console.text, "");
    Steam_SetLibraryFolder(nullptr);
}

TEST(SteamOff, AFailedStartIsFinalAndTheLibraryIsUnloaded) {
    struct Case {
        const char* folder;
        std::vector<std::string> lines;
    };
    const std::string noFolder = std::string(kFakeSteamFolder) + "/absent";
    const Case cases[] = {
        {noFolder.c_str(),
         {"Failed LoadSteamLib() call: Error loading steam_api.dll\n", "SteamInit failed: Error loading steam_api.dll\n"}},
        {kFakeSteamMissingFolder,
         {"ERROR: Failed to find function SteamAPI_UnregisterCallResult error ",
          "Failed LoadSteamLib() call: Failed to find steam api functions\n",
          "SteamInit failed: Failed to find steam api functions\n"}},
        // A relative folder is never handed to the loader's search rules.
        {"fake_steam_complete", {"SteamInit failed: Error loading steam_api.dll\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        Steam_ResetForTests();
        Steam_SetLibraryFolder(c.folder);
        CapturedConsole console(g_RunnerConsole);
        Steam_InitWithAppId(-480);
        EXPECT_FALSE(g_bSteamInitialised);
        EXPECT_EQ(g_SteamApi.RunCallbacks, nullptr);
        EXPECT_NE(console.text.find("Steam being initialised with appId 480\n"), std::string::npos);
        for (const std::string& line : c.lines) EXPECT_NE(console.text.find(line), std::string::npos) << console.text;
        EXPECT_EQ(console.text.find("ERROR: Failed to find function"),
                  console.text.rfind("ERROR: Failed to find function"));
        console.text.clear();
        Steam_InitWithAppId(-480);
        EXPECT_EQ(console.text, "Steam already initialised\n");
    }
    Steam_ResetForTests();
    Steam_SetLibraryFolder(nullptr);
}

// ---- Steam on, through the stand-in library ----------------------------------------------

class SteamOn : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureRegistered();
        // Held open here so the stand-in's state outlives the runner's unload.
        const std::string path = std::string(kFakeSteamFolder) + "/libsteam_api.so";
        m_lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_lib, nullptr) << dlerror();
        reset = reinterpret_cast<void (*)()>(dlsym(m_lib, "fake_steam_reset"));
        post = reinterpret_cast<void (*)(int, const void*, int)>(dlsym(m_lib, "fake_steam_post"));
        complete = reinterpret_cast<void (*)(SteamAPICall_t, const void*, int, bool)>(
            dlsym(m_lib, "fake_steam_complete"));
        fake = reinterpret_cast<FakeSteamState* (*)()>(dlsym(m_lib, "fake_steam_state"))();
        reset();
        Steam_ResetForTests();
        Steam_SetLibraryFolder(kFakeSteamFolder);
    }
    void TearDown() override {
        Steam_ResetForTests();
        Steam_SetLibraryFolder(nullptr);
        while (g_pHttpHead) {
            g_PerformAsyncEvent = nullptr;
            HandleAsyncRequests();
        }
        if (m_lib) dlclose(m_lib);
    }

    bool Start() {
        Steam_InitWithAppId(-int32_t(fake->appId));
        return g_bSteamInitialised;
    }

    void StatsArrive(int32_t result) {
        UserStatsReceived_t record{fake->appId, result};
        post(UserStatsReceived_t::k_iCallback, &record, sizeof record);
        Steam_Process();
    }

    DynValue Call(const char* name, std::vector<DynValue> args) { return m_calls.Call(name, std::move(args)); }

    FakeSteamState* fake = nullptr;
    void (*reset)() = nullptr;
    void (*post)(int, const void*, int) = nullptr;
    void (*complete)(SteamAPICall_t, const void*, int, bool) = nullptr;

private:
    void* m_lib = nullptr;
    BuiltinCallKeeper m_calls;
};

TEST_F(SteamOn, StartUpBindsLogsAndRegistersTheModules) {
    CapturedConsole console(g_RunnerConsole);
    ASSERT_TRUE(Start());
    const std::string expected =
        "Steam being initialised with appId 480\nSteam_Init\nSteam - SteamAPI_InitSafe\n"
        "Steam - SteamClient()->SetWarningMessageHook()\nSteam - Steam_UserStats_Init()\n"
        "Steam - Steam_RemoteStorage_Init()\nSteam - Steam_Screenshots_Init()\nSteam - Steam_Friends_Init()\n"
        "Steam - Steam_UGC_Init()\nLogged in steam user id 11259375\nFound 0 subscribed items\n"
        "g_bSteamInitialised being set to true"
        "Steam_Init\nLoadSteamLib and _steamInit both ok\n";
    EXPECT_EQ(console.text, expected);
    EXPECT_EQ(fake->requestCurrentStatsCalls, 1);
    EXPECT_GT(fake->registeredCallbacks, 0);
    EXPECT_EQ(Call("steam_initialised", {}).real, 1);
    EXPECT_EQ(Call("steam_get_app_id", {}).real, 480);
    EXPECT_EQ(Call("steam_get_user_account_id", {}).real, double(0x00ABCDEF));
    const DynValue id = Call("steam_get_user_steam_id", {});
    ASSERT_EQ(id.kind, VALUE_INT64);
    EXPECT_EQ(uint64_t(id.i64), fake->steamId);
    const DynValue language = Call("steam_current_game_language", {MakeReal(7)});
    EXPECT_STREQ(Value_GetStringText(&language), "english");

    console.text.clear();
    Steam_Shutdown();
    EXPECT_EQ(console.text, "Steam_Shutdown\n");
    EXPECT_EQ(fake->shutdownCalls, 1);
    EXPECT_EQ(fake->registeredCallbacks, 0);
    EXPECT_FALSE(g_bSteamInitialised);
}

TEST_F(SteamOn, APositiveAppIdIsWrittenToTheSaveFolderOnly) {
    SaveArea_SetGameName("SteamAppIdTest");
    const std::string save = SaveArea_GetSaveRoot();
    ASSERT_FALSE(save.empty());
    const std::string file = save + (save.back() == '/' ? "" : "/") + "steam_appid.txt";
    std::remove(file.c_str());
    CapturedConsole console(g_RunnerConsole);
    Steam_InitWithAppId(480);
    ASSERT_TRUE(g_bSteamInitialised);
    EXPECT_EQ(console.text.rfind("steamfile:" + file + "\n", 0), 0u) << console.text;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char text[16] = {};
    const size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    EXPECT_EQ(std::string(text, n), "480");
    std::remove(file.c_str());
    SaveArea_Reset();
}

TEST_F(SteamOn, FailedInitSafeAndMissingInterfacesLeaveTheirResultsOff) {
    fake->initSafeResult = false;
    {
        CapturedConsole console(g_RunnerConsole);
        EXPECT_FALSE(Start());
        EXPECT_NE(console.text.find("SteamAPI_InitSafe() failed\n"), std::string::npos);
        EXPECT_NE(console.text.find("SteamInit failed: "), std::string::npos);
    }
    reset();
    Steam_ResetForTests();
    fake->interfacesSupplied = 2;  // user and friends only
    ASSERT_TRUE(Start());
    EXPECT_EQ(Call("steam_get_app_id", {}).real, -1);
    EXPECT_EQ(Call("steam_stats_ready", {}).real, 0);
    EXPECT_EQ(Call("steam_is_user_logged_on", {}).real, 1);
    StatsArrive(1);  // nobody can tell which game it is for without the utils interface
    EXPECT_EQ(Call("steam_set_achievement", {MakeString("A")}).real, 0);
}

TEST_F(SteamOn, TheStatisticsStoreIsRetriedEveryStepUntilAccepted) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Call("steam_set_achievement", {MakeString("WIN")}).real, 0);  // not ready yet
    {
        CapturedConsole console(g_RunnerConsole);
        StatsArrive(2);
        EXPECT_EQ(console.text, "RequestStats - failed: 2\n");
    }
    EXPECT_EQ(Call("steam_stats_ready", {}).real, 0);
    StatsArrive(1);
    EXPECT_EQ(Call("steam_stats_ready", {}).real, 1);
    EXPECT_EQ(fake->storeStatsCalls, 0);

    EXPECT_EQ(Call("steam_set_achievement", {MakeString("WIN")}).real, 1);
    fake->storeStatsResult = false;
    const int runsBefore = fake->runCallbacksCalls;
    for (int step = 1; step <= 3; ++step) {
        Steam_Process();
        EXPECT_EQ(fake->storeStatsCalls, step);
    }
    fake->storeStatsResult = true;
    CapturedConsole console(g_RunnerConsole);
    Steam_Process();
    Steam_Process();
    EXPECT_EQ(fake->storeStatsCalls, 4);
    EXPECT_EQ(console.text, "StoreStats called\n");
    EXPECT_EQ(fake->runCallbacksCalls - runsBefore, 5);
}

TEST_F(SteamOn, StatisticValuesKeepTheirKinds) {
    ASSERT_TRUE(Start());
    StatsArrive(1);
    struct Case {
        const char* set;
        const char* get;
        double value, stored;
    };
    const Case cases[] = {
        {"steam_set_stat_float", "steam_get_stat_float", 2.5, 2.5},
        {"steam_set_stat_int", "steam_get_stat_int", -7.9, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(Call(c.set, {MakeString("S"), MakeReal(c.value)}).real, 1);
        EXPECT_EQ(Call(c.get, {MakeString("S")}).real, c.stored);
    }
    fake->setResult = false;
    EXPECT_EQ(Call("steam_set_stat_float", {MakeString("S"), MakeReal(1)}).real, 0);
}

TEST_F(SteamOn, OverlayPagesScreenshotsAndOverlayState) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Call("steam_activate_overlay", {MakeReal(5)}).real, 1);
    EXPECT_STREQ(fake->lastOverlayPage, "Achievements");
    EXPECT_EQ(Call("steam_activate_overlay", {MakeReal(6)}).real, 0);
    EXPECT_EQ(Call("steam_activate_overlay", {MakeReal(-1)}).real, 0);
    EXPECT_EQ(fake->overlayOpened, 1);

    ScreenshotRequested_t shot{};
    post(ScreenshotRequested_t::k_iCallback, &shot, sizeof shot);
    GameOverlayActivated_t active{1};
    post(GameOverlayActivated_t::k_iCallback, &active, sizeof active);
    CapturedConsole console(g_RunnerConsole);
    Steam_Process();
    EXPECT_EQ(console.text, "Steam overlay now active\n");
    EXPECT_EQ(Call("steam_is_overlay_activated", {}).real, 1);
    EXPECT_EQ(Call("steam_is_screenshot_requested", {}).real, 1);
    EXPECT_EQ(Call("steam_is_screenshot_requested", {}).real, 0);
}

TEST_F(SteamOn, CloudWritesNeverReadPastTheTextAndReadBack) {
    ASSERT_TRUE(Start());
    struct Case {
        const char* text;
        int32_t size;
        double result;
        int written;
    };
    const Case cases[] = {
        {"hello", 5, 1, 5},
        {"hello", 4, 1, 4},
        {"hello", 1000000, 1, 5},  // would read far past the text
        {"hello", -3, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        fake->lastWriteSize = -1;
        EXPECT_EQ(Call("steam_file_write", {MakeString("f.txt"), MakeString(c.text), MakeReal(c.size)}).real, c.result);
        EXPECT_EQ(fake->lastWriteSize, c.written);
    }
    EXPECT_EQ(fake->syncPlatformsCalls, 3);
    const DynValue text = Call("steam_file_read", {MakeString("f.txt")});
    EXPECT_STREQ(Value_GetStringText(&text), "hello");
    CapturedConsole console(g_RunnerConsole);
    const DynValue missing = Call("steam_file_read", {MakeString("none.txt")});
    EXPECT_STREQ(Value_GetStringText(&missing), "");
    EXPECT_EQ(console.text, "File read failed: file does not exist\n");
}

TEST_F(SteamOn, APublishSharesThenPublishesOneAtATime) {
    ASSERT_TRUE(Start());
    Call("steam_file_write", {MakeString("level.dat"), MakeString("x"), MakeReal(1)});
    CapturedConsole console(g_RunnerConsole);
    EXPECT_EQ(Call("steam_publish_workshop_file", {MakeString("level.dat"), MakeString(""), MakeString("T"),
                                                   MakeString("D")}).real, 1);
    EXPECT_EQ(fake->shareCalls, 1);
    EXPECT_EQ(Call("steam_publish_workshop_file", {MakeString("level.dat"), MakeString(""), MakeString("T"),
                                                   MakeString("D")}).real, 0);
    EXPECT_NE(console.text.find("Workshop publish already in progress...\n"), std::string::npos);

    RemoteStorageFileShareResult_t shared{1, 9};
    complete(fake->lastCall, &shared, sizeof shared, false);
    Steam_Process();
    EXPECT_EQ(fake->publishCalls, 1);
    EXPECT_STREQ(fake->lastPublishPreview, "");
    RemoteStoragePublishFileResult_t published{1, 55};
    complete(fake->lastCall, &published, sizeof published, false);
    Steam_Process();
    EXPECT_NE(console.text.find("workshop publish success\n"), std::string::npos);

    // A failed share ends the publish without publishing; the next may start.
    EXPECT_EQ(Call("steam_publish_workshop_file", {MakeString("level.dat"), MakeString(""), MakeString("T"),
                                                   MakeString("D")}).real, 1);
    complete(fake->lastCall, &shared, sizeof shared, true);
    Steam_Process();
    EXPECT_EQ(fake->publishCalls, 1);
    EXPECT_NE(console.text.find("File share failed: IO Failure\n"), std::string::npos);
    // A share that is never answered (no call handle) must not wedge publishing.
    fake->giveZeroCalls = true;
    EXPECT_EQ(Call("steam_publish_workshop_file", {MakeString("level.dat"), MakeString(""), MakeString("T"),
                                                   MakeString("D")}).real, 1);
    fake->giveZeroCalls = false;
    EXPECT_EQ(Call("steam_publish_workshop_file", {MakeString("level.dat"), MakeString(""), MakeString("T"),
                                                   MakeString("D")}).real, 1);
}

// What the asynchronous pass delivered: the event number and the map's keys.
struct SeenEvent {
    int32_t event;
    std::vector<std::string> keys;
    std::vector<std::string> values;
};
std::vector<SeenEvent> g_seen;
// When set, the element count of every list the delivered maps hold.
std::vector<int32_t>* g_seenLists = nullptr;

void Record(int32_t event) {
    SeenEvent seen{event, {}, {}};
    CDS_Map* map = DsMap_Find(g_AsyncLoadMapId);
    ASSERT_NE(map, nullptr);
    for (CDS_MapElement* e = map->FindFirst(); e; e = map->Next(e)) {
        seen.keys.push_back(Value_GetStringText(&e->key));
        if (e->value.kind == VALUE_STRING)
            seen.values.push_back(Value_GetStringText(&e->value));
        else if (e->value.kind == VALUE_INT64)
            seen.values.push_back("i64:" + std::to_string(e->value.i64));
        else if (g_seenLists && Value_GetStringText(&e->key) == std::string("results_list")) {
            CDS_List* list = g_DsListTable.Find(int32_t(e->value.real));
            g_seenLists->push_back(list ? list->Size() : -1);
            seen.values.push_back("list");
        } else if (false)
            seen.values.push_back("i64:" + std::to_string(e->value.i64));
        else
            seen.values.push_back(std::to_string(int64_t(e->value.real)));
    }
    g_seen.push_back(seen);
}

// Map order is not the insertion order; compare sorted pairs.
std::vector<std::pair<std::string, std::string>> Pairs(const SeenEvent& e) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < e.keys.size(); ++i) pairs.emplace_back(e.keys[i], e.values[i]);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

TEST_F(SteamOn, WorkshopDownloadsLandOnlyInTheSaveFolder) {
    SaveArea_SetGameName("SteamWorkshopTest");
    ASSERT_TRUE(Start());
    char expected[LOADSAVE_PATH_SIZE];
    ASSERT_TRUE(LoadSave_TranslateSavePath(expected, sizeof expected, "mods/level.bin"));
    const double id = Call("steam_ugc_download", {MakeInt64(42), MakeString("mods/level.bin")}).real;
    EXPECT_GE(id, 0);
    EXPECT_STREQ(fake->lastDownloadLocation, expected);
    const char* refused[] = {"/etc/steam_evil", "../../../../../../tmp/steam_evil"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Call("steam_ugc_download", {MakeInt64(42), MakeString(name)}).real, -1);
    }
    EXPECT_EQ(fake->downloadCalls, 1);

    g_seen.clear();
    g_PerformAsyncEvent = Record;
    RemoteStorageDownloadUGCResult_t done{};
    done.m_eResult = 1;
    done.m_hFile = 42;
    std::snprintf(done.m_pchFileName, sizeof done.m_pchFileName, "orig.bin");
    complete(fake->lastCall, &done, sizeof done, false);
    Steam_Process();
    HandleAsyncRequests();
    g_PerformAsyncEvent = nullptr;
    ASSERT_EQ(g_seen.size(), 1u);
    const auto pairs = Pairs(g_seen[0]);
    const std::vector<std::pair<std::string, std::string>> want = {
        {"dest_filename", "mods/level.bin"}, {"event_type", "ugc_download"}, {"id", std::to_string(int64_t(id))},
        {"original_filename", "orig.bin"},   {"result", "1"},                {"ugc_handle", "i64:42"},
    };
    EXPECT_EQ(pairs, want);
    SaveArea_Reset();
}

TEST_F(SteamOn, InstalledItemFoldersBecomeReadableButNotWritable) {
    struct Case {
        uint32_t state;
        AppId_t app;
        const char* folder;
        const char* allowed;  // null: nothing allowed, no event
    };
    const Case cases[] = {
        {4, 480, "/tmp/kt4v_ws/item1", "/tmp/kt4v_ws/item1"},
        {4 | 2, 480, "/tmp/kt4v_ws/legacy/file.bin", "/tmp/kt4v_ws/legacy"},
        {4, 999, "/tmp/kt4v_ws/other", nullptr},
    };
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        fake->itemState = c.state;
        std::snprintf(fake->installFolder, sizeof fake->installFolder, "%s", c.folder);
        g_seen.clear();
        g_PerformAsyncEvent = Record;
        ItemInstalled_t installed{c.app, 7};
        post(ItemInstalled_t::k_iCallback, &installed, sizeof installed);
        Steam_Process();
        HandleAsyncRequests();
        g_PerformAsyncEvent = nullptr;
        if (!c.allowed) {
            EXPECT_TRUE(g_seen.empty());
            EXPECT_FALSE(LoadSave_PathInList(g_LoadSaveReadList, c.folder));
            continue;
        }
        ASSERT_EQ(g_seen.size(), 1u);
        const std::string inside = std::string(c.allowed) + "/data.txt";
        EXPECT_TRUE(LoadSave_PathInList(g_LoadSaveReadList, inside.c_str()));
        EXPECT_FALSE(LoadSave_PathInList(g_LoadSaveSaveList, inside.c_str()));
    }
}

TEST_F(SteamOn, UploadsWaitForTheirBoardAndAreSentNewestFirst) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Call("steam_upload_score", {MakeString("b"), MakeReal(10)}).real, 1);
    EXPECT_EQ(Call("steam_upload_score_ext", {MakeString("b"), MakeReal(20), MakeBool(1)}).real, 2);
    EXPECT_EQ(fake->findCalls, 1);
    EXPECT_EQ(fake->uploads, 0);
    LeaderboardFindResult_t found{77, 1};
    complete(fake->lastCall, &found, sizeof found, false);
    Steam_Process();
    ASSERT_EQ(fake->uploads, 2);
    EXPECT_EQ(fake->uploadScores[0], 20);
    EXPECT_EQ(fake->uploadScores[1], 10);
    EXPECT_EQ(fake->uploadMethods[0], 1);  // queued uploads always keep the best
    EXPECT_EQ(fake->uploadMethods[1], 1);
    // Known board: sent at once, with force update honoured.
    EXPECT_EQ(Call("steam_upload_score_ext", {MakeString("b"), MakeReal(30), MakeBool(1)}).real, 3);
    EXPECT_EQ(fake->uploadMethods[2], 2);
    EXPECT_EQ(Call("steam_create_leaderboard", {MakeString("n"), MakeReal(1), MakeReal(0)}).real, 1);
    EXPECT_EQ(Call("steam_create_leaderboard", {MakeString("n"), MakeReal(1), MakeReal(0)}).real, 1);
    EXPECT_EQ(fake->findOrCreateCalls, 1);
}

TEST_F(SteamOn, DownloadedEntriesBecomeOneJsonText) {
    ASSERT_TRUE(Start());
    fake->friendName = "Q\"\\";
    fake->detailWords = 1;
    const double id = Call("steam_download_scores", {MakeString("b"), MakeReal(1), MakeReal(150)}).real;
    LeaderboardFindResult_t found{77, 1};
    complete(fake->lastCall, &found, sizeof found, false);
    Steam_Process();
    LeaderboardScoresDownloaded_t scores{77, 5, 150};
    complete(fake->lastCall, &scores, sizeof scores, false);
    Steam_Process();
    g_seen.clear();
    g_PerformAsyncEvent = Record;
    HandleAsyncRequests();
    g_PerformAsyncEvent = nullptr;
    ASSERT_EQ(g_seen.size(), 1u);
    std::map<std::string, std::string> map;
    for (const auto& [k, v] : Pairs(g_seen[0])) map[k] = v;
    EXPECT_EQ(map["event_type"], "leaderboard_download");
    EXPECT_EQ(map["id"], std::to_string(int64_t(id)));
    EXPECT_EQ(map["num_entries"], "100");
    EXPECT_EQ(map["status"], "0");
    const std::string& json = map["entries"];
    EXPECT_EQ(json.rfind("{\n\"entries\": [\n{ \"name\":\"Q\\\"\\\\\" , \"score\":0 , \"rank\":1, \"data\":\"AQIDBA==\" },\n", 0), 0u)
        << json.substr(0, 120);
    EXPECT_EQ(json.substr(json.size() - 3), "\n]}");
}

TEST_F(SteamOn, QueryResultsArriveAsAListOfDetailMaps) {
    ASSERT_TRUE(Start());
    struct Case {
        int32_t result;
        uint32_t returned;
        bool io;
        int listed;  // -1: no "results_list" key
    };
    const Case cases[] = {
        {1, 3, false, 2},  // the unreadable second result is skipped
        {1, 0, false, -1},
        {2, 3, false, -1},
        {1, 3, true, -1},
    };
    fake->unreadableResult = 1;
    int released = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result * 10 + int(c.returned));
        const double id = Call("steam_ugc_send_query", {MakeInt64(9)}).real;
        SteamUGCQueryCompleted_t done{9, c.result, c.returned, 40, 0};
        complete(fake->lastCall, &done, sizeof done, c.io);
        Steam_Process();
        EXPECT_EQ(fake->releasedQueries, ++released);
        std::vector<int32_t> listed;
        g_seenLists = &listed;
        g_seen.clear();
        g_PerformAsyncEvent = Record;
        HandleAsyncRequests();
        g_PerformAsyncEvent = nullptr;
        g_seenLists = nullptr;
        ASSERT_EQ(g_seen.size(), 1u);
        std::map<std::string, std::string> map;
        for (const auto& [k, v] : Pairs(g_seen[0])) map[k] = v;
        EXPECT_EQ(map["id"], std::to_string(int64_t(id)));
        EXPECT_EQ(map["result"], std::to_string(c.io ? 0 : c.result));
        EXPECT_EQ(map.count("results_list"), c.listed < 0 ? 0u : 1u);
        if (c.listed >= 0) {
            ASSERT_EQ(listed.size(), 1u);
            EXPECT_EQ(listed[0], c.listed);
        }
    }
}

TEST_F(SteamOn, ItemInstallInfoFillsTheMapOnlyWhenRead) {
    ASSERT_TRUE(Start());
    const int32_t map = CreateDsMap(0);
    struct Case {
        const char* folder;
        double result;
        size_t keys;
    };
    const Case cases[] = {{"", 0, 0}, {"/tmp/kt4v_ws/info", 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        DsMap_AddReal(map, "stale", 1);
        std::snprintf(fake->installFolder, sizeof fake->installFolder, "%s", c.folder);
        fake->itemState = 4;
        EXPECT_EQ(Call("steam_ugc_get_item_install_info", {MakeInt64(3), MakeReal(map)}).real, c.result);
        size_t keys = 0;
        CDS_Map* m = DsMap_Find(map);
        for (CDS_MapElement* e = m->FindFirst(); e; e = m->Next(e)) ++keys;
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(Call("steam_ugc_get_item_install_info", {MakeInt64(3), MakeReal(-1)}).real, c.result);
    }
    EXPECT_TRUE(LoadSave_PathInList(g_LoadSaveReadList, "/tmp/kt4v_ws/info/x"));
    EXPECT_EQ(Call("steam_ugc_get_item_update_progress", {MakeInt64(3), MakeReal(-1)}).real, 1);
    DsMap_DestroyById(map);
}

TEST_F(SteamOn, AKnownPersonaNameIsPostedAtOnceAndAPendingOneIsNot) {
    ASSERT_TRUE(Start());
    g_seen.clear();
    g_PerformAsyncEvent = Record;
    const double first = Call("steam_get_user_persona_name", {MakeInt64(77)}).real;
    fake->nameRequestPending = true;
    const double second = Call("steam_get_user_persona_name", {MakeInt64(78)}).real;
    EXPECT_GT(second, first);
    HandleAsyncRequests();
    HandleAsyncRequests();
    g_PerformAsyncEvent = nullptr;
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].event, 69);
    const auto pairs = Pairs(g_seen[0]);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"event_type", "user_persona_name"},
        {"id", std::to_string(int64_t(first))},
        {"persona_name", "Ann \"A\" B"},
        {"steamid", "i64:77"},
    };
    EXPECT_EQ(pairs, expected);
}

}  // namespace
