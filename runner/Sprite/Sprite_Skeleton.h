// Skeleton sprites: the shared skeleton description of a sprite of kind 2
// (CSkeletonSprite) and the animation state an instance showing it gets
// (CSkeletonInstance), their drawing through the vertex batch, the tests
// against the skeleton's bounding polygons, and the skeleton built-ins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Sprite/Sprite_Class.h"

namespace skel {
class Atlas;
class Attachment;
class SkeletonJson;
class SkeletonData;
class Skeleton;
class SkeletonBounds;
class Animation;
class AnimationState;
class AnimationStateData;
class RegionAttachment;
class Slot;
}  // namespace skel

class CInstance;
class CSkeletonInstance;

class CSkeletonSprite {
public:
    // From a SPRT skeleton block of `size` bytes (the five words onward).
    // The texts are unscrambled in a copy: the game data stays as read.
    CSkeletonSprite(const uint8_t* block, size_t size);
    // From the ".atlas" and ".json" files named after `path` (its extension
    // dropped).
    explicit CSkeletonSprite(const char* path);
    ~CSkeletonSprite();
    CSkeletonSprite(const CSkeletonSprite&) = delete;
    CSkeletonSprite& operator=(const CSkeletonSprite&) = delete;

    bool LoadFiles(const char* name, const char* folder);
    bool IsValid() const { return m_json && m_data && m_atlas; }
    // Why the load failed; empty after success.
    const std::string& Error() const { return m_error; }
    skel::SkeletonData* Data() const { return m_data; }

    // Append to a ds_list.
    void ListAnimations(int32_t list) const;
    void ListSkins(int32_t list) const;
    void ListSlots(int32_t list) const;

    // Colours 0xBBGGRR, alpha 0..1, angles in degrees.
    void Draw(const char* animation, const char* skin, int32_t frame, float x, float y, float xscale, float yscale,
              float angle, uint32_t colour, float alpha, CInstance* instance);
    void DrawTime(const char* animation, const char* skin, float time, float x, float y, float xscale, float yscale,
                  float angle, uint32_t colour, float alpha);
    void DrawCollision(const char* animation, int32_t frame, float x, float y, float xscale, float yscale, float angle);
    void DrawForInstance(int32_t frame, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                         float alpha);
    static void DrawSlots(skel::Skeleton* skeleton, uint32_t colour, float alpha);

private:
    void Load(const char* jsonText, size_t jsonLength, const char* atlasText, size_t atlasLength, const char* folder);

    skel::SkeletonJson* m_json = nullptr;
    skel::SkeletonData* m_data = nullptr;
    skel::Atlas* m_atlas = nullptr;
    std::string m_error;
};

void Skeleton_DrawBounds(const skel::SkeletonBounds* bounds);
void Skeleton_DrawRegion(const skel::Slot* slot, uint32_t argb);
void Skeleton_DrawMesh(const skel::Slot* slot, uint32_t argb);
void Skeleton_DrawSkinnedMesh(const skel::Slot* slot, const skel::Skeleton* skeleton, uint32_t argb);

class CSkeletonInstance {
public:
    explicit CSkeletonInstance(CSkeletonSprite* sprite);
    ~CSkeletonInstance();
    CSkeletonInstance(const CSkeletonInstance&) = delete;
    CSkeletonInstance& operator=(const CSkeletonInstance&) = delete;

    void Init(skel::SkeletonData* data);
    void CopyFrom(const CSkeletonInstance* other);
    bool IsValid() const { return m_skeleton && m_state; }

    // Poses the skeleton for `frame` at a place; with an instance, its
    // "Animation Update" event runs even when nothing changed.
    void Pose(int32_t frame, float x, float y, float xscale, float yscale, float angle, CInstance* instance);
    void PoseAtTime(float time, float x, float y, float xscale, float yscale, float angle);
    // Frames of the current animation at the game's frame rate (0 without one).
    int32_t FrameCount() const;

    void SetAnimation(const char* name);
    void SetAnimationExt(const char* name, int32_t track);
    void ClearTrack(int32_t track);
    int32_t TrackCount() const;
    void SetMix(const char* from, const char* to, float duration);
    const char* GetAnimationName(int32_t track) const;
    // Seconds; negative when the animation is missing.
    float GetAnimationDuration(const char* name) const;
    void SetSkin(const char* name);
    const char* GetSkinName() const;

    void SetAttachment(const char* slot, const char* name);
    const char* GetAttachmentName(const char* slot) const;
    // False (after the console line) when the sprite cannot give a region.
    bool CreateAttachmentFromSprite(const char* name, CSprite* sprite, int32_t subimage, float x, float y,
                                    float xscale, float yscale, float angle);
    void CreateRegionAttachment(const char* name, const char* pageName, int32_t texture, int32_t textureWidth,
                                int32_t textureHeight, float u1, float v1, float u2, float v2, int32_t width,
                                int32_t height, float x, float y, float xscale, float yscale, float angle);

    // The map is a ds_map id; 1 done, 0 bone or map missing.
    int32_t GetBoneData(const char* bone, int32_t map);
    int32_t SetBoneData(const char* bone, int32_t map);
    int32_t GetBoneState(const char* bone, int32_t map);
    int32_t SetBoneState(const char* bone, int32_t map);

    // False without bounding polygons; else poses and gives the rounded box.
    bool GetBoundingBox(SpriteRect* out, int32_t frame, float x, float y, float xscale, float yscale, float angle);
    bool CollisionPoint(float px, float py, int32_t frame, float x, float y, float xscale, float yscale, float angle);
    bool CollisionLine(float x1, float y1, float x2, float y2, int32_t frame, float x, float y, float xscale,
                       float yscale, float angle);
    bool CollisionRectangle(float x1, float y1, float x2, float y2, int32_t frame, float x, float y, float xscale,
                            float yscale, float angle);
    bool CollisionEllipse(const SpriteRect& rect, int32_t frame, float x, float y, float xscale, float yscale,
                          float angle);
    bool CollisionSkeleton(CSkeletonInstance* other, int32_t frame, float x, float y, float xscale, float yscale,
                           float angle, int32_t otherFrame, float otherX, float otherY, float otherXScale,
                           float otherYScale, float otherAngle);
    bool CollisionSkeletonSprite(int32_t frame, float x, float y, float xscale, float yscale, float angle,
                                 CSprite* sprite, const SpriteRect& otherBox, int32_t subimage, float otherX,
                                 float otherY, float otherXScale, float otherYScale, float otherAngle);

    skel::Skeleton* Skeleton() const { return m_skeleton; }
    skel::SkeletonBounds* Bounds() const { return m_bounds; }
    skel::AnimationState* State() const { return m_state; }
    int32_t Frame() const { return m_frame; }
    skel::SkeletonData* Data() const { return m_data; }
    bool drawCollision = false;

private:
    struct OwnAttachment {
        skel::RegionAttachment* attachment;
        skel::Atlas* atlas;
        // What CopyFrom needs to make it again.
        std::string pageName;
        int32_t texture, textureWidth, textureHeight, width, height;
        float u1, v1, u2, v2, x, y, xscale, yscale, angle;
    };
    void Release();
    void AddOwnAttachment(const OwnAttachment& own);
    skel::Attachment* FindOwnAttachment(const char* name) const;

    int32_t m_frame = 0;
    float m_baseXScale = 1.0f, m_baseYScale = 1.0f;
    std::vector<OwnAttachment> m_own;
    skel::Skeleton* m_skeleton = nullptr;
    skel::SkeletonBounds* m_bounds = nullptr;
    const skel::Animation* m_currentAnimation = nullptr;
    skel::AnimationState* m_state = nullptr;
    skel::AnimationStateData* m_stateData = nullptr;
    skel::SkeletonData* m_data = nullptr;
};

// ---- the links from instances and sprites ----------------------------------------------

// The instance's skeleton, made on first use when its sprite is a skeleton
// sprite (the instance's `skeleton` field owns it).
CSkeletonInstance* Skeleton_ForInstance(CInstance* instance);
// Frees the instance's skeleton, if any.
void Skeleton_FreeInstance(CInstance* instance);
// The skeleton's answer to a bounding-box request for the instance: true with
// the box stored in the instance (and its precise flag set) when it has
// bounding polygons.
bool Skeleton_InstanceBoundingBox(CInstance* instance);
// The frames of the instance's skeleton animation; -1 when it has no skeleton.
int32_t Skeleton_InstanceFrameCount(CInstance* instance);
// Replaces the destination's skeleton by a copy of the source's, when it has one.
void Skeleton_CopyInstance(CInstance* destination, const CInstance* source);
// The frame an instance shows: image_index rounded down.
int32_t Skeleton_InstanceFrame(const CInstance* instance);

// Registers nothing: the rows of the graphic registry point at these.
#define SKELETON_BUILTIN(name) void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)
struct DynValue;
SKELETON_BUILTIN(F_SkeletonAnimationSet);
SKELETON_BUILTIN(F_SkeletonAnimationGet);
SKELETON_BUILTIN(F_SkeletonAnimationMix);
SKELETON_BUILTIN(F_SkeletonAnimationSetExt);
SKELETON_BUILTIN(F_SkeletonAnimationGetDuration);
SKELETON_BUILTIN(F_SkeletonAnimationClear);
SKELETON_BUILTIN(F_SkeletonSkinSet);
SKELETON_BUILTIN(F_SkeletonSkinGet);
SKELETON_BUILTIN(F_SkeletonAttachmentSet);
SKELETON_BUILTIN(F_SkeletonAttachmentGet);
SKELETON_BUILTIN(F_SkeletonAttachmentCreate);
SKELETON_BUILTIN(F_SkeletonCollisionDrawSet);
SKELETON_BUILTIN(F_SkeletonBoneDataGet);
SKELETON_BUILTIN(F_SkeletonBoneDataSet);
SKELETON_BUILTIN(F_SkeletonBoneStateGet);
SKELETON_BUILTIN(F_SkeletonBoneStateSet);
SKELETON_BUILTIN(F_DrawSkeleton);
SKELETON_BUILTIN(F_DrawSkeletonTime);
SKELETON_BUILTIN(F_DrawSkeletonCollision);
SKELETON_BUILTIN(F_SkeletonAnimationList);
SKELETON_BUILTIN(F_SkeletonSkinList);
SKELETON_BUILTIN(F_SkeletonSlotData);
#undef SKELETON_BUILTIN
