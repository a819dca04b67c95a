// Posed skeletons: bone world transforms, slots and skins, attachment world
// vertices and bounding polygons.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/spine/Skeleton_Runtime.h"

namespace skel {

namespace {

constexpr float DEG_RAD = 3.14159265358979323846f / 180.0f;

bool g_yDown = false;

void Transform(const Bone& bone, float lx, float ly, float* outX, float* outY) {
    *outX = lx * bone.a + ly * bone.b + bone.worldX;
    *outY = lx * bone.c + ly * bone.d + bone.worldY;
}

void RegionUVs(const AtlasRegion* region, std::vector<float>* uvs, const std::vector<float>& regionUVs) {
    uvs->resize(regionUVs.size());
    if (!region) {
        *uvs = regionUVs;
        return;
    }
    const float width = region->u2 - region->u, height = region->v2 - region->v;
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        if (region->rotate) {
            (*uvs)[i] = region->u + regionUVs[i + 1] * width;
            (*uvs)[i + 1] = region->v + height - regionUVs[i] * height;
        } else {
            (*uvs)[i] = region->u + regionUVs[i] * width;
            (*uvs)[i + 1] = region->v + regionUVs[i + 1] * height;
        }
    }
}

}  // namespace

void Bone_SetYDown(bool yDown) { g_yDown = yDown; }
bool Bone_IsYDown() { return g_yDown; }

// ---- attachments ------------------------------------------------------------------

void RegionAttachment::SetRegion(AtlasRegion* atlasRegion) {
    region = atlasRegion;
    if (!region) return;
    rendererObject = region->page ? region->page->rendererObject : 0;
    regionOffsetX = float(region->offsetX);
    regionOffsetY = float(region->offsetY);
    regionWidth = float(region->width);
    regionHeight = float(region->height);
    regionOriginalWidth = float(region->originalWidth);
    regionOriginalHeight = float(region->originalHeight);
    // Corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    if (region->rotate) {
        const float q[8] = {region->u, region->v, region->u2, region->v, region->u2, region->v2, region->u, region->v2};
        std::memcpy(uvs, q, sizeof uvs);
    } else {
        const float q[8] = {region->u, region->v2, region->u, region->v, region->u2, region->v, region->u2, region->v2};
        std::memcpy(uvs, q, sizeof uvs);
    }
}

void RegionAttachment::UpdateOffset() {
    const float originalW = regionOriginalWidth > 0 ? regionOriginalWidth : (width > 0 ? width : 1.0f);
    const float originalH = regionOriginalHeight > 0 ? regionOriginalHeight : (height > 0 ? height : 1.0f);
    const float regionScaleX = width / originalW * scaleX;
    const float regionScaleY = height / originalH * scaleY;
    const float trimmedW = regionWidth > 0 ? regionWidth : originalW;
    const float trimmedH = regionHeight > 0 ? regionHeight : originalH;
    const float localX = -width / 2 * scaleX + regionOffsetX * regionScaleX;
    const float localY = -height / 2 * scaleY + regionOffsetY * regionScaleY;
    const float localX2 = localX + trimmedW * regionScaleX;
    const float localY2 = localY + trimmedH * regionScaleY;
    const float radians = rotation * DEG_RAD;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const float xs[4] = {localX, localX, localX2, localX2};
    const float ys[4] = {localY, localY2, localY2, localY};
    for (int i = 0; i < 4; ++i) {
        offset[2 * i] = xs[i] * cosine - ys[i] * sine + x;
        offset[2 * i + 1] = xs[i] * sine + ys[i] * cosine + y;
    }
}

void RegionAttachment::ComputeWorldVertices(const Bone& bone, float* out) const {
    for (int i = 0; i < 4; ++i) Transform(bone, offset[2 * i], offset[2 * i + 1], &out[2 * i], &out[2 * i + 1]);
}

void BoundingBoxAttachment::ComputeWorldVertices(const Bone& bone, float* out) const {
    for (size_t i = 0; i + 1 < vertices.size(); i += 2)
        Transform(bone, vertices[i], vertices[i + 1], &out[i], &out[i + 1]);
}

void MeshAttachment::UpdateUVs() { RegionUVs(region, &uvs, regionUVs); }

void MeshAttachment::ComputeWorldVertices(const Bone& bone, float* out) const {
    for (size_t i = 0; i + 1 < vertices.size(); i += 2)
        Transform(bone, vertices[i], vertices[i + 1], &out[i], &out[i + 1]);
}

void SkinnedMeshAttachment::UpdateUVs() { RegionUVs(region, &uvs, regionUVs); }

void SkinnedMeshAttachment::ComputeWorldVertices(const std::vector<Bone*>& skeletonBones, float* out) const {
    size_t b = 0, w = 0;
    for (int32_t v = 0; v < vertexCount; ++v) {
        float wx = 0, wy = 0;
        const int32_t count = b < bones.size() ? bones[b++] : 0;
        for (int32_t k = 0; k < count && b < bones.size() && w + 2 < weights.size(); ++k, ++b, w += 3) {
            const int32_t index = bones[b];
            if (index < 0 || size_t(index) >= skeletonBones.size()) continue;
            const Bone& bone = *skeletonBones[size_t(index)];
            const float vx = weights[w], vy = weights[w + 1], weight = weights[w + 2];
            wx += (vx * bone.a + vy * bone.b + bone.worldX) * weight;
            wy += (vx * bone.c + vy * bone.d + bone.worldY) * weight;
        }
        out[2 * v] = wx;
        out[2 * v + 1] = wy;
    }
}

Attachment* AtlasAttachmentLoader::NewAttachment(AttachmentType type, const std::string& name,
                                                 const std::string& path, std::string* error) {
    AtlasRegion* region = nullptr;
    if (type != AttachmentType::BoundingBox) {
        region = m_atlas ? m_atlas->FindRegion(path.c_str()) : nullptr;
        if (!region) {
            if (error) *error = "Region not found: " + path;
            return nullptr;
        }
    }
    switch (type) {
    case AttachmentType::Region: {
        auto* attachment = new RegionAttachment(name);
        attachment->path = path;
        attachment->SetRegion(region);
        return attachment;
    }
    case AttachmentType::Mesh: {
        auto* attachment = new MeshAttachment(name);
        attachment->path = path;
        attachment->region = region;
        attachment->rendererObject = region->page ? region->page->rendererObject : 0;
        return attachment;
    }
    case AttachmentType::SkinnedMesh: {
        auto* attachment = new SkinnedMeshAttachment(name);
        attachment->path = path;
        attachment->region = region;
        attachment->rendererObject = region->page ? region->page->rendererObject : 0;
        return attachment;
    }
    case AttachmentType::BoundingBox:
        return new BoundingBoxAttachment(name);
    }
    return nullptr;
}

// ---- skins ---------------------------------------------------------------------------

void Skin::AddAttachment(int32_t slotIndex, const std::string& attachmentName, Attachment* attachment) {
    entries[{slotIndex, attachmentName}].reset(attachment);
}

Attachment* Skin::GetAttachment(int32_t slotIndex, const std::string& attachmentName) const {
    auto found = entries.find({slotIndex, attachmentName});
    return found == entries.end() ? nullptr : found->second.get();
}

// ---- skeleton description lookups ----------------------------------------------------

BoneData* SkeletonData::FindBone(const char* name) const {
    int32_t index = FindBoneIndex(name);
    return index < 0 ? nullptr : bones[size_t(index)].get();
}

int32_t SkeletonData::FindBoneIndex(const char* name) const {
    for (size_t i = 0; name && i < bones.size(); ++i)
        if (bones[i]->name == name) return int32_t(i);
    return -1;
}

SlotData* SkeletonData::FindSlot(const char* name) const {
    int32_t index = FindSlotIndex(name);
    return index < 0 ? nullptr : slots[size_t(index)].get();
}

int32_t SkeletonData::FindSlotIndex(const char* name) const {
    for (size_t i = 0; name && i < slots.size(); ++i)
        if (slots[i]->name == name) return int32_t(i);
    return -1;
}

Skin* SkeletonData::FindSkin(const char* name) const {
    for (auto& skin : skins)
        if (name && skin->name == name) return skin.get();
    return nullptr;
}

EventData* SkeletonData::FindEvent(const char* name) const {
    for (auto& event : events)
        if (name && event->name == name) return event.get();
    return nullptr;
}

Animation* SkeletonData::FindAnimation(const char* name) const {
    for (auto& animation : animations)
        if (name && animation->name == name) return animation.get();
    return nullptr;
}

// ---- bones -----------------------------------------------------------------------------

void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

void Bone::UpdateWorldTransform(bool flipX, bool flipY, float skeletonX, float skeletonY) {
    if (parent) {
        worldX = x * parent->a + y * parent->b + parent->worldX;
        worldY = x * parent->c + y * parent->d + parent->worldY;
        worldScaleX = data->inheritScale ? parent->worldScaleX * scaleX : scaleX;
        worldScaleY = data->inheritScale ? parent->worldScaleY * scaleY : scaleY;
        worldRotation = data->inheritRotation ? parent->worldRotation + rotation : rotation;
        worldFlipX = parent->worldFlipX != flipX;
        worldFlipY = parent->worldFlipY != flipY;
    } else {
        const bool invertY = flipY != g_yDown;
        worldX = (flipX ? -x : x) + skeletonX;
        worldY = (invertY ? -y : y) + skeletonY;
        worldScaleX = scaleX;
        worldScaleY = scaleY;
        worldRotation = rotation;
        worldFlipX = flipX;
        worldFlipY = flipY != g_yDown;
    }
    const float radians = worldRotation * DEG_RAD;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    a = cosine * worldScaleX;
    b = -sine * worldScaleY;
    c = sine * worldScaleX;
    d = cosine * worldScaleY;
    if (worldFlipX) {
        a = -a;
        b = -b;
    }
    if (worldFlipY) {
        c = -c;
        d = -d;
    }
}

// ---- skeleton --------------------------------------------------------------------------

Skeleton::Skeleton(SkeletonData* d) : data(d) {
    for (auto& boneData : data->bones) {
        Bone* parent = boneData->parent ? bones[size_t(boneData->parent->index)] : nullptr;
        bones.push_back(new Bone(boneData.get(), parent));
    }
    for (auto& slotData : data->slots) {
        Slot* slot = new Slot(slotData.get(), bones[size_t(slotData->bone->index)]);
        slots.push_back(slot);
        drawOrder.push_back(slot);
    }
    SetToSetupPose();
}

Skeleton::~Skeleton() {
    for (Slot* slot : slots) delete slot;
    for (Bone* bone : bones) delete bone;
}

void Skeleton::UpdateWorldTransform() {
    // Parents come before their children in the description.
    for (Bone* bone : bones) {
        if (bone->parent)
            bone->UpdateWorldTransform(false, false, 0, 0);
        else
            bone->UpdateWorldTransform(flipX, flipY, x, y);
    }
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone* bone : bones) bone->SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    drawOrder = slots;
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot* slot = slots[i];
        slot->r = slot->data->r;
        slot->g = slot->data->g;
        slot->b = slot->data->b;
        slot->a = slot->data->a;
        slot->attachment =
            slot->data->attachmentName.empty() ? nullptr : GetAttachment(int32_t(i), slot->data->attachmentName);
    }
}

Bone* Skeleton::FindBone(const char* name) const {
    int32_t index = data->FindBoneIndex(name);
    return index < 0 ? nullptr : bones[size_t(index)];
}

Slot* Skeleton::FindSlot(const char* name) const {
    int32_t index = data->FindSlotIndex(name);
    return index < 0 ? nullptr : slots[size_t(index)];
}

int32_t Skeleton::FindSlotIndex(const char* name) const { return data->FindSlotIndex(name); }

bool Skeleton::SetSkinByName(const char* name) {
    Skin* found = data->FindSkin(name);
    if (!found) return false;
    SetSkin(found);
    return true;
}

void Skeleton::SetSkin(Skin* newSkin) {
    if (!skin && newSkin) {
        // Slots showing their setup attachment take the new skin's one of that name.
        for (size_t i = 0; i < slots.size(); ++i) {
            const std::string& setup = slots[i]->data->attachmentName;
            if (setup.empty()) continue;
            if (Attachment* attachment = newSkin->GetAttachment(int32_t(i), setup)) slots[i]->attachment = attachment;
        }
    }
    skin = newSkin;
}

Attachment* Skeleton::GetAttachment(int32_t slotIndex, const std::string& name) const {
    if (skin)
        if (Attachment* attachment = skin->GetAttachment(slotIndex, name)) return attachment;
    if (data->defaultSkin && data->defaultSkin != skin) return data->defaultSkin->GetAttachment(slotIndex, name);
    return nullptr;
}

bool Skeleton::SetAttachment(const char* slotName, const char* attachmentName) {
    int32_t index = FindSlotIndex(slotName);
    if (index < 0) return false;
    if (!attachmentName || !*attachmentName) {
        slots[size_t(index)]->attachment = nullptr;
        return true;
    }
    Attachment* attachment = GetAttachment(index, attachmentName);
    if (!attachment) return false;
    slots[size_t(index)]->attachment = attachment;
    return true;
}

// ---- bounds ----------------------------------------------------------------------------

void SkeletonBounds::Update(const Skeleton& skeleton, bool updateAabb) {
    polygons.clear();
    boundingBoxes.clear();
    minX = minY = 1e30f;
    maxX = maxY = -1e30f;
    for (const Slot* slot : skeleton.slots) {
        if (!slot->attachment || slot->attachment->type != AttachmentType::BoundingBox) continue;
        const auto* box = static_cast<const BoundingBoxAttachment*>(slot->attachment);
        std::vector<float> polygon(box->vertices.size() & ~size_t(1));
        box->ComputeWorldVertices(*slot->bone, polygon.data());
        for (size_t i = 0; i + 1 < polygon.size(); i += 2) {
            minX = std::min(minX, polygon[i]);
            maxX = std::max(maxX, polygon[i]);
            minY = std::min(minY, polygon[i + 1]);
            maxY = std::max(maxY, polygon[i + 1]);
        }
        polygons.push_back(std::move(polygon));
        boundingBoxes.push_back(box);
    }
    if (!updateAabb || polygons.empty()) minX = minY = maxX = maxY = 0;
}

bool SkeletonBounds::AabbContainsPoint(float x, float y) const {
    return x >= minX && x <= maxX && y >= minY && y <= maxY;
}

bool SkeletonBounds::AabbIntersectsSegment(float x1, float y1, float x2, float y2) const {
    if ((x1 <= minX && x2 <= minX) || (y1 <= minY && y2 <= minY) || (x1 >= maxX && x2 >= maxX) ||
        (y1 >= maxY && y2 >= maxY))
        return false;
    return true;
}

bool SkeletonBounds::PolygonContainsPoint(const std::vector<float>& polygon, float x, float y) {
    const size_t n = polygon.size() / 2;
    if (n < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = polygon[2 * i], yi = polygon[2 * i + 1];
        const float xj = polygon[2 * j], yj = polygon[2 * j + 1];
        if ((yi < y) != (yj < y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

bool SkeletonBounds::PolygonIntersectsSegment(const std::vector<float>& polygon, float x1, float y1, float x2,
                                              float y2) {
    const size_t n = polygon.size() / 2;
    if (n < 2) return false;
    auto cross = [](double ax, double ay, double bx, double by) { return ax * by - ay * bx; };
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const double px = polygon[2 * i], py = polygon[2 * i + 1];
        const double qx = polygon[2 * j], qy = polygon[2 * j + 1];
        const double rx = double(x2) - x1, ry = double(y2) - y1;
        const double sx = qx - px, sy = qy - py;
        const double denominator = cross(rx, ry, sx, sy);
        const double tx = px - x1, ty = py - y1;
        if (denominator == 0.0) {
            // Parallel: only a collinear overlap counts.
            if (cross(tx, ty, rx, ry) != 0.0) continue;
            const double length = rx * rx + ry * ry;
            if (length == 0.0) {
                if (tx == 0.0 && ty == 0.0) return true;
                continue;
            }
            const double t0 = (tx * rx + ty * ry) / length;
            const double t1 = t0 + (sx * rx + sy * ry) / length;
            if (std::max(t0, t1) >= 0.0 && std::min(t0, t1) <= 1.0) return true;
            continue;
        }
        const double t = cross(tx, ty, sx, sy) / denominator;
        const double u = cross(tx, ty, rx, ry) / denominator;
        if (t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0) return true;
    }
    return false;
}

const BoundingBoxAttachment* SkeletonBounds::ContainsPoint(float x, float y) const {
    for (size_t i = 0; i < polygons.size(); ++i)
        if (PolygonContainsPoint(polygons[i], x, y)) return boundingBoxes[i];
    return nullptr;
}

const BoundingBoxAttachment* SkeletonBounds::IntersectsSegment(float x1, float y1, float x2, float y2) const {
    for (size_t i = 0; i < polygons.size(); ++i)
        if (PolygonIntersectsSegment(polygons[i], x1, y1, x2, y2)) return boundingBoxes[i];
    return nullptr;
}

}  // namespace skel
