// The collision primitives of an instance: a cheap rejection against the
// bounding box, then, when asked for and the mask sprite wants it, the
// per-pixel test of the sprite.
#include <algorithm>
#include <cmath>
#include <utility>

#include "Object/Instance.h"
#include "Object/Instance_BBox.h"
#include "Runner/Runner_Options.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"
#include "Sprite/Sprite_Skeleton.h"

namespace {

SpriteRect BoxOf(const CInstance* instance) {
    return {instance->bbox_left, instance->bbox_top, instance->bbox_right, instance->bbox_bottom};
}

// The far edges as the open bounds the tests compare against.
double OpenRight(const CInstance* instance) { return double(instance->bbox_right) + 1.0; }
double OpenBottom(const CInstance* instance) { return double(instance->bbox_bottom) + 1.0; }

// Whether the rectangle misses the box (or the instance is going away).
bool RejectRectangle(const CInstance* instance, double minX, double minY, double maxX, double maxY) {
    return OpenRight(instance) <= minX || instance->bbox_left > maxX || OpenBottom(instance) <= minY ||
           instance->bbox_top > maxY || instance->marked;
}

bool HasFrames(const CSprite* sprite) { return sprite && sprite->GetFrameCount() > 0; }

// The instance's skeleton, when its sprite is a skeleton sprite.
CSkeletonInstance* SkeletonOf(CInstance* instance) {
    return instance->skeleton ? Skeleton_ForInstance(instance) : nullptr;
}

// A skeleton with bounding polygons supplies the box; else the box is
// brought up to date as usual.
void RefreshBox(CInstance* instance) {
    if (!SkeletonOf(instance) || !Skeleton_InstanceBoundingBox(instance)) instance->RefreshBoundingBox();
}

// The pair test when `a` has a skeleton.
bool SkeletonPair(CInstance* a, CInstance* b, bool wantPrecise) {
    RefreshBox(a);
    RefreshBox(b);
    if (b->bbox_left >= int64_t(a->bbox_right) + 1 || a->bbox_left >= int64_t(b->bbox_right) + 1 ||
        b->bbox_top >= int64_t(a->bbox_bottom) + 1 || a->bbox_top >= int64_t(b->bbox_bottom) + 1)
        return false;
    CSprite* theirs = Instance_GetMaskSprite(b);
    if (!HasFrames(theirs)) return false;
    const CSprite* own = Sprite_Get(a->sprite_index);
    if (!wantPrecise || ((!own || !own->GetPrecise()) && !theirs->GetPrecise())) return true;
    CSkeletonInstance* skeleton = SkeletonOf(a);
    const int32_t frame = Skeleton_InstanceFrame(a);
    if (CSkeletonInstance* other = SkeletonOf(b))
        return skeleton->CollisionSkeleton(other, frame, a->x, a->y, a->image_xscale, a->image_yscale,
                                           a->image_angle, Skeleton_InstanceFrame(b), b->x, b->y, b->image_xscale,
                                           b->image_yscale, b->image_angle);
    return skeleton->CollisionSkeletonSprite(frame, a->x, a->y, a->image_xscale, a->image_yscale, a->image_angle,
                                             theirs, BoxOf(b), Instance_MaskFrame(b), b->x, b->y, b->image_xscale,
                                             b->image_yscale, b->image_angle);
}

// One axis of the inscribed ellipse. A rectangle two pixels across has a
// half-size of 0; its ellipse is then the centre line alone.
double EllipseAxis(double offset, int64_t half) {
    if (half != 0) return offset / double(half);
    return offset == 0.0 ? 0.0 : INFINITY;
}

}  // namespace

bool CInstance::CollisionPoint(float px, float py, bool wantPrecise) {
    RefreshBox(this);
    if (px >= OpenRight(this) || px < bbox_left || py >= OpenBottom(this) || py < bbox_top || marked) return false;
    CSprite* mask = Instance_GetMaskSprite(this);
    if (!HasFrames(mask)) return false;
    if (!wantPrecise || !mask->GetPrecise()) return true;
    if (CSkeletonInstance* skeleton = SkeletonOf(this))
        return skeleton->CollisionPoint(px, py, Skeleton_InstanceFrame(this), x, y, image_xscale, image_yscale,
                                        image_angle);
    return mask->PreciseCollisionPoint(Instance_MaskFrame(this), BoxOf(this), Instance_RoundCoordinate(x),
                                       Instance_RoundCoordinate(y), image_xscale, image_yscale, image_angle,
                                       Instance_RoundCoordinate(px), Instance_RoundCoordinate(py));
}

bool CInstance::CollisionRectangle(float x1, float y1, float x2, float y2, bool wantPrecise) {
    RefreshBox(this);
    const float minX = std::min(x1, x2), maxX = std::max(x1, x2);
    const float minY = std::min(y1, y2), maxY = std::max(y1, y2);
    if (RejectRectangle(this, minX, minY, maxX, maxY)) return false;
    if (!wantPrecise || !precise) return true;
    CSprite* mask = Instance_GetMaskSprite(this);
    if (!HasFrames(mask)) return false;
    if (CSkeletonInstance* skeleton = SkeletonOf(this))
        return skeleton->CollisionRectangle(minX, minY, maxX, maxY, Skeleton_InstanceFrame(this), x, y, image_xscale,
                                            image_yscale, image_angle);
    const SpriteRect rect{Instance_RoundCoordinate(minX), Instance_RoundCoordinate(minY),
                          Instance_RoundCoordinate(maxX), Instance_RoundCoordinate(maxY)};
    return mask->PreciseCollisionRectangle(Instance_MaskFrame(this), BoxOf(this), Instance_RoundCoordinate(x),
                                           Instance_RoundCoordinate(y), image_xscale, image_yscale, image_angle,
                                           rect);
}

bool CInstance::CollisionEllipse(float x1, float y1, float x2, float y2, bool wantPrecise) {
    RefreshBox(this);
    const float minX = std::min(x1, x2), maxX = std::max(x1, x2);
    const float minY = std::min(y1, y2), maxY = std::max(y1, y2);
    if (RejectRectangle(this, minX, minY, maxX, maxY)) return false;
    const int32_t l = Instance_RoundCoordinate(minX), r = Instance_RoundCoordinate(maxX);
    const int32_t t = Instance_RoundCoordinate(minY), b = Instance_RoundCoordinate(maxY);
    if (l == r || t == b) return CollisionRectangle(x1, y1, x2, y2, wantPrecise);

    const int64_t cx = (int64_t(l) + r) / 2, rx = (int64_t(r) - l) / 2;
    const int64_t cy = (int64_t(t) + b) / 2, ry = (int64_t(b) - t) / 2;
    auto inside = [&](double px, double py) {
        const double g = EllipseAxis(px - double(cx), rx);
        const double h = EllipseAxis(py - double(cy), ry);
        return g * g + h * h <= 1.0;
    };
    const double centreX = (double(x1) + double(x2)) / 2.0;
    const double centreY = (double(y1) + double(y2)) / 2.0;
    const bool overlaps = (centreX >= bbox_left && centreX <= bbox_right) ||
                          (centreY >= bbox_top && centreY <= bbox_bottom) || inside(bbox_left, bbox_top) ||
                          inside(bbox_left, bbox_bottom) || inside(bbox_right, bbox_top) ||
                          inside(bbox_right, bbox_bottom);
    if (!overlaps) return false;
    if (!wantPrecise || !precise) return true;
    CSprite* mask = Instance_GetMaskSprite(this);
    if (!HasFrames(mask)) return false;
    if (CSkeletonInstance* skeleton = SkeletonOf(this))
        return skeleton->CollisionEllipse(SpriteRect{l, t, r, b}, Skeleton_InstanceFrame(this), x, y, image_xscale,
                                          image_yscale, image_angle);
    return mask->PreciseCollisionEllipse(Instance_MaskFrame(this), BoxOf(this), Instance_RoundCoordinate(x),
                                         Instance_RoundCoordinate(y), image_xscale, image_yscale, image_angle,
                                         SpriteRect{l, t, r, b});
}

bool CInstance::CollisionLine(float x1, float y1, float x2, float y2, bool wantPrecise) {
    RefreshBox(this);
    if (RejectRectangle(this, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2))) return false;
    double sx = x1, sy = y1, ex = x2, ey = y2;
    if (ex < sx) {
        std::swap(sx, ex);
        std::swap(sy, ey);
    }
    // The rejection above keeps the box's columns between the two ends, so
    // neither clipping divides by a zero run.
    if (sx < bbox_left) {
        sy += (double(bbox_left) - sx) * (ey - sy) / (ex - sx);
        sx = bbox_left;
    }
    if (OpenRight(this) < ex) {
        ey = sy + (OpenRight(this) - sx) * (ey - sy) / (ex - sx);
        ex = OpenRight(this);
    }
    if ((sy < bbox_top && ey < bbox_top) || (sy >= OpenBottom(this) && ey >= OpenBottom(this))) return false;
    if (!wantPrecise || !precise) return true;
    CSprite* mask = Instance_GetMaskSprite(this);
    if (!HasFrames(mask)) return false;
    if (CSkeletonInstance* skeleton = SkeletonOf(this))
        return skeleton->CollisionLine(float(sx), float(sy), float(ex), float(ey), Skeleton_InstanceFrame(this), x, y,
                                       image_xscale, image_yscale, image_angle);
    return mask->PreciseCollisionLine(Instance_MaskFrame(this), BoxOf(this), Instance_RoundCoordinate(x),
                                      Instance_RoundCoordinate(y), image_xscale, image_yscale, image_angle,
                                      Instance_RoundCoordinate(sx), Instance_RoundCoordinate(sy),
                                      Instance_RoundCoordinate(ex), Instance_RoundCoordinate(ey));
}

bool CInstance::CollisionInstance(CInstance* other, bool wantPrecise) {
    if (other == this || !other || marked || other->marked) return false;
    if (SkeletonOf(this)) return SkeletonPair(this, other, wantPrecise);
    if (SkeletonOf(other)) return SkeletonPair(other, this, wantPrecise);
    other->RefreshBoundingBox();
    RefreshBoundingBox();
    if (other->bbox_left >= int64_t(bbox_right) + 1 || bbox_left >= int64_t(other->bbox_right) + 1 ||
        other->bbox_top >= int64_t(bbox_bottom) + 1 || bbox_top >= int64_t(other->bbox_bottom) + 1)
        return false;
    CSprite* mine = Instance_GetMaskSprite(this);
    CSprite* theirs = Instance_GetMaskSprite(other);
    if (!HasFrames(mine) || !HasFrames(theirs)) return false;
    if (!wantPrecise || (!mine->GetPrecise() && !theirs->GetPrecise())) return true;
    auto position = g_GameOptions.spatialIndex ? Instance_TruncateCoordinate : Instance_RoundCoordinate;
    return mine->PreciseCollision(Instance_MaskFrame(this), BoxOf(this), position(x), position(y), image_xscale,
                                  image_yscale, image_angle, theirs, Instance_MaskFrame(other), BoxOf(other),
                                  position(other->x), position(other->y), other->image_xscale,
                                  other->image_yscale, other->image_angle);
}
