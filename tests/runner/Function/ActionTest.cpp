// The drag-and-drop actions that move and test the calling instance, in a
// room of 16 x 16 boxes: relative mode over every value it shifts, the
// direction grid of action_move, random moves that stay in the room and out
// of solids, and the place tests.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Function/Function_Action.h"
#include "Runner/Runner_Error.h"
#include "runner/Object/MotionWorld.h"
#include "support/Values.h"

namespace {

class Actions : public MotionWorld {
protected:
    void TearDown() override {
        Action_Relative = false;
        MotionWorld::TearDown();
    }

    // Calls the action with the mover as self; the real result, NaN for none.
    double ActValues(const char* name, std::vector<DynValue> args) {
        int32_t id = -1;
        EXPECT_TRUE(Code_Function_Find(name, &id)) << name;
        std::vector<DynValue*> pointers;
        for (DynValue& v : args) pointers.push_back(&v);
        DynValue result = Value_Undefined();
        if (id >= 0) Builtin_CallById(mover, mover, &result, int(args.size()), id, pointers.data());
        for (DynValue& v : args) Value_Release(&v);
        const double real = Value_Kind(&result) == VALUE_REAL ? result.real : std::nan("");
        Value_Release(&result);
        return real;
    }
    double Act(const char* name, std::vector<double> args) {
        std::vector<DynValue> values;
        for (double a : args) values.push_back(Value_Real(a));
        return ActValues(name, std::move(values));
    }
};

struct RelativeCase {
    const char* action;
    std::vector<double> args;
    std::function<void(CInstance*)> before;
    std::function<double(const CInstance*)> read;
    double absolute;  // the value after the absolute call
    double relative;  // after the relative call from the `before` state
};

TEST_F(Actions, RelativeModeAddsToTheCurrentValueOrPosition) {
    const std::vector<RelativeCase> cases = {
        {"action_set_hspeed", {3}, [](CInstance* i) { i->SetHSpeed(2); }, [](const CInstance* i) { return i->hspeed; },
         3, 5},
        {"action_set_vspeed", {-1}, [](CInstance* i) { i->SetVSpeed(4); }, [](const CInstance* i) { return i->vspeed; },
         -1, 3},
        {"action_set_friction", {0.5}, [](CInstance* i) { i->friction = 0.25f; },
         [](const CInstance* i) { return i->friction; }, 0.5, 0.75},
        {"action_set_gravity", {90, 2}, [](CInstance* i) { i->gravity_direction = 270; i->gravity = 1; },
         [](const CInstance* i) { return i->gravity_direction * 1000 + i->gravity; }, 90002, 360003},
        {"action_move_to", {10, 20}, [](CInstance* i) { i->SetPosition(5, 6); },
         [](const CInstance* i) { return i->x * 1000 + i->y; }, 10020, 15026},
        {"action_path_speed", {2}, [](CInstance* i) { i->SetPathSpeed(3); },
         [](const CInstance* i) { return i->path_speed; }, 2, 5},
        {"action_path_position", {0.25}, [](CInstance* i) { i->SetPathPosition(0.5f); },
         [](const CInstance* i) { return i->path_position; }, 0.25, 0.75},
        {"action_set_timeline_position", {7}, [](CInstance* i) { i->timeline_position = 3; },
         [](const CInstance* i) { return i->timeline_position; }, 7, 10},
        {"action_set_timeline_speed", {2}, [](CInstance* i) { i->timeline_speed = 1; },
         [](const CInstance* i) { return i->timeline_speed; }, 2, 3},
        {"action_set_alarm", {10, 0}, [](CInstance* i) { i->SetAlarm(0, 4); },
         [](const CInstance* i) { return i->GetAlarm(0); }, 10, 14},
        {"action_set_alarm", {10, 1}, [](CInstance* i) { i->SetAlarm(1, -1); },
         [](const CInstance* i) { return i->GetAlarm(1); }, 10, 10},
        {"action_set_motion", {0, 3}, [](CInstance* i) { i->SetDirection(90); i->SetSpeed(4); },
         [](const CInstance* i) { return std::round(i->hspeed * 100) * 1000 + std::round(i->vspeed * 100); }, 300000,
         300000 - 400},
    };
    for (const RelativeCase& c : cases) {
        for (bool relative : {false, true}) {
            Put(mover, 0, 0);
            c.before(mover);
            Action_Relative = false;
            Act("action_set_relative", {relative ? 1.0 : 0.0});
            EXPECT_EQ(Action_Relative, relative);
            Act(c.action, c.args);
            EXPECT_NEAR(c.read(mover), relative ? c.relative : c.absolute, 1e-4)
                << c.action << (relative ? " relative" : " absolute");
        }
    }
}

TEST_F(Actions, RelativeModeStaysUntilChangedAndShiftsPlaceTests) {
    Place(oWall, 40, 0);
    Put(mover, 20, 0);
    Act("action_set_relative", {1.0});
    EXPECT_EQ(Act("action_if_empty", {20, 0, 0}), 0.0) << "20 to the right stands on the wall";
    EXPECT_EQ(Act("action_if_collision", {20, 0, 1}), 1.0);
    Act("action_set_relative", {0.0});
    EXPECT_EQ(Act("action_if_empty", {20, 0, 0}), 1.0) << "absolute (20, 0) is the mover's own place";
}

TEST_F(Actions, PlaceTestsTellSolidsFromEveryInstance) {
    Place(oThing, 100, 0);
    Place(oWall, 100, 50);
    struct Case {
        const char* action;
        double x, y, objects, expected;
    };
    const Case cases[] = {
        {"action_if_empty", 100, 0, 0, 1},      // only solids count: the thing is ignored
        {"action_if_empty", 100, 0, 1, 0},      // every instance counts
        {"action_if_collision", 100, 0, 0, 1},  // any instance
        {"action_if_collision", 100, 0, 1, 0},  // solids only
        {"action_if_empty", 100, 50, 0, 0},
        {"action_if_collision", 100, 50, 1, 1},
        {"action_if_empty", 150, 50, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Act(c.action, {c.x, c.y, c.objects}), c.expected) << c.action << " " << c.x << "," << c.y << " "
                                                                     << c.objects;
    EXPECT_EQ(Act("action_if_object", {double(oThing), 100, 0}), 1.0);
    EXPECT_EQ(Act("action_if_object", {double(oThing), 150, 0}), 0.0);
}

TEST_F(Actions, MoveReadsTheDirectionGridFromTheBottomRowUp) {
    struct Case {
        const char* grid;
        float direction;
    };
    const Case cases[] = {{"100000000", 225}, {"010000000", 270}, {"001000000", 315}, {"000100000", 180},
                          {"000001000", 0},   {"000000100", 135}, {"000000010", 90},  {"000000001", 45}};
    for (const Case& c : cases) {
        mover->SetSpeed(0);
        ActValues("action_move", {MakeString(c.grid), Value_Real(4)});
        EXPECT_FLOAT_EQ(mover->direction, c.direction) << c.grid;
        EXPECT_FLOAT_EQ(mover->speed, 4.0f) << c.grid;
    }

    ActValues("action_move", {MakeString("000010000"), Value_Real(4)});
    EXPECT_EQ(mover->speed, 0.0f) << "the centre stops";
    EXPECT_EQ(mover->direction, 0.0f);

    mover->SetDirection(90);
    mover->SetSpeed(2);
    ActValues("action_move", {MakeString("000000000"), Value_Real(4)});
    EXPECT_EQ(mover->speed, 2.0f) << "no direction chosen changes nothing";

    for (const char* bad : {"00001", "0000100000", ""}) {
        ActValues("action_move", {MakeString(bad), Value_Real(4)});
        EXPECT_NE(std::string(Error_LastText()).find("Wrong argument to action_move()."), std::string::npos) << bad;
        EXPECT_EQ(mover->speed, 2.0f) << bad;
    }

    std::set<float> seen;
    for (int i = 0; i < 60; ++i) {
        ActValues("action_move", {MakeString("101000000"), Value_Real(1)});
        seen.insert(mover->direction);
    }
    EXPECT_EQ(seen, (std::set<float>{225.0f, 315.0f})) << "only the marked directions are drawn";

    Act("action_set_relative", {1.0});
    mover->SetSpeed(3);
    ActValues("action_move", {MakeString("000001000"), Value_Real(2)});
    EXPECT_FLOAT_EQ(mover->speed, 5.0f) << "relative speed adds to the current speed";
}

TEST_F(Actions, RandomMovesKeepTheBoxInsideTheRoomAndOffSolids) {
    Place(oWall, 0, 0);
    for (int i = 0; i < 40; ++i) {
        Act("action_move_random", {8, 4});
        mover->RefreshBoundingBox();
        EXPECT_GE(mover->bbox_left, 0);
        EXPECT_LE(mover->bbox_right, ROOM_W);
        EXPECT_GE(mover->bbox_top, 0);
        EXPECT_LE(mover->bbox_bottom, ROOM_H);
        EXPECT_EQ(std::fmod(mover->x, 8.0f), 0.0f);
        EXPECT_EQ(std::fmod(mover->y, 4.0f), 0.0f);
        EXPECT_FALSE(mover->x < 16 && mover->y < 16) << "never on the wall";
    }
    // A room narrower than the box leaves no range across: x stays at its
    // low end instead of drawing from an empty range.
    world->room->width = 15;
    Act("action_move_random", {0, 0});
    EXPECT_EQ(mover->x, 0.0f);
    EXPECT_GE(mover->y, 16.0f);
}

TEST_F(Actions, AlignmentSpriteAndTimelineSettings) {
    Put(mover, 32, 17);
    EXPECT_EQ(Act("action_if_aligned", {16, 0}), 1.0);
    EXPECT_EQ(Act("action_if_aligned", {16, 16}), 0.0);
    EXPECT_EQ(Act("action_if_aligned", {0, 17}), 1.0);

    Act("action_sprite_transform", {2, 3, 45, 3});
    EXPECT_EQ(mover->image_xscale, -2.0f);
    EXPECT_EQ(mover->image_yscale, -3.0f);
    EXPECT_EQ(mover->image_angle, 45.0f);
    Act("action_sprite_set", {double(S_DOT), -1, 0.5});
    EXPECT_EQ(mover->sprite_index, S_DOT);
    EXPECT_EQ(mover->image_speed, 0.5f);
    Act("action_sprite_color", {255, 0.5});
    EXPECT_EQ(mover->image_blend, 255u);
    EXPECT_EQ(mover->image_alpha, 0.5f);

    Act("action_timeline_set", {3, 10, 0, 1});
    EXPECT_EQ(mover->timeline_index, 3);
    EXPECT_EQ(mover->timeline_running, 1) << "start 0 runs at once";
    EXPECT_EQ(mover->timeline_loop, 1);
    Act("action_timeline_stop", {});
    EXPECT_EQ(mover->timeline_position, 0.0f);
    EXPECT_EQ(mover->timeline_running, 0);
    Act("action_timeline_set", {3, 10, 1, 0});
    EXPECT_EQ(mover->timeline_running, 0);
    EXPECT_EQ(mover->timeline_loop, 0);
}

}  // namespace
