// The service module's built-ins: the fixed answers of services this
// platform lacks, and the achievement cache, cloud, URL, OS, display and
// game-switch built-ins that do work here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Code/ValueArray.h"
#include "Function/Function_NotYetBuilt.h"
#include "Function/Function_OS.h"
#include "Function/Function_Registration.h"
#include "Function/Function_Service.h"
#include "Function/Pellux_Platform.h"
#include "Graphics/Graphics_Screen.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "Main/Main_State.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "runner/IO/SaveAreaFixture.h"
#include "support/BuiltinCall.h"
#include "support/CapturedConsole.h"
#include "support/Values.h"

namespace {

constexpr const char* PHONE = "Windows Phone functionality not supported on this platform\n";

class UnsupportedBuiltins : public testing::Test {
protected:
    void SetUp() override {
        Code_Function_Free();
        InitQVLFunctions(RegistrationFlags{});
        Logged();
    }
    void TearDown() override {
        calls.ReleaseAll();
        Code_Function_Free();
    }

    // The console lines and the error reports of one call.
    std::string Logged() {
        std::string text = runnerLog.text + gameLog.text;
        runnerLog.text.clear();
        gameLog.text.clear();
        return text;
    }

    BuiltinCallKeeper calls;
    CapturedConsole runnerLog{g_RunnerConsole};
    CapturedConsole gameLog{g_GameConsole};
};

bool HasPrefix(const char* name, std::initializer_list<const char*> prefixes) {
    for (const char* p : prefixes)
        if (std::strncmp(name, p, std::strlen(p)) == 0) return true;
    return false;
}

// Every registered name of these families answers its fixed value with
// arguments of any kind, and none is left unbuilt.
TEST_F(UnsupportedBuiltins, WholeFamiliesAnswerFixedValues) {
    struct Family {
        std::initializer_list<const char*> prefixes;
        double result;
        const char* logged;
        int expectedCount;
    } families[] = {
        {{"ps4_", "psn_", "xboxone_", "xboxlive_", "uwp_", "matchmaking_", "video_"}, -1.0, "", 151},
        {{"win8_"}, 0.0, "Windows8 functionality not supported\n", 33},
        {{"push_get_", "push_cancel_"}, -1.0, "", 3},
    };
    for (const Family& family : families) {
        int seen = 0;
        for (int i = 0; i < Code_Function_Count(); ++i) {
            const char* name = nullptr;
            BuiltinFunction function = nullptr;
            int count = 0;
            bool flag = false;
            Code_Function_GetInfo(i, &name, &function, &count, &flag);
            if (!HasPrefix(name, family.prefixes)) continue;
            ++seen;
            EXPECT_NE(function, Function_NotYetBuilt) << name;
            std::vector<DynValue> args(size_t(count < 0 ? 2 : count), Value_Real(1));
            DynValue r = calls.Call(name, args);
            EXPECT_EQ(Value_Kind(&r), VALUE_REAL) << name;
            EXPECT_EQ(r.real, family.result) << name;
            EXPECT_EQ(Logged(), family.logged) << name;
        }
        EXPECT_EQ(seen, family.expectedCount);
    }
}

TEST_F(UnsupportedBuiltins, SingleNamesAnswerAsListed) {
    constexpr int UNDEFINED = 0, REAL = 1, TEXT = 2;
    struct Case {
        const char* name;
        std::vector<DynValue> args;
        int kind;
        double real;
        const char* text;
        const char* logged;
    } cases[] = {
        {"ads_move", {Value_Real(0), Value_Real(0), Value_Real(4)}, UNDEFINED, 0, "", ""},
        {"ads_move", {Value_Real(0), Value_Real(0), Value_Real(5)}, UNDEFINED, 0, "", "Illegal advertising slot number"},
        {"ads_disable", {Value_Real(-1)}, UNDEFINED, 0, "", "Illegal advertising slot number"},
        {"Pellux_DisableAds", {}, UNDEFINED, 0, "", ""},
        {"ads_get_display_width", {Value_Real(2)}, REAL, 0, "", ""},
        {"ads_interstitial_available", {}, REAL, 0, "", ""},
        {"facebook_login", {Value_Real(0), Value_Real(0)}, REAL, 0, "", ""},
        {"facebook_status", {}, TEXT, 0, "IDLE", ""},
        {"facebook_user_id", {}, TEXT, 0, "", ""},
        {"Pellux_OF_AcceptChallenge", {}, TEXT, 0, "", ""},
        {"openfeint_send_invite", {Value_Real(0)}, UNDEFINED, 0, "", ""},
        {"tombwrightIsLoaded", {}, TEXT, 0, "", ""},
        {"winphone_tile_title", {MakeString("t")}, REAL, 0, "", PHONE},
        {"winphone_tile_title", {Value_Real(1)}, REAL, 0, "", "incorrect arguments to winphone_tile_title( title )\n"},
        {"winphone_tile_icon_image", {Value_Real(1)}, REAL, 0, "",
         "incorrect arguments to winphone_tile_icon_image( filename )\n"},
        {"winphone_tile_count", {Value_Real(1)}, UNDEFINED, 0, "", PHONE},
        {"winphone_tile_cycle_images", {MakeString("a"), MakeString("b")}, REAL, 0, "", PHONE},
        {"analytics_event_ext", {MakeString("e"), MakeString("k"), Value_Real(1), MakeString("odd")}, UNDEFINED, 0, "", ""},
        {"analytics_event_ext", {MakeString("e"), Value_Real(1), MakeString("k")}, UNDEFINED, 0, "",
         "malformed analytics parameter must be string, number pair"},
        {"push_local_notification", {Value_Real(0), Value_Real(0), Value_Real(0), Value_Real(0)}, REAL, 0, "",
         "Push notification functionality not supported on this platform\n"},
    };
    for (Case& c : cases) {
        DynValue r = calls.Call(c.name, c.args);
        std::string logged = Logged();
        if (c.kind == UNDEFINED) {
            EXPECT_EQ(Value_Kind(&r), VALUE_UNDEFINED) << c.name;
        } else if (c.kind == REAL) {
            EXPECT_EQ(Value_Kind(&r) == VALUE_REAL ? r.real : -99.0, c.real) << c.name;
        } else {
            EXPECT_EQ(Value_Kind(&r) == VALUE_STRING ? Value_GetStringText(&r) : "<none>", std::string(c.text)) << c.name;
        }
        if (c.logged[0] == '\0')
            EXPECT_EQ(logged, "") << c.name;
        else
            EXPECT_NE(logged.find(c.logged), std::string::npos) << c.name << ": " << logged;
    }

    calls.Call("winphone_tile_cycle_images", {});
    std::string logged = Logged();
    EXPECT_NE(logged.find("incorrect arguments to winphone_tile_cycle_images( filename1, filename2, ... up to "
                          "filename9 )\n"),
              std::string::npos);
    EXPECT_NE(logged.find("Illegal argument count"), std::string::npos);
}

// The working half of the module, with a save folder and a game folder.
class ServiceBuiltins : public SaveAreaFixture {
protected:
    void SetUp() override {
        SaveAreaFixture::SetUp();
        Code_Function_Free();
        InitQVLFunctions(RegistrationFlags{});
        AchievementCache_Clear();
        g_PlatformLauncher = Launch;
        s_launched.clear();
        Logged();
    }
    void TearDown() override {
        calls.ReleaseAll();
        Code_Function_Free();
        AchievementCache_Clear();
        Runner_ClearGameSwitch();
        g_PlatformLauncher = s_previousLauncher;
        SaveAreaFixture::TearDown();
    }

    std::string Logged() {
        std::string text = runnerLog.text + gameLog.text;
        runnerLog.text.clear();
        gameLog.text.clear();
        return text;
    }

    std::string CacheFile() const { return m_save + "playerachievementcache.dat"; }

    static bool Launch(const char* url) {
        s_launched.push_back(url);
        return true;
    }

    BuiltinCallKeeper calls;
    static inline std::vector<std::string> s_launched;
    static inline PlatformLauncher s_previousLauncher = g_PlatformLauncher;
};

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += char(v);
    return out;
}

TEST_F(ServiceBuiltins, TheAchievementCacheKeepsItsFileAcrossARun) {
    const std::string first = Bytes({1, 0, 0, 0, 'a', 0, 0, 0, 0x80, 0x3F});
    const std::string second = Bytes({2, 0, 0, 0, 'b', 'c', 0, 0, 0, 0x28, 0x42});
    // A last record cut short by a crash is not one.
    const std::string cut = Bytes({1, 0, 0, 0, 'z', 0, 0, 0});
    WriteFile(CacheFile(), first + second + cut);

    AchievementCache_Load();
    EXPECT_EQ(AchievementCache_Count(), 2);
    // Loading alone leaves the file as it was.
    EXPECT_EQ(ReadFile(CacheFile()), first + second + cut);
    AchievementCache_Flush();
    EXPECT_EQ(ReadFile(CacheFile()), first + second);

    AchievementCache_Add(ACHIEVEMENT_KIND_ACHIEVEMENT, "d", 1.0f);
    EXPECT_EQ(ReadFile(CacheFile()), first + second + Bytes({1, 0, 0, 0, 'd', 0, 0, 0, 0x80, 0x3F}));
    EXPECT_EQ(Logged(), "");
}

TEST_F(ServiceBuiltins, AnEmptyCacheWritesNothingAndNoSaveFolderMeansNoFile) {
    WriteFile(CacheFile(), "old");
    AchievementCache_Flush();
    EXPECT_EQ(ReadFile(CacheFile()), "old");

    SaveArea_Reset();
    AchievementCache_Add(ACHIEVEMENT_KIND_SCORE, "board", 5.0f);
    AchievementCache_Flush();
    EXPECT_EQ(AchievementCache_Count(), 1);
    EXPECT_EQ(ReadFile(CacheFile()), "old");
    EXPECT_EQ(Logged(), "");
}

TEST_F(ServiceBuiltins, AchievementAndCloudCallsCheckTheirArguments) {
    WriteFile(m_save + "saved.txt", "data");
    constexpr int UNDEFINED = -99;
    struct Case {
        const char* name;
        std::vector<DynValue> args;
        double result;  // UNDEFINED: left undefined
        const char* logged;
    } cases[] = {
        {"achievement_available", {}, 0, ""},
        {"achievement_post", {MakeString("a"), Value_Real(50)}, 0, ""},
        {"Pellux_PostScore", {MakeString("board"), Value_Real(7)}, 0, ""},
        {"achievement_post", {Value_Real(1), Value_Real(2)}, UNDEFINED, "Illegal argument type"},
        {"achievement_increment", {MakeString("a")}, UNDEFINED, "Illegal argument count"},
        {"achievement_event", {MakeString("e")}, 0, "Calling F_Pellux_AchievementEvent\n"},
        {"achievement_login_status", {}, 0, ""},
        {"achievement_login", {}, UNDEFINED, ""},
        {"cloud_file_save", {MakeString("nowhere.txt"), MakeString("d")}, 0,
         "ERROR!!! :: Failed to open file: nowhere.txt\n"},
        {"cloud_file_save", {MakeString("saved.txt"), MakeString("d")}, double(g_HttpRequestCount), ""},
        {"cloud_string_save", {Value_Real(1), Value_Real(2)}, UNDEFINED, "Illegal argument type"},
        {"cloud_synchronise", {}, double(g_HttpRequestCount), ""},
    };
    for (Case& c : cases) {
        DynValue r = calls.Call(c.name, c.args);
        const std::string logged = Logged();
        if (c.result == UNDEFINED)
            EXPECT_EQ(Value_Kind(&r), VALUE_UNDEFINED) << c.name;
        else
            EXPECT_EQ(Value_Kind(&r) == VALUE_REAL ? r.real : UNDEFINED, c.result) << c.name;
        if (c.logged[0] == '\0')
            EXPECT_EQ(logged, "") << c.name;
        else
            EXPECT_NE(logged.find(c.logged), std::string::npos) << c.name << ": " << logged;
    }
    // Nothing reaches a service that is not there, so no request is made.
    EXPECT_EQ(AchievementCache_Count(), 0);
    EXPECT_EQ(g_pHttpHead, nullptr);
}

TEST_F(ServiceBuiltins, UrlsReachTheDesktopOnlyAsWebOrMailAddresses) {
    WriteFile(m_game + "/manual.html", "<p>");
    struct Case {
        const char* url;
        double result;
        const char* launched;  // null: nothing started
        const char* logged;
    } cases[] = {
        {"mailto:someone@example.com", 0, "mailto:someone@example.com", ""},
        {"https://example.com//a\\b", 0, "https://example.com/a/b", ""},
        {"HTTP://example.com", 0, "HTTP://example.com", ""},
        {"FILE:///etc/passwd", 0, nullptr, "file URI protocol not support."},
        {"ftp://example.com/x", 1, nullptr, "Could not launch openUrl"},
        {"javascript:alert(1)", 1, nullptr, "Could not launch openUrl"},
        {"missing.html", 0, nullptr, "Protocol missing from URL"},
        // A file of the game would be opened as a file address, which the
        // desktop is never handed.
        {"manual.html", 1, nullptr, "Could not launch openUrl"},
    };
    for (const Case& c : cases) {
        s_launched.clear();
        DynValue r = calls.Call("url_open", {MakeString(c.url)});
        const std::string logged = Logged();
        EXPECT_EQ(r.real, c.result) << c.url;
        if (c.launched)
            EXPECT_EQ(s_launched, std::vector<std::string>{c.launched}) << c.url;
        else
            EXPECT_TRUE(s_launched.empty()) << c.url;
        EXPECT_NE(logged.find(c.logged), std::string::npos) << c.url << ": " << logged;
    }
    s_launched.clear();
    calls.Call("url_open_full", {MakeString("https://a.b/"), MakeString("_blank"), MakeString("opts")});
    EXPECT_EQ(s_launched, std::vector<std::string>{"https://a.b/"});
}

TEST_F(ServiceBuiltins, UrlNormalisingKeepsTheSchemesDoubleSlash) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\x\\y.html", "C:/x/y.html"},
        {"http://host//a///b", "http://host/a/b"},
        {"http:///host", "http://host"},
        {"//a", "/a"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        char* normal = Platform_NormaliseURL(in);
        EXPECT_STREQ(normal, out) << in;
        MemoryManager_Free(normal);
    }
}

TEST_F(ServiceBuiltins, LanguageAndRegionComeFromTheLocaleEnvironment) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    } saved[] = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
    for (Saved& s : saved)
        if (const char* v = std::getenv(s.name)) s.value = v;

    struct Case {
        const char* lcAll;
        const char* lang;
        const char* language;
        const char* region;
    } cases[] = {
        {"", "da_DK.UTF-8", "da", "DK"},
        {"", "pt_BR", "pt", "BR"},
        {"de_AT.UTF-8@euro", "en_GB.UTF-8", "de", "AT"},
        {"", "fil_PH", "fil", "PH"},
        {"C", "en_US", "--", ""},
        {"", "POSIX", "--", ""},
        {"", "", "--", ""},
    };
    unsetenv("LC_MESSAGES");
    for (const Case& c : cases) {
        setenv("LC_ALL", c.lcAll, 1);
        setenv("LANG", c.lang, 1);
        DynValue language = calls.Call("os_get_language", {});
        DynValue region = calls.Call("os_get_region", {});
        EXPECT_STREQ(Value_GetStringText(&language), c.language) << c.lcAll << "/" << c.lang;
        EXPECT_STREQ(Value_GetStringText(&region), c.region) << c.lcAll << "/" << c.lang;
    }
    for (Saved& s : saved) {
        if (s.value)
            setenv(s.name, s.value->c_str(), 1);
        else
            unsetenv(s.name);
    }
}

TEST_F(ServiceBuiltins, TheMachineIdIsTheSystemsOneLine) {
    char* id = nullptr;
    GetMachineGUID(&id);
    std::ifstream in("/etc/machine-id");
    std::string line;
    if (in && std::getline(in, line) && !line.empty())
        EXPECT_EQ(std::string(id), line);
    else
        EXPECT_NE(std::string(id), "");
    EXPECT_EQ(std::string(id).find('\n'), std::string::npos);
    MemoryManager_Free(id);
}

TEST_F(ServiceBuiltins, ThePauseEventLastsOneStep) {
    Pause_RequestEvent();
    Pellux_Update();
    EXPECT_EQ(calls.Call("os_is_paused", {}).real, 1);
    EXPECT_EQ(Logged(), "Pause event has been registered for this frame\n");
    Pellux_Update();
    EXPECT_EQ(calls.Call("Pellux_OSPauseEvent", {}).real, 0);
    EXPECT_EQ(Logged(), "Pause event has been unregistered\n");
    Pellux_Update();
    EXPECT_EQ(Logged(), "");
}

TEST_F(ServiceBuiltins, GuiSizeFallsBackToTheWindowAndBadDevicesReadNothing) {
    const GUISettings before = g_GUI;
    const double windowWidth = Platform_GetWindowWidth();
    EXPECT_EQ(calls.Call("display_get_gui_width", {}).real, windowWidth);
    EXPECT_EQ(calls.Call("display_set_gui_size", {Value_Real(200), Value_Real(100)}).real, 0);
    EXPECT_EQ(calls.Call("display_get_gui_width", {}).real, 200);
    EXPECT_EQ(calls.Call("display_get_gui_height", {}).real, 100);
    calls.Call("display_set_gui_maximise", {Value_Real(1), Value_Real(1)});
    EXPECT_EQ(calls.Call("display_get_gui_width", {}).real, windowWidth);

    EXPECT_EQ(calls.Call("device_mouse_raw_x", {Value_Real(10)}).real, 0);
    DynValue gui = calls.Call("device_mouse_x_to_gui", {Value_Real(10)});
    EXPECT_EQ(Value_Kind(&gui), VALUE_UNDEFINED);
    gui = calls.Call("device_mouse_y_to_gui", {Value_Real(0)});
    EXPECT_EQ(Value_Kind(&gui), VALUE_REAL);

    DynValue position = calls.Call("application_get_position", {});
    ASSERT_EQ(Value_Kind(&position), VALUE_ARRAY);
    EXPECT_EQ(position.arr->rows[0].count, 4);
    g_GUI = before;
}

TEST_F(ServiceBuiltins, SwitchingGamesNamesResolvedPathsOnly) {
    WriteFile(m_game + "/next.win", "game");
    calls.Call("pxk_player_run", {MakeString("next.win"), MakeString("shared.dat"), Value_Real(0), Value_Real(0)});
    ASSERT_TRUE(Runner_GameSwitchRequested());
    EXPECT_EQ(std::string(Runner_GameSwitch().game), m_game + "/next.win");
    EXPECT_EQ(std::string(Runner_GameSwitch().folder), m_save + "shared.dat");
    Runner_ClearGameSwitch();

    // The restart's command line quotes the path; a quote in it would end it.
    calls.Call("pxk_player_run", {MakeString("a\"b.win"), MakeString(""), Value_Real(0), Value_Real(0)});
    EXPECT_FALSE(Runner_GameSwitchRequested());
    EXPECT_NE(Logged().find("pxk_player_run"), std::string::npos);
}

}  // namespace
