#include "Object/Instance_BBox.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Object/Instance.h"
#include "Object/Instance_Spatial.h"
#include "Runner/Runner_Options.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"

namespace {

// Single precision, as every angle of the instance is.
constexpr float PI_F = 3.1415927410125732f;

int32_t Saturate(double whole) {
    if (std::isnan(whole)) return 0;
    if (whole <= double(INT32_MIN)) return INT32_MIN;
    if (whole >= double(INT32_MAX)) return INT32_MAX;
    return int32_t(whole);
}

}  // namespace

CSprite* Instance_GetMaskSprite(const CInstance* instance) {
    return Sprite_Get(instance->mask_index >= 0 ? instance->mask_index : instance->sprite_index);
}

int32_t Instance_RoundCoordinate(double value) { return Saturate(std::nearbyint(value)); }

int32_t Instance_TruncateCoordinate(double value) { return Saturate(std::trunc(value)); }

int32_t Instance_BoxCoordinate(double value) {
    return g_GameOptions.spatialIndex ? Instance_TruncateCoordinate(value) : Instance_RoundCoordinate(value);
}

int32_t Instance_MaskFrame(const CInstance* instance) { return Instance_TruncateCoordinate(instance->image_index); }

void CInstance::ComputeBoundingBox(bool refresh) {
    const InstanceBox old{bbox_left, bbox_top, bbox_right, bbox_bottom};
    const CSprite* mask = Instance_GetMaskSprite(this);
    if (!mask) {
        bbox_left = bbox_right = Instance_TruncateCoordinate(x);
        bbox_top = bbox_bottom = Instance_TruncateCoordinate(y);
        precise = 0;
    } else {
        const SpriteRect& box = mask->GetBBox();
        const float ox = float(mask->GetOriginX());
        const float oy = float(mask->GetOriginY());
        if (image_angle == 0.0f) {
            // The far edges are measured from the converted near edges, so a
            // box keeps its width in whole pixels wherever it lies.
            int32_t left = Instance_BoxCoordinate((float(box.left) - ox) * image_xscale + x);
            int32_t right = Instance_BoxCoordinate(float(int64_t(box.right) - box.left + 1) * image_xscale + float(left));
            if (right < left) std::swap(left, right);
            int32_t top = Instance_BoxCoordinate((float(box.top) - oy) * image_yscale + y);
            int32_t bottom = Instance_BoxCoordinate(float(int64_t(box.bottom) - box.top + 1) * image_yscale + float(top));
            if (bottom < top) std::swap(top, bottom);
            bbox_left = left;
            bbox_top = top;
            bbox_right = right - 1;
            bbox_bottom = bottom - 1;
        } else {
            const float radians = image_angle * PI_F / 180.0f;
            const float c = std::cos(radians);
            const float s = std::sin(radians);
            const float x0 = (float(std::min(box.left, box.right)) - ox) * image_xscale;
            const float x1 = (float(std::max(box.left, box.right)) - ox + 1.0f) * image_xscale;
            const float y0 = (float(std::min(box.top, box.bottom)) - oy) * image_yscale;
            const float y1 = (float(std::max(box.top, box.bottom)) - oy + 1.0f) * image_yscale;
            bbox_left = Instance_BoxCoordinate(x + std::min(c * x0, c * x1) + std::min(s * y0, s * y1));
            bbox_right = Instance_BoxCoordinate(x + std::max(c * x0, c * x1) + std::max(s * y0, s * y1)) - 1;
            bbox_top = Instance_BoxCoordinate(std::min(c * y0, c * y1) + y - std::max(s * x0, s * x1));
            bbox_bottom = Instance_BoxCoordinate(std::max(c * y0, c * y1) + y - std::min(s * x0, s * x1)) - 1;
        }
        precise = mask->GetPrecise() ? 1 : 0;
    }
    bbox_dirty = 0;
    if (refresh) Instance_UpdateSpatialIndex(this, old);
}
