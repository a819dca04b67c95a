#include "Graphics_API/TexturesM.h"

#include <cstring>

#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/PNG_Main.h"
#include "IO/LoadSave_Options.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "host/gpu/Gpu.h"

namespace {

constexpr const char* TAG_TEXTURE = "Files/Graphics_API/Win32/TexturesM";
constexpr int32_t DEFAULT_MAX_TEXTURE_SIZE = 8192;
// The device reports no result codes; failures print this one.
constexpr uint32_t DEVICE_FAILURE = 0xFFFFFFFFu;

DeviceTexture* g_allTextures = nullptr;
gpu::Texture* g_lastBound = nullptr;
int64_t g_textureChanges = 0;

bool OnDemand() { return g_WindowsOptions.createTexturesOnDemand; }

// The format the device really stores for an id.
int32_t StoredFormat(int32_t formatId) {
    switch (formatId) {
        case DTFORMAT_R16F:
        case DTFORMAT_R32F:
        case DTFORMAT_A4R4G4B4: return formatId;
        default: return DTFORMAT_A8R8G8B8;
    }
}

uint32_t ReadU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

bool IsRaw(const uint8_t* data, size_t length) {
    return data && length >= RawImage::PIXELS && std::memcmp(data + RawImage::MAGIC, "RAW ", 4) == 0;
}

// Width, height, format id and pixel bytes of a "RAW " block; false when the
// kind is unknown or the pixels run past the block.
bool RawLayout(const uint8_t* data, size_t length, int32_t* width, int32_t* height, int32_t* formatId) {
    uint32_t w = ReadU32(data + RawImage::WIDTH);
    uint32_t h = ReadU32(data + RawImage::HEIGHT);
    uint32_t kind = ReadU32(data + RawImage::KIND);
    uint64_t bytesPerPixel;
    if (kind == RawImage::KIND_RGBA8) {
        *formatId = DTFORMAT_A8R8G8B8;
        bytesPerPixel = 4;
    } else if (kind == RawImage::KIND_RGBA4) {
        *formatId = DTFORMAT_A4R4G4B4;
        bytesPerPixel = 2;
    } else {
        return false;
    }
    if (w == 0 || h == 0 || w > uint32_t(PNG_MAX_DIMENSION) || h > uint32_t(PNG_MAX_DIMENSION) ||
        uint64_t(w) * h * bytesPerPixel > length - RawImage::PIXELS)
        return false;
    *width = int32_t(w);
    *height = int32_t(h);
    return true;
}

// The pixels of a "RAW " block in the device's byte order, in a new block:
// R, G, B, A bytes become B, G, R, A; the four 4-bit fields of a 16-bit
// pixel are reversed. The block itself is left as it is, so the same data
// can make a texture again.
uint8_t* ConvertRaw(const uint8_t* data, int32_t width, int32_t height, int32_t formatId) {
    const uint8_t* in = data + RawImage::PIXELS;
    size_t count = size_t(width) * size_t(height);
    if (formatId == DTFORMAT_A4R4G4B4) {
        auto* out = static_cast<uint8_t*>(MemoryManager_Alloc(count * 2, TAG_TEXTURE, __LINE__, false));
        for (size_t i = 0; i < count; ++i) {
            uint16_t p = uint16_t(in[2 * i] | in[2 * i + 1] << 8);
            uint16_t r = uint16_t((p & 0xF) << 12 | (p & 0xF0) << 4 | (p & 0xF00) >> 4 | (p & 0xF000) >> 12);
            out[2 * i] = uint8_t(r);
            out[2 * i + 1] = uint8_t(r >> 8);
        }
        return out;
    }
    auto* out = static_cast<uint8_t*>(MemoryManager_Alloc(count * 4, TAG_TEXTURE, __LINE__, false));
    for (size_t i = 0; i < count; ++i) {
        out[4 * i] = in[4 * i + 2];
        out[4 * i + 1] = in[4 * i + 1];
        out[4 * i + 2] = in[4 * i];
        out[4 * i + 3] = in[4 * i + 3];
    }
    return out;
}

// Point-samples a decoded image to the record's size (the texture global
// scale makes pages smaller than their images).
uint8_t* Resample(const uint32_t* pixels, int32_t width, int32_t height, int32_t toWidth, int32_t toHeight) {
    auto* out = static_cast<uint32_t*>(MemoryManager_Alloc(size_t(toWidth) * toHeight * 4, TAG_TEXTURE, __LINE__, false));
    for (int32_t y = 0; y < toHeight; ++y) {
        const uint32_t* row = pixels + size_t(int64_t(y) * height / toHeight) * width;
        for (int32_t x = 0; x < toWidth; ++x) out[size_t(y) * toWidth + x] = row[int64_t(x) * width / toWidth];
    }
    return reinterpret_cast<uint8_t*>(out);
}

DeviceTexture* NewRecord(int32_t width, int32_t height, int32_t formatId, bool renderTarget, bool withDepth) {
    auto* record = static_cast<DeviceTexture*>(MemoryManager_Alloc(sizeof(DeviceTexture), TAG_TEXTURE, __LINE__, true));
    record->formatId = StoredFormat(formatId);
    record->width = width;
    record->height = height;
    record->levels = 1;
    record->renderTarget = renderTarget;
    record->withDepth = renderTarget && withDepth;
    record->next = g_allTextures;
    g_allTextures = record;
    return record;
}

void AllocatePixelCopy(DeviceTexture* record) {
    size_t bytes = size_t(record->width) * size_t(record->height) * size_t(record->BytesPerPixel());
    record->pixels = static_cast<uint8_t*>(MemoryManager_Alloc(bytes, TAG_TEXTURE, __LINE__, true));
}

bool MakeDeviceTexture(DeviceTexture* record) {
    record->texture = gpu::CreateTexture(record->width, record->height, record->formatId, record->renderTarget,
                                         record->withDepth);
    return record->texture != nullptr;
}

bool UploadWhole(DeviceTexture* record, const uint8_t* pixels) {
    return record->texture && gpu::UploadTexture(record->texture, 0, 0, record->width, record->height, pixels,
                                                 record->width * record->BytesPerPixel());
}

// Creation on demand of a record with a kept encoded image.
bool SetupFromImage(DeviceTexture* record) {
    int32_t width = 0, height = 0;
    uint32_t* decoded = ReadPNG(record->imageData, record->imageLength, &width, &height);
    if (!decoded || !MakeDeviceTexture(record)) {
        PNG_Release();
        return false;
    }
    bool ok;
    if (width == record->width && height == record->height) {
        ok = UploadWhole(record, reinterpret_cast<const uint8_t*>(decoded));
    } else {
        uint8_t* scaled = Resample(decoded, width, height, record->width, record->height);
        ok = UploadWhole(record, scaled);
        MemoryManager_Free(scaled);
    }
    PNG_Release();
    return ok;
}

void Unlink(DeviceTexture* record) {
    for (DeviceTexture** link = &g_allTextures; *link; link = &(*link)->next)
        if (*link == record) {
            *link = record->next;
            return;
        }
}

// ---------------------------------------------------------------------------
// Render-target stack

constexpr int32_t RT_STACK_DEPTH = 8;
constexpr int32_t RT_SLOTS = 4;

struct RenderTargetSet {
    DeviceTexture* records[RT_SLOTS];  // null: the back buffer (slot 0) or nothing
};

RenderTargetSet g_rtStack[RT_STACK_DEPTH];
int32_t g_rtDepth = 0;
DeviceTexture* g_boundTargets[RT_SLOTS] = {};

int32_t DeviceSlots() {
    int32_t slots = gpu::MaxRenderTargets();
    return slots < RT_SLOTS ? slots : RT_SLOTS;
}

// Drops every reference the caches and stacks hold to a record's device texture.
void Forget(DeviceTexture* record) {
    GR_Batch_ForgetTexture(record);
    if (record->texture && record->texture == g_lastBound) g_lastBound = nullptr;
    for (int32_t level = 0; level < g_rtDepth; ++level)
        for (DeviceTexture*& saved : g_rtStack[level].records)
            if (saved == record) saved = nullptr;
    for (DeviceTexture*& bound : g_boundTargets)
        if (bound == record) bound = nullptr;
}

void ReleaseDeviceTexture(DeviceTexture* record) {
    if (!record->texture) return;
    gpu::FreeTexture(record->texture);
    record->texture = nullptr;
}

}  // namespace

int32_t DeviceTexture::BytesPerPixel() const {
    switch (formatId) {
        case DTFORMAT_R16F:
        case DTFORMAT_A4R4G4B4: return 2;
        default: return 4;
    }
}

int32_t GR_D3D_GetMaxTextureSize() {
    int32_t size = gpu::DeviceExists() ? gpu::MaxTextureSize() : 0;
    return size > 0 ? size : DEFAULT_MAX_TEXTURE_SIZE;
}

DeviceTexture* GR_D3D_Texture_Create(int32_t width, int32_t height, int32_t flags, int32_t formatId) {
    if (width <= 0 || height <= 0) return nullptr;
    bool renderTarget = (flags & DTCREATE_RENDER_TARGET) != 0;
    if (!renderTarget && !OnDemand()) {
        int32_t limit = GR_D3D_GetMaxTextureSize();
        auto round = [limit](int32_t request) {
            int32_t size = 1;
            while (size < request && size <= limit / 2) size *= 2;
            return size < request ? limit : size;
        };
        width = round(width);
        height = round(height);
    }
    const bool withDepth = (flags & DTCREATE_RENDER_TARGET_DEPTH) == DTCREATE_RENDER_TARGET_DEPTH;
    DeviceTexture* record = NewRecord(width, height, formatId, renderTarget, withDepth);
    if (!renderTarget) AllocatePixelCopy(record);
    if (!OnDemand() && !MakeDeviceTexture(record)) {
        g_RunnerConsole->Output("CreateTexture failed - %08x\n", DEVICE_FAILURE);
        GR_D3D_Texture_Free(record);
        return nullptr;
    }
    return record;
}

DeviceTexture* GR_D3D_Texture_CreateFromPixels(const uint8_t* pixels, int32_t width, int32_t height,
                                               TextureImageInfo* info) {
    DeviceTexture* record = GR_D3D_Texture_Create(width, height, 0, DTFORMAT_A8R8G8B8);
    if (!record) return nullptr;
    if (info) *info = {width, height, 32, 1, DTFORMAT_A8R8G8B8};
    if (pixels) GR_D3D_Texture_Upload(record, 0, width, height, pixels);
    return record;
}

DeviceTexture* GR_D3D_Texture_CreateFromImage(const uint8_t* data, size_t length, TextureImageInfo* info,
                                              int32_t formatId) {
    if (IsRaw(data, length)) {
        int32_t width = 0, height = 0, rawFormat = 0;
        if (!RawLayout(data, length, &width, &height, &rawFormat)) return nullptr;
        if (info) *info = {width, height, rawFormat == DTFORMAT_A4R4G4B4 ? 16 : 32, 1, rawFormat};
        if (OnDemand()) {
            DeviceTexture* record = NewRecord(width, height, rawFormat, false, false);
            record->imageData = data;
            record->imageLength = length;
            return record;
        }
        DeviceTexture* record = GR_D3D_Texture_Create(width, height, 0, rawFormat);
        if (!record) return nullptr;
        uint8_t* pixels = ConvertRaw(data, width, height, rawFormat);
        GR_D3D_Texture_Upload(record, 0, width, height, pixels);
        MemoryManager_Free(pixels);
        return record;
    }
    // Anything else is read as PNG, which names what is wrong with it.
    if (OnDemand()) {
        int32_t width = 0, height = 0;
        if (!PNG_ReadSize(data, length, &width, &height, true) || width <= 0 || height <= 0) {
            g_RunnerConsole->Output("an error occured\n");
            return nullptr;
        }
        if (info) *info = {width, height, 32, 1, DTFORMAT_A8R8G8B8};
        DeviceTexture* record = NewRecord(width, height, DTFORMAT_A8R8G8B8, false, false);
        record->imageData = data;
        record->imageLength = length;
        return record;
    }

    // Pages are made at the image's own size.
    int32_t width = 0, height = 0;
    uint32_t* decoded = ReadPNG(data, length, &width, &height);
    DeviceTexture* record = nullptr;
    if (decoded) {
        record = NewRecord(width, height, formatId, false, false);
        if (width > GR_D3D_GetMaxTextureSize() || height > GR_D3D_GetMaxTextureSize() || !MakeDeviceTexture(record) ||
            !UploadWhole(record, reinterpret_cast<const uint8_t*>(decoded))) {
            g_RunnerConsole->Output("CreateTexture failed - %08x\n", DEVICE_FAILURE);
            GR_D3D_Texture_Free(record);
            record = nullptr;
        }
    }
    PNG_Release();
    if (record && info) *info = {width, height, 32, 1, record->formatId};
    return record;
}

void SetupD3DTexture(DeviceTexture* texture) {
    if (!texture || texture->texture || !gpu::DeviceExists()) return;
    bool ok;
    if (texture->imageData && IsRaw(texture->imageData, texture->imageLength)) {
        ok = MakeDeviceTexture(texture);
        if (ok) {
            uint8_t* pixels = ConvertRaw(texture->imageData, texture->width, texture->height, texture->formatId);
            ok = UploadWhole(texture, pixels);
            MemoryManager_Free(pixels);
        }
    } else if (texture->imageData) {
        ok = SetupFromImage(texture);
    } else {
        ok = MakeDeviceTexture(texture) && (!texture->pixels || UploadWhole(texture, texture->pixels));
    }
    if (!ok) {
        g_RunnerConsole->Output("SetupD3DTexture failed - %08x\n", DEVICE_FAILURE);
        ReleaseDeviceTexture(texture);
    }
}

void GR_D3D_Texture_Ensure(DeviceTexture* texture) {
    if (texture && !texture->texture && OnDemand()) SetupD3DTexture(texture);
}

void GR_D3D_Texture_Prefetch(DeviceTexture* texture) { GR_D3D_Texture_Ensure(texture); }

bool GR_D3D_Texture_Upload(DeviceTexture* texture, int32_t level, int32_t width, int32_t height,
                           const uint8_t* pixels) {
    if (!texture || !pixels || level != 0 || width <= 0 || height <= 0) return false;
    int32_t bytesPerPixel = texture->BytesPerPixel();
    int32_t rows = height < texture->height ? height : texture->height;
    int32_t columns = width < texture->width ? width : texture->width;
    size_t sourcePitch = size_t(width) * size_t(bytesPerPixel);
    if (texture->pixels) {
        size_t pitch = size_t(texture->width) * size_t(bytesPerPixel);
        for (int32_t y = 0; y < rows; ++y)
            std::memcpy(texture->pixels + pitch * size_t(y), pixels + sourcePitch * size_t(y),
                        size_t(columns) * size_t(bytesPerPixel));
    }
    GR_D3D_Texture_Ensure(texture);
    if (!texture->texture) return false;
    if (texture->pixels) return UploadWhole(texture, texture->pixels);
    return gpu::UploadTexture(texture->texture, 0, 0, columns, rows, pixels, int(sourcePitch));
}

bool GR_D3D_Texture_UpdateRect(DeviceTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!texture || !texture->pixels) return false;
    if (!texture->texture) return true;
    int32_t left = x < 0 ? 0 : x, top = y < 0 ? 0 : y;
    int32_t right = x + width > texture->width ? texture->width : x + width;
    int32_t bottom = y + height > texture->height ? texture->height : y + height;
    if (right <= left || bottom <= top) return true;
    int32_t bytesPerPixel = texture->BytesPerPixel();
    int32_t pitch = texture->width * bytesPerPixel;
    const uint8_t* start = texture->pixels + size_t(top) * size_t(pitch) + size_t(left) * size_t(bytesPerPixel);
    return gpu::UploadTexture(texture->texture, left, top, right - left, bottom - top, start, pitch);
}

void GR_D3D_Texture_Flush(DeviceTexture* texture) {
    if (!texture || !OnDemand()) return;
    Forget(texture);
    ReleaseDeviceTexture(texture);
}

void GR_D3D_Texture_FlushAll() {
    for (DeviceTexture* record = g_allTextures; record; record = record->next) GR_D3D_Texture_Flush(record);
}

void GR_D3D_Texture_Free(DeviceTexture* texture) {
    if (!texture) return;
    Forget(texture);
    ReleaseDeviceTexture(texture);
    MemoryManager_Free(texture->pixels);
    Unlink(texture);
    MemoryManager_Free(texture);
}

void GR_D3D_Texture_ReleaseAll() {
    for (DeviceTexture* record = g_allTextures; record; record = record->next) {
        Forget(record);
        ReleaseDeviceTexture(record);
    }
    g_rtDepth = 0;
    for (DeviceTexture*& bound : g_boundTargets) bound = nullptr;
    g_lastBound = nullptr;
}

void GR_D3D_SetTexture(int32_t stage, DeviceTexture* texture) {
    if (stage < 0 || stage > 8 || !gpu::DeviceExists()) return;
    if (!texture) {
        gpu::SetTexture(stage, nullptr);
        return;
    }
    GR_D3D_Texture_Ensure(texture);
    gpu::SetTexture(stage, texture->texture);
    if (texture->texture != g_lastBound) {
        ++g_textureChanges;
        g_lastBound = texture->texture;
    }
}

int64_t GR_D3D_TextureChangeCount() { return g_textureChanges; }

bool GR_D3D_PushRenderTargets() {
    if (g_rtDepth >= RT_STACK_DEPTH) return false;
    RenderTargetSet& set = g_rtStack[g_rtDepth++];
    for (int32_t slot = 0; slot < RT_SLOTS; ++slot) set.records[slot] = g_boundTargets[slot];
    return true;
}

bool GR_D3D_PopRenderTargets() {
    if (!gpu::DeviceExists() || g_rtDepth == 0) return false;
    GR_Batch_Flush();
    const RenderTargetSet& set = g_rtStack[--g_rtDepth];
    bool ok = true;
    for (int32_t slot = 0; slot < DeviceSlots(); ++slot) {
        DeviceTexture* record = set.records[slot];
        GR_D3D_Texture_Ensure(record);
        gpu::Texture* target = record && record->texture ? record->texture : nullptr;
        ok = gpu::SetRenderTarget(slot, target) && ok;
        g_boundTargets[slot] = target ? record : nullptr;
    }
    return ok;
}

void GR_D3D_PopAllRenderTargets() {
    while (g_rtDepth > 0)
        if (!GR_D3D_PopRenderTargets()) g_rtDepth = 0;
}

int32_t GR_D3D_RenderTargetStackDepth() { return g_rtDepth; }

void GR_D3D_RenderTargetStackDrop() { g_rtDepth = 0; }

bool GR_D3D_SetRenderTarget(int32_t slot, DeviceTexture* texture) {
    GR_Batch_Flush();
    GR_D3D_Texture_Ensure(texture);
    if (slot < 0 || slot >= DeviceSlots()) return false;
    if (texture && (!texture->renderTarget || !texture->texture)) return false;
    if (!gpu::SetRenderTarget(slot, texture ? texture->texture : nullptr)) return false;
    g_boundTargets[slot] = texture;
    return true;
}

DeviceTexture* GR_D3D_GetRenderTarget(int32_t slot) {
    return slot >= 0 && slot < RT_SLOTS ? g_boundTargets[slot] : nullptr;
}

void GR_D3D_SetTextureStageMode(bool textured) { gpu::SetTextureStageModulate(textured); }
