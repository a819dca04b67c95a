// The game group's geometry tests, transition stubs and game requests,
// called by name as the compiled game calls them.
#include <gtest/gtest.h>

#include <vector>

#include "Run/Run_State.h"
#include "runner/Object/EventGame.h"

namespace {

class GameBuiltins : public EventGame {
protected:
    void SetUp() override {
        EventGame::SetUp();
        Boot({});
    }
    static double CallReals(const char* name, const std::vector<double>& reals) {
        std::vector<DynValue> args;
        for (double r : reals) args.push_back(Value_Real(r));
        return Call(name, nullptr, nullptr, args);
    }
};

TEST_F(GameBuiltins, GeometryTests) {
    struct Case {
        const char* what;
        const char* name;
        std::vector<double> args;
        double result;
    } cases[] = {
        {"point inside", "point_in_rectangle", {5, 5, 0, 0, 10, 10}, 1},
        {"corners are not reordered", "point_in_rectangle", {5, 5, 10, 10, 0, 0}, 0},
        {"far corner inclusive", "point_in_rectangle", {10, 10, 0, 0, 10, 10}, 1},
        {"just past it", "point_in_rectangle", {10.01, 10, 0, 0, 10, 10}, 0},
        {"the first corner", "point_in_triangle", {0, 0, 0, 0, 10, 0, 0, 10}, 1},
        {"on the edge from the first corner", "point_in_triangle", {5, 0, 0, 0, 10, 0, 0, 10}, 1},
        {"on the edge opposite the first corner", "point_in_triangle", {5, 5, 0, 0, 10, 0, 0, 10}, 0},
        {"inside", "point_in_triangle", {1, 1, 0, 0, 10, 0, 0, 10}, 1},
        {"outside", "point_in_triangle", {-1, 1, 0, 0, 10, 0, 0, 10}, 0},
        {"a triangle without area", "point_in_triangle", {0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"on the circle", "point_in_circle", {3, 4, 0, 0, 5}, 1},
        {"just outside the circle", "point_in_circle", {3, 4.01, 0, 0, 5}, 0},
        {"sharing an edge", "rectangle_in_rectangle", {0, 0, 10, 10, 10, 0, 20, 10}, 2},
        {"itself", "rectangle_in_rectangle", {0, 0, 10, 10, 0, 0, 10, 10}, 1},
        {"itself given backwards", "rectangle_in_rectangle", {10, 10, 0, 0, 0, 0, 10, 10}, 1},
        {"inside", "rectangle_in_rectangle", {2, 2, 3, 3, 0, 0, 10, 10}, 1},
        {"holding the destination", "rectangle_in_rectangle", {0, 0, 10, 10, 2, 2, 3, 3}, 2},
        {"crossing without corners inside", "rectangle_in_rectangle", {0, 4, 10, 6, 4, 0, 6, 10}, 2},
        {"apart", "rectangle_in_rectangle", {0, 0, 10, 10, 11, 0, 20, 10}, 0},
        {"a small triangle inside", "rectangle_in_triangle", {0, 0, 100, 100, 10, 10, 20, 10, 10, 20}, 0},
        {"inside the triangle", "rectangle_in_triangle", {1, 1, 2, 2, 0, 0, 10, 0, 0, 10}, 1},
        {"partly inside", "rectangle_in_triangle", {1, 1, 8, 8, 0, 0, 10, 0, 0, 10}, 2},
        {"inside the circle", "rectangle_in_circle", {-1, -1, 1, 1, 0, 0, 5}, 1},
        {"partly inside the circle", "rectangle_in_circle", {0, 0, 10, 10, 0, 0, 5}, 2},
        {"a circle inside", "rectangle_in_circle", {-10, -10, 10, 10, 0, 0, 1}, 2},
        {"apart from the circle", "rectangle_in_circle", {4, 4, 10, 10, 0, 0, 5}, 0},
        {"transition_define", "transition_define", {1, 0}, -1},
        {"transition_exists", "transition_exists", {1}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(CallReals(c.name, c.args), c.result) << c.what;
}

TEST_F(GameBuiltins, GameRequestsSetThePendingRoomChange) {
    CallReals("game_end", {});
    CallReals("game_end", {});
    EXPECT_EQ(Run_NewRoom, ROOM_CHANGE_END_GAME);
    CallReals("game_restart", {});
    EXPECT_EQ(Run_NewRoom, ROOM_CHANGE_RESTART);
    Game_End_Direct();
    EXPECT_EQ(Run_NewRoom, ROOM_CHANGE_END_GAME);
    Run_NewRoom = ROOM_CHANGE_NONE;
    CallReals("sleep", {0});
    EXPECT_EQ(Run_NewRoom, ROOM_CHANGE_NONE);
}

}  // namespace
