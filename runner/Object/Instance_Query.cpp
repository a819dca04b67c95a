#include "Object/Instance_Query.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "Object/Instance_BBox.h"
#include "Object/Instance_Spatial.h"
#include "Object/Object_Class.h"
#include "Object/Object_Find.h"
#include "Object/RTree.h"
#include "Room/Room_Class.h"
#include "Run/Run_Command.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_Options.h"
#include "Variable/Variable_CRC32.h"

namespace {

constexpr const char* NO_OBJECT_TO_CHANGE_INTO = "Asking to change into non-existing object: ";

// A target code resolved once per query.
struct Target {
    enum Kind { NONE, ALL, OBJECT, SINGLE } kind;
    int32_t objectIndex;
    CObject* object;
    CInstance* instance;
};

Target None() { return {Target::NONE, -1, nullptr, nullptr}; }

Target Single(CInstance* instance) {
    return instance ? Target{Target::SINGLE, -1, nullptr, instance} : None();
}

Target Resolve(CInstance* self, CInstance* other, int32_t code) {
    if (code == TARGET_SELF) return Single(self);
    if (code == TARGET_OTHER) return Single(other);
    if (code == TARGET_ALL) return Run_CurrentRoom ? Target{Target::ALL, -1, nullptr, nullptr} : None();
    if (code >= 0 && code < TARGET_INSTANCE_ID_BASE) {
        CObject* object = Object_FindByIndex(code);
        return object ? Target{Target::OBJECT, code, object, nullptr} : None();
    }
    if (code >= TARGET_INSTANCE_ID_BASE) return Single(Instance_FindById(code));
    return None();
}

bool IsOfObject(const CInstance* instance, int32_t objectIndex) {
    return instance->object_index == objectIndex || (instance->object && instance->object->IsDescendantOf(objectIndex));
}

// Whether a tree candidate belongs to the target.
bool Matches(const CInstance* instance, const Target& target) {
    switch (target.kind) {
    case Target::ALL:
        return true;
    case Target::OBJECT:
        return IsOfObject(instance, target.objectIndex);
    case Target::SINGLE:
        return instance == target.instance;
    default:
        return false;
    }
}

// Calls visit(instance) on the target's instances in list order until it
// returns true; that instance is the result.
template <typename Visit>
CInstance* WalkTarget(const Target& target, Visit visit) {
    switch (target.kind) {
    case Target::ALL:
        for (CInstance* i = Run_CurrentRoom->active.first; i; i = i->next)
            if (visit(i)) return i;
        return nullptr;
    case Target::OBJECT:
        for (ObjectInstanceNode* n = target.object->all_instances.head; n; n = n->next)
            if (visit(n->instance)) return n->instance;
        return nullptr;
    case Target::SINGLE:
        return visit(target.instance) ? target.instance : nullptr;
    default:
        return nullptr;
    }
}

// The tree when the target is an object whose instances outnumber the
// tree's levels; null when the lists are walked instead. Outside spatial
// mode the walk's answer is the match that joined the list first, so the
// tree stands in only while the list is in join order.
RTree* TreeFor(const Target& target) {
    if (target.kind != Target::OBJECT) return nullptr;
    if (!g_GameOptions.spatialIndex && target.object->all_instances.shuffled) return nullptr;
    RTree* tree = SpatialIndex_Get();
    if (!tree || !tree->Root() || target.object->all_instances.count < tree->Root()->level) return nullptr;
    return tree;
}

// The tree for the queries whose list walk spatial mode keeps: outside it,
// the tree only narrows the walk.
RTree* OrderedTreeFor(const Target& target) { return g_GameOptions.spatialIndex ? nullptr : TreeFor(target); }

RTree* TreeForPlace() {
    RTree* tree = g_GameOptions.spatialIndex ? SpatialIndex_Get() : nullptr;
    return tree && tree->Root() ? tree : nullptr;
}

bool Finite(std::initializer_list<float> values) {
    for (float value : values)
        if (!std::isfinite(value)) return false;
    return true;
}

// The pixel holding the coordinate: rounding down, so a negative fraction
// still lands in the pixel the exact test looks at.
int32_t PixelOf(float value) { return Instance_TruncateCoordinate(std::floor(double(value))); }

// The query rectangle of the tree: the pixels of the ordered corners.
RTreeRect TreeRect(float x1, float y1, float x2, float y2) {
    return {PixelOf(std::min(x1, x2)), PixelOf(std::min(y1, y2)), PixelOf(std::max(x1, x2)),
            PixelOf(std::max(y1, y2))};
}

RTreeRect BoxRect(const CInstance* instance) {
    return {std::min(instance->bbox_left, instance->bbox_right), std::min(instance->bbox_top, instance->bbox_bottom),
            std::max(instance->bbox_left, instance->bbox_right), std::max(instance->bbox_top, instance->bbox_bottom)};
}

// A tree search whose callback is `accept`. In spatial mode the first
// accepted instance in tree order is the answer; outside it, the accepted
// instance that joined its lists first, as the list walk would find it.
template <typename Accept>
struct TreeSearch {
    Accept& accept;
    bool earliest = !g_GameOptions.spatialIndex;
    CInstance* found = nullptr;

    // Whether the search goes on after this candidate.
    bool Take(CInstance* instance) {
        if (Instance_IsQueryExcluded(instance) || !Instance_IsLive(instance)) return true;
        if (earliest && found && instance->list_order >= found->list_order) return true;
        if (!accept(instance)) return true;
        found = instance;
        return earliest;
    }

    static bool Visit(void* data, void* user) {
        return static_cast<TreeSearch*>(user)->Take(static_cast<CInstance*>(data));
    }
};

template <typename Accept>
CInstance* SearchTree(const RTree* tree, const RTreeRect& rect, Accept accept) {
    TreeSearch<Accept> search{accept};
    tree->Search(rect, &TreeSearch<Accept>::Visit, &search);
    return search.found;
}

// The one pixel a point test can meet: a box holds the point when the
// point's column and row lie in it.
RTreeRect PointRect(float x, float y) {
    const int32_t px = PixelOf(x), py = PixelOf(y);
    return {px, py, px, py};
}

// A segment ordered from its end with the smaller x.
struct Segment {
    double xs, ys, dx, dy;
};

double SegmentY(const Segment& s, double x) { return s.ys + (x - s.xs) * s.dy / s.dx; }

// Whether the segment may cross the pixels of the rectangle, its far edges
// open. The test is the line primitive's own, on the unrounded ends, so the
// tree never drops an instance the primitive would accept.
bool SegmentMayCross(const RTreeRect& r, const Segment& s) {
    const double minX = r.min_x, openRight = double(r.max_x) + 1.0;
    const double minY = r.min_y, openBottom = double(r.max_y) + 1.0;
    if (s.xs >= openRight || minX > s.xs + s.dx) return false;
    if (openBottom <= std::min(s.ys, s.ys + s.dy) || minY > std::max(s.ys, s.ys + s.dy)) return false;
    // The tests above keep the rectangle's columns within the segment's, so
    // a clipped end only exists where the segment has a run.
    const double ya = s.xs < minX ? SegmentY(s, minX) : s.ys;
    const double yb = s.xs + s.dx > openRight ? SegmentY(s, openRight) : s.ys + s.dy;
    return !((ya < minY && yb < minY) || (ya >= openBottom && yb >= openBottom));
}

template <typename Accept>
bool SegmentBelow(const RTreeNode* node, const Segment& s, TreeSearch<Accept>& search) {
    for (int32_t b = 0; b < node->count; ++b) {
        const RTreeBranch& branch = node->branches[b];
        if (!SegmentMayCross(branch.rect, s)) continue;
        if (node->level > 0) {
            if (!SegmentBelow(branch.child, s, search)) return false;
            continue;
        }
        if (!search.Take(static_cast<CInstance*>(branch.data))) return false;
    }
    return true;
}

template <typename Accept>
CInstance* SearchTreeSegment(const RTree* tree, float x1, float y1, float x2, float y2, Accept accept) {
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (bx < ax) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    TreeSearch<Accept> search{accept};
    SegmentBelow(tree->Root(), Segment{ax, ay, bx - ax, by - ay}, search);
    return search.found;
}

// The first live instance of the target (not `skip`) that `meets` accepts:
// through the tree over `rect` when the target allows it, else by lists.
template <typename Meets>
CInstance* FindMeeting(const Target& target, CInstance* skip, const RTreeRect* rect, Meets meets) {
    if (target.kind == Target::SINGLE && target.instance == skip) return nullptr;
    if (RTree* tree = rect ? TreeFor(target) : nullptr) {
        Instance_FlushSpatialUpdates();
        return SearchTree(tree, *rect, [&](CInstance* i) { return i != skip && Matches(i, target) && meets(i); });
    }
    return WalkTarget(target, [&](CInstance* i) { return i != skip && Instance_IsLive(i) && meets(i); });
}

// The first instance of the target (not `skip`) holding the point; outside
// spatial mode through the tree, which narrows the walk to one pixel.
CInstance* FirstCovering(const Target& target, CInstance* skip, float x, float y, bool precise) {
    if (target.kind == Target::SINGLE && target.instance == skip) return nullptr;
    RTree* tree = Finite({x, y}) ? OrderedTreeFor(target) : nullptr;
    if (tree) {
        Instance_FlushSpatialUpdates();
        return SearchTree(tree, PointRect(x, y), [&](CInstance* i) {
            return i != skip && Matches(i, target) && i->CollisionPoint(x, y, precise);
        });
    }
    return WalkTarget(target,
                      [&](CInstance* i) { return i != skip && Instance_IsLive(i) && i->CollisionPoint(x, y, precise); });
}

// Self stands at (x, y) for the length of a query and goes back after it.
class Standing {
public:
    Standing(CInstance* self, float x, float y) : m_self(self), m_x(self->x), m_y(self->y) {
        self->SetPosition(x, y);
    }
    ~Standing() { m_self->SetPosition(m_x, m_y); }
    Standing(const Standing&) = delete;
    Standing& operator=(const Standing&) = delete;

private:
    CInstance* m_self;
    float m_x, m_y;
};

bool PlaceOccupied(CInstance* self, float x, float y, bool solidOnly) {
    if (!self || !Run_CurrentRoom) return false;
    Standing standing(self, x, y);
    auto meets = [&](CInstance* i) { return (!solidOnly || i->solid) && self->CollisionInstance(i, true); };
    if (RTree* tree = TreeForPlace()) {
        Instance_FlushSpatialUpdates();
        self->RefreshBoundingBox();
        return SearchTree(tree, BoxRect(self), [&](CInstance* i) { return i->id != self->id && meets(i); });
    }
    for (CInstance* i = Run_CurrentRoom->active.first; i; i = i->next)
        if (meets(i)) return true;
    return false;
}

// The target of place_meeting and position_meeting: -1 and -2 as the ids
// of self and other.
int32_t ById(CInstance* self, CInstance* other, int32_t target) {
    if (target == TARGET_SELF && self) return self->id;
    if (target == TARGET_OTHER && other) return other->id;
    return target;
}

// The gap between two inclusive integer ranges; 0 when they overlap.
int64_t RangeGap(int64_t lo1, int64_t hi1, int64_t lo2, int64_t hi2) {
    if (lo2 > hi1) return lo2 - hi1;
    if (lo1 > hi2) return lo1 - hi2;
    return 0;
}

float BoxGap(CInstance* self, CInstance* candidate) {
    if (!candidate || candidate == self || !Instance_IsLive(candidate)) return QUERY_NO_DISTANCE;
    candidate->RefreshBoundingBox();
    const double dx = double(RangeGap(self->bbox_left, self->bbox_right, candidate->bbox_left, candidate->bbox_right));
    const double dy = double(RangeGap(self->bbox_top, self->bbox_bottom, candidate->bbox_top, candidate->bbox_bottom));
    return float(std::sqrt(dx * dx + dy * dy));
}

template <typename Better>
CInstance* Extreme(float x, float y, int32_t code, float start, Better better) {
    const Target target = Resolve(nullptr, nullptr, code);
    if (target.kind != Target::ALL && target.kind != Target::OBJECT) return nullptr;
    float best = start;
    CInstance* found = nullptr;
    WalkTarget(target, [&](CInstance* i) {
        if (!Instance_IsLive(i)) return false;
        const float dx = i->x - x, dy = i->y - y;
        const float d = dx * dx + dy * dy;
        if (better(d, best)) {
            best = d;
            found = i;
        }
        return false;
    });
    return found;
}

}  // namespace

bool Collision_PlaceFree(CInstance* self, float x, float y) { return !PlaceOccupied(self, x, y, true); }

bool Collision_PlaceEmpty(CInstance* self, float x, float y) { return !PlaceOccupied(self, x, y, false); }

bool Collision_PlaceMeeting(CInstance* self, int32_t target, float x, float y) {
    if (target == TARGET_NOONE) return false;
    return Instance_Place(self, x, y, ById(self, nullptr, target)) != nullptr;
}

CInstance* Instance_Place(CInstance* self, float x, float y, int32_t code) {
    if (!self) return nullptr;
    const Target target = Resolve(self, nullptr, code);
    if (target.kind == Target::NONE) return nullptr;
    Standing standing(self, x, y);
    auto meets = [&](CInstance* i) { return self->CollisionInstance(i, true); };
    if (RTree* tree = TreeFor(target)) {
        Instance_FlushSpatialUpdates();
        self->RefreshBoundingBox();
        return SearchTree(tree, BoxRect(self),
                          [&](CInstance* i) { return i != self && Matches(i, target) && meets(i); });
    }
    return WalkTarget(target, [&](CInstance* i) { return i != self && Instance_IsLive(i) && meets(i); });
}

CInstance* Instance_Position(float x, float y, int32_t target) {
    return FirstCovering(Resolve(nullptr, nullptr, target), nullptr, x, y, true);
}

CInstance* Collision_Point(CInstance* self, CInstance* other, float x, float y, int32_t target, bool precise,
                           bool notme) {
    return FirstCovering(Resolve(self, other, target), notme ? self : nullptr, x, y, precise);
}

CInstance* Collision_Rectangle(CInstance* self, CInstance* other, float x1, float y1, float x2, float y2,
                               int32_t target, bool precise, bool notme) {
    const RTreeRect rect = TreeRect(x1, y1, x2, y2);
    return FindMeeting(Resolve(self, other, target), notme ? self : nullptr, Finite({x1, y1, x2, y2}) ? &rect : nullptr,
                       [&](CInstance* i) { return i->CollisionRectangle(x1, y1, x2, y2, precise); });
}

CInstance* Collision_Circle(CInstance* self, CInstance* other, float x, float y, float radius, int32_t target,
                            bool precise, bool notme) {
    return Collision_Ellipse(self, other, x - radius, y - radius, x + radius, y + radius, target, precise, notme);
}

CInstance* Collision_Ellipse(CInstance* self, CInstance* other, float x1, float y1, float x2, float y2,
                             int32_t target, bool precise, bool notme) {
    return FindMeeting(Resolve(self, other, target), notme ? self : nullptr, nullptr,
                       [&](CInstance* i) { return i->CollisionEllipse(x1, y1, x2, y2, precise); });
}

CInstance* Collision_Line(CInstance* self, CInstance* other, float x1, float y1, float x2, float y2, int32_t code,
                          bool precise, bool notme) {
    const Target target = Resolve(self, other, code);
    CInstance* skip = notme ? self : nullptr;
    auto meets = [&](CInstance* i) { return i->CollisionLine(x1, y1, x2, y2, precise); };
    if (RTree* tree = Finite({x1, y1, x2, y2}) ? TreeFor(target) : nullptr) {
        Instance_FlushSpatialUpdates();
        return SearchTreeSegment(tree, x1, y1, x2, y2,
                                 [&](CInstance* i) { return i != skip && Matches(i, target) && meets(i); });
    }
    return FindMeeting(target, skip, nullptr, meets);
}

bool Position_Meeting(CInstance* self, CInstance* other, float x, float y, int32_t code) {
    const Target target = Resolve(nullptr, nullptr, ById(self, other, code));
    if (RTree* tree = g_GameOptions.spatialIndex ? TreeFor(target) : nullptr) {
        Instance_FlushSpatialUpdates();
        const int32_t px = PixelOf(x), py = PixelOf(y);
        return SearchTree(tree, RTreeRect{px, py, px, py}, [&](CInstance* i) {
                   return Matches(i, target) && i->CollisionPoint(float(px), float(py), true);
               }) != nullptr;
    }
    return FirstCovering(target, nullptr, x, y, true) != nullptr;
}

uint8_t Position_Meeting_Direct(CInstance* self, CInstance* other, float x, float y, int32_t target) {
    return Position_Meeting(self, other, x, y, target) ? 1 : 0;
}

CInstance* Instance_Nearest(float x, float y, int32_t target) {
    return Extreme(x, y, target, FLT_MAX, [](float d, float best) { return d < best; });
}

CInstance* Instance_Furthest(float x, float y, int32_t target) {
    return Extreme(x, y, target, -1.0f, [](float d, float best) { return d > best; });
}

void Position_Destroy(float x, float y) {
    if (!Run_CurrentRoom) return;
    for (CInstance* i = Run_CurrentRoom->active.first; i; i = i->next)
        if (!i->destroy_done && i->CollisionPoint(x, y, true)) Command_Destroy(i);
}

void Position_Change(float x, float y, int32_t objectIndex, bool performEvents) {
    if (!Object_Exists(objectIndex)) {
        ReportRuntimeError(String_WithInt(NO_OBJECT_TO_CHANGE_INTO, objectIndex), false);
        return;
    }
    if (!Run_CurrentRoom) return;
    for (CInstance* i = Run_CurrentRoom->active.first; i; i = i->next)
        if (i->CollisionPoint(x, y, true)) Command_ChangeInstance(i, objectIndex, performEvents);
}

float Distance_ToPoint(CInstance* self, float x, float y) {
    if (!self) return QUERY_NO_DISTANCE;
    self->RefreshBoundingBox();
    double dx = 0.0, dy = 0.0;
    if (x < self->bbox_left) dx = double(x) - self->bbox_left;
    if (x > self->bbox_right) dx = double(x) - self->bbox_right;
    if (y < self->bbox_top) dy = double(y) - self->bbox_top;
    if (y > self->bbox_bottom) dy = double(y) - self->bbox_bottom;
    return float(std::sqrt(dx * dx + dy * dy));
}

float Distance_ToObject(CInstance* self, CInstance* other, int32_t code) {
    if (!self || code == TARGET_SELF) return QUERY_NO_DISTANCE;
    const Target target = Resolve(self, other, code);
    self->RefreshBoundingBox();
    float best = QUERY_NO_DISTANCE;
    WalkTarget(target, [&](CInstance* i) {
        best = std::min(best, BoxGap(self, i));
        return false;
    });
    return best;
}
