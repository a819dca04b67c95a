// The game harness: a manifest becomes a world the runner plays, input held
// between frames reaches the events, and what the game holds can be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Code/Code_Function.h"
#include "Code/Code_Variable.h"
#include "IO/Gamepad_Map.h"
#include "Object/Instance.h"
#include "Run/Run_Event.h"
#include "Runner/Runner_Console.h"
#include "Variable/Variable_Access.h"
#include "game/support/GameHarness.h"
#include "support/Values.h"

namespace {

using gametest::GameHarness;
using gametest::Manifest;

constexpr int32_t KEY_RIGHT = 39;

// A built-in called by name as compiled code calls it; its real result.
double Call(const char* name, CInstance* self, std::vector<DynValue> args) {
    return GameHarness::Real(GameHarness::CallBuiltin(name, std::move(args), self));
}

void SetSlot(CInstance* self, int32_t slot, DynValue value) {
    Variable_SetById(self, VARIABLE_ID_USER_BASE + slot, ARRAY_INDEX_NONE, &value);
    Value_Release(&value);
}

double GetSlot(CInstance* self, int32_t slot) {
    DynValue value = Value_Undefined();
    Variable_GetById(self, VARIABLE_ID_USER_BASE + slot, ARRAY_INDEX_NONE, &value);
    return GameHarness::Real(value);
}

// Moves right while the key is held; counts the frames the first face
// button of pad 0 is held in slot 0.
void MoverStep(CInstance* self, CInstance*) {
    if (Call("keyboard_check", self, {Value_Real(KEY_RIGHT)}) > 0.5) self->SetPosition(self->x + 4.0f, self->y);
    if (Call("gamepad_button_check", self, {Value_Real(0), Value_Real(GP_FACE1)}) > 0.5)
        SetSlot(self, 0, Value_Real(GetSlot(self, 0) + 1.0));
}

void MoverCreate(CInstance* self, CInstance*) {
    SetSlot(self, 0, Value_Real(0));
    SetSlot(self, 2, MakeString("made"));
    DynValue answer = Value_Real(42);
    Variable_SetGlobalById(VARIABLE_ID_USER_BASE + 1, ARRAY_INDEX_NONE, &answer);
    g_GameConsole->Output("mover made\n");
}

Manifest World(GameHarness& h) {
    const int32_t create = h.Code("qvl_Object_oMover_Create_0", MoverCreate);
    const int32_t step = h.Code("qvl_Object_oMover_Step_0", MoverStep);
    Manifest m;
    m.sprites = {{.name = "sBox", .width = 20, .height = 10, .originX = 5, .originY = 5, .frames = 3}};
    m.objects = {
        {.name = "oBase", .depth = 7},
        {.name = "oMover", .parent = "oBase", .sprite = "sBox", .depth = -3,
         .events = {{EVENT_CREATE, 0, create}, {EVENT_STEP, 0, step}}},
        {.name = "oKeeper", .persistent = true},
    };
    m.rooms = {
        {.name = "rmStart", .speed = 30, .instances = {{"oMover", 50, 60, 100010}, {"oKeeper", 0, 0}}},
        {.name = "rmNext"},
    };
    return m;
}

TEST(GameHarness, ManifestBecomesTheWorldTheRunnerPlays) {
    GameHarness h;
    ASSERT_TRUE(h.Boot(World(h)));
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(h.CurrentRoom(), h.RoomIndex("rmStart"));

    const std::vector<CInstance*> family = h.InstancesOf("oBase");
    ASSERT_EQ(family.size(), 1u) << "a child is one of its parent's instances";
    EXPECT_EQ(family[0]->id, 100010);
    const struct {
        const char* name;
        double value;
    } builtins[] = {{"depth", -3}, {"sprite_width", 20}, {"sprite_height", 10},
                    {"bbox_left", 45}, {"bbox_top", 55}, {"bbox_right", 64}, {"bbox_bottom", 64},
                    {"image_number", 3}};
    for (const auto& b : builtins) EXPECT_EQ(GameHarness::Real(h.Builtin(100010, b.name)), b.value) << b.name;

    EXPECT_EQ(GameHarness::Text(h.Slot(100010, 2)), "made");
    EXPECT_EQ(GameHarness::Text(h.Slot("oMover", 2)), "made");
    EXPECT_EQ(GameHarness::Real(h.Global(1)), 42.0);
    EXPECT_EQ(GameHarness::Text(h.Slot(999999, 2)), "<kind " + std::to_string(VALUE_UNDEFINED) + ">");
    const std::vector<std::string> lines = h.GameConsoleLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "mover made"), lines.end()) << h.GameConsole();
    EXPECT_FALSE(h.RunnerConsoleLines().empty());

    Call("room_goto", nullptr, {Value_Real(h.RoomIndex("rmNext"))});
    h.Step(1);
    EXPECT_EQ(h.CurrentRoom(), h.RoomIndex("rmNext"));
    EXPECT_TRUE(h.InstancesOf("oMover").empty());
    EXPECT_EQ(h.InstancesOf("oKeeper").size(), 1u) << "a persistent instance goes along";
}

TEST(GameHarness, FramesRunAtTheRoomSpeed) {
    GameHarness h;
    ASSERT_TRUE(h.Boot(World(h)));
    ASSERT_EQ(h.Step(70), 70);
    EXPECT_EQ(GameHarness::Real(h.Builtin(100010, "fps")), 30.0);
}

TEST(GameHarness, HeldKeysAndButtonsReachTheEvents) {
    GameHarness h;
    ASSERT_TRUE(h.Boot(World(h)));
    h.Step(1);
    const double start = GameHarness::Real(h.Builtin(100010, "x"));

    h.KeyDown(KEY_RIGHT);
    h.ButtonDown(0, GP_FACE1);
    h.Step(2);
    EXPECT_EQ(GameHarness::Real(h.Builtin(100010, "x")), start + 8);
    h.KeyUp(KEY_RIGHT);
    h.Step(1);
    h.ButtonUp(0, GP_FACE1);
    h.Step(2);
    EXPECT_EQ(GameHarness::Real(h.Builtin(100010, "x")), start + 8);
    EXPECT_EQ(GameHarness::Real(h.Slot(100010, 0)), 3.0);
}

TEST(GameHarness, ManifestNamingMissingAssetsListsEveryOne) {
    Manifest m;
    m.objects = {{.name = "oA", .parent = "oNowhere", .sprite = "sNowhere"}};
    m.rooms = {{.name = "rm", .instances = {{"oGhost"}}}};
    const gametest::BuiltContainer built = gametest::BuildContainer(m);
    EXPECT_TRUE(built.bytes.empty());
    ASSERT_EQ(built.errors.size(), 3u);
    for (const char* name : {"sNowhere", "oNowhere", "oGhost"})
        EXPECT_TRUE(std::any_of(built.errors.begin(), built.errors.end(),
                                [&](const std::string& e) { return e.find(name) != std::string::npos; }))
            << name;
    EXPECT_FALSE(gametest::BuildContainer({}).errors.empty()) << "a game needs a room";
}

}  // namespace
