#include <gtest/gtest.h>

#include "Object/Instance.h"
#include "Path/Path_Main.h"
#include "runner/Object/TestWorld.h"

namespace {

class PathFollow : public testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<TestWorld>();
        object = world->AddObject();
        line = Path_Add();
        Path_Get(line)->SetClosed(false);
        Path_Get(line)->AddPoint(0, 0, 100);
        Path_Get(line)->AddPoint(100, 0, 100);
        walker = world->room->AddInstance(10, 20, object);
    }
    void TearDown() override {
        world.reset();
        Path_Init();
    }

    // Advances n steps; the number of them that reported the end.
    int Advance(int n) {
        int ends = 0;
        for (int i = 0; i < n; ++i) ends += walker->AdvancePath() ? 1 : 0;
        return ends;
    }

    std::unique_ptr<TestWorld> world;
    int32_t object = 0;
    int32_t line = -1;
    CInstance* walker = nullptr;
};

TEST_F(PathFollow, EndActionsDecideWhatHappensAtTheEnd) {
    struct Case {
        const char* what;
        float speed;
        int32_t endAction;
        int steps;
        int ends;
        int32_t pathIndex;  // -2: still the path
        float position, x, pathSpeed;
    } cases[] = {
        {"stop", 25, 0, 4, 1, -1, 1, 110, 25},
        {"stop, later steps do nothing", 25, 0, 6, 1, -1, 1, 110, 25},
        {"restart jumps to the start", 25, 1, 4, 1, -2, 0, 10, 25},
        {"restart, then on", 25, 1, 5, 1, -2, 0.25f, 35, 25},
        {"continue shifts the start by the path's offset", 25, 2, 5, 1, -2, 0.25f, 135, 25},
        {"reverse turns the speed round", 25, 3, 5, 1, -2, 0.75f, 85, -25},
        {"an unknown end action stops", 25, 7, 4, 1, -1, 1, 110, 25},
        {"backwards to 0 and stop ends at position 1", -25, 0, 4, 1, -1, 1, 110, -25},
        {"backwards onto exactly 0 and reverse goes forwards from 0", -25, 3, 5, 1, -2, 0.25f, 35, 25},
        {"backwards and restart", -25, 1, 4, 1, -2, 1, 110, -25},
        {"a speed of 0 never ends", 0, 0, 4, 0, -2, 0, 10, 0},
    };
    for (const Case& c : cases) {
        walker->SetPosition(10, 20);
        walker->StartPath(line, c.speed, 1, 0, true, c.endAction);
        ASSERT_EQ(walker->path_index, line) << c.what;
        EXPECT_EQ(Advance(c.steps), c.ends) << c.what;
        EXPECT_EQ(walker->path_index, c.pathIndex == -2 ? line : c.pathIndex) << c.what;
        EXPECT_FLOAT_EQ(walker->path_position, c.position) << c.what;
        EXPECT_FLOAT_EQ(walker->x, c.x) << c.what;
        EXPECT_FLOAT_EQ(walker->y, 20) << c.what;
        EXPECT_FLOAT_EQ(walker->path_speed, c.pathSpeed) << c.what;
    }
}

TEST_F(PathFollow, StartingPlacesTheFollowerAndItKeepsOnlyTheDirection) {
    walker->SetPosition(500, 400);
    walker->SetSpeed(3);
    walker->StartPath(line, 25, 1, 0, false, 0);
    EXPECT_FLOAT_EQ(walker->x, 0) << "an absolute path starts at its first point";
    EXPECT_FLOAT_EQ(walker->y, 0);
    EXPECT_FLOAT_EQ(walker->path_xstart, 0);
    Advance(1);
    EXPECT_FLOAT_EQ(walker->x, 25);
    EXPECT_FLOAT_EQ(walker->speed, 0) << "the motion pass adds nothing of its own";
    EXPECT_FLOAT_EQ(walker->hspeed, 0);
    EXPECT_FLOAT_EQ(walker->direction, 0);

    walker->StartPath(line, -25, 1, 0, false, 0);
    EXPECT_FLOAT_EQ(walker->x, 100) << "backwards starts at the end";
    EXPECT_FLOAT_EQ(walker->path_position, 1);
    Advance(1);
    EXPECT_FLOAT_EQ(walker->direction, 180);

    walker->SetPosition(10, 20);
    walker->StartPath(line, 25, 2, 90, true, 0);
    Advance(1);
    EXPECT_FLOAT_EQ(walker->path_position, 0.125f) << "twice the scale takes twice the steps";
    EXPECT_NEAR(walker->x, 10, 1e-4);
    EXPECT_NEAR(walker->y, -5, 1e-4) << "turned a quarter counter-clockwise and doubled";
}

TEST_F(PathFollow, MissingEmptyOrEndedPathsLeaveNoneAssigned) {
    const int32_t empty = Path_Add();
    struct Case {
        const char* what;
        int32_t path;
        float scale;
    } cases[] = {
        {"no such path", 99, 1}, {"a path of no length", empty, 1}, {"a negative scale", line, -1}, {"path_end", -1, 1}};
    for (const Case& c : cases) {
        walker->StartPath(line, 25, 1, 0, true, 0);
        walker->StartPath(c.path, 25, c.scale, 0, true, 0);
        EXPECT_EQ(walker->path_index, -1) << c.what;
        EXPECT_FALSE(walker->AdvancePath()) << c.what;
    }
    walker->StartPath(line, 25, 1, 0, true, 0);
    Path_Delete(line);
    walker->SetPosition(7, 7);
    EXPECT_FALSE(walker->AdvancePath()) << "a deleted path stops moving the follower";
    EXPECT_FLOAT_EQ(walker->x, 7);
}

}  // namespace
