#include "Function/Function_Game.h"

#include <algorithm>
#include <cmath>

#include "Run/Run_Timing.h"

namespace {

constexpr int64_t MICROS_PER_MILLI = 1000;

struct Point {
    float x, y;
};

// Normalised: left <= right, top <= bottom.
struct Box {
    float left, top, right, bottom;

    bool Holds(Point p) const { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; }
};

float F(DynValue* args, int index) { return Arg_GetFloat(args, index); }

Box BoxArg(DynValue* args, int first) {
    const float x1 = F(args, first), y1 = F(args, first + 1), x2 = F(args, first + 2), y2 = F(args, first + 3);
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Barycentric: the two edges at the first corner are inside, the edge
// between the other two is not.
bool InTriangle(Point p, Point a, Point b, Point c) {
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float fx = c.x - a.x, fy = c.y - a.y;
    const float wx = p.x - a.x, wy = p.y - a.y;
    const float ee = ex * ex + ey * ey, ff = fx * fx + fy * fy, ef = ex * fx + ey * fy;
    const float we = wx * ex + wy * ey, wf = wx * fx + wy * fy;
    const float d = ee * ff - ef * ef;
    const float s = (ee * wf - ef * we) / d;
    const float t = (we * ff - wf * ef) / d;
    return s >= 0.0f && t >= 0.0f && s + t < 1.0f;
}

// 0 none of the corners inside, 1 all of them, 2 some.
int32_t CornersInside(const Point (&corners)[4], bool (*inside)(Point, const void*), const void* shape) {
    int32_t count = 0;
    for (const Point& p : corners) count += inside(p, shape) ? 1 : 0;
    return count == 4 ? 1 : count > 0 ? 2 : 0;
}

void CornersOf(float x1, float y1, float x2, float y2, Point (&corners)[4]) {
    corners[0] = {x1, y1};
    corners[1] = {x2, y1};
    corners[2] = {x1, y2};
    corners[3] = {x2, y2};
}

int32_t RectangleInRectangle(const Box& s, const Box& d) {
    Point sc[4], dc[4];
    CornersOf(s.left, s.top, s.right, s.bottom, sc);
    CornersOf(d.left, d.top, d.right, d.bottom, dc);
    int32_t inside = 0;
    for (const Point& p : sc) inside += d.Holds(p) ? 1 : 0;
    if (inside == 4) return 1;
    if (inside > 0) return 2;
    for (const Point& p : dc)
        if (s.Holds(p)) return 2;
    // Crossing without a corner inside: where a vertical edge of one meets
    // a horizontal edge of the other.
    const Point crossings[8] = {{s.left, d.top},  {s.left, d.bottom},  {s.right, d.top},  {s.right, d.bottom},
                                {d.left, s.top},  {d.left, s.bottom},  {d.right, s.top},  {d.right, s.bottom}};
    for (const Point& p : crossings)
        if (s.Holds(p) && d.Holds(p)) return 2;
    return 0;
}

}  // namespace

void F_TransitionDefine(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetReal(result, -1.0); }

void F_TransitionExists(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetReal(result, -1.0); }

void F_Sleep(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Timing_Sleep(int64_t(Arg_GetInt32(args, 0)) * MICROS_PER_MILLI);
}

void F_PointInRectangle(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const float px = F(args, 0), py = F(args, 1);
    const bool inside = F(args, 2) <= px && px <= F(args, 4) && F(args, 3) <= py && py <= F(args, 5);
    Value_SetReal(result, inside ? 1.0 : 0.0);
}

void F_PointInTriangle(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const bool inside = InTriangle({F(args, 0), F(args, 1)}, {F(args, 2), F(args, 3)}, {F(args, 4), F(args, 5)},
                                   {F(args, 6), F(args, 7)});
    Value_SetReal(result, inside ? 1.0 : 0.0);
}

void F_PointInCircle(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const float dx = F(args, 0) - F(args, 2), dy = F(args, 1) - F(args, 3);
    Value_SetReal(result, std::sqrt(dx * dx + dy * dy) <= F(args, 4) ? 1.0 : 0.0);
}

void F_RectangleInRectangle(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, RectangleInRectangle(BoxArg(args, 0), BoxArg(args, 4)));
}

void F_RectangleInTriangle(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    struct Triangle {
        Point a, b, c;
    } triangle{{F(args, 4), F(args, 5)}, {F(args, 6), F(args, 7)}, {F(args, 8), F(args, 9)}};
    Point corners[4];
    CornersOf(F(args, 0), F(args, 1), F(args, 2), F(args, 3), corners);
    auto inside = [](Point p, const void* shape) {
        const auto* t = static_cast<const Triangle*>(shape);
        return InTriangle(p, t->a, t->b, t->c);
    };
    Value_SetReal(result, CornersInside(corners, inside, &triangle));
}

void F_RectangleInCircle(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const float x1 = F(args, 0), y1 = F(args, 1), x2 = F(args, 2), y2 = F(args, 3);
    struct Circle {
        float cx, cy, r2;
    } circle{F(args, 4), F(args, 5), F(args, 6) * F(args, 6)};
    auto within = [](Point p, const void* shape) {
        const auto* c = static_cast<const Circle*>(shape);
        const float dx = p.x - c->cx, dy = p.y - c->cy;
        return dx * dx + dy * dy <= c->r2;
    };
    const Point nearest{std::min(std::max(x1, circle.cx), x2), std::min(std::max(y1, circle.cy), y2)};
    if (!within(nearest, &circle)) {
        Value_SetReal(result, 0.0);
        return;
    }
    Point corners[4];
    CornersOf(x1, y1, x2, y2, corners);
    Value_SetReal(result, CornersInside(corners, within, &circle) == 1 ? 1.0 : 2.0);
}
