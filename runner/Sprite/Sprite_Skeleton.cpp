// Skeleton sprites: loading, the per-instance animation state and posing,
// drawing through the vertex batch, and the tests against the bounding
// polygons.
#include "Sprite/Sprite_Skeleton.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <memory>

#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_Draw.h"
#include "Graphics/Graphics_Primitive.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/PNG_Main.h"
#include "IO/LoadSave.h"
#include "Object/Instance.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Run/Run_Event.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadReader.h"
#include "Runner/Runner_LoadState.h"
#include "Sprite/Sprite_Main.h"
#include "Sprite/Sprite_SkeletonFormat.h"
#include "Support/Support_Data_Structures.h"
#include "host/spine/Skeleton_Runtime.h"

namespace {

constexpr int32_t SKELETON_FRAME_COUNT = 2147483647;
constexpr int32_t EVENT_OTHER_ANIMATION_UPDATE = 58;
constexpr float PI_F = 3.1415927410125732f;

// The page image a skeleton block brings along; the atlas's page callback
// takes it instead of reading a file while it is set.
struct PendingPageImage {
    const uint8_t* data = nullptr;
    size_t length = 0;
    int32_t width = 0, height = 0;
};
PendingPageImage g_pendingPage;

// Atlas pages and own attachments keep the runner texture id + 1 as their
// renderer object, so that texture 0 is told apart from none.
intptr_t TextureObject(int32_t id) { return id < 0 ? 0 : intptr_t(id) + 1; }
int32_t TextureOf(intptr_t object) { return object > 0 ? int32_t(object - 1) : -1; }

int32_t TextureFromPNG(const uint8_t* data, size_t length, int32_t* width, int32_t* height) {
    int32_t w = -1, h = -1;
    uint32_t* pixels = data ? PNG_DecodeToRGBA(data, length, &w, &h, 0) : nullptr;
    int32_t id = -1;
    if (pixels && w > 0 && h > 0) {
        id = GR_Texture_CreateFromPixels(w, h, reinterpret_cast<const uint8_t*>(pixels), size_t(w) * size_t(h) * 4);
        *width = w;
        *height = h;
    }
    PNG_FreeDecodeBuffers();
    return id;
}

void SkeletonAtlas_CreatePageTexture(skel::AtlasPage* page, const char* path) {
    int32_t width = 0, height = 0;
    if (g_pendingPage.data) {
        int32_t id = TextureFromPNG(g_pendingPage.data, g_pendingPage.length, &width, &height);
        page->width = g_pendingPage.width;
        page->height = g_pendingPage.height;
        page->rendererObject = TextureObject(id);
        return;
    }
    size_t size = 0;
    uint8_t* data = LoadSave_ReadSaveFile(path, &size);
    if (!data) data = LoadSave_ReadBundleFile(path, &size);
    if (!data) return;
    int32_t id = TextureFromPNG(data, size, &width, &height);
    MemoryManager_Free(data);
    if (id < 0) return;
    page->width = width;
    page->height = height;
    page->rendererObject = TextureObject(id);
}

void SkeletonAtlas_DisposePageTexture(skel::AtlasPage* page) {
    if (page->rendererObject != 0) GR_Texture_Free(TextureOf(page->rendererObject));
    page->rendererObject = 0;
}

skel::AtlasCallbacks PageCallbacks() {
    skel::AtlasCallbacks callbacks;
    callbacks.createPage = SkeletonAtlas_CreatePageTexture;
    callbacks.disposePage = SkeletonAtlas_DisposePageTexture;
    return callbacks;
}

// Own attachments' atlases point at textures of sprites: never freed here.
skel::AtlasCallbacks BorrowedCallbacks() { return skel::AtlasCallbacks(); }

bool HasName(const char* name) { return name && *name; }

// The game's frame rate for skeleton frames.
double FrameRate() {
    if (g_GameHeader.newFormat) return g_GameSpeedTiming.GetFPS();
    return Run_CurrentRoom ? double(Run_CurrentRoom->GetSpeed()) : 30.0;
}

int32_t FramesOf(const skel::Animation* animation) {
    if (!animation) return 0;
    double n = FrameRate() * double(animation->duration) + 0.5;
    return n >= 2147483647.0 ? 2147483647 : n < 0 ? 0 : int32_t(n);
}

// Round as +0.5 then truncate.
int32_t RoundHalf(float value) {
    double v = double(value) + 0.5;
    if (!(v > -2147483648.0)) return INT32_MIN;
    if (v >= 2147483647.0) return INT32_MAX;
    return int32_t(v);
}

uint32_t Channel(double value) { return uint32_t(int64_t(value)) & 0xFFu; }

// Vertices in batches the batch can take, whole triangles each.
TexturedVertex* Reserve(int32_t texture, int32_t count) {
    return static_cast<TexturedVertex*>(
        GR_Batch_AllocVerts(PRIMITIVE_TRIANGLELIST, GR_Texture_Get(texture), 24, count));
}

void SendTriangles(int32_t texture, const float* world, const float* uvs, const uint16_t* indices, size_t count,
                   uint32_t argb) {
    // A page whose image did not load has no texture to draw with.
    if (texture < 0) return;
    int32_t limit = GR_Batch_MaxVerts();
    limit = limit < 3 ? 3 : limit - limit % 3;
    for (size_t start = 0; start + 3 <= count; start += size_t(limit)) {
        const int32_t n = int32_t(std::min(size_t(limit), (count - start) / 3 * 3));
        if (n <= 0) break;
        TexturedVertex* v = Reserve(texture, n);
        if (!v) return;
        for (int32_t i = 0; i < n; ++i) {
            const uint16_t index = indices[start + size_t(i)];
            v[i] = {world[2 * index], world[2 * index + 1], GR_Depth, argb, uvs[2 * index], uvs[2 * index + 1]};
        }
    }
}

// The world vertices of the mesh being drawn, kept between draws: meshes
// are drawn every frame and need not allocate each time.
std::vector<float> g_meshWorld;

}  // namespace

// ---- loading ------------------------------------------------------------------------------

CSkeletonSprite::CSkeletonSprite(const uint8_t* block, size_t size) {
    using namespace SkeletonBlock;
    if (!block || size < HEADER_SIZE) {
        m_error = "skeleton block cut off";
        return;
    }
    const uint32_t jsonLength = IFF_ReadU32(block + JSON_LENGTH);
    const uint32_t atlasLength = IFF_ReadU32(block + ATLAS_LENGTH);
    const uint32_t imageLength = IFF_ReadU32(block + IMAGE_LENGTH);
    const int32_t width = int32_t(IFF_ReadU32(block + IMAGE_WIDTH));
    const int32_t height = int32_t(IFF_ReadU32(block + IMAGE_HEIGHT));
    const uint64_t total = uint64_t(HEADER_SIZE) + jsonLength + atlasLength + imageLength;
    if (total > size) {
        m_error = "skeleton block runs past the end of the game data";
        return;
    }
    // The game data stays as read, so reading it again unscrambles the same bytes.
    std::string json(reinterpret_cast<const char*>(block + HEADER_SIZE), jsonLength);
    std::string atlas(reinterpret_cast<const char*>(block + HEADER_SIZE + jsonLength), atlasLength);
    Unscramble(reinterpret_cast<uint8_t*>(json.data()), json.size());
    Unscramble(reinterpret_cast<uint8_t*>(atlas.data()), atlas.size());
    g_pendingPage = {block + HEADER_SIZE + jsonLength + atlasLength, imageLength, width, height};
    Load(json.data(), json.size(), atlas.data(), atlas.size(), "");
    g_pendingPage = PendingPageImage();
}

CSkeletonSprite::CSkeletonSprite(const char* path) {
    std::string full = path ? path : "";
    size_t dot = full.find_last_of('.');
    std::string stem = dot == std::string::npos ? full : full.substr(0, dot);
    size_t slash = stem.find_last_of("\\/");
    std::string folder = slash == std::string::npos ? std::string() : stem.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? stem : stem.substr(slash + 1);
    g_pendingPage = PendingPageImage();
    LoadFiles(name.c_str(), folder.c_str());
}

CSkeletonSprite::~CSkeletonSprite() {
    delete m_data;
    delete m_json;
    delete m_atlas;
}

namespace {

// A file of the save area, else of the game's area, as text.
bool ReadText(const std::string& name, std::string* out) {
    size_t size = 0;
    uint8_t* data = LoadSave_ReadSaveFile(name.c_str(), &size);
    if (!data) data = LoadSave_ReadBundleFile(name.c_str(), &size);
    if (!data) return false;
    out->assign(reinterpret_cast<const char*>(data), size);
    MemoryManager_Free(data);
    return true;
}

}  // namespace

bool CSkeletonSprite::LoadFiles(const char* name, const char* folder) {
    const std::string base = std::string(folder ? folder : "") + (name ? name : "");
    std::string atlasText, jsonText;
    if (!ReadText(base + ".atlas", &atlasText)) {
        m_error = "Unable to read " + base + ".atlas";
        g_RunnerConsole->Output("Error: %s\n", m_error.c_str());
        return false;
    }
    if (!ReadText(base + ".json", &jsonText)) {
        m_error = "Unable to read " + base + ".json";
        g_RunnerConsole->Output("Error: %s\n", m_error.c_str());
        return false;
    }
    Load(jsonText.data(), jsonText.size(), atlasText.data(), atlasText.size(), folder ? folder : "");
    if (!IsValid()) return false;
    if (m_data->defaultSkin) g_RunnerConsole->Output("Default skin name: %s\n", m_data->defaultSkin->name.c_str());
    return true;
}

void CSkeletonSprite::Load(const char* jsonText, size_t jsonLength, const char* atlasText, size_t atlasLength,
                           const char* folder) {
    m_atlas = skel::Atlas::CreateFromText(atlasText, atlasLength, folder, PageCallbacks(), &m_error);
    if (!m_atlas) {
        g_RunnerConsole->Output("Error: %s\n", m_error.c_str());
        return;
    }
    if (!m_atlas->regions.empty()) {
        const skel::AtlasRegion& first = *m_atlas->regions[0];
        g_RunnerConsole->Output("First region name: %s, x: %d, y: %d\n", first.name.c_str(), first.x, first.y);
    }
    const skel::AtlasPage& page = *m_atlas->pages[0];
    g_RunnerConsole->Output("First page name: %s, size: %d, %d\n", page.name.c_str(), page.width, page.height);
    m_json = new skel::SkeletonJson(m_atlas);
    m_data = m_json->ReadSkeletonData(jsonText, jsonLength);
    if (!m_data) {
        m_error = m_json->Error();
        g_RunnerConsole->Output("Error: %s\n", m_error.c_str());
        return;
    }
    m_error.clear();
}

// ---- the sprite's side ----------------------------------------------------------------------

void CSprite::SetSkeleton(CSkeletonSprite* skeleton) {
    FreeSkeleton();
    m_skeleton = skeleton;
    m_kind = SPRITE_KIND_SKELETON;
    m_frameCount = skeleton ? SKELETON_FRAME_COUNT : 0;
}

bool CSprite::LoadSkeletonData(const IFF_Reader& form, size_t at, const char** fault) {
    using namespace SkeletonBlock;
    // One unread word, then the five words of the block.
    if (!form.Fits(at, 4 + HEADER_SIZE)) {
        *fault = "has its skeleton data cut off";
        return false;
    }
    const uint8_t* block = form.Data() + at + 4;
    const size_t available = form.Size() - at - 4;
    const uint64_t total = uint64_t(HEADER_SIZE) + IFF_ReadU32(block + JSON_LENGTH) +
                           IFF_ReadU32(block + ATLAS_LENGTH) + IFF_ReadU32(block + IMAGE_LENGTH);
    if (total > available) {
        *fault = "has skeleton data that runs past the end of the game data";
        return false;
    }
    auto* skeleton = new CSkeletonSprite(block, available);
    if (!skeleton->IsValid()) {
        // The sprite stays in the table, showing nothing.
        delete skeleton;
        m_kind = SPRITE_KIND_SKELETON;
        m_frameCount = 0;
        return true;
    }
    SetSkeleton(skeleton);
    return true;
}

bool CSprite::LoadSkeletonFile(const char* fileName) {
    const size_t length = fileName ? std::strlen(fileName) : 0;
    if (length < 5 || strcasecmp(fileName + length - 5, ".json") != 0) return false;
    auto* skeleton = new CSkeletonSprite(fileName);
    if (!skeleton->IsValid()) {
        delete skeleton;
        return false;
    }
    FreeMasks();
    FreeFrameBitmaps();
    SetSkeleton(skeleton);
    return true;
}

void CSprite::FreeSkeleton() {
    delete m_skeleton;
    m_skeleton = nullptr;
}

// ---- lists ----------------------------------------------------------------------------------

namespace {

template <typename Items>
void AppendNames(int32_t list, const Items& items) {
    CDS_List* target = g_DsListTable.Find(list);
    if (!target) return;
    for (const auto& item : items) {
        DynValue value = Value_Real(0);
        Value_SetString(&value, item->name.c_str());
        target->Add(&value);
        Value_Release(&value);
    }
}

}  // namespace

void CSkeletonSprite::ListAnimations(int32_t list) const {
    if (m_data) AppendNames(list, m_data->animations);
}

void CSkeletonSprite::ListSkins(int32_t list) const {
    if (m_data) AppendNames(list, m_data->skins);
}

void CSkeletonSprite::ListSlots(int32_t list) const {
    CDS_List* target = g_DsListTable.Find(list);
    if (!target || !m_data) return;
    for (const auto& slot : m_data->slots) {
        const char* attachment = slot->attachmentName.empty() ? "(none)" : slot->attachmentName.c_str();
        int32_t map = CreateDsMap(3, "name", 0.0, slot->name.c_str(), "bone", 0.0, slot->bone->name.c_str(),
                                  "attachment", 0.0, attachment);
        DynValue value = Value_Real(double(map));
        target->Add(&value);
    }
}

// ---- drawing --------------------------------------------------------------------------------

void Skeleton_DrawRegion(const skel::Slot* slot, uint32_t argb) {
    const auto* region = static_cast<const skel::RegionAttachment*>(slot->attachment);
    float world[8];
    region->ComputeWorldVertices(*slot->bone, world);
    static const uint16_t order[6] = {1, 2, 3, 3, 0, 1};
    SendTriangles(TextureOf(region->rendererObject), world, region->uvs, order, 6, argb);
}

void Skeleton_DrawMesh(const skel::Slot* slot, uint32_t argb) {
    const auto* mesh = static_cast<const skel::MeshAttachment*>(slot->attachment);
    g_meshWorld.resize(mesh->vertices.size());
    mesh->ComputeWorldVertices(*slot->bone, g_meshWorld.data());
    SendTriangles(TextureOf(mesh->rendererObject), g_meshWorld.data(), mesh->uvs.data(), mesh->triangles.data(),
                  mesh->triangles.size(), argb);
}

void Skeleton_DrawSkinnedMesh(const skel::Slot* slot, const skel::Skeleton* skeleton, uint32_t argb) {
    const auto* mesh = static_cast<const skel::SkinnedMeshAttachment*>(slot->attachment);
    g_meshWorld.resize(size_t(mesh->vertexCount) * 2);
    mesh->ComputeWorldVertices(skeleton->bones, g_meshWorld.data());
    SendTriangles(TextureOf(mesh->rendererObject), g_meshWorld.data(), mesh->uvs.data(), mesh->triangles.data(),
                  mesh->triangles.size(), argb);
}

void CSkeletonSprite::DrawSlots(skel::Skeleton* skeleton, uint32_t colour, float alpha) {
    if (!skeleton) return;
    skel::Bone_SetYDown(true);
    const double red = double(colour & 0xFF) / 255.0;
    const double green = double((colour >> 8) & 0xFF) / 255.0;
    const double blue = double((colour >> 16) & 0xFF) / 255.0;
    for (const skel::Slot* slot : skeleton->drawOrder) {
        if (!slot->attachment) continue;
        const uint32_t r = Channel(double(slot->r) * skeleton->r * red * 255.0);
        const uint32_t g = Channel(double(slot->g) * skeleton->g * green * 255.0);
        const uint32_t b = Channel(double(slot->b) * skeleton->b * blue * 255.0);
        const uint32_t a = Channel(double(slot->a) * skeleton->a * double(alpha) * 255.0);
        const uint32_t argb = (a << 24) | (r << 16) | (g << 8) | b;
        switch (slot->attachment->type) {
        case skel::AttachmentType::Region:
            Skeleton_DrawRegion(slot, argb);
            break;
        case skel::AttachmentType::Mesh:
            Skeleton_DrawMesh(slot, argb);
            break;
        case skel::AttachmentType::SkinnedMesh:
            Skeleton_DrawSkinnedMesh(slot, skeleton, argb);
            break;
        default:
            break;
        }
    }
}

void Skeleton_DrawBounds(const skel::SkeletonBounds* bounds) {
    if (!bounds) return;
    const float l = bounds->minX, t = bounds->minY, r = bounds->maxX, b = bounds->maxY;
    GR_Draw_Line(l, t, l, b);
    GR_Draw_Line(l, b, r, b);
    GR_Draw_Line(r, b, r, t);
    GR_Draw_Line(r, t, l, t);
    for (const auto& polygon : bounds->polygons) {
        const size_t n = polygon.size() / 2;
        for (size_t j = 0; j < n; ++j) {
            const size_t k = (j + 1) % n;
            GR_Draw_Line(polygon[2 * j], polygon[2 * j + 1], polygon[2 * k], polygon[2 * k + 1]);
        }
    }
}

void CSkeletonSprite::Draw(const char* animation, const char* skin, int32_t frame, float x, float y, float xscale,
                           float yscale, float angle, uint32_t colour, float alpha, CInstance* instance) {
    if (!IsValid()) return;
    skel::Bone_SetYDown(true);
    std::unique_ptr<CSkeletonInstance> temporary;
    CSkeletonInstance* skeleton = instance ? Skeleton_ForInstance(instance) : nullptr;
    // An instance showing another skeleton sprite keeps its own pose; this
    // sprite draws from a pose of its own.
    if (skeleton && skeleton->Data() != m_data) skeleton = nullptr;
    if (!skeleton) {
        temporary = std::make_unique<CSkeletonInstance>(this);
        skeleton = temporary.get();
    }
    if (!skeleton->IsValid()) return;
    if (HasName(animation)) {
        if (std::strcmp(animation, skeleton->GetAnimationName(0)) != 0) skeleton->SetAnimation(animation);
    } else {
        skeleton->SetAnimation(nullptr);
    }
    if (HasName(skin)) {
        if (std::strcmp(skin, skeleton->GetSkinName()) != 0) skeleton->SetSkin(skin);
    } else {
        skeleton->SetSkin(nullptr);
    }
    skeleton->Pose(frame, x, y, xscale, yscale, angle, nullptr);
    DrawSlots(skeleton->Skeleton(), colour, alpha);
}

void CSkeletonSprite::DrawTime(const char* animation, const char* skin, float time, float x, float y, float xscale,
                               float yscale, float angle, uint32_t colour, float alpha) {
    if (!IsValid()) return;
    skel::Bone_SetYDown(true);
    CSkeletonInstance skeleton(this);
    if (!skeleton.IsValid()) return;
    skeleton.SetAnimation(HasName(animation) ? animation : nullptr);
    skeleton.SetSkin(HasName(skin) ? skin : nullptr);
    skeleton.PoseAtTime(time, x, y, xscale, yscale, angle);
    DrawSlots(skeleton.Skeleton(), colour, alpha);
}

void CSkeletonSprite::DrawCollision(const char* animation, int32_t frame, float x, float y, float xscale,
                                    float yscale, float angle) {
    if (!IsValid()) return;
    skel::Bone_SetYDown(true);
    CSkeletonInstance skeleton(this);
    if (!skeleton.IsValid()) return;
    skeleton.SetAnimation(HasName(animation) ? animation : nullptr);
    skeleton.Pose(frame, x, y, xscale, yscale, angle, nullptr);
    Skeleton_DrawBounds(skeleton.Bounds());
}

void CSkeletonSprite::DrawForInstance(int32_t frame, float x, float y, float xscale, float yscale, float angle,
                                      uint32_t colour, float alpha) {
    if (!IsValid()) return;
    skel::Bone_SetYDown(true);
    CInstance* drawing = GR_DrawingInstance;
    CSkeletonInstance* skeleton = drawing ? Skeleton_ForInstance(drawing) : nullptr;
    if (skeleton && skeleton->IsValid()) {
        skeleton->Pose(frame, x, y, xscale, yscale, angle, drawing);
        DrawSlots(skeleton->Skeleton(), colour, alpha);
        if (skeleton->drawCollision) Skeleton_DrawBounds(skeleton->Bounds());
        return;
    }
    Draw(nullptr, nullptr, frame, x, y, xscale, yscale, angle, colour, alpha, nullptr);
}

// ---- instance life cycle --------------------------------------------------------------------

CSkeletonInstance::CSkeletonInstance(CSkeletonSprite* sprite) {
    if (sprite && sprite->Data()) Init(sprite->Data());
}

CSkeletonInstance::~CSkeletonInstance() { Release(); }

void CSkeletonInstance::Release() {
    delete m_state;
    m_state = nullptr;
    delete m_stateData;
    m_stateData = nullptr;
    delete m_bounds;
    m_bounds = nullptr;
    delete m_skeleton;
    m_skeleton = nullptr;
    for (OwnAttachment& own : m_own) {
        delete own.atlas;
        delete own.attachment;
    }
    m_own.clear();
    m_currentAnimation = nullptr;
}

namespace {
void IgnoreEvents(skel::AnimationState*, int32_t, skel::EventType, const skel::Event*, int32_t) {}

// After a change the pose shows it at once, even when the next Pose counts
// as unchanged.
void Refresh(skel::Skeleton* skeleton, skel::AnimationState* state, skel::SkeletonBounds* bounds) {
    skel::Bone_SetYDown(true);
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
    bounds->Update(*skeleton, true);
}
}  // namespace

void CSkeletonInstance::Init(skel::SkeletonData* data) {
    Release();
    skel::Bone_SetYDown(true);
    m_data = data;
    m_frame = 0;
    if (!data || data->bones.empty()) return;
    m_skeleton = new skel::Skeleton(data);
    m_baseXScale = data->bones[0]->scaleX;
    m_baseYScale = data->bones[0]->scaleY;
    m_stateData = new skel::AnimationStateData(data);
    m_state = new skel::AnimationState(m_stateData);
    m_state->rendererObject = this;
    m_state->listener = IgnoreEvents;
    if (!data->animations.empty()) {
        m_currentAnimation = data->animations[0].get();
        m_state->SetAnimation(0, m_currentAnimation, true);
    }
    if (data->defaultSkin) m_skeleton->SetSkinByName(data->defaultSkin->name.c_str());
    m_skeleton->SetSlotsToSetupPose();
    m_bounds = new skel::SkeletonBounds();
    Refresh(m_skeleton, m_state, m_bounds);
}

void CSkeletonInstance::CopyFrom(const CSkeletonInstance* other) {
    if (!other) return;
    Init(other->m_data);
    if (!IsValid() || !other->IsValid()) return;
    // Only the other's track-0 animation carries over, whatever its other
    // tracks hold.
    if (!other->m_state->tracks.empty()) {
        if (const skel::Animation* animation = m_data->FindAnimation(other->GetAnimationName(0))) {
            m_currentAnimation = animation;
            m_frame = 0;
            m_state->SetAnimation(0, animation, true);
        }
    }
    const skel::Skin* skin = other->m_skeleton->skin;
    if (skin)
        m_skeleton->SetSkinByName(skin->name.empty() && m_data->defaultSkin ? m_data->defaultSkin->name.c_str()
                                                                              : skin->name.c_str());
    m_skeleton->SetSlotsToSetupPose();
    for (const OwnAttachment& own : other->m_own)
        CreateRegionAttachment(own.attachment->name.c_str(), own.pageName.c_str(), own.texture, own.textureWidth,
                               own.textureHeight, own.u1, own.v1, own.u2, own.v2, own.width, own.height, own.x, own.y,
                               own.xscale, own.yscale, own.angle);
    for (const auto& slot : m_data->slots) SetAttachment(slot->name.c_str(), other->GetAttachmentName(slot->name.c_str()));
    for (const auto& mix : other->m_stateData->mixes)
        m_stateData->SetMix(mix.first.first, mix.first.second, mix.second);
    drawCollision = other->drawCollision;
    const skel::Bone* root = other->m_skeleton->RootBone();
    m_skeleton->x = -other->m_skeleton->x;
    // The root's scales already include the base scales.
    const float xscale = m_baseXScale != 0 ? root->scaleX / m_baseXScale : root->scaleX;
    const float yscale = m_baseYScale != 0 ? root->scaleY / m_baseYScale : root->scaleY;
    Pose(other->m_frame, other->m_skeleton->x, other->m_skeleton->y, other->m_skeleton->flipX ? -xscale : xscale,
         other->m_skeleton->flipY ? -yscale : yscale, root->rotation, nullptr);
}

// ---- posing ---------------------------------------------------------------------------------

int32_t CSkeletonInstance::FrameCount() const { return FramesOf(m_currentAnimation); }

void CSkeletonInstance::Pose(int32_t frame, float x, float y, float xscale, float yscale, float angle,
                             CInstance* instance) {
    if (!IsValid()) return;
    skel::Bone_SetYDown(true);
    skel::Bone* root = m_skeleton->RootBone();
    const float sx = std::fabs(xscale * m_baseXScale);
    const float sy = std::fabs(m_baseYScale * yscale);
    const bool unchanged = frame == m_frame && m_skeleton->x == x && m_skeleton->y == y && root->scaleX == sx &&
                           root->scaleY == sy && root->rotation == angle;
    if (unchanged && !instance) return;
    if (!unchanged) {
        const int32_t n = FramesOf(m_currentAnimation);
        if (n > 0) {
            int32_t steps = frame % n - m_frame % n;
            if (steps < 0) steps += n;
            m_state->Update(float(double(steps) / double(n) * double(m_currentAnimation->duration)));
            m_state->Apply(*m_skeleton);
        }
        m_frame = frame;
        m_skeleton->x = x;
        m_skeleton->y = y;
        m_skeleton->flipX = xscale * m_baseXScale < 0;
        m_skeleton->flipY = m_baseYScale * yscale < 0;
        root->scaleX = sx;
        root->scaleY = sy;
        root->rotation = angle;
    }
    if (instance) Instance_PerformEvent(instance, instance, EVENT_OTHER, EVENT_OTHER_ANIMATION_UPDATE);
    m_skeleton->UpdateWorldTransform();
    m_bounds->Update(*m_skeleton, true);
}

void CSkeletonInstance::PoseAtTime(float time, float x, float y, float xscale, float yscale, float angle) {
    if (!IsValid()) return;
    const int32_t n = FramesOf(m_currentAnimation);
    const float duration = m_currentAnimation ? m_currentAnimation->duration : 0.0f;
    int32_t frame = 0;
    if (duration > 0) {
        const double f = double(n) * double(time) / double(duration) + 0.5;
        frame = f >= 2147483647.0 ? INT32_MAX : f <= -2147483648.0 ? INT32_MIN : int32_t(f);
    }
    Pose(frame, x, y, xscale, yscale, angle, nullptr);
}

// ---- animations and skins -------------------------------------------------------------------

void CSkeletonInstance::SetAnimation(const char* name) {
    if (!IsValid()) return;
    const skel::Animation* animation = HasName(name) ? m_data->FindAnimation(name)
                                       : m_data->animations.empty() ? nullptr
                                                                    : m_data->animations[0].get();
    if (!animation) return;
    m_currentAnimation = animation;
    m_frame = 0;
    m_state->SetAnimation(0, animation, true);
    Refresh(m_skeleton, m_state, m_bounds);
}

void CSkeletonInstance::SetAnimationExt(const char* name, int32_t track) {
    if (!IsValid() || track < 0) return;
    const skel::Animation* animation = nullptr;
    if (HasName(name))
        animation = m_data->FindAnimation(name);
    else if (track == 0 && !m_data->animations.empty())
        animation = m_data->animations[0].get();
    if (!animation) return;
    if (track == 0) {
        m_currentAnimation = animation;
        m_frame = 0;
    }
    m_state->SetAnimation(track, animation, true);
    Refresh(m_skeleton, m_state, m_bounds);
}

void CSkeletonInstance::ClearTrack(int32_t track) {
    if (IsValid()) m_state->ClearTrack(track);
}

int32_t CSkeletonInstance::TrackCount() const { return IsValid() ? int32_t(m_state->tracks.size()) : 0; }

void CSkeletonInstance::SetMix(const char* from, const char* to, float duration) {
    if (IsValid()) m_stateData->SetMixByName(from, to, duration);
}

const char* CSkeletonInstance::GetAnimationName(int32_t track) const {
    if (!IsValid()) return "";
    const skel::TrackEntry* entry = m_state->GetCurrent(track);
    return entry && entry->animation ? entry->animation->name.c_str() : "";
}

float CSkeletonInstance::GetAnimationDuration(const char* name) const {
    const skel::Animation* animation = m_data ? m_data->FindAnimation(name) : nullptr;
    return animation ? animation->duration : -1.0f;
}

void CSkeletonInstance::SetSkin(const char* name) {
    if (!IsValid()) return;
    if (HasName(name))
        m_skeleton->SetSkinByName(name);
    else if (m_data->defaultSkin)
        m_skeleton->SetSkinByName(m_data->defaultSkin->name.c_str());
    m_skeleton->SetSlotsToSetupPose();
    Refresh(m_skeleton, m_state, m_bounds);
}

const char* CSkeletonInstance::GetSkinName() const {
    return IsValid() && m_skeleton->skin ? m_skeleton->skin->name.c_str() : "";
}

// ---- attachments ----------------------------------------------------------------------------

skel::Attachment* CSkeletonInstance::FindOwnAttachment(const char* name) const {
    for (const OwnAttachment& own : m_own)
        if (own.attachment->name == name) return own.attachment;
    return nullptr;
}

void CSkeletonInstance::SetAttachment(const char* slot, const char* name) {
    if (!IsValid()) return;
    const int32_t index = m_skeleton->FindSlotIndex(slot);
    if (index < 0) return;
    skel::Slot* target = m_skeleton->slots[size_t(index)];
    if (!HasName(name)) {
        target->SetAttachment(nullptr);
    } else {
        skel::Attachment* found = nullptr;
        for (const auto& skin : m_data->skins)
            if ((found = skin->GetAttachment(index, name))) break;
        if (!found) found = FindOwnAttachment(name);
        if (!found) return;
        target->SetAttachment(found);
    }
    Refresh(m_skeleton, m_state, m_bounds);
}

const char* CSkeletonInstance::GetAttachmentName(const char* slot) const {
    if (!IsValid()) return "";
    const skel::Slot* target = m_skeleton->FindSlot(slot);
    return target && target->attachment ? target->attachment->name.c_str() : "";
}

bool CSkeletonInstance::CreateAttachmentFromSprite(const char* name, CSprite* sprite, int32_t subimage, float x,
                                                   float y, float xscale, float yscale, float angle) {
    const TPageEntry* entry = sprite && sprite->GetFrameCount() > 0 ? sprite->GetPageEntry(subimage) : nullptr;
    const TextureEntry* texture = entry ? GR_Texture_GetEntry(entry->texturePage) : nullptr;
    if (!entry || !texture) {
        g_GameConsole->Output("ERROR: Sprite '%s' is not valid for use as an attachment\n",
                              sprite && sprite->GetName() ? sprite->GetName() : "");
        return false;
    }
    const float u1 = float(entry->sourceX) * texture->texelWidth;
    const float v1 = float(entry->sourceY) * texture->texelHeight;
    const float u2 = float(entry->sourceX + entry->sourceWidth) * texture->texelWidth;
    const float v2 = float(entry->sourceY + entry->sourceHeight) * texture->texelHeight;
    CreateRegionAttachment(name, sprite->GetName() ? sprite->GetName() : "", entry->texturePage, texture->width,
                           texture->height, u1, v1, u2, v2, sprite->GetWidth(), sprite->GetHeight(), x, y, xscale,
                           yscale, angle);
    return true;
}

void CSkeletonInstance::CreateRegionAttachment(const char* name, const char* pageName, int32_t texture,
                                               int32_t textureWidth, int32_t textureHeight, float u1, float v1,
                                               float u2, float v2, int32_t width, int32_t height, float x, float y,
                                               float xscale, float yscale, float angle) {
    if (!IsValid() || !HasName(name)) return;
    skel::Atlas* atlas = skel::Atlas::CreateEmpty(BorrowedCallbacks());
    auto page = std::make_unique<skel::AtlasPage>();
    page->name = pageName ? pageName : "";
    page->rendererObject = TextureObject(texture);
    page->width = textureWidth;
    page->height = textureHeight;
    auto region = std::make_unique<skel::AtlasRegion>();
    region->name = name;
    region->page = page.get();
    region->u = u1, region->v = v1, region->u2 = u2, region->v2 = v2;
    region->width = region->originalWidth = width;
    region->height = region->originalHeight = height;
    atlas->pages.push_back(std::move(page));
    atlas->regions.push_back(std::move(region));
    skel::AtlasAttachmentLoader loader(atlas);
    std::string error;
    auto* attachment = static_cast<skel::RegionAttachment*>(
        loader.NewAttachment(skel::AttachmentType::Region, name, name, &error));
    if (!attachment) {
        delete atlas;
        return;
    }
    attachment->width = float(width);
    attachment->height = float(height);
    attachment->x = x;
    attachment->y = y;
    attachment->scaleX = xscale;
    attachment->scaleY = yscale;
    attachment->rotation = angle;
    attachment->UpdateOffset();
    // Own attachments stay out of the shared skins (other instances of the
    // sprite must not see them); SetAttachment finds them by name.
    AddOwnAttachment({attachment, atlas, pageName ? pageName : "", texture, textureWidth, textureHeight, width,
                      height, u1, v1, u2, v2, x, y, xscale, yscale, angle});
}

void CSkeletonInstance::AddOwnAttachment(const OwnAttachment& own) {
    // A new attachment of the same name replaces the old one; a slot still
    // showing the old one is cleared first.
    for (size_t i = 0; i < m_own.size(); ++i) {
        if (m_own[i].attachment->name != own.attachment->name) continue;
        for (skel::Slot* slot : m_skeleton->slots)
            if (slot->attachment == m_own[i].attachment) slot->SetAttachment(nullptr);
        delete m_own[i].atlas;
        delete m_own[i].attachment;
        m_own.erase(m_own.begin() + long(i));
        break;
    }
    m_own.push_back(own);
}

// ---- bones ----------------------------------------------------------------------------------

namespace {

bool MapReal(CDS_Map* map, const char* key, float* out) {
    DynValue k;
    Value_MakeString(&k, key);
    k.flags = 0;
    CDS_MapElement* element = map->Find(&k);
    Value_Release(&k);
    if (!element) return false;
    const double value = Value_GetReal(&element->value);
    if (!std::isfinite(value)) return false;
    *out = float(value);
    return true;
}

}  // namespace

int32_t CSkeletonInstance::GetBoneData(const char* bone, int32_t mapId) {
    skel::BoneData* data = m_data ? m_data->FindBone(bone) : nullptr;
    CDS_Map* map = DsMap_Find(mapId);
    if (!data || !map) return 0;
    map->AddEntry("length", data->length, nullptr);
    map->AddEntry("x", data->x, nullptr);
    map->AddEntry("y", data->y, nullptr);
    map->AddEntry("angle", data->rotation, nullptr);
    map->AddEntry("xscale", data->scaleX, nullptr);
    map->AddEntry("yscale", data->scaleY, nullptr);
    if (data->parent) map->AddEntry("parent", 0.0, data->parent->name.c_str());
    return 1;
}

int32_t CSkeletonInstance::SetBoneData(const char* bone, int32_t mapId) {
    skel::BoneData* data = m_data ? m_data->FindBone(bone) : nullptr;
    CDS_Map* map = DsMap_Find(mapId);
    if (!data || !map) return 0;
    MapReal(map, "length", &data->length);
    MapReal(map, "x", &data->x);
    MapReal(map, "y", &data->y);
    MapReal(map, "angle", &data->rotation);
    MapReal(map, "xscale", &data->scaleX);
    MapReal(map, "yscale", &data->scaleY);
    return 1;
}

int32_t CSkeletonInstance::GetBoneState(const char* bone, int32_t mapId) {
    skel::Bone* target = IsValid() ? m_skeleton->FindBone(bone) : nullptr;
    CDS_Map* map = DsMap_Find(mapId);
    if (!target || !map) return 0;
    map->AddEntry("x", target->x, nullptr);
    map->AddEntry("y", target->y, nullptr);
    map->AddEntry("angle", target->rotation, nullptr);
    map->AddEntry("xscale", target->scaleX, nullptr);
    map->AddEntry("yscale", target->scaleY, nullptr);
    map->AddEntry("worldX", target->worldX, nullptr);
    map->AddEntry("worldY", target->worldY, nullptr);
    map->AddEntry("worldAngle", target->worldRotation, nullptr);
    map->AddEntry("worldScaleX", target->worldScaleX, nullptr);
    map->AddEntry("worldScaleY", target->worldScaleY, nullptr);
    if (target->parent) map->AddEntry("parent", 0.0, target->parent->data->name.c_str());
    return 1;
}

int32_t CSkeletonInstance::SetBoneState(const char* bone, int32_t mapId) {
    skel::Bone* target = IsValid() ? m_skeleton->FindBone(bone) : nullptr;
    CDS_Map* map = DsMap_Find(mapId);
    if (!target || !map) return 0;
    MapReal(map, "x", &target->x);
    MapReal(map, "y", &target->y);
    MapReal(map, "angle", &target->rotation);
    MapReal(map, "xscale", &target->scaleX);
    MapReal(map, "yscale", &target->scaleY);
    skel::Bone_SetYDown(true);
    m_skeleton->UpdateWorldTransform();
    m_bounds->Update(*m_skeleton, true);
    return 1;
}

// ---- collisions -----------------------------------------------------------------------------

bool CSkeletonInstance::GetBoundingBox(SpriteRect* out, int32_t frame, float x, float y, float xscale, float yscale,
                                       float angle) {
    if (!IsValid()) return false;
    Pose(frame, x, y, xscale, yscale, angle, nullptr);
    if (m_bounds->polygons.empty()) return false;
    *out = {RoundHalf(m_bounds->minX), RoundHalf(m_bounds->minY), RoundHalf(m_bounds->maxX),
            RoundHalf(m_bounds->maxY)};
    return true;
}

bool CSkeletonInstance::CollisionPoint(float px, float py, int32_t frame, float x, float y, float xscale,
                                       float yscale, float angle) {
    if (!IsValid()) return false;
    Pose(frame, x, y, xscale, yscale, angle, nullptr);
    return m_bounds->ContainsPoint(px, py) != nullptr;
}

bool CSkeletonInstance::CollisionLine(float x1, float y1, float x2, float y2, int32_t frame, float x, float y,
                                      float xscale, float yscale, float angle) {
    if (!IsValid()) return false;
    Pose(frame, x, y, xscale, yscale, angle, nullptr);
    return m_bounds->IntersectsSegment(x1, y1, x2, y2) != nullptr;
}

bool CSkeletonInstance::CollisionRectangle(float x1, float y1, float x2, float y2, int32_t frame, float x, float y,
                                           float xscale, float yscale, float angle) {
    if (!IsValid()) return false;
    Pose(frame, x, y, xscale, yscale, angle, nullptr);
    return m_bounds->IntersectsSegment(x1, y1, x2, y2) || m_bounds->IntersectsSegment(x1, y1, x2, y1) ||
           m_bounds->IntersectsSegment(x2, y1, x2, y2) || m_bounds->IntersectsSegment(x2, y2, x1, y2) ||
           m_bounds->IntersectsSegment(x1, y2, x1, y1);
}

bool CSkeletonInstance::CollisionEllipse(const SpriteRect& rect, int32_t frame, float x, float y, float xscale,
                                         float yscale, float angle) {
    if (!IsValid()) return false;
    Pose(frame, x, y, xscale, yscale, angle, nullptr);
    if (m_bounds->polygons.empty()) return false;
    const int32_t left = std::max(RoundHalf(m_bounds->minX), rect.left);
    const int32_t top = std::max(RoundHalf(m_bounds->minY), rect.top);
    const int32_t right = std::min(RoundHalf(m_bounds->maxX), rect.right);
    const int32_t bottom = std::min(RoundHalf(m_bounds->maxY), rect.bottom);
    const double cx = (double(rect.left) + rect.right) / 2.0, cy = (double(rect.top) + rect.bottom) / 2.0;
    const double rx = (double(rect.right) - rect.left) / 2.0, ry = (double(rect.bottom) - rect.top) / 2.0;
    if (rx <= 0 || ry <= 0) return false;
    for (int64_t j = top; j <= bottom; ++j)
        for (int64_t i = left; i <= right; ++i) {
            const double g = (double(i) - cx) / rx, h = (double(j) - cy) / ry;
            if (g * g + h * h > 1.0) continue;
            if (m_bounds->ContainsPoint(float(i), float(j))) return true;
        }
    return false;
}

bool CSkeletonInstance::CollisionSkeleton(CSkeletonInstance* other, int32_t frame, float x, float y, float xscale,
                                          float yscale, float angle, int32_t otherFrame, float otherX, float otherY,
                                          float otherXScale, float otherYScale, float otherAngle) {
    if (!IsValid() || !other || !other->IsValid()) return false;
    Pose(frame, x, y, xscale, yscale, angle, nullptr);
    other->Pose(otherFrame, otherX, otherY, otherXScale, otherYScale, otherAngle, nullptr);
    for (const auto& polygon : other->m_bounds->polygons) {
        const size_t n = polygon.size() / 2;
        for (size_t j = 0; j < n; ++j) {
            const size_t k = (j + 1) % n;
            if (m_bounds->IntersectsSegment(polygon[2 * j], polygon[2 * j + 1], polygon[2 * k], polygon[2 * k + 1]))
                return true;
        }
    }
    return false;
}

bool CSkeletonInstance::CollisionSkeletonSprite(int32_t frame, float x, float y, float xscale, float yscale,
                                                float angle, CSprite* sprite, const SpriteRect& otherBox,
                                                int32_t subimage, float otherX, float otherY, float otherXScale,
                                                float otherYScale, float otherAngle) {
    if (!IsValid() || !sprite || sprite->GetFrameCount() <= 0) return false;
    Pose(frame, x, y, xscale, yscale, angle, nullptr);
    if (m_bounds->polygons.empty()) return false;
    sprite->UnpackMasks();
    const SpriteMask* mask = nullptr;
    if (sprite->GetPrecise() && sprite->GetMaskCount() > 0) {
        int32_t index = subimage % sprite->GetMaskCount();
        if (index < 0) index += sprite->GetMaskCount();
        mask = sprite->GetMask(index);
    }
    const int32_t width = sprite->GetWidth(), height = sprite->GetHeight();
    const int32_t left = std::max(RoundHalf(m_bounds->minX), otherBox.left);
    const int32_t top = std::max(RoundHalf(m_bounds->minY), otherBox.top);
    const int32_t right = std::min(RoundHalf(m_bounds->maxX), otherBox.right);
    const int32_t bottom = std::min(RoundHalf(m_bounds->maxY), otherBox.bottom);
    const double radians = double(otherAngle) * PI_F / 180.0;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    const double sx = otherXScale != 0 ? otherXScale : 1.0, sy = otherYScale != 0 ? otherYScale : 1.0;
    for (int64_t j = top; j <= bottom; ++j)
        for (int64_t i = left; i <= right; ++i) {
            const double dx = double(i) - otherX, dy = double(j) - otherY;
            // Screen angles turn counter-clockwise with y pointing down.
            const double fx = (dx * cosine - dy * sine) / sx + sprite->GetOriginX();
            const double fy = (dx * sine + dy * cosine) / sy + sprite->GetOriginY();
            if (!(fx >= 0 && fy >= 0 && fx < width && fy < height)) continue;
            const int64_t px = int64_t(fx), py = int64_t(fy);
            if (mask) {
                const int64_t at = py * width + px;
                if (at >= mask->byteCount || !mask->bytes[at]) continue;
            }
            if (m_bounds->ContainsPoint(float(i), float(j))) return true;
        }
    return false;
}

// ---- instances ------------------------------------------------------------------------------

CSkeletonInstance* Skeleton_ForInstance(CInstance* instance) {
    if (!instance) return nullptr;
    CSprite* sprite = Sprite_Get(instance->sprite_index);
    if (!sprite || sprite->GetKind() != SPRITE_KIND_SKELETON || !sprite->GetSkeleton()) {
        // The sprite changed under it (or went away): the old pose is of no use.
        Skeleton_FreeInstance(instance);
        return nullptr;
    }
    if (instance->skeleton) {
        auto* current = static_cast<CSkeletonInstance*>(instance->skeleton);
        if (current->Data() == sprite->GetSkeleton()->Data()) return current;
        Skeleton_FreeInstance(instance);
    }
    auto* skeleton = new CSkeletonInstance(sprite->GetSkeleton());
    instance->skeleton = skeleton;
    return skeleton;
}

void Skeleton_FreeInstance(CInstance* instance) {
    if (!instance || !instance->skeleton) return;
    delete static_cast<CSkeletonInstance*>(instance->skeleton);
    instance->skeleton = nullptr;
}

int32_t Skeleton_InstanceFrameCount(CInstance* instance) {
    CSkeletonInstance* skeleton = Skeleton_ForInstance(instance);
    if (!skeleton) return -1;
    const int32_t frames = skeleton->FrameCount();
    return frames > 0 ? frames : SKELETON_FRAME_COUNT;
}

void Skeleton_CopyInstance(CInstance* destination, const CInstance* source) {
    if (!destination || !source || !source->skeleton) return;
    Skeleton_FreeInstance(destination);
    CSprite* sprite = Sprite_Get(source->sprite_index);
    const auto* from = static_cast<const CSkeletonInstance*>(source->skeleton);
    auto* copy = new CSkeletonInstance(sprite && sprite->GetKind() == SPRITE_KIND_SKELETON ? sprite->GetSkeleton()
                                                                                          : nullptr);
    copy->CopyFrom(from);
    destination->skeleton = copy;
}

bool Skeleton_InstanceBoundingBox(CInstance* instance) {
    CSkeletonInstance* skeleton = Skeleton_ForInstance(instance);
    if (!skeleton) return false;
    SpriteRect box;
    if (!skeleton->GetBoundingBox(&box, Skeleton_InstanceFrame(instance), instance->x, instance->y,
                                  instance->image_xscale, instance->image_yscale, instance->image_angle))
        return false;
    instance->bbox_left = box.left;
    instance->bbox_top = box.top;
    instance->bbox_right = box.right;
    instance->bbox_bottom = box.bottom;
    instance->bbox_dirty = 0;
    instance->precise = 1;
    return true;
}

int32_t Skeleton_InstanceFrame(const CInstance* instance) {
    const double frame = std::floor(double(instance->image_index));
    if (!(frame > -2147483648.0)) return INT32_MIN;
    return frame >= 2147483647.0 ? INT32_MAX : int32_t(frame);
}
