// The game as kt4v carries it, booted in the harness: the compiled game's
// link on a container built from its manifest, and the demo container that
// `make run` plays.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "ContainerRecords_Manifest.h"
#include "DemoContainer.h"
#include "Object/Instance.h"
#include "Room/Room_Class.h"
#include "Run/Run_State.h"
#include "game/core/controller/ControllerGame.h"
#include "game/support/GameHarness.h"
#include "support/BuildPaths.h"
#include "support/BuiltinCall.h"
#include "support/Values.h"

namespace {

using gametest::GameHarness;

bool Logged(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

container::Manifest GameManifest() {
    std::ifstream in(kGameLinkManifest, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return container::ReadManifest(text.str());
}

TEST(GameBoot, TheGameStartsInTheRoomTheTestNamesWithEveryNameLinked) {
    for (const char* room : {"initroom", "titleroom"}) {
        GameHarness h;
        ASSERT_TRUE(h.BootGame(room)) << room;
        ASSERT_EQ(h.Step(2), 2);
        EXPECT_EQ(h.CurrentRoom(), h.RoomIndex(room));
        EXPECT_FALSE(Logged(h.RunnerConsoleLines(), "does not hold")) << h.Runner().RunnerConsole();
        // Indices the game's data fixes hold in the booted game.
        EXPECT_EQ(h.ObjectIndex("oControl"), 427);
        EXPECT_EQ(h.ObjectIndex("oCharacter"), 267);
        EXPECT_EQ(h.RoomIndex("initroom"), 0);
    }
}

TEST(GameBoot, InstancesMadeByTheTestJoinTheFamiliesOfTheirParents) {
    GameHarness h;
    ASSERT_TRUE(h.BootGame());
    h.Step(1);
    const int32_t id = h.Create("oSolid1", 32, 48);
    ASSERT_GT(id, 0);
    EXPECT_EQ(GameHarness::Real(h.Builtin(id, "x")), 32.0);
    EXPECT_EQ(GameHarness::Real(h.Builtin(id, "depth")), -5.0) << "the manifest's depth";
    const std::vector<CInstance*> solids = h.InstancesOf("oSolid");
    ASSERT_EQ(solids.size(), 1u) << "oSolid1 is one of oSolid's";
    EXPECT_EQ(solids[0]->id, id);
    int32_t none = 0;
    EXPECT_NONFATAL_FAILURE(none = h.Create("oNoSuchObject", 0, 0), "oNoSuchObject");
    EXPECT_EQ(none, -4) << "nothing is made";
}

TEST(GameBoot, ARoomTheManifestLacksIsReported) {
    GameHarness h;
    bool booted = true;
    EXPECT_NONFATAL_FAILURE(booted = h.BootGame("rmNowhere"), "rmNowhere");
    EXPECT_FALSE(booted);
    EXPECT_FALSE(h.Running());
}

TEST(GameBoot, FpsRealReadsThePinnedRate) {
    GameHarness h;
    ASSERT_TRUE(h.BootGame());
    h.Step(1);
    const int32_t id = h.Create("oControl", 0, 0);
    controllertest::GiveStartedState(h.Instance(id));
    const struct {
        double pinned;
    } rates[] = {{GameHarness::DEFAULT_FPS_REAL}, {59.0}, {60.0}, {12.5}};
    for (const auto& r : rates) {
        if (r.pinned != GameHarness::DEFAULT_FPS_REAL) h.SetFpsReal(r.pinned);
        ASSERT_EQ(h.Step(3), 3);
        EXPECT_EQ(GameHarness::Real(h.Builtin(id, "fps_real")), r.pinned);
    }
}

// The demo: initroom with its background, tiles, animated instances and a
// view that follows one of them.
class Demo : public testing::Test {
protected:
    void SetUp() override {
        h.UseGameLink();
        ASSERT_TRUE(h.BootContainer(demo::Build(GameManifest())));
        ASSERT_EQ(h.Step(1), 1);
    }
    GameHarness h;
};

TEST_F(Demo, StartsInInitroomWithTheManifestsWholeWorldLinked) {
    EXPECT_EQ(h.CurrentRoom(), h.RoomIndex(demo::FIRST_ROOM));
    EXPECT_FALSE(Logged(h.RunnerConsoleLines(), "does not hold")) << h.Runner().RunnerConsole();
    ASSERT_NE(Run_CurrentRoom, nullptr);
    EXPECT_EQ(Run_CurrentRoom->width, demo::ROOM_WIDTH);
    EXPECT_EQ(Run_CurrentRoom->height, demo::ROOM_HEIGHT);
    EXPECT_GT(Run_CurrentRoom->tile_count, 0);
    EXPECT_EQ(h.InstancesOf("oCurrentBubble").size(), 3u);
    EXPECT_EQ(h.InstancesOf(demo::FOLLOWED_OBJECT).size(), 1u);
    // It keeps running: the window stays open until it is closed.
    EXPECT_EQ(h.Step(200), 200);
    EXPECT_TRUE(h.Running());
}

TEST_F(Demo, InstancesAnimateAndTheViewFollowsTheOrb) {
    const std::vector<CInstance*> orbs = h.InstancesOf(demo::FOLLOWED_OBJECT);
    ASSERT_EQ(orbs.size(), 1u);
    const int32_t orb = orbs[0]->id;
    EXPECT_EQ(GameHarness::Real(h.Builtin(orb, "image_number")), double(demo::SPRITE_FRAMES));
    const double before = GameHarness::Real(h.Builtin(orb, "image_index"));
    h.Step(3);
    EXPECT_EQ(GameHarness::Real(h.Builtin(orb, "image_index")), before + 3);
    // The view keeps the orb at its middle, inside the room.
    EXPECT_EQ(GameHarness::Real(h.Builtin(orb, "view_xview")), demo::FOLLOWED_X - demo::VIEW_WIDTH / 2);
    EXPECT_EQ(GameHarness::Real(h.Builtin(orb, "view_yview")), demo::FOLLOWED_Y - demo::VIEW_HEIGHT / 2);
    EXPECT_EQ(GameHarness::Real(h.Builtin(orb, "view_wport")), demo::WINDOW_WIDTH);
}

TEST_F(Demo, TheCloudsScrollOnTheSecondBackgroundSlot) {
    const int32_t orb = h.InstancesOf(demo::FOLLOWED_OBJECT).at(0)->id;
    EXPECT_EQ(GameHarness::Real(h.Builtin(orb, "background_hspeed")), 0.0) << "slot 0 stands still";
    const double before = GameHarness::Real(h.Builtin(orb, "background_x", 1));
    h.Step(10);
    EXPECT_EQ(GameHarness::Real(h.Builtin(orb, "background_x", 1)), before - 10);
}

// The music streams from its file beside the container.
TEST(DemoMusic, TheTrackMadeAtBuildTimePlaysFromTheGameFolder) {
    GameHarness h;
    h.UseGameLink();
    const std::vector<uint8_t> music = demo::Music();
    h.PutFile(demo::MUSIC_FILE, std::string(music.begin(), music.end()));
    ASSERT_TRUE(h.BootContainer(demo::Build(GameManifest())));
    h.Step(1);
    BuiltinCallKeeper calls;
    const DynValue sound = calls.Call("asset_get_index", {MakeString(demo::MUSIC)});
    ASSERT_GE(GameHarness::Real(sound), 0.0);
    calls.Call("audio_play_sound", {Value_Real(sound.real), Value_Real(0), Value_Real(1)});
    EXPECT_EQ(GameHarness::Real(calls.Call("audio_is_playing", {Value_Real(sound.real)})), 1.0);
    EXPECT_EQ(h.Step(30), 30);
    EXPECT_EQ(GameHarness::Real(calls.Call("audio_is_playing", {Value_Real(sound.real)})), 1.0);
}

TEST(DemoBuild, AManifestLackingWhatTheDemoPlacesIsRefused) {
    for (const char* name : {"initroom", demo::FOLLOWED_OBJECT, "tlSurface1"}) {
        container::Manifest manifest = GameManifest();
        std::erase_if(manifest.assets, [&](const container::ManifestAsset& a) { return a.name == name; });
        try {
            demo::Build(manifest);
            ADD_FAILURE() << "built without " << name;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

}  // namespace
