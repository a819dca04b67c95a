// A small skeletal-animation runtime: texture atlases, skeleton descriptions
// read from JSON, posed skeletons (bones with inherited transforms, slots,
// skins, region / mesh / skinned-mesh / bounding-box attachments), animation
// state with tracks and cross-fades, events, and the world-space bounding
// polygons of a posed skeleton.
//
// Shared descriptions (SkeletonData, Atlas) are read-only once loaded, except
// the bone setup values scripts may change; a Skeleton is one posed copy.
// Nothing here throws: loaders return null and keep their error text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace skel {

// ---- atlas ------------------------------------------------------------------------

struct AtlasPage {
    std::string name;
    int32_t width = 0, height = 0;
    // Filled by the page callback: the caller's texture for the page.
    intptr_t rendererObject = 0;
};

struct AtlasRegion {
    std::string name;
    AtlasPage* page = nullptr;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t originalWidth = 0, originalHeight = 0;
    int32_t offsetX = 0, offsetY = 0;
    bool rotate = false;
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

// The caller turns page images into textures.
struct AtlasCallbacks {
    // path = folder + page name. Sets the page's renderer object and may set
    // its size.
    void (*createPage)(AtlasPage* page, const char* path) = nullptr;
    void (*disposePage)(AtlasPage* page) = nullptr;
};

class Atlas {
public:
    ~Atlas();
    // Null (with `error` set) when the text has no page or a malformed line.
    static Atlas* CreateFromText(const char* text, size_t length, const char* folder,
                                 const AtlasCallbacks& callbacks, std::string* error);
    static Atlas* CreateFromFile(const char* path, const AtlasCallbacks& callbacks, std::string* error);
    // An atlas assembled by the caller (pages and regions added directly).
    static Atlas* CreateEmpty(const AtlasCallbacks& callbacks);

    AtlasRegion* FindRegion(const char* name);
    std::vector<std::unique_ptr<AtlasPage>> pages;
    std::vector<std::unique_ptr<AtlasRegion>> regions;

private:
    AtlasCallbacks m_callbacks;
};

// ---- attachments ------------------------------------------------------------------

enum class AttachmentType { Region, BoundingBox, Mesh, SkinnedMesh };

class Bone;
class Slot;

class Attachment {
public:
    Attachment(std::string n, AttachmentType t) : name(std::move(n)), type(t) {}
    virtual ~Attachment() = default;
    std::string name;
    AttachmentType type;
};

class RegionAttachment : public Attachment {
public:
    explicit RegionAttachment(std::string n) : Attachment(std::move(n), AttachmentType::Region) {}
    std::string path;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    float r = 1, g = 1, b = 1, a = 1;
    // The region: its page's renderer object, uvs and trimming.
    AtlasRegion* region = nullptr;
    intptr_t rendererObject = 0;
    float regionOffsetX = 0, regionOffsetY = 0, regionWidth = 0, regionHeight = 0;
    float regionOriginalWidth = 0, regionOriginalHeight = 0;
    float uvs[8] = {};      // corners 0..3 (u, v)
    float offset[8] = {};   // corners 0..3 in the bone's space

    void SetRegion(AtlasRegion* atlasRegion);
    // Recomputes the corner offsets from placement and region.
    void UpdateOffset();
    // Corners 0..3: bottom-left, top-left, top-right, bottom-right (bone
    // space y up), as x, y pairs.
    void ComputeWorldVertices(const Bone& bone, float* out) const;
};

class BoundingBoxAttachment : public Attachment {
public:
    explicit BoundingBoxAttachment(std::string n) : Attachment(std::move(n), AttachmentType::BoundingBox) {}
    std::vector<float> vertices;  // x, y pairs in the bone's space
    void ComputeWorldVertices(const Bone& bone, float* out) const;
};

class MeshAttachment : public Attachment {
public:
    explicit MeshAttachment(std::string n) : Attachment(std::move(n), AttachmentType::Mesh) {}
    std::string path;
    std::vector<float> vertices;     // x, y pairs in the bone's space
    std::vector<float> regionUVs;    // u, v pairs within the region (0..1)
    std::vector<float> uvs;          // in the page
    std::vector<uint16_t> triangles;
    float r = 1, g = 1, b = 1, a = 1;
    intptr_t rendererObject = 0;
    AtlasRegion* region = nullptr;
    void UpdateUVs();
    void ComputeWorldVertices(const Bone& bone, float* out) const;
};

class SkinnedMeshAttachment : public Attachment {
public:
    explicit SkinnedMeshAttachment(std::string n) : Attachment(std::move(n), AttachmentType::SkinnedMesh) {}
    std::string path;
    // Per vertex: bone count, then (bone index) for each; weights hold
    // (x, y, weight) for each of those bones.
    std::vector<int32_t> bones;
    std::vector<float> weights;
    int32_t vertexCount = 0;
    std::vector<float> regionUVs;
    std::vector<float> uvs;
    std::vector<uint16_t> triangles;
    float r = 1, g = 1, b = 1, a = 1;
    intptr_t rendererObject = 0;
    AtlasRegion* region = nullptr;
    void UpdateUVs();
    void ComputeWorldVertices(const std::vector<Bone*>& skeletonBones, float* out) const;
};

// Makes attachments whose paths name regions of an atlas.
class AtlasAttachmentLoader {
public:
    explicit AtlasAttachmentLoader(Atlas* atlas) : m_atlas(atlas) {}
    // Null (with `error` set) when a textured attachment names no region.
    Attachment* NewAttachment(AttachmentType type, const std::string& name, const std::string& path,
                              std::string* error);

private:
    Atlas* m_atlas;
};

// ---- skeleton description --------------------------------------------------------

struct BoneData {
    std::string name;
    BoneData* parent = nullptr;
    int32_t index = 0;
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    bool inheritScale = true, inheritRotation = true;
};

struct SlotData {
    std::string name;
    BoneData* bone = nullptr;
    int32_t index = 0;
    float r = 1, g = 1, b = 1, a = 1;
    std::string attachmentName;  // empty: none
};

class Skin {
public:
    explicit Skin(std::string n) : name(std::move(n)) {}
    std::string name;
    // Takes ownership.
    void AddAttachment(int32_t slotIndex, const std::string& attachmentName, Attachment* attachment);
    Attachment* GetAttachment(int32_t slotIndex, const std::string& attachmentName) const;
    // Every (slot index, name) → attachment, in key order.
    std::map<std::pair<int32_t, std::string>, std::unique_ptr<Attachment>> entries;
};

struct EventData {
    std::string name;
    int32_t intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct Event {
    const EventData* data = nullptr;
    float time = 0;
    int32_t intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class Skeleton;

// One keyed property over time. Keys are linear, or stepped when `stepped`
// is set on the key the interval starts from.
class Timeline {
public:
    virtual ~Timeline() = default;
    // Applies the value at `time`, mixed into the current pose by `alpha`;
    // fires the events of (lastTime, time] into `events`.
    virtual void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
                       float alpha) const = 0;
};

class Animation {
public:
    std::string name;
    float duration = 0;
    std::vector<std::unique_ptr<Timeline>> timelines;
    // Looping wraps both times into the duration (a wrap fires the events
    // from lastTime to the end and then from the start).
    void Apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<Event>* events,
               float alpha) const;
};

class SkeletonData {
public:
    std::vector<std::unique_ptr<BoneData>> bones;
    std::vector<std::unique_ptr<SlotData>> slots;
    std::vector<std::unique_ptr<Skin>> skins;
    Skin* defaultSkin = nullptr;
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<Animation>> animations;

    BoneData* FindBone(const char* name) const;
    int32_t FindBoneIndex(const char* name) const;
    SlotData* FindSlot(const char* name) const;
    int32_t FindSlotIndex(const char* name) const;
    Skin* FindSkin(const char* name) const;
    EventData* FindEvent(const char* name) const;
    Animation* FindAnimation(const char* name) const;
};

// Reads skeleton descriptions; attachments take their regions from the atlas.
class SkeletonJson {
public:
    explicit SkeletonJson(Atlas* atlas) : m_loader(atlas) {}
    // Null on failure; Error() then says why.
    SkeletonData* ReadSkeletonData(const char* text, size_t length);
    SkeletonData* ReadSkeletonDataFile(const char* path);
    const std::string& Error() const { return m_error; }
    // Multiplies every length and position read.
    float scale = 1.0f;

private:
    AtlasAttachmentLoader m_loader;
    std::string m_error;
};

// ---- posed skeleton --------------------------------------------------------------

// Whether world y grows downwards (the screen's convention); the default is
// up. Shared by every skeleton.
void Bone_SetYDown(bool yDown);
bool Bone_IsYDown();

class Bone {
public:
    Bone(BoneData* d, Bone* p) : data(d), parent(p) { SetToSetupPose(); }
    BoneData* data;
    Bone* parent;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // World transform: [a b; c d] and position.
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    float worldRotation = 0, worldScaleX = 1, worldScaleY = 1;
    bool worldFlipX = false, worldFlipY = false;
    void SetToSetupPose();
    void UpdateWorldTransform(bool flipX, bool flipY, float skeletonX, float skeletonY);
};

class Slot {
public:
    Slot(SlotData* d, Bone* b) : data(d), bone(b) {}
    SlotData* data;
    Bone* bone;
    float r = 1, g = 1, b = 1, a = 1;
    Attachment* attachment = nullptr;
    void SetAttachment(Attachment* newAttachment) { attachment = newAttachment; }
};

class Skeleton {
public:
    explicit Skeleton(SkeletonData* d);
    ~Skeleton();
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    SkeletonData* data;
    std::vector<Bone*> bones;
    std::vector<Slot*> slots;
    std::vector<Slot*> drawOrder;
    Skin* skin = nullptr;
    float r = 1, g = 1, b = 1, a = 1;
    float x = 0, y = 0;
    bool flipX = false, flipY = false;

    Bone* RootBone() const { return bones.empty() ? nullptr : bones[0]; }
    void UpdateWorldTransform();
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    Bone* FindBone(const char* name) const;
    Slot* FindSlot(const char* name) const;
    int32_t FindSlotIndex(const char* name) const;
    // Attachments of the old skin's slots that the new skin also names are
    // carried over when no skin was set before. False when no skin has the name.
    bool SetSkinByName(const char* name);
    void SetSkin(Skin* newSkin);
    // The skin first, then the default skin.
    Attachment* GetAttachment(int32_t slotIndex, const std::string& name) const;
    // False when the slot or the attachment is missing; an empty name clears.
    bool SetAttachment(const char* slotName, const char* attachmentName);
};

// ---- animation state ----------------------------------------------------------

class AnimationStateData {
public:
    explicit AnimationStateData(SkeletonData* d) : skeletonData(d) {}
    SkeletonData* skeletonData;
    float defaultMix = 0;
    // False when either name is missing.
    bool SetMixByName(const char* from, const char* to, float duration);
    void SetMix(const Animation* from, const Animation* to, float duration);
    float GetMix(const Animation* from, const Animation* to) const;
    std::map<std::pair<const Animation*, const Animation*>, float> mixes;
};

struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    float time = 0, lastTime = -1, timeScale = 1;
    float mixTime = 0, mixDuration = 0;
    // The entry this one fades in from, while the fade lasts.
    std::unique_ptr<TrackEntry> previous;
};

enum class EventType { Start, End, Complete, Event };

class AnimationState;
using AnimationStateListener = void (*)(AnimationState* state, int32_t trackIndex, EventType type,
                                        const Event* event, int32_t loopCount);

class AnimationState {
public:
    explicit AnimationState(AnimationStateData* d) : data(d) {}
    AnimationStateData* data;
    std::vector<std::unique_ptr<TrackEntry>> tracks;  // null entries are empty tracks
    void* rendererObject = nullptr;
    AnimationStateListener listener = nullptr;
    float timeScale = 1;

    // The new entry, fading in from the track's current one by the mix table.
    TrackEntry* SetAnimation(int32_t trackIndex, const Animation* animation, bool loop);
    TrackEntry* SetAnimationByName(int32_t trackIndex, const char* name, bool loop);
    void ClearTrack(int32_t trackIndex);
    void ClearTracks();
    TrackEntry* GetCurrent(int32_t trackIndex) const;
    void Update(float delta);
    void Apply(Skeleton& skeleton);
};

// ---- bounds ----------------------------------------------------------------------

class SkeletonBounds {
public:
    std::vector<std::vector<float>> polygons;  // x, y pairs in world space
    std::vector<const BoundingBoxAttachment*> boundingBoxes;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    // The polygons of every visible bounding-box attachment; the box too when asked.
    void Update(const Skeleton& skeleton, bool updateAabb);
    bool AabbContainsPoint(float x, float y) const;
    bool AabbIntersectsSegment(float x1, float y1, float x2, float y2) const;
    // The first bounding box whose polygon contains the point, or null.
    const BoundingBoxAttachment* ContainsPoint(float x, float y) const;
    // The first bounding box whose polygon an edge of the segment crosses, or null.
    const BoundingBoxAttachment* IntersectsSegment(float x1, float y1, float x2, float y2) const;
    static bool PolygonContainsPoint(const std::vector<float>& polygon, float x, float y);
    static bool PolygonIntersectsSegment(const std::vector<float>& polygon, float x1, float y1, float x2, float y2);
};

}  // namespace skel
