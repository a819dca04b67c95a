// The drag-and-drop actions in a booted game: creation with the Create event
// seeing the motion, destroying once, lives and health with their "no more"
// events, score, the comparisons, inherited events, scripts, the action
// particle system with its bounded slots, captions and game requests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Function/Function_Action.h"
#include "Particle/Particle_Main.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Error.h"
#include "runner/Object/EventGame.h"
#include "support/Values.h"

namespace {

class ActionGame : public EventGame {
protected:
    static constexpr int32_t O_MADE = 0;
    static constexpr int32_t O_PARENT = 1;
    static constexpr int32_t O_CHILD = 2;
    static constexpr int32_t O_OTHER = 3;

    void TearDown() override {
        Action_Relative = false;
        if (Action_ParticleSystem >= 0) ParticleSystem_Destroy(Action_ParticleSystem);
        Action_ResetParticleState();
        g_RunGame.lives = -1;
        g_RunGame.health = 100;
        g_RunGame.score = 0;
        EventGame::TearDown();
    }

    static void LogMotion(CInstance* self, CInstance*) {
        seen.push_back("create speed=" + std::to_string(int(self->speed)) +
                       " direction=" + std::to_string(int(self->direction)));
    }
    static void Inherit(CInstance* self, CInstance* other) {
        seen.push_back("child");
        Call("action_inherited", self, other);
    }
    static DynValue* Sum(CInstance*, CInstance*, DynValue* result, int argc, DynValue** args) {
        double sum = argc * 1000;
        for (int i = 0; i < argc; ++i)
            if (Value_Kind(args[i]) == VALUE_REAL) sum += args[i]->real;
        Value_SetReal(result, sum);
        return result;
    }

    // oMade logs its motion at Create and its Destroy; oChild's user event 0
    // runs action_inherited into oParent's; every object logs "no more"
    // lives and health.
    void BootGame() {
        const int32_t motion = Code("motion", LogMotion);
        const int32_t log = Code("log", Log);
        const int32_t inherit = Code("inherit", Inherit);
        const int32_t sum = m_link.AddScript("qvl_Script_scr_sum", Sum);
        const auto noMore = [&](std::vector<container::ObjectEventDesc> events) {
            events.push_back(Event(EVENT_OTHER, 6, log));
            events.push_back(Event(EVENT_OTHER, 9, log));
            return events;
        };
        Boot({Object("oMade", noMore({Event(EVENT_CREATE, 0, motion), Event(EVENT_DESTROY, 0, log)})),
              Object("oParent", noMore({Event(EVENT_OTHER, EVENT_OTHER_USER_FIRST, log)})),
              Object("oChild", noMore({Event(EVENT_OTHER, EVENT_OTHER_USER_FIRST, inherit)}), O_PARENT),
              Object("oOther", {})},
             {}, {container::ScriptDesc{"scr_sum", sum}});
        self = Add(O_OTHER, 10, 10);
    }

    double Act(const char* name, std::vector<DynValue> args = {}) { return Call(name, self, self, std::move(args)); }
    std::string LastError() const { return Error_LastText(); }

    CInstance* self = nullptr;
};

TEST_F(ActionGame, CreationSetsMotionBeforeTheCreateEventAndHonoursRelativeMode) {
    BootGame();
    Act("action_set_relative", {Value_Real(1)});
    Act("action_create_object_motion",
        {MakeInt32(O_MADE), Value_Real(5), Value_Real(6), Value_Real(3), Value_Real(90)});
    EXPECT_EQ(seen, (std::vector<std::string>{"create speed=3 direction=90"}));
    CInstance* made = nullptr;
    for (CInstance* i = m_room->active.first; i; i = i->next)
        if (i->object_index == O_MADE) made = i;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->object_index, O_MADE);
    EXPECT_EQ(made->x, 15.0f);
    EXPECT_EQ(made->y, 16.0f);
    EXPECT_EQ(made->create_done, 1);

    seen.clear();
    Act("action_set_relative", {Value_Real(0)});
    Act("action_create_object", {MakeInt32(O_MADE), Value_Real(5), Value_Real(6)});
    EXPECT_EQ(seen, (std::vector<std::string>{"create speed=0 direction=0"}));

    seen.clear();
    const int32_t before = m_room->active.count;
    Act("action_create_object", {MakeInt32(77), Value_Real(0), Value_Real(0)});
    EXPECT_NE(LastError().find("Creating instance for non-existing object: 77"), std::string::npos);
    Act("action_create_object_random",
        {MakeInt32(-1), MakeInt32(50), MakeInt32(60), MakeInt32(70), Value_Real(0), Value_Real(0)});
    EXPECT_EQ(m_room->active.count, before) << "none of the four exists: nothing is made";
    for (int i = 0; i < 5; ++i)
        Act("action_create_object_random",
            {MakeInt32(-1), MakeInt32(O_MADE), MakeInt32(60), MakeInt32(-1), Value_Real(0), Value_Real(0)});
    EXPECT_EQ(m_room->active.count, before + 5);
    EXPECT_EQ(seen.size(), 5u) << "only the existing object is drawn";
}

TEST_F(ActionGame, KillObjectRunsTheDestroyEventOnce) {
    BootGame();
    self = Create(O_MADE);
    seen.clear();
    Act("action_kill_object");
    Act("action_kill_object");
    Instance_Destroy(self);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(self->marked, 1);
}

TEST_F(ActionGame, LivesAndHealthRunTheirNoMoreEventsOnlyWhenCrossingZero) {
    BootGame();
    Add(O_MADE);
    g_RunGame.lives = 3;
    Act("action_set_life", {MakeInt32(0)});
    EXPECT_EQ(seen.size(), 1u) << "every instance of an object with the event, once";
    EXPECT_NE(seen[0].find(":7/6 "), std::string::npos) << seen[0];
    Act("action_set_life", {MakeInt32(0)});
    EXPECT_EQ(seen.size(), 1u) << "already at 0";

    Act("action_set_life", {MakeInt32(2)});
    Act("action_set_relative", {Value_Real(1)});
    Act("action_set_life", {MakeInt32(-1)});
    EXPECT_EQ(g_RunGame.lives, 1.0);
    Act("action_set_life", {MakeInt32(-1)});
    EXPECT_EQ(seen.size(), 2u);

    seen.clear();
    g_RunGame.health = 10;
    Act("action_set_health", {Value_Real(-15)});
    EXPECT_EQ(g_RunGame.health, -5.0) << "health is not clamped";
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find(":7/9 "), std::string::npos) << seen[0];

    struct Case {
        const char* action;
        double value;
        int32_t operation;
        double expected;
    };
    g_RunGame.score = 0;
    Act("action_set_score", {MakeInt32(40)});
    Act("action_set_score", {MakeInt32(2)});
    EXPECT_EQ(g_RunGame.score, 42.0);
    g_RunGame.lives = 3;
    g_RunGame.health = 50;
    const Case cases[] = {
        {"action_if_score", 50, 1, 1}, {"action_if_score", 42, 0, 1}, {"action_if_score", 42, 2, 0},
        {"action_if_life", 2, 2, 1},   {"action_if_life", 3, 1, 0},   {"action_if_health", 50, 7, 1},
        {"action_if_health", 60, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Act(c.action, {Value_Real(c.value), MakeInt32(c.operation)}), c.expected)
            << c.action << " " << c.value << " " << c.operation;
}

TEST_F(ActionGame, ComparisonsDiceAndInstanceCounts) {
    BootGame();
    struct Case {
        DynValue a, b;
        int32_t operation;
        double expected;
    };
    const std::vector<Case> cases = {
        {MakeString("abc"), MakeString("abd"), 1, 1}, {MakeString("b"), MakeString("a"), 2, 1},
        {MakeString("a"), MakeString("a"), 0, 1},     {MakeString("\xC3\xA9"), MakeString("z"), 2, 1},
        {Value_Real(2), Value_Real(3), 3, 1},         {Value_Real(3), Value_Real(3), 4, 1},
        {Value_Real(3), Value_Real(3), 1, 0},         {Value_Real(4), Value_Real(3), 9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Act("action_if_variable", {c.a, c.b, MakeInt32(c.operation)}), c.expected) << c.operation;

    EXPECT_EQ(Act("action_if_variable", {MakeString("a"), Value_Real(1), MakeInt32(0)}), 0.0);
    EXPECT_NE(LastError().find("Cannot compare arguments."), std::string::npos);

    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Act("action_if_dice", {Value_Real(1)}), 1.0);
        EXPECT_EQ(Act("action_if_dice", {Value_Real(0.5)}), 1.0);
    }
    Add(O_MADE);
    Add(O_MADE);
    EXPECT_EQ(Act("action_if_number", {MakeInt32(O_MADE), Value_Real(2), MakeInt32(0)}), 1.0);
    EXPECT_EQ(Act("action_if_number", {MakeInt32(O_MADE), Value_Real(3), MakeInt32(1)}), 1.0);
    EXPECT_EQ(Act("action_if_number", {MakeInt32(O_MADE), Value_Real(2), MakeInt32(2)}), 0.0);

    DynValue copy = CallValue("action_if", self, self, {MakeString("kept")});
    EXPECT_STREQ(Value_GetStringText(&copy), "kept");
    Value_Release(&copy);
}

TEST_F(ActionGame, InheritedRunsTheParentsEventAndScriptsGetFiveArguments) {
    BootGame();
    CInstance* child = Add(O_CHILD);
    Instance_PerformEvent(child, child, EVENT_OTHER, EVENT_OTHER_USER_FIRST);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "child");
    EXPECT_EQ(seen[1].rfind("oParent:7/10", 0), 0u) << seen[1];

    seen.clear();
    CInstance* parent = Add(O_PARENT);
    Instance_PerformEvent(parent, parent, EVENT_OTHER, EVENT_OTHER_USER_FIRST);
    EXPECT_EQ(seen.size(), 1u) << "an object without a parent inherits nothing";

    EXPECT_EQ(Act("action_execute_script",
                  {MakeInt32(0), Value_Real(1), Value_Real(2), Value_Real(3), Value_Real(4), Value_Real(5)}),
              5015.0)
        << "five arguments arrive and the script's result is the action's";
}

TEST_F(ActionGame, ParticleSlotsAreCreatedOnUseAndBoundedToSixteen) {
    BootGame();
    EXPECT_EQ(Action_ParticleSystem, -1);
    for (int i = 0; i < ACTION_PARTICLE_SLOTS; ++i) EXPECT_EQ(Action_ParticleTypes[i], 0);

    Act("action_parttype_life", {MakeInt32(3), MakeInt32(10), MakeInt32(20)});
    EXPECT_GE(Action_ParticleSystem, 0) << "the first particle action makes the system";
    EXPECT_EQ(Action_ParticleTypes[3], 0) << "slots start at 0, which counts as made";

    Act("action_partsyst_create", {Value_Real(-5)});
    for (int i = 0; i < ACTION_PARTICLE_SLOTS; ++i) {
        EXPECT_EQ(Action_ParticleTypes[i], -1);
        EXPECT_EQ(Action_ParticleEmitters[i], -1);
    }
    Act("action_parttype_create",
        {MakeInt32(1), MakeInt32(0), MakeInt32(-1), Value_Real(1), Value_Real(1), Value_Real(0)});
    ASSERT_GE(Action_ParticleTypes[1], 0);
    EXPECT_TRUE(ParticleType_Exists(Action_ParticleTypes[1]));

    Act("action_partemit_burst", {MakeInt32(2), MakeInt32(1), MakeInt32(5)});
    EXPECT_NE(LastError().find("The particle emitter must first be created."), std::string::npos);
    EXPECT_EQ(ParticleSystem_Count(Action_ParticleSystem), 0);
    Act("action_partemit_create",
        {MakeInt32(2), MakeInt32(0), Value_Real(0), Value_Real(10), Value_Real(0), Value_Real(10)});
    ASSERT_GE(Action_ParticleEmitters[2], 0);
    Act("action_partemit_burst", {MakeInt32(2), MakeInt32(1), MakeInt32(5)});
    EXPECT_EQ(ParticleSystem_Count(Action_ParticleSystem), 5);

    struct Bad {
        const char* action;
        std::vector<DynValue> args;
    };
    std::vector<Bad> bad = {
        {"action_parttype_life", {MakeInt32(16), MakeInt32(1), MakeInt32(2)}},
        {"action_parttype_gravity", {MakeInt32(-1), Value_Real(1), Value_Real(270)}},
        {"action_parttype_secondary", {MakeInt32(1), MakeInt32(99), MakeInt32(1), MakeInt32(0), MakeInt32(1)}},
        {"action_partemit_create",
         {MakeInt32(1000000), MakeInt32(0), Value_Real(0), Value_Real(1), Value_Real(0), Value_Real(1)}},
        {"action_partemit_destroy", {MakeInt32(16)}},
        {"action_partemit_stream", {MakeInt32(2), MakeInt32(-7), MakeInt32(1)}},
        {"action_partemit_burst", {MakeInt32(-2147483647), MakeInt32(1), MakeInt32(1)}},
    };
    int32_t types[ACTION_PARTICLE_SLOTS];
    int32_t emitters[ACTION_PARTICLE_SLOTS];
    std::copy(Action_ParticleTypes, Action_ParticleTypes + ACTION_PARTICLE_SLOTS, types);
    std::copy(Action_ParticleEmitters, Action_ParticleEmitters + ACTION_PARTICLE_SLOTS, emitters);
    for (Bad& b : bad) {
        Error_SetLast(nullptr);
        Act(b.action, b.args);
        EXPECT_NE(LastError().find("Particle action slot out of range (0 to 15): "), std::string::npos) << b.action;
    }
    EXPECT_TRUE(std::equal(types, types + ACTION_PARTICLE_SLOTS, Action_ParticleTypes));
    EXPECT_TRUE(std::equal(emitters, emitters + ACTION_PARTICLE_SLOTS, Action_ParticleEmitters));
    EXPECT_EQ(ParticleSystem_Count(Action_ParticleSystem), 5);

    const int32_t system = Action_ParticleSystem;
    Act("action_partsyst_destroy");
    EXPECT_EQ(Action_ParticleSystem, -1);
    EXPECT_FALSE(ParticleSystem_Exists(system));
    EXPECT_GE(Action_ParticleTypes[1], 0) << "the slot tables stay";
}

TEST_F(ActionGame, MissingAssetsAreReportedAndNothingElseHappens) {
    BootGame();
    struct Case {
        const char* action;
        std::vector<DynValue> args;
        const char* message;
    };
    std::vector<Case> cases = {
        {"action_replace_sprite", {MakeInt32(40), MakeString("x.png"), MakeInt32(1)},
         "Trying to replace non-existing resource."},
        {"action_replace_background", {MakeInt32(40), MakeString("x.png")}, "Trying to replace non-existing resource."},
        {"action_replace_sound", {MakeInt32(40), MakeString("x.wav")}, "Trying to replace non-existing resource."},
        {"action_draw_sprite", {MakeInt32(40), Value_Real(0), Value_Real(0), MakeInt32(-1)},
         "Trying to draw a non-existing sprite."},
        {"action_draw_background", {MakeInt32(40), Value_Real(0), Value_Real(0), MakeInt32(0)},
         "Trying to draw a non-existing background."},
    };
    for (Case& c : cases) {
        Error_SetLast(nullptr);
        Act(c.action, c.args);
        EXPECT_NE(LastError().find(c.message), std::string::npos) << c.action << ": " << LastError();
    }
    Error_SetLast(nullptr);
    Act("action_draw_life_images", {Value_Real(0), Value_Real(0), MakeInt32(40)});
    EXPECT_EQ(LastError(), "") << "a missing sprite of the life images is skipped quietly";
}

TEST_F(ActionGame, CaptionsAndGameRequests) {
    BootGame();
    Act("action_set_caption",
        {Value_Real(0), MakeString("Points: "), Value_Real(1), Value_Real(3), Value_Real(1), MakeString("HP")});
    EXPECT_FALSE(g_RunGame.showScore);
    EXPECT_STREQ(g_RunGame.captionScore, "Points: ");
    EXPECT_TRUE(g_RunGame.showLives);
    EXPECT_STREQ(g_RunGame.captionLives, "3") << "a caption takes any value's text form";
    EXPECT_STREQ(g_RunGame.captionHealth, "HP");

    Act("action_end_game");
    EXPECT_EQ(Run_NewRoom, ROOM_CHANGE_END_GAME);
    Act("action_restart_game");
    EXPECT_EQ(Run_NewRoom, ROOM_CHANGE_RESTART);
    Run_NewRoom = ROOM_CHANGE_NONE;

    Act("action_webpage", {MakeString("file:///etc/passwd")});
    EXPECT_NE(LastError().find("Failed to open the webpage."), std::string::npos);
}

}  // namespace
