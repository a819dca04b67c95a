// A download's slot is taken when it starts, so the game has the index at
// once; the asset stays empty until the data arrives and decodes. Both the
// completion and the clean-up run on the main thread in the asynchronous
// pass, so the tables are never touched from a download thread.

#include "Function/Function_Resource_Http.h"

#include <cstring>

#include "Background/Background_Main.h"
#include "IO/HTTP_Request.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"
#include "Support/Support_DS_Runner.h"

namespace {

constexpr const char* TAG = "Files/Function/Resource_Http";
constexpr int32_t IMAGE_LOADED_EVENT = ASYNC_EVENT_FIRST;

struct ImageRequest {
    int32_t index;
    int32_t imageCount;
    int32_t originX, originY;
    bool precise, removeBackground, smooth, preload;
};

enum class Signature { Jpeg, Gif, Png, Unknown };

Signature SignatureOf(const uint8_t* data, int32_t length) {
    static const uint8_t JPEG[] = {0xFF, 0xD8, 0xFF}, GIF[] = {0x47, 0x49, 0x46, 0x38}, PNG[] = {0x89, 0x50, 0x4E, 0x47};
    auto starts = [&](const uint8_t* sign, int32_t size) { return length >= size && std::memcmp(data, sign, size) == 0; };
    if (starts(JPEG, 3)) return Signature::Jpeg;
    if (starts(GIF, 4)) return Signature::Gif;
    if (starts(PNG, 4)) return Signature::Png;
    return Signature::Unknown;
}

// Decodes by the data's signature; false for data of no known kind. The
// options are the asset's own decoder arguments after the data.
template <typename Asset, typename... Options>
bool LoadBySignature(Asset* asset, const uint8_t* data, size_t size, Options... options) {
    switch (SignatureOf(data, int32_t(size))) {
        case Signature::Jpeg: return asset->LoadFromJPEG(data, size, options...);
        case Signature::Gif: return asset->LoadFromGIF(data, size, options...);
        case Signature::Png: return asset->LoadFromPNG(data, size, options...);
        case Signature::Unknown: break;
    }
    return false;
}

int32_t Received(const HTTP_REQ_CONTEXT* request) { return request->m_data ? request->m_downloaded : 0; }

// The event map every completion delivers, whatever became of the asset.
int32_t EventMap(const HTTP_REQ_CONTEXT* request, int32_t index) {
    const int32_t map = DsMap_CreateNew();
    DsMap_AddString(map, "filename", request->m_url ? request->m_url : "");
    DsMap_AddReal(map, "id", index);
    DsMap_AddReal(map, "http_status", request->m_httpStatus);
    DsMap_AddReal(map, "status", Received(request) <= 0 ? -1 : 0);
    return map;
}

// The data to decode, or null when the download gave nothing usable.
const uint8_t* Body(const HTTP_REQ_CONTEXT* request) {
    if (request->m_httpStatus != 200 || Received(request) <= 0) return nullptr;
    // A request that failed on the way keeps its error apart from the status.
    if (auto* http = dynamic_cast<const HTTP_REQ_CONTEXT_FULL*>(request); http && http->errorText) return nullptr;
    return request->m_data;
}

void ReportUndecodable(const HTTP_REQ_CONTEXT* request) {
    g_RunnerConsole->Output("Failed to decode data in Sprite_Add %s\n", request->m_url ? request->m_url : "");
}

int SpriteLoaded(HTTP_REQ_CONTEXT* request, void* userData, int32_t* mapId) {
    const auto* r = static_cast<const ImageRequest*>(userData);
    *mapId = EventMap(request, r->index);
    const uint8_t* data = Body(request);
    // The game may have deleted the sprite while it downloaded.
    CSprite* sprite = data ? Sprite_Get(r->index) : nullptr;
    if (!sprite) return IMAGE_LOADED_EVENT;
    const bool loaded = LoadBySignature(sprite, data, size_t(Received(request)), r->imageCount, r->precise,
                                        r->removeBackground, r->smooth, r->originX, r->originY, !r->removeBackground);
    if (!loaded) ReportUndecodable(request);
    return IMAGE_LOADED_EVENT;
}

int BackgroundLoaded(HTTP_REQ_CONTEXT* request, void* userData, int32_t* mapId) {
    const auto* r = static_cast<const ImageRequest*>(userData);
    *mapId = EventMap(request, r->index);
    const uint8_t* data = Body(request);
    CBackground* background = data ? Background_Get(r->index) : nullptr;
    if (!background) return IMAGE_LOADED_EVENT;
    const bool loaded = LoadBySignature(background, data, size_t(Received(request)), r->removeBackground, r->smooth,
                                        r->preload, !r->removeBackground);
    if (!loaded) ReportUndecodable(request);
    return IMAGE_LOADED_EVENT;
}

void Start(const char* url, const ImageRequest& values, AsyncProcessCallback completion) {
    auto* record = static_cast<ImageRequest*>(MemoryManager_Alloc(sizeof(ImageRequest), TAG, __LINE__, true));
    *record = values;
    // The request owns the record from here on and frees it in its clean-up.
    LoadSave_HttpGet(url, completion, Http_FreeUserData, record);
}

}  // namespace

bool Resource_IsUrl(const char* name) {
    return name && (std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0);
}

int32_t Sprite_AddFromUrl(const char* url, int32_t imageCount, bool precise, bool removeBackground, bool smooth,
                          int32_t originX, int32_t originY) {
    const int32_t index = Sprite_AddEmpty();
    Start(url, ImageRequest{index, imageCount, originX, originY, precise, removeBackground, smooth, true},
          SpriteLoaded);
    return index;
}

bool Sprite_ReplaceFromUrl(int32_t index, const char* url, int32_t imageCount, bool precise, bool removeBackground,
                           bool smooth, int32_t originX, int32_t originY) {
    if (!Sprite_Get(index)) return false;
    Start(url, ImageRequest{index, imageCount, originX, originY, precise, removeBackground, smooth, true},
          SpriteLoaded);
    return false;
}

int32_t Background_AddFromUrl(const char* url, bool removeBackground, bool smooth, bool preload) {
    const int32_t index = Background_AddEmpty();
    Start(url, ImageRequest{index, 1, 0, 0, false, removeBackground, smooth, preload}, BackgroundLoaded);
    return index;
}

bool Background_ReplaceFromUrl(int32_t index, const char* url, bool removeBackground, bool smooth, bool preload) {
    if (!Background_Get(index)) return false;
    Start(url, ImageRequest{index, 1, 0, 0, false, removeBackground, smooth, preload}, BackgroundLoaded);
    return false;
}
