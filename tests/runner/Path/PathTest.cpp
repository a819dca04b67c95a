#include <gtest/gtest.h>

#include <vector>

#include "Path/Path_Class.h"

namespace {

struct Point {
    float x, y, speed;
};

void Fill(CPath& path, const std::vector<Point>& points) {
    for (const Point& p : points) path.AddPoint(p.x, p.y, p.speed);
}

std::vector<Point> Interpolated(const CPath& path) {
    std::vector<Point> points;
    for (int32_t i = 0; i < path.GetInterpolatedCount(); ++i) {
        const PathInterpolatedPoint& p = path.GetInterpolated()[i];
        points.push_back({p.x, p.y, p.speed});
    }
    return points;
}

std::vector<Point> Controls(const CPath& path) {
    std::vector<Point> points;
    for (int32_t i = 0; i < path.GetNumber(); ++i) {
        const PathPoint p = path.GetPoint(i);
        points.push_back({p.x, p.y, p.speed});
    }
    return points;
}

void ExpectPoints(const std::vector<Point>& actual, const std::vector<Point>& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4) << what << " point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4) << what << " point " << i;
        EXPECT_NEAR(actual[i].speed, expected[i].speed, 1e-4) << what << " point " << i;
    }
}

TEST(Path, ANewPathIsEmptyStraightClosedAndAnswersTheOrigin) {
    CPath path;
    EXPECT_EQ(path.GetKind(), PATH_KIND_STRAIGHT);
    EXPECT_TRUE(path.GetClosed());
    EXPECT_EQ(path.GetPrecision(), 4);
    EXPECT_EQ(path.GetLength(), 0.0f);
    float x = -1, y = -1, speed = -1;
    for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f}) {
        path.GetPosition(t, &x, &y, &speed);
        EXPECT_EQ(x, 0.0f);
        EXPECT_EQ(y, 0.0f);
        EXPECT_EQ(speed, 100.0f);
    }
    const PathPoint outside = path.GetPoint(-1);
    EXPECT_EQ(outside.x, 0.0f);
    EXPECT_EQ(outside.y, 0.0f);
    EXPECT_EQ(outside.speed, 1.0f);
}

TEST(Path, InterpolationFollowsKindClosedAndPrecision) {
    const std::vector<Point> corner = {{0, 0, 100}, {100, 0, 100}, {100, 100, 100}};
    struct Case {
        const char* what;
        std::vector<Point> controls;
        int32_t kind;
        bool closed;
        int32_t precision;
        std::vector<Point> expected;
    } cases[] = {
        {"straight closed repeats the first point", {{0, 0, 100}, {100, 0, 50}}, 0, true, 4,
         {{0, 0, 100}, {100, 0, 50}, {0, 0, 100}}},
        {"straight open", {{0, 0, 100}, {100, 0, 50}}, 0, false, 4, {{0, 0, 100}, {100, 0, 50}}},
        {"smooth open of two points is the two points", {{0, 0, 100}, {100, 0, 50}}, 1, false, 4,
         {{0, 0, 100}, {100, 0, 50}}},
        {"smooth precision 0 keeps only the ends", corner, 1, false, 0, {{0, 0, 100}, {100, 100, 100}}},
        {"smooth closed precision 0 has no points", corner, 1, true, 0, {}},
        {"smooth depth 1 adds the curve's midpoint", corner, 1, false, 1,
         {{0, 0, 100}, {87.5f, 12.5f, 100}, {100, 100, 100}}},
        {"smooth depth 2 adds the halves in curve order", corner, 1, false, 2,
         {{0, 0, 100}, {71.875f, 3.125f, 100}, {87.5f, 12.5f, 100}, {96.875f, 28.125f, 100}, {100, 100, 100}}},
        {"a short control polygon is not split", {{0, 0, 100}, {2, 0, 100}, {2, 2, 100}}, 1, false, 8,
         {{0, 0, 100}, {1.75f, 0.25f, 100}, {2, 2, 100}}},
    };
    for (const Case& c : cases) {
        CPath path;
        path.SetKind(c.kind);
        path.SetClosed(c.closed);
        path.SetPrecision(c.precision);
        Fill(path, c.controls);
        ExpectPoints(Interpolated(path), c.expected, c.what);
    }
}

TEST(Path, ASmoothClosedPathEndsWhereItStartsAndStaysInsideItsControls) {
    CPath path;
    path.SetKind(PATH_KIND_SMOOTH);
    Fill(path, {{0, 0, 100}, {200, 0, 100}, {200, 200, 100}, {0, 200, 100}});
    const std::vector<Point> points = Interpolated(path);
    ASSERT_GT(points.size(), 4u);
    EXPECT_LE(points.size(), 4u * 15u + 1u) << "at most 2^4 - 1 points per piece";
    EXPECT_EQ(points.front().x, points.back().x);
    EXPECT_EQ(points.front().y, points.back().y);
    for (const Point& p : points) {
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 200.0f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 200.0f);
    }
}

TEST(Path, LengthTimeAndPositionsByFraction) {
    CPath path;
    Fill(path, {{0, 0, 100}, {100, 0, 50}});
    EXPECT_FLOAT_EQ(path.GetLength(), 200.0f) << "closed: there and back";
    EXPECT_FLOAT_EQ(path.GetX(0.75f), 50.0f);
    EXPECT_FLOAT_EQ(path.GetX(0.25f), 50.0f);
    EXPECT_FLOAT_EQ(path.GetSpeed(0.25f), 75.0f) << "the speed is interpolated like the position";
    EXPECT_FLOAT_EQ(path.GetTime(), 2 * 100.0f / 0.75f) << "each segment by its mean speed";

    path.SetClosed(false);
    EXPECT_FLOAT_EQ(path.GetLength(), 100.0f);
    struct Case {
        float t, x;
    } cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 30}, {1, 100}, {1.5f, 100}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(path.GetX(c.t), c.x) << "t " << c.t;

    CPath single;
    Fill(single, {{7, 9, 40}});
    single.SetClosed(false);
    EXPECT_EQ(single.GetX(0.5f), 7.0f) << "one point answers itself everywhere";
    EXPECT_EQ(single.GetSpeed(0.5f), 40.0f);
}

TEST(Path, SettersClampAndPointEditsRespectTheirRange) {
    CPath path;
    path.SetPrecision(20);
    EXPECT_EQ(path.GetPrecision(), 8);
    path.SetPrecision(-3);
    EXPECT_EQ(path.GetPrecision(), 0);
    for (int32_t kind : {5, -1, 2}) {
        path.SetKind(kind);
        EXPECT_EQ(path.GetKind(), PATH_KIND_STRAIGHT) << kind;
    }

    Fill(path, {{1, 1, 100}, {3, 3, 100}});
    EXPECT_EQ(path.AddPoint(4, 4, 100), 2);
    path.InsertPoint(1, 2, 2, 100);
    path.InsertPoint(path.GetNumber(), 5, 5, 100);
    path.InsertPoint(path.GetNumber() + 1, 9, 9, 100);
    path.InsertPoint(-1, 9, 9, 100);
    path.ChangePoint(5, 9, 9, 100);
    path.DeletePoint(-1);
    path.DeletePoint(5);
    ExpectPoints(Controls(path), {{1, 1, 100}, {2, 2, 100}, {3, 3, 100}, {4, 4, 100}, {5, 5, 100}}, "edits");

    path.ChangePoint(0, 0, 0, 50);
    path.DeletePoint(2);
    ExpectPoints(Controls(path), {{0, 0, 50}, {2, 2, 100}, {4, 4, 100}, {5, 5, 100}}, "change and delete");

    // Many inserts grow the array past its first capacity.
    for (int i = 0; i < 40; ++i) path.InsertPoint(0, float(-i), 0, 100);
    EXPECT_EQ(path.GetNumber(), 44);
    EXPECT_EQ(path.GetPoint(0).x, -39.0f);
    EXPECT_EQ(path.GetPoint(43).x, 5.0f);
}

TEST(Path, TransformsActAboutTheCentre) {
    const std::vector<Point> start = {{0, 0, 100}, {100, 0, 100}, {100, 50, 100}};
    struct Case {
        const char* what;
        void (*apply)(CPath&);
        std::vector<Point> expected;
    } cases[] = {
        {"shift", [](CPath& p) { p.Shift(10, -5); }, {{10, -5, 100}, {110, -5, 100}, {110, 45, 100}}},
        {"mirror", [](CPath& p) { p.Mirror(); }, {{100, 0, 100}, {0, 0, 100}, {0, 50, 100}}},
        {"flip", [](CPath& p) { p.Flip(); }, {{0, 50, 100}, {100, 50, 100}, {100, 0, 100}}},
        {"rotate a quarter counter-clockwise", [](CPath& p) { p.Rotate(90); },
         {{25, 75, 100}, {25, -25, 100}, {75, -25, 100}}},
        {"rescale", [](CPath& p) { p.Rescale(2, 0.5f); }, {{-50, 12.5f, 100}, {150, 12.5f, 100}, {150, 37.5f, 100}}},
        {"reverse", [](CPath& p) { p.Reverse(); }, {{100, 50, 100}, {100, 0, 100}, {0, 0, 100}}},
    };
    for (const Case& c : cases) {
        CPath path;
        Fill(path, start);
        c.apply(path);
        ExpectPoints(Controls(path), c.expected, c.what);
        ExpectPoints(Interpolated(path),
                     {c.expected[0], c.expected[1], c.expected[2], c.expected[0]}, c.what);
    }
    CPath empty;
    float x = -1, y = -1;
    empty.GetCentre(&x, &y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
}

TEST(Path, AssignAppendAndDeleteCopyPointsAndSettings) {
    CPath source;
    source.SetKind(PATH_KIND_SMOOTH);
    source.SetClosed(false);
    source.SetPrecision(2);
    Fill(source, {{0, 0, 100}, {10, 0, 100}});

    CPath copy;
    copy.Assign(&source);
    EXPECT_EQ(copy.GetKind(), PATH_KIND_SMOOTH);
    EXPECT_FALSE(copy.GetClosed());
    EXPECT_EQ(copy.GetPrecision(), 2);
    ExpectPoints(Controls(copy), Controls(source), "assign");
    EXPECT_FLOAT_EQ(copy.GetLength(), source.GetLength());

    copy.Append(&source);
    copy.Append(&copy);
    copy.Append(nullptr);
    EXPECT_EQ(copy.GetNumber(), 8) << "appending a path to itself doubles it";
    EXPECT_EQ(copy.GetPoint(7).x, 10.0f);

    copy.Delete();
    EXPECT_EQ(copy.GetNumber(), 0);
    EXPECT_EQ(copy.GetLength(), 0.0f);
    copy.AddPoint(1, 2, 3);
    EXPECT_EQ(copy.GetNumber(), 1) << "a deleted path can be filled again";
}

}  // namespace
