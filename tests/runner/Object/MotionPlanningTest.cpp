#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Object/Instance_MotionPlanning.h"
#include "Runner/Runner_Error.h"
#include "runner/Object/MotionWorld.h"

namespace {

constexpr const char* NO_PATH = "Trying to assign to a non-existing path.";

class MotionPlanning : public MotionWorld {
protected:
    void SetUp() override {
        MotionWorld::SetUp();
        g_PotentialSettings = {30.0f, 10.0f, 3.0f, true};
        path = Path_Add();
    }
    void TearDown() override {
        g_PotentialSettings = {30.0f, 10.0f, 3.0f, true};
        MotionWorld::TearDown();
    }

    struct Point {
        float x, y;
    };
    std::vector<Point> Points() const {
        std::vector<Point> points;
        const CPath* p = Path_Get(path);
        for (int32_t i = 0; i < p->GetNumber(); ++i) {
            EXPECT_EQ(p->GetPoint(i).speed, 100.0f);
            points.push_back({p->GetPoint(i).x, p->GetPoint(i).y});
        }
        return points;
    }
    void ExpectPoints(const std::vector<Point>& expected, const char* what) const {
        const std::vector<Point> actual = Points();
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3) << what << " point " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3) << what << " point " << i;
        }
    }

    // The runtime-error report names the message among its place lines.
    static bool LastError(const char* message) {
        return std::string(Error_LastText()).find(message) != std::string::npos;
    }

    int32_t path = -1;
};

TEST_F(MotionPlanning, LinearStepsMoveStraightWhenThePlaceIsFree) {
    struct Case {
        const char* what;
        float wallX;  // the wall's x; its y is 0
        double x, y, stepsize, checkall;
        double result;
        float endX, endY, direction;
    } cases[] = {
        {"on the goal: arrived, still facing 45", 150, 0, 0, 4, 0, 1, 0, 0, 45},
        {"a step along the line", 150, 30, 40, 5, 0, 0, 3, 4, 306.8699f},
        {"within reach: onto the goal", 150, 3, 0, 5, 0, 1, 3, 0, 0},
        {"the goal occupied: arrived without moving", 10, 3, 0, 5, 0, 1, 0, 0, 45},
        {"the blocked step still answers not arrived", 10, 100, 0, 5, 0, 0, 0, 0, 45},
    };
    for (const Case& c : cases) {
        CInstance* wall = Place(oWall, c.wallX, 0);
        Put(mover, 0, 0);
        mover->SetDirection(45);
        EXPECT_EQ(Move("mp_linear_step", {c.x, c.y, c.stepsize, c.checkall}), c.result) << c.what;
        EXPECT_NEAR(mover->x, c.endX, 1e-4) << c.what;
        EXPECT_NEAR(mover->y, c.endY, 1e-4) << c.what;
        EXPECT_NEAR(mover->direction, c.direction, 1e-3) << c.what;
        wall->marked = 1;
    }

    // Things block only the all form, and an object form tests only its object.
    Place(oThing, 10, 0);
    Put(mover, 0, 0);
    EXPECT_EQ(Move("mp_linear_step", {100, 0, 5, 0}), 0);
    EXPECT_FLOAT_EQ(mover->x, 5) << "a thing is not solid";
    Put(mover, 0, 0);
    Move("mp_linear_step", {100, 0, 5, 1});
    EXPECT_FLOAT_EQ(mover->x, 0);
    Move("mp_linear_step_object", {100, 0, 5, double(oWall)});
    EXPECT_FLOAT_EQ(mover->x, 5) << "no wall of that object in the way";
    Put(mover, 0, 0);
    Move("mp_linear_step_object", {100, 0, 5, double(oThing)});
    EXPECT_FLOAT_EQ(mover->x, 0);
}

TEST_F(MotionPlanning, PotentialSettingsStoreAtLeastOne) {
    Call("mp_potential_settings", {0, 0.5, -4, 0});
    EXPECT_EQ(g_PotentialSettings.maxrot, 1.0f);
    EXPECT_EQ(g_PotentialSettings.rotstep, 1.0f);
    EXPECT_EQ(g_PotentialSettings.ahead, 1.0f);
    EXPECT_FALSE(g_PotentialSettings.onspot);
    Call("mp_potential_settings", {45, 15, 2, 1});
    EXPECT_EQ(g_PotentialSettings.maxrot, 45.0f);
    EXPECT_TRUE(g_PotentialSettings.onspot);
}

TEST_F(MotionPlanning, PotentialStepsTurnByAtMostMaxrotAroundAWall) {
    CInstance* wall = Place(oWall, 60, 26);
    wall->SetImageYScale(4);
    Put(mover, 40, 50);
    mover->SetDirection(0);
    EXPECT_EQ(Move("mp_potential_step", {200, 58, 4, 0}), 0);
    EXPECT_FLOAT_EQ(mover->x, 40) << "every direction within reach is blocked ahead: it turns on the spot";
    EXPECT_FLOAT_EQ(mover->direction, 30);

    bool past = false;
    for (int i = 0; i < 200 && !past; ++i) {
        const double before = mover->direction;
        const double result = Move("mp_potential_step", {200, 58, 4, 0});
        EXPECT_LE(Motion_AngleDifference(before, mover->direction), 30.0 + 1e-3) << "call " << i;
        past = result == 1.0;
    }
    EXPECT_TRUE(past) << "it finds its way round the wall to the goal";
    EXPECT_FLOAT_EQ(mover->x, 200);
    EXPECT_FLOAT_EQ(mover->y, 58);

    Call("mp_potential_settings", {30, 10, 3, 0});
    Put(mover, 40, 50);
    mover->SetDirection(0);
    Move("mp_potential_step", {200, 58, 4, 0});
    EXPECT_FLOAT_EQ(mover->direction, 0) << "without onspot a blocked instance does not turn";
    EXPECT_FLOAT_EQ(mover->x, 40);
}

TEST_F(MotionPlanning, LinearPathsRecordTheWalkAndPutTheInstanceBack) {
    Put(mover, 0, 0);
    mover->SetDirection(90);
    Path_Get(path)->SetClosed(true);
    Path_Get(path)->SetKind(PATH_KIND_SMOOTH);
    EXPECT_EQ(Move("mp_linear_path", {double(path), 10, 0, 4, 0}), 1);
    ExpectPoints({{0, 0}, {4, 0}, {8, 0}, {10, 0}}, "reached");
    EXPECT_EQ(Path_Get(path)->GetKind(), PATH_KIND_STRAIGHT);
    EXPECT_FALSE(Path_Get(path)->GetClosed());
    EXPECT_FLOAT_EQ(mover->x, 0);
    EXPECT_FLOAT_EQ(mover->direction, 90);

    Place(oWall, 30, 0);
    EXPECT_EQ(Move("mp_linear_path", {double(path), 100, 0, 4, 0}), 0);
    ExpectPoints({{0, 0}, {4, 0}, {8, 0}, {12, 0}}, "blocked: up to where it stalled");
    EXPECT_FLOAT_EQ(mover->x, 0);
    EXPECT_FLOAT_EQ(mover->direction, 90);

    EXPECT_EQ(Move("mp_linear_path_object", {double(path), 100, 0, 4, double(oThing)}), 1)
        << "only the object's instances block";
    EXPECT_EQ(Move("mp_linear_path", {double(path), 10, 0, 0, 0}), 0) << "a step size of 0";
}

TEST_F(MotionPlanning, PotentialPathsStopAtTheLengthLimit) {
    Put(mover, 0, 50);
    EXPECT_EQ(Move("mp_potential_path", {double(path), 40, 50, 8, 1, 0}), 1);
    ExpectPoints({{0, 50}, {8, 50}, {16, 50}, {24, 50}, {32, 50}, {40, 50}}, "open ground");
    EXPECT_FLOAT_EQ(mover->x, 0);

    EXPECT_EQ(Move("mp_potential_path", {double(path), 200, 50, 8, 0.5, 0}), 0);
    EXPECT_EQ(Points().size(), 6u) << "a factor below 1 fails before touching the path";

    CInstance* wall = Place(oWall, 60, 26);
    wall->SetImageYScale(4);
    EXPECT_EQ(Move("mp_potential_path", {double(path), 120, 50, 4, 1, 0}), 0) << "no straight way round";
    EXPECT_GT(Path_Get(path)->GetLength(), 80.0f);
    EXPECT_FLOAT_EQ(mover->x, 0);
    EXPECT_EQ(Move("mp_potential_path", {double(path), 120, 50, 4, 4, 0}), 1) << "room enough for a detour";

    Call("mp_potential_settings", {30, 10, 3, 0});
    Put(mover, 44, 50);
    EXPECT_EQ(Move("mp_potential_path", {double(path), 120, 50, 4, 10, 0}), 0) << "stuck: gives up";
    EXPECT_EQ(Points().size(), 102u) << "the start, then 101 rounds without progress";
}

TEST_F(MotionPlanning, WalksOfTinyStepsStopAtTheRecordedPointLimit) {
    Put(mover, 0, 50);
    mover->SetDirection(90);
    EXPECT_EQ(Move("mp_linear_path", {double(path), 100000, 50, 0.001, 0}), 0);
    EXPECT_EQ(Path_Get(path)->GetNumber(), 4096);
    EXPECT_EQ(Move("mp_potential_path", {double(path), 100000, 50, 0.001, 1e30, 0}), 0);
    EXPECT_EQ(Path_Get(path)->GetNumber(), 4096);
    EXPECT_FLOAT_EQ(mover->x, 0);
    EXPECT_FLOAT_EQ(mover->direction, 90);
}

TEST_F(MotionPlanning, PathFormsNeedAnExistingPath) {
    for (const char* name : {"mp_linear_path", "mp_potential_path", "mp_linear_path_object",
                             "mp_potential_path_object"}) {
        EXPECT_TRUE(std::isnan(Move(name, {99, 10, 0, 4, 1, 0}))) << name;
        EXPECT_TRUE(LastError(NO_PATH)) << name;
    }
}

// ---- grids --------------------------------------------------------------------------------

class MotionGrids : public MotionPlanning {
protected:
    double Grid(const char* name, std::vector<double> args) { return Call(name, std::move(args)); }

    // The route's cells between start and goal, and the blocked cells.
    std::vector<std::string> Map(int32_t grid, int32_t h, int32_t v) {
        std::vector<std::string> rows(size_t(v), std::string(size_t(h), '.'));
        for (int32_t x = 0; x < h; ++x)
            for (int32_t y = 0; y < v; ++y) {
                const double cell = Grid("mp_grid_get_cell", {double(grid), double(x), double(y)});
                EXPECT_TRUE(cell == 0 || cell == -1) << "no search values are left behind";
                if (cell == -1) rows[size_t(y)][size_t(x)] = '#';
            }
        return rows;
    }
};

TEST_F(MotionGrids, IdsAreSlotsReusedAfterDestroyAndBadIdsAreIgnored) {
    EXPECT_EQ(Grid("mp_grid_create", {0, 0, 4, 4, 10, 10}), 0);
    EXPECT_EQ(Grid("mp_grid_create", {0, 0, 4, 4, 10, 10}), 1);
    Grid("mp_grid_destroy", {0});
    EXPECT_EQ(Grid("mp_grid_get_cell", {0, 0, 0}), -1) << "a destroyed grid";
    EXPECT_EQ(Grid("mp_grid_create", {0, 0, 2, 2, 10, 10}), 0);
    EXPECT_EQ(Grid("mp_grid_create", {0, 0, 2, 2, 10, 10}), 2);

    for (double bad : {-1.0, 3.0, 1e9}) {
        EXPECT_EQ(Grid("mp_grid_get_cell", {bad, 0, 0}), -1);
        EXPECT_EQ(Grid("mp_grid_path", {bad, double(path), 1, 1, 2, 2, 1}), 0);
        Grid("mp_grid_add_cell", {bad, 0, 0});
        Grid("mp_grid_clear_all", {bad});
        Grid("mp_grid_add_rectangle", {bad, 0, 0, 5, 5});
        Grid("mp_grid_add_instances", {bad, -3, 0});
        Grid("mp_grid_destroy", {bad});
    }
    EXPECT_EQ(Grid("mp_grid_get_cell", {1, -1, 0}), -1) << "outside the grid";
    EXPECT_EQ(Grid("mp_grid_get_cell", {1, 4, 0}), -1);
}

TEST_F(MotionGrids, CellsAndRectanglesBlockAndClear) {
    const int32_t g = int32_t(Grid("mp_grid_create", {100, 50, 5, 4, 10, 10}));
    struct Case {
        const char* what;
        std::vector<double> rectangle;
        std::vector<std::string> map;
    } cases[] = {
        {"one rectangle", {115, 62, 134, 64}, {".....", ".###.", ".....", "....."}},
        {"corners swapped", {134, 64, 115, 62}, {".....", ".###.", ".....", "....."}},
        {"a corner on a cell's edge takes that cell", {110, 60, 120, 60}, {".....", ".##..", ".....", "....."}},
        {"clipped at the edges", {0, 0, 105, 1000}, {"#....", "#....", "#....", "#...."}},
        {"all beyond the right edge", {500, 50, 600, 90}, {".....", ".....", ".....", "....."}},
    };
    for (const Case& c : cases) {
        Grid("mp_grid_clear_all", {double(g)});
        std::vector<double> args = {double(g)};
        args.insert(args.end(), c.rectangle.begin(), c.rectangle.end());
        Grid("mp_grid_add_rectangle", args);
        EXPECT_EQ(Map(g, 5, 4), c.map) << c.what;
    }
    Grid("mp_grid_add_rectangle", {double(g), 0, 0, 105, 1000});
    Grid("mp_grid_add_cell", {double(g), 4, 3});
    Grid("mp_grid_add_cell", {double(g), 5, 3});
    Grid("mp_grid_clear_cell", {double(g), 0, 1});
    Grid("mp_grid_clear_rectangle", {double(g), 100, 70, 100, 80});
    EXPECT_EQ(Map(g, 5, 4), (std::vector<std::string>{"#....", ".....", ".....", "....#"}));
}

TEST_F(MotionGrids, InstancesBlockTheirBoxOrOnlyWhatTheirMaskMeets) {
    const int32_t g = int32_t(Grid("mp_grid_create", {0, 0, 6, 4, 10, 10}));
    CInstance* box = Place(oWall, 12, 12);
    CInstance* dot = Place(oThing, 38, 5, S_DOT);
    Put(mover, 200, 200);

    Grid("mp_grid_add_instances", {double(g), double(oThing), 1});
    EXPECT_EQ(Map(g, 6, 4), (std::vector<std::string>{"...#..", "......", "......", "......"}))
        << "precise: only the cell under the dot's pixel at (39, 6)";
    Grid("mp_grid_add_instances", {double(g), double(dot->id), 0});
    EXPECT_EQ(Map(g, 6, 4), (std::vector<std::string>{"...##.", "......", "......", "......"}))
        << "by box: every cell the box touches";
    Grid("mp_grid_add_instances", {double(g), double(box->id), 0});
    EXPECT_EQ(Map(g, 6, 4), (std::vector<std::string>{"...##.", ".##...", ".##...", "......"}));

    Grid("mp_grid_clear_all", {double(g)});
    box->marked = 1;
    Grid("mp_grid_add_instances", {double(g), double(box->id), 0});
    Grid("mp_grid_add_instances", {double(g), 999999, 0});
    Grid("mp_grid_add_instances", {double(g), 12345, 0});
    EXPECT_EQ(Map(g, 6, 4), (std::vector<std::string>{"......", "......", "......", "......"}))
        << "a dead or missing instance and a missing object block nothing";
    box->marked = 0;
    Grid("mp_grid_add_instances", {double(g), -3, 0});
    EXPECT_EQ(Map(g, 6, 4), (std::vector<std::string>{"...##.", ".##...", ".##...", "......"}))
        << "all instances; the mover stands outside";
    Grid("mp_grid_clear_all", {double(g)});
    Put(mover, 51, 21);
    Call("mp_grid_add_instances", {double(g), -1, 0}, mover);
    EXPECT_EQ(Map(g, 6, 4), (std::vector<std::string>{"......", "......", ".....#", ".....#"}));
}

// The route holds the start point, the centres of the cells between, and the
// goal point; the start and goal cells add no centre of their own.
TEST_F(MotionGrids, RoutesRunFromStartThroughCellCentresToTheGoal) {
    const int32_t g = int32_t(Grid("mp_grid_create", {0, 0, 5, 3, 10, 10}));
    const double p = double(path);
    EXPECT_EQ(Grid("mp_grid_path", {double(g), p, 2, 3, 7, 8, 1}), 1);
    ExpectPoints({{2, 3}, {7, 8}}, "one cell: start and goal only");

    Grid("mp_grid_add_cell", {double(g), 2, 0});
    EXPECT_EQ(Grid("mp_grid_path", {double(g), p, 5, 5, 45, 5, 0}), 1);
    ExpectPoints({{5, 5}, {5, 15}, {15, 15}, {25, 15}, {35, 15}, {35, 5}, {45, 5}},
                 "sides only, the first route the neighbour order finds");

    EXPECT_EQ(Grid("mp_grid_path", {double(g), p, 1, 1, 29, 29, 1}), 1);
    ExpectPoints({{1, 1}, {15, 15}, {29, 29}}, "corners cut across free cells");
    Map(g, 5, 3);
}

TEST_F(MotionGrids, CornersAreNeverCutPastABlockedCell) {
    const int32_t g = int32_t(Grid("mp_grid_create", {0, 0, 3, 3, 10, 10}));
    Grid("mp_grid_add_cell", {double(g), 1, 1});
    EXPECT_EQ(Grid("mp_grid_path", {double(g), double(path), 5, 5, 25, 25, 1}), 1);
    const std::vector<Point> points = Points();
    ASSERT_EQ(points.size(), 5u) << "four moves round the block, no diagonal";
    for (size_t i = 1; i < points.size(); ++i) {
        const int dh = int(points[i].x - points[i - 1].x) / 10;
        const int dv = int(points[i].y - points[i - 1].y) / 10;
        EXPECT_EQ(std::abs(dh) + std::abs(dv), 1) << "step " << i;
    }
    EXPECT_EQ(Map(g, 3, 3), (std::vector<std::string>{"...", ".#.", "..."}));
}

TEST_F(MotionGrids, FailedSearchesLeaveThePathAndTheGridAsTheyWere) {
    const int32_t g = int32_t(Grid("mp_grid_create", {0, 0, 4, 4, 10, 10}));
    Path_Get(path)->AddPoint(1, 2, 100);
    Grid("mp_grid_add_rectangle", {double(g), 20, 0, 29, 39});
    struct Case {
        const char* what;
        double xs, ys, xg, yg;
    } cases[] = {
        {"walled off", 5, 5, 35, 5},
        {"start outside", -1, 5, 5, 5},
        {"goal past the right edge", 5, 5, 40, 5},
        {"start blocked", 25, 5, 5, 5},
        {"goal blocked", 5, 5, 25, 35},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Grid("mp_grid_path", {double(g), double(path), c.xs, c.ys, c.xg, c.yg, 1}), 0) << c.what;
        ExpectPoints({{1, 2}}, c.what);
        EXPECT_EQ(Map(g, 4, 4), (std::vector<std::string>{"..#.", "..#.", "..#.", "..#."})) << c.what;
    }
    EXPECT_TRUE(std::isnan(Grid("mp_grid_path", {double(g), 99, 5, 5, 15, 5, 1})));
    EXPECT_TRUE(LastError(NO_PATH));
}

TEST_F(MotionGrids, DegenerateGridsNeverFail) {
    const std::vector<std::vector<double>> shapes = {
        {0, 0, 3, 3, 0, 10}, {0, 0, 3, 3, 10, 0}, {0, 0, -3, 3, 10, 10}, {0, 0, 3, -1, -10, 10}, {0, 0, 0, 0, 1, 1}};
    for (const std::vector<double>& shape : shapes) {
        const double g = Grid("mp_grid_create", shape);
        Grid("mp_grid_add_rectangle", {g, -100, -100, 100, 100});
        Grid("mp_grid_add_instances", {g, -3, 1});
        Grid("mp_grid_clear_rectangle", {g, 0, 0, 5, 5});
        Grid("mp_grid_add_cell", {g, 0, 0});
        EXPECT_EQ(Grid("mp_grid_path", {g, double(path), 1, 1, 2, 2, 1}), 0);
        Grid("mp_grid_destroy", {g});
    }
}

TEST_F(MotionGrids, CopiesIntoADataGridOfTheSameSize) {
    const double g = Grid("mp_grid_create", {0, 0, 3, 2, 10, 10});
    Grid("mp_grid_add_cell", {g, 2, 1});
    const double data = Call("ds_grid_create", {3, 2});
    const double other = Call("ds_grid_create", {2, 3});
    Call("ds_grid_clear", {other, 7});

    Grid("mp_grid_to_ds_grid", {g, data});
    EXPECT_EQ(Call("ds_grid_get", {data, 2, 1}), -1);
    EXPECT_EQ(Call("ds_grid_get", {data, 0, 0}), 0);

    Grid("mp_grid_to_ds_grid", {g, other});
    EXPECT_TRUE(LastError("Error, grid sizes do not match (mp_grid_to_ds_grid) "));
    EXPECT_EQ(Call("ds_grid_get", {other, 0, 0}), 7) << "nothing copied";
    Grid("mp_grid_to_ds_grid", {g, 99});
    EXPECT_TRUE(LastError("Invalid source or destination grid"));
    Grid("mp_grid_to_ds_grid", {5, data});
    EXPECT_TRUE(LastError("Invalid source or destination grid"));
    Call("ds_grid_destroy", {data});
    Call("ds_grid_destroy", {other});
}

}  // namespace
