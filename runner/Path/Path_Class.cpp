#include "Path/Path_Class.h"

#include <algorithm>
#include <cmath>

#include "Platform/MemoryManager.h"
#include "Runner/Runner_LoadReader.h"

namespace {

constexpr const char* TAG = "Files/Path/Path_Class";
constexpr double PI_F = 3.1415927410125732;
// A curve piece is split further only while its control polygon is longer
// than 4 pixels (compared squared).
constexpr float SUBDIVIDE_DISTANCE_SQUARED = 16.0f;
constexpr int32_t INSERT_GROWTH = 6;
constexpr int32_t INTERPOLATED_MIN_CAPACITY = 16;
constexpr float CENTRE_START_MIN = 100000000.0f;
constexpr float CENTRE_START_MAX = -100000000.0f;

constexpr uint32_t RECORD_KIND = 4;
constexpr uint32_t RECORD_CLOSED = 8;
constexpr uint32_t RECORD_PRECISION = 12;
constexpr uint32_t RECORD_COUNT = 16;
constexpr uint32_t RECORD_POINTS = 20;
constexpr uint32_t POINT_SIZE = 12;

PathPoint Mid(const PathPoint& a, const PathPoint& b) {
    return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, (a.speed + b.speed) / 2.0f};
}

float DistanceSquared(const PathPoint& a, const PathPoint& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return dx * dx + dy * dy;
}

bool Finite(const PathPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.speed); }

}  // namespace

CPath::CPath()
    : m_capacity(0),
      m_points(nullptr),
      m_interpolatedCapacity(0),
      m_interpolated(nullptr),
      m_count(0),
      m_kind(PATH_KIND_STRAIGHT),
      m_closed(1),
      m_precision(PATH_PRECISION_DEFAULT),
      m_interpolatedCount(0),
      m_length(0.0f),
      m_time(0.0f) {}

CPath::~CPath() { FreeArrays(); }

void CPath::FreeArrays() {
    MemoryManager_Free(m_points);
    MemoryManager_Free(m_interpolated);
    m_points = nullptr;
    m_interpolated = nullptr;
    m_capacity = 0;
    m_interpolatedCapacity = 0;
}

bool CPath::LoadFromChunk(const IFF_Reader& form, uint32_t record) {
    Delete();
    int32_t kind = 0;
    uint32_t closed = 0;
    int32_t precision = 0;
    uint32_t count = 0;
    if (!form.I32(size_t(record) + RECORD_KIND, &kind) || !form.U32(size_t(record) + RECORD_CLOSED, &closed) ||
        !form.I32(size_t(record) + RECORD_PRECISION, &precision) ||
        !form.Count(size_t(record) + RECORD_COUNT, POINT_SIZE, &count))
        return false;
    m_kind = kind;
    m_closed = closed != 0;
    // A depth outside 0..8 never comes from the tools: a negative one would
    // subdivide until the stack runs out.
    m_precision = std::clamp(precision, 0, PATH_PRECISION_MAX);
    ReserveControl(int32_t(count));
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = size_t(record) + RECORD_POINTS + size_t(i) * POINT_SIZE;
        PathPoint& point = m_points[i];
        form.F32(at, &point.x);
        form.F32(at + 4, &point.y);
        form.F32(at + 8, &point.speed);
    }
    m_count = int32_t(count);
    Compute();
    return true;
}

void CPath::ReserveControl(int32_t capacity) {
    if (capacity <= m_capacity) return;
    MemoryManager_ReallocPtr(m_points, size_t(capacity) * sizeof(PathPoint), TAG, __LINE__);
    m_capacity = capacity;
}

// ---- reading ----------------------------------------------------------------------------

PathPoint CPath::GetPoint(int32_t index) const {
    if (index < 0 || index >= m_count) return {0.0f, 0.0f, 1.0f};
    return m_points[index];
}

void CPath::GetPosition(float t, float* x, float* y, float* speed) const {
    *x = 0.0f;
    *y = 0.0f;
    *speed = 100.0f;
    if (m_interpolatedCount == 0) return;
    const PathInterpolatedPoint* p = m_interpolated;
    const PathInterpolatedPoint* chosen = nullptr;
    if (m_interpolatedCount == 1 || m_length == 0.0f || t < 0.0f || t == 0.0f)
        chosen = &p[0];
    else if (t >= 1.0f)
        chosen = &p[m_interpolatedCount - 1];
    if (chosen) {
        *x = chosen->x;
        *y = chosen->y;
        *speed = chosen->speed;
        return;
    }
    const float d = m_length * t;
    int32_t i = 0;
    while (i < m_interpolatedCount - 2 && d >= p[i + 1].distance) ++i;
    const PathInterpolatedPoint& a = p[i];
    const PathInterpolatedPoint& b = p[i + 1];
    *x = a.x;
    *y = a.y;
    *speed = a.speed;
    if (b.distance != a.distance) {
        const float f = (d - a.distance) / (b.distance - a.distance);
        *x += (b.x - a.x) * f;
        *y += (b.y - a.y) * f;
        *speed += (b.speed - a.speed) * f;
    }
}

float CPath::GetX(float t) const {
    float x, y, speed;
    GetPosition(t, &x, &y, &speed);
    return x;
}

float CPath::GetY(float t) const {
    float x, y, speed;
    GetPosition(t, &x, &y, &speed);
    return y;
}

float CPath::GetSpeed(float t) const {
    float x, y, speed;
    GetPosition(t, &x, &y, &speed);
    return speed;
}

void CPath::GetCentre(float* x, float* y) const {
    float left = CENTRE_START_MIN, right = CENTRE_START_MAX;
    float top = CENTRE_START_MIN, bottom = CENTRE_START_MAX;
    for (int32_t i = 0; i < m_count; ++i) {
        left = std::min(left, m_points[i].x);
        right = std::max(right, m_points[i].x);
        top = std::min(top, m_points[i].y);
        bottom = std::max(bottom, m_points[i].y);
    }
    *x = (left + right) / 2.0f;
    *y = (top + bottom) / 2.0f;
}

// ---- interpolation ----------------------------------------------------------------------

void CPath::Compute() {
    m_interpolatedCount = 0;
    if (m_kind == PATH_KIND_SMOOTH)
        ComputeSmooth();
    else
        ComputeStraight();
    ComputeLength();
}

void CPath::AddInterpolated(const PathPoint& point) {
    if (m_interpolatedCount >= m_interpolatedCapacity) {
        const int32_t capacity = std::max(INTERPOLATED_MIN_CAPACITY, m_interpolatedCapacity * 2);
        MemoryManager_ReallocPtr(m_interpolated, size_t(capacity) * sizeof(PathInterpolatedPoint), TAG, __LINE__);
        m_interpolatedCapacity = capacity;
    }
    m_interpolated[m_interpolatedCount++] = {point.x, point.y, point.speed, 0.0f};
}

void CPath::ComputeStraight() {
    for (int32_t i = 0; i < m_count; ++i) AddInterpolated(m_points[i]);
    if (m_closed && m_count > 0) AddInterpolated(m_points[0]);
}

void CPath::ComputeSmooth() {
    const int32_t n = m_count;
    if (n == 0) return;
    if (!m_closed) AddInterpolated(m_points[0]);
    const int32_t last = m_closed ? n : n - 2;
    for (int32_t i = 1; i <= last; ++i) {
        const PathPoint& previous = m_points[(i - 1) % n];
        const PathPoint& point = m_points[i % n];
        const PathPoint& next = m_points[(i + 1) % n];
        SubdivideCurve(m_precision, Mid(previous, point), point, Mid(point, next));
    }
    if (m_closed) {
        if (m_interpolatedCount > 0) {
            const PathInterpolatedPoint first = m_interpolated[0];
            AddInterpolated({first.x, first.y, first.speed});
        }
    } else {
        AddInterpolated(m_points[n - 1]);
    }
}

// The left half recurses; the right half continues in the loop, so the
// points come out in curve order. A piece with an infinite or undefined
// corner has no curve to refine.
void CPath::SubdivideCurve(int32_t depth, PathPoint a, PathPoint b, PathPoint c) {
    while (depth > 0 && Finite(a) && Finite(b) && Finite(c)) {
        const PathPoint m{(a.x + 2.0f * b.x + c.x) / 4.0f, (a.y + 2.0f * b.y + c.y) / 4.0f,
                          (a.speed + 2.0f * b.speed + c.speed) / 4.0f};
        if (DistanceSquared(a, b) > SUBDIVIDE_DISTANCE_SQUARED) SubdivideCurve(depth - 1, a, Mid(a, b), m);
        AddInterpolated(m);
        if (DistanceSquared(b, c) <= SUBDIVIDE_DISTANCE_SQUARED) return;
        --depth;
        a = m;
        b = Mid(b, c);
    }
}

void CPath::ComputeLength() {
    m_length = 0.0f;
    m_time = 0.0f;
    if (m_interpolatedCount == 0) return;
    m_interpolated[0].distance = 0.0f;
    for (int32_t i = 1; i < m_interpolatedCount; ++i) {
        PathInterpolatedPoint& point = m_interpolated[i];
        const PathInterpolatedPoint& previous = m_interpolated[i - 1];
        const float dx = point.x - previous.x;
        const float dy = point.y - previous.y;
        const float s = std::sqrt(dx * dx + dy * dy);
        m_length += s;
        point.distance = m_length;
        m_time += s / ((previous.speed + point.speed) * 0.5f / 100.0f);
    }
}

// ---- editing ----------------------------------------------------------------------------

int32_t CPath::AddPoint(float x, float y, float speed) {
    InsertPoint(m_count, x, y, speed);
    return m_count - 1;
}

void CPath::InsertPoint(int32_t index, float x, float y, float speed) {
    if (index < 0 || index > m_count) return;
    if (m_count >= m_capacity) ReserveControl(m_count + INSERT_GROWTH);
    std::copy_backward(m_points + index, m_points + m_count, m_points + m_count + 1);
    m_points[index] = {x, y, speed};
    ++m_count;
    Compute();
}

void CPath::ChangePoint(int32_t index, float x, float y, float speed) {
    if (index < 0 || index >= m_count) return;
    m_points[index] = {x, y, speed};
    Compute();
}

void CPath::DeletePoint(int32_t index) {
    if (index < 0 || index >= m_count) return;
    std::copy(m_points + index + 1, m_points + m_count, m_points + index);
    --m_count;
    Compute();
}

void CPath::Clear() {
    m_count = 0;
    Compute();
}

void CPath::SetKind(int32_t kind) {
    m_kind = kind == PATH_KIND_SMOOTH ? PATH_KIND_SMOOTH : PATH_KIND_STRAIGHT;
    Compute();
}

void CPath::SetClosed(bool closed) {
    m_closed = closed;
    Compute();
}

void CPath::SetPrecision(int32_t precision) {
    m_precision = std::clamp(precision, 0, PATH_PRECISION_MAX);
    Compute();
}

void CPath::Assign(const CPath* other) {
    if (!other || other == this) return;
    m_kind = other->m_kind;
    m_closed = other->m_closed;
    m_precision = other->m_precision;
    ReserveControl(other->m_count);
    std::copy(other->m_points, other->m_points + other->m_count, m_points);
    m_count = other->m_count;
    Compute();
}

void CPath::Append(const CPath* other) {
    if (!other || other->m_count == 0) return;
    const int32_t added = other->m_count;
    ReserveControl(m_count + added);
    // Copying by index keeps appending a path to itself right.
    for (int32_t i = 0; i < added; ++i) m_points[m_count + i] = other->m_points[i];
    m_count += added;
    Compute();
}

void CPath::Reverse() {
    if (m_count < 2) return;
    std::reverse(m_points, m_points + m_count);
    Compute();
}

void CPath::Shift(float dx, float dy) {
    for (int32_t i = 0; i < m_count; ++i) {
        m_points[i].x += dx;
        m_points[i].y += dy;
    }
    Compute();
}

void CPath::Mirror() { Rescale(-1.0f, 1.0f); }

void CPath::Flip() { Rescale(1.0f, -1.0f); }

void CPath::Rescale(float xscale, float yscale) {
    float cx, cy;
    GetCentre(&cx, &cy);
    for (int32_t i = 0; i < m_count; ++i) {
        m_points[i].x = (m_points[i].x - cx) * xscale + cx;
        m_points[i].y = (m_points[i].y - cy) * yscale + cy;
    }
    Compute();
}

void CPath::Rotate(float degrees) {
    float cx, cy;
    GetCentre(&cx, &cy);
    const double a = double(degrees) * PI_F / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    for (int32_t i = 0; i < m_count; ++i) {
        const double x = double(m_points[i].x) - cx;
        const double y = double(m_points[i].y) - cy;
        m_points[i].x = float(x * c + y * s + cx);
        m_points[i].y = float(y * c - x * s + cy);
    }
    Compute();
}

void CPath::Delete() {
    FreeArrays();
    m_count = 0;
    m_interpolatedCount = 0;
    m_length = 0.0f;
    m_time = 0.0f;
}
