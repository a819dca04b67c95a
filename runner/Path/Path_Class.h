// A path: control points with a speed factor each, interpolated straight or
// smooth into a table of points with their distance along the path, so that
// a follower can ask for the position at any fraction of the length.
#pragma once

#include <cstdint>

class IFF_Reader;

struct PathPoint {
    float x;
    float y;
    float speed;  // percent of the follower's path speed
};

struct PathInterpolatedPoint {
    float x;
    float y;
    float speed;
    float distance;  // from the first interpolated point
};

constexpr int32_t PATH_KIND_STRAIGHT = 0;
constexpr int32_t PATH_KIND_SMOOTH = 1;
constexpr int32_t PATH_PRECISION_DEFAULT = 4;
constexpr int32_t PATH_PRECISION_MAX = 8;

class CPath {
public:
    // No points, straight, closed, precision 4.
    CPath();
    virtual ~CPath();
    CPath(const CPath&) = delete;
    CPath& operator=(const CPath&) = delete;

    // Reads a PATH record (kind, closed, precision, points) from the whole
    // container at `record`; false when it runs past the end, leaving the
    // path empty.
    bool LoadFromChunk(const IFF_Reader& form, uint32_t record);

    // Outside 0 .. count - 1: the point (0, 0) with speed 1.
    PathPoint GetPoint(int32_t index) const;
    // The point at fraction t of the length (clamped to 0 .. 1); (0, 0, 100)
    // for a path without points.
    void GetPosition(float t, float* x, float* y, float* speed) const;
    float GetX(float t) const;
    float GetY(float t) const;
    float GetSpeed(float t) const;
    float GetLength() const { return m_length; }
    float GetTime() const { return m_time; }
    int32_t GetNumber() const { return m_count; }
    int32_t GetKind() const { return m_kind; }
    bool GetClosed() const { return m_closed != 0; }
    int32_t GetPrecision() const { return m_precision; }
    // The middle of the control points' bounding rectangle.
    void GetCentre(float* x, float* y) const;
    int32_t GetInterpolatedCount() const { return m_interpolatedCount; }
    const PathInterpolatedPoint* GetInterpolated() const { return m_interpolated; }

    // Every change below recomputes the interpolation and the length table.
    int32_t AddPoint(float x, float y, float speed);
    // Ignored outside 0 .. count; at count it appends.
    void InsertPoint(int32_t index, float x, float y, float speed);
    // Both ignored outside 0 .. count - 1.
    void ChangePoint(int32_t index, float x, float y, float speed);
    void DeletePoint(int32_t index);
    void Clear();
    // Kinds other than 0 and 1 become 0.
    void SetKind(int32_t kind);
    void SetClosed(bool closed);
    // Clamped to 0 .. 8.
    void SetPrecision(int32_t precision);
    // Kind, closed, precision and the points of the other path.
    void Assign(const CPath* other);
    // The other path's points after this one's.
    void Append(const CPath* other);
    // Fewer than 2 points stay as they are.
    void Reverse();
    void Shift(float dx, float dy);
    // These act about the centre.
    void Mirror();
    void Flip();
    void Rotate(float degrees);
    void Rescale(float xscale, float yscale);
    // Frees the points; the path is empty afterwards.
    void Delete();

    // A line strip along the path, one vertex every 4 pixels of length, in
    // the current draw colour and alpha; when not absolute the path's start
    // lands on (x, y).
    void DrawOutline(float x, float y, bool absolute) const;

private:
    void Compute();
    void ComputeStraight();
    void ComputeSmooth();
    void SubdivideCurve(int32_t depth, PathPoint a, PathPoint b, PathPoint c);
    void ComputeLength();
    void AddInterpolated(const PathPoint& point);
    void ReserveControl(int32_t capacity);
    void FreeArrays();

    int32_t m_capacity;
    PathPoint* m_points;
    int32_t m_interpolatedCapacity;
    PathInterpolatedPoint* m_interpolated;
    int32_t m_count;
    int32_t m_kind;
    uint8_t m_closed;
    int32_t m_precision;
    int32_t m_interpolatedCount;
    float m_length;
    float m_time;
};
