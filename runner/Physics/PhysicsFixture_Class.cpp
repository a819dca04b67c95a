#include "Physics/PhysicsFixture_Class.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "Runner/Runner_Error.h"

namespace {

constexpr int32_t POLYGON_MAX_POINTS = 8;
constexpr const char* ADD_POINT_ERROR =
    "The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 points";

std::unordered_map<int32_t, std::unique_ptr<CPhysicsFixture>>& Table() {
    static std::unordered_map<int32_t, std::unique_ptr<CPhysicsFixture>> table;
    return table;
}

int32_t g_NextFixtureId = 1;

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Area of the convex hull of the points after the library's welding of
// near-coincident points; the library asserts (and divides by the area) when
// this is not positive, so such polygons are refused before it sees them.
float WeldedHullArea(const std::vector<b2Vec2>& points) {
    std::vector<b2Vec2> welded;
    const float weld = 0.5f * b2_linearSlop;
    for (const b2Vec2& p : points) {
        bool unique = true;
        for (const b2Vec2& q : welded)
            if (b2DistanceSquared(p, q) < weld * weld) unique = false;
        if (unique) welded.push_back(p);
    }
    if (welded.size() < 3) return 0.0f;
    std::sort(welded.begin(), welded.end(),
              [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<b2Vec2> hull(welded.size() * 2);
    size_t k = 0;
    for (const b2Vec2& p : welded) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
        hull[k++] = p;
    }
    for (size_t i = welded.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], welded[i]) <= 0.0f) --k;
        hull[k++] = welded[i];
    }
    float area = 0.0f;
    for (size_t i = 0; i + 1 < k; ++i) area += hull[i].x * hull[i + 1].y - hull[i + 1].x * hull[i].y;
    return area * 0.5f;
}

}  // namespace

CPhysicsFixture::CPhysicsFixture(int32_t fixtureId) : id(fixtureId) {}

void CPhysicsFixture::SetCircle(float radius) {
    points.clear();
    kind = PhysicsShapeKind::Circle;
    m_circle.m_p.SetZero();
    m_circle.m_radius = radius;
}

bool CPhysicsFixture::SetBox(float halfWidth, float halfHeight) {
    points.clear();
    kind = PhysicsShapeKind::None;
    if (!(halfWidth * halfHeight * 4.0f > b2_epsilon)) return false;
    m_polygon.SetAsBox(halfWidth, halfHeight);
    kind = PhysicsShapeKind::Box;
    return true;
}

void CPhysicsFixture::SetEdge(float x1, float y1, float x2, float y2) {
    points.assign({b2Vec2(x1, y1), b2Vec2(x2, y2)});
    kind = PhysicsShapeKind::Edge;
    m_edge.SetTwoSided(points[0], points[1]);
}

void CPhysicsFixture::SetPolygon() {
    points.clear();
    points.reserve(POLYGON_MAX_POINTS);
    kind = PhysicsShapeKind::Polygon;
}

void CPhysicsFixture::SetChain(bool loop) {
    points.clear();
    points.reserve(POLYGON_MAX_POINTS);
    chain_loop = loop;
    kind = PhysicsShapeKind::Chain;
}

bool CPhysicsFixture::CheckPolygon() {
    const size_t n = points.size();
    if (n < 3) return true;
    for (size_t i = 0; i < n; ++i) {
        const b2Vec2 a = points[i];
        const b2Vec2 b = points[(i + 1) % n];
        for (size_t j = 0; j < n; ++j) {
            if (j == i || j == (i + 1) % n) continue;
            const b2Vec2 p = points[j];
            const float cross = (p.y - a.y) * (b.x - a.x) - (p.x - a.x) * (b.y - a.y);
            if (!(cross > -0.00001f)) {
                char text[1024];
                std::snprintf(text, sizeof text, "ERROR: The polygon shape for fixture %d is concave or ordered anti-clockwise",
                              id);
                ReportRuntimeError(text, false);
                return false;
            }
        }
    }
    return true;
}

bool CPhysicsFixture::AddPoint(float x, float y) {
    bool ok = false;
    if (kind == PhysicsShapeKind::Polygon && points.size() < size_t(POLYGON_MAX_POINTS)) {
        points.emplace_back(x, y);
        ok = CheckPolygon();
        if (!ok) return false;
    } else if (kind == PhysicsShapeKind::Chain) {
        if (points.size() == points.capacity()) points.reserve(points.size() * 3 / 2);
        points.emplace_back(x, y);
        ok = true;
    }
    if (!ok) ReportRuntimeError(ADD_POINT_ERROR, false);
    return ok;
}

const b2Shape* CPhysicsFixture::CompleteShape(const char* objectName, char* error, size_t errorSize, bool* fatal) {
    error[0] = '\0';
    *fatal = true;
    switch (kind) {
    case PhysicsShapeKind::Circle:
        return &m_circle;
    case PhysicsShapeKind::Box:
        return &m_polygon;
    case PhysicsShapeKind::Edge:
        return &m_edge;
    case PhysicsShapeKind::Polygon:
        // Object shapes can carry more points than a library polygon holds.
        if (points.size() > size_t(POLYGON_MAX_POINTS)) {
            std::snprintf(error, errorSize, "%s", ADD_POINT_ERROR);
            *fatal = false;
            return nullptr;
        }
        if (points.size() < 3 || !(WeldedHullArea(points) > b2_epsilon)) {
            std::snprintf(error, errorSize, "Too few vertices in polygon shape fixture for %s", objectName);
            return nullptr;
        }
        m_polygon.Set(points.data(), int32(points.size()));
        return &m_polygon;
    case PhysicsShapeKind::Chain: {
        const size_t need = chain_loop ? 3 : 2;
        bool spaced = points.size() >= need;
        for (size_t i = 1; spaced && i < points.size(); ++i)
            spaced = b2DistanceSquared(points[i - 1], points[i]) > b2_linearSlop * b2_linearSlop;
        if (!spaced) {
            std::snprintf(error, errorSize, "Too few vertices in chain shape fixture for %s", objectName);
            return nullptr;
        }
        m_chain.Clear();
        if (chain_loop)
            m_chain.CreateLoop(points.data(), int32(points.size()));
        else
            m_chain.CreateChain(points.data(), int32(points.size()), points.front(), points.back());
        return &m_chain;
    }
    case PhysicsShapeKind::None:
        break;
    }
    std::snprintf(error, errorSize, "No fixture shape data present for %s\n", objectName);
    return nullptr;
}

CPhysicsFixture* PhysicsFixture_Create() {
    const int32_t id = g_NextFixtureId++;
    auto fixture = std::make_unique<CPhysicsFixture>(id);
    CPhysicsFixture* raw = fixture.get();
    Table()[id] = std::move(fixture);
    return raw;
}

CPhysicsFixture* PhysicsFixture_Find(int32_t id) {
    auto it = Table().find(id);
    return it == Table().end() ? nullptr : it->second.get();
}

void PhysicsFixture_Delete(int32_t id) { Table().erase(id); }

void PhysicsFixture_DeleteAll() { Table().clear(); }
