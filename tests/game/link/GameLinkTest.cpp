// The game's link record and the container built from its manifest: they
// link with no missing name, and a container that lacks one fails to load
// with the list.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "Code/Code_Link_Resolve.h"
#include "Code/Code_Object.h"
#include "Code/Code_Variable.h"
#include "ContainerDescription.h"
#include "ContainerRecords_Manifest.h"
#include "Main/Main_Exit.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_Load.h"
#include "Object/Object_Event.h"
#include "Script/Script_Main.h"
#include "Timeline/Timeline_Class.h"
#include "Timeline/Timeline_Main.h"
#include "Variable/Variable_BuiltIn.h"
#include "link/Game_Link_Tables.h"
#include "runtime/Game.h"
#include "support/BuildPaths.h"
#include "support/CapturedConsole.h"
#include "support/ProcessState.h"

namespace {

std::string ReadText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Drops the manifest line that starts with `prefix`.
std::string Without(std::string manifest, const std::string& prefix) {
    size_t at = manifest.find("\n" + prefix);
    EXPECT_NE(at, std::string::npos) << prefix;
    if (at != std::string::npos) manifest.erase(at + 1, manifest.find('\n', at + 1) - at);
    return manifest;
}

// An object taken out with its events, which could not be attached without it.
std::string WithoutObject(std::string manifest, const std::string& name) {
    manifest = Without(manifest, "object " + name + " ");
    const std::string events = "\nevent " + name + " ";
    for (size_t at; (at = manifest.find(events)) != std::string::npos;)
        manifest.erase(at + 1, manifest.find('\n', at + 1) - at);
    return manifest;
}

class GameLink : public testing::Test {
protected:
    // The runner registers its built-in variables at start-up, before any
    // load; the variable names of earlier loads in this process are dropped.
    void SetUp() override {
        Variable_BuiltIn_Init();
        Code_Variable_Init(0, 0, 0);
        CompiledGameLink_Init(&m_link);
        s_exitCode = -1;
        Runner_SetExitHandler([](int code) { s_exitCode = code; });
    }
    void TearDown() override {
        Runner_SetExitHandler(nullptr);
        g_FatalErrorShown = false;
        Run_NewRoom = ROOM_CHANGE_NONE;
        g_CompiledGameLink = nullptr;
        g_CompiledAssetRefs = nullptr;
        ForgetLoadedGame();
    }

    bool Load(const std::string& manifest) {
        m_bytes = container::BuildFromDescription("header name=game\noptions format=new\n",
                                                  container::ReadManifest(manifest));
        g_CompiledGameLink = &m_link;
        if (!RunnerLoadGameFromMemory(m_bytes.data(), m_bytes.size())) return false;
        GetResolution();
        return LoadGameData();
    }

    bool Logged(const std::string& text) const { return m_console.text.find(text) != std::string::npos; }

    static inline int s_exitCode = -1;

    const std::string m_manifest = ReadText(kGameLinkManifest);
    CompiledGameLink m_link{};
    std::vector<uint8_t> m_bytes;
    CapturedConsole m_console{g_RunnerConsole};
};

TEST_F(GameLink, TheRecordCarriesTheGamesCountsAndTables) {
    EXPECT_EQ(m_link.container, nullptr);
    EXPECT_EQ(m_link.globalSlots, 357);
    EXPECT_EQ(m_link.instanceSlots, 2120);
    EXPECT_EQ(m_link.codeCount, 9566);
    EXPECT_EQ(m_link.stackTraceHead, &StackTraceHead);
    EXPECT_EQ(g_CompiledAssetRefs, g_LinkAssetRefs);
    // Every entry has a name to print, scripts come first, and the table's
    // name for a script is the one its scr:: reference calls through.
    for (int32_t i = 0; i < m_link.codeCount; ++i) ASSERT_NE(m_link.codeTable[i].name, nullptr) << i;
    EXPECT_STREQ(m_link.codeTable[scr::reset_map.codeId].name, "qvl_Script_reset_map");
    EXPECT_EQ(std::strncmp(m_link.codeTable[0].name, "qvl_Script_", 11), 0);
}

TEST_F(GameLink, AContainerBuiltFromTheManifestLinksWithNoMissingName) {
    ASSERT_TRUE(Load(m_manifest)) << m_console.text;
    EXPECT_FALSE(Logged("does not hold")) << m_console.text;
    EXPECT_EQ(s_exitCode, -1);
    const std::pair<const rt::Asset*, int32_t> fixed[] = {
        {&obj::oControl, 427}, {&obj::oCamera, 428}, {&obj::oCharacter, 267}, {&rm::initroom, 0}};
    for (const auto& [asset, index] : fixed) EXPECT_EQ(asset->id, index) << asset->name;
    EXPECT_GE(obj::oSolid.id, 0);
    EXPECT_LT(bv::x.id, 100000);
    EXPECT_GE(bi::show_debug_message.id, 0);
}

TEST_F(GameLink, TimeLineMomentsRunTheirEntriesOfTheCodeTable) {
    ASSERT_TRUE(Load(m_manifest)) << m_console.text;
    struct Case {
        const rt::Asset* timeLine;
        int32_t count;
        int32_t moment;
        int32_t time;
    };
    const Case cases[] = {
        {&tl::tesk_crystalTimeline, 15, 0, 470},   {&tl::tesk_crystalTimeline, 15, 14, 2140},
        {&tl::tesk_grellopTimeline, 26, 0, 100},   {&tl::tesk_grellopTimeline, 26, 13, 1500},
        {&tl::tesk_grellopTimeline, 26, 25, 2750},
    };
    for (const Case& c : cases) {
        CTimeLine* timeLine = TimeLine_Get(c.timeLine->id);
        ASSERT_NE(timeLine, nullptr) << c.timeLine->name;
        EXPECT_EQ(timeLine->GetCount(), c.count) << c.timeLine->name;
        EXPECT_EQ(timeLine->GetMomentTime(c.moment), c.time) << c.timeLine->name << " " << c.moment;
        const CEvent* event = reinterpret_cast<const CEvent*>(timeLine->GetMomentEvent(c.moment));
        ASSERT_TRUE(event && event->code) << c.timeLine->name << " " << c.moment;
        const std::string expected = "Timeline_" + std::string(c.timeLine->name) + "_" + std::to_string(c.moment);
        ASSERT_GE(event->code->index, 0);
        ASSERT_LT(event->code->index, m_link.codeCount);
        EXPECT_EQ(m_link.codeTable[event->code->index].name, expected);
    }
}

TEST_F(GameLink, AContainerLackingNamesFailsListingEachOfThem) {
    std::string manifest = Without(WithoutObject(m_manifest, "oControl"), "room titleroom ");
    EXPECT_FALSE(Load(manifest));
    EXPECT_TRUE(Logged("  object oControl\n")) << m_console.text;
    EXPECT_TRUE(Logged("  room titleroom\n")) << m_console.text;
    EXPECT_EQ(s_exitCode, 1);
}

}  // namespace
