// Sprites whose frames are made at run time: from image files and decoded
// pixels, from bitmaps of the screen or a surface, from other sprites.
// Every such frame keeps its own 32-bit picture, so it can be saved,
// merged or copied later, and gets a texture and a page entry of its own.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "Graphics/Graphics_Image_Bitmap32.h"
#include "Graphics/Graphics_ReadBack.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics/JPEG_Main.h"
#include "Graphics_API/PNG_Main.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Platform/TBitmap.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Sprite/Sprite_Class.h"

namespace {

constexpr const char* TAG_SPRITE_ADD = "Files/Sprite/Sprite_Add";

CBitmap32** NewBitmapArray(int32_t count) {
    if (count <= 0) return nullptr;
    return static_cast<CBitmap32**>(
        MemoryManager_Alloc(size_t(count) * sizeof(CBitmap32*), TAG_SPRITE_ADD, __LINE__, true));
}

CBitmap32** GrowBitmapArray(CBitmap32** bitmaps, int32_t oldCount, int32_t newCount) {
    auto* grown = static_cast<CBitmap32**>(
        MemoryManager_Realloc(bitmaps, size_t(newCount) * sizeof(CBitmap32*), TAG_SPRITE_ADD, __LINE__));
    for (int32_t i = oldCount; i < newCount; ++i) grown[i] = nullptr;
    return grown;
}

bool StartsWith(const uint8_t* data, size_t size, std::initializer_list<uint8_t> bytes) {
    return data && size >= bytes.size() && std::memcmp(data, bytes.begin(), bytes.size()) == 0;
}

}  // namespace

void CSprite::FreeFrameBitmaps() {
    for (int32_t i = 0; i < m_textureCount; ++i)
        if (m_textures[i] >= 0) GR_Texture_Free(m_textures[i]);
    MemoryManager_Free(m_textures);
    m_textures = nullptr;
    m_textureCount = 0;
    MemoryManager_Free(m_ownEntries);
    m_ownEntries = nullptr;
    for (int32_t i = 0; i < m_frameBitmapCount; ++i) delete m_frameBitmaps[i];
    MemoryManager_Free(m_frameBitmaps);
    m_frameBitmaps = nullptr;
    m_frameBitmapCount = 0;
}

const CBitmap32* CSprite::GetFrameBitmapData(int32_t frame) const {
    if (frame < 0 || frame >= m_frameBitmapCount) return nullptr;
    return m_frameBitmaps[frame];
}

void CSprite::SetOrigin(int32_t x, int32_t y) {
    m_originX = x;
    m_originY = y;
    m_cullRadius = Sprite_CullRadius(m_width, m_height, m_originX, m_originY);
}

void CSprite::InitTexture() {
    for (int32_t i = 0; i < m_textureCount; ++i)
        if (m_textures[i] >= 0) GR_Texture_Free(m_textures[i]);
    MemoryManager_Free(m_textures);
    m_textures = nullptr;
    m_textureCount = 0;
    if (m_frameBitmapCount <= 0) return;
    m_textures = static_cast<int32_t*>(
        MemoryManager_Alloc(size_t(m_frameBitmapCount) * sizeof(int32_t), TAG_SPRITE_ADD, __LINE__, false));
    m_textureCount = m_frameBitmapCount;
    for (int32_t i = 0; i < m_textureCount; ++i) {
        const CBitmap32* bitmap = m_frameBitmaps[i];
        m_textures[i] = -1;
        if (!bitmap || !bitmap->IsValid()) continue;
        m_textures[i] = GR_Texture_CreateFromPixels(bitmap->GetWidth(), bitmap->GetHeight(),
                                                    reinterpret_cast<const uint8_t*>(bitmap->GetPixels()),
                                                    size_t(bitmap->GetByteSize()));
        if (m_preload && m_textures[i] >= 0) GR_Texture_Preload(m_textures[i]);
    }
}

void CSprite::CreateTexturePageEntries() {
    MemoryManager_Free(m_ownEntries);
    m_ownEntries = nullptr;
    if (m_textureCount <= 0) return;
    // Own entries replace any game-data ones: the frames are now own pictures.
    MemoryManager_Free(m_pageOffsets);
    m_pageOffsets = nullptr;
    m_ownEntries = static_cast<TPageEntry*>(
        MemoryManager_Alloc(size_t(m_textureCount) * sizeof(TPageEntry), TAG_SPRITE_ADD, __LINE__, true));
    for (int32_t i = 0; i < m_textureCount; ++i) {
        const CBitmap32* bitmap = m_frameBitmaps[i];
        const int16_t w = int16_t(bitmap ? bitmap->GetWidth() : 0);
        const int16_t h = int16_t(bitmap ? bitmap->GetHeight() : 0);
        m_ownEntries[i] = {0, 0, w, h, 0, 0, w, h, w, h, int16_t(m_textures[i])};
    }
}

void CSprite::BuildMasksFromBitmaps() {
    FreeMasks();
    if (!m_precise || !m_transparent || m_kind != SPRITE_KIND_BITMAP || m_pageOffsets) return;
    if (m_frameBitmapCount <= 0 || m_width <= 0 || m_height <= 0) return;
    m_separateMasks = true;
    m_maskCount = m_frameBitmapCount;
    m_masks = static_cast<SpriteMask*>(
        MemoryManager_Alloc(size_t(m_maskCount) * sizeof(SpriteMask), TAG_SPRITE_ADD, __LINE__, true));
    for (int32_t m = 0; m < m_maskCount; ++m) {
        SpriteMask& mask = m_masks[m];
        mask.byteCount = m_width * m_height;
        mask.bytes = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(mask.byteCount), TAG_SPRITE_ADD, __LINE__, true));
        const CBitmap32* bitmap = m_frameBitmaps[m];
        if (!bitmap || !bitmap->IsValid()) continue;
        const int32_t w = std::min(m_width, bitmap->GetWidth()), h = std::min(m_height, bitmap->GetHeight());
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                mask.bytes[size_t(y) * m_width + x] =
                    bitmap->GetPixels()[size_t(y) * bitmap->GetWidth() + x] >= 0x01000000u ? 1 : 0;
    }
    m_masksReady = true;
}

// Own textures and entries, the box and the masks after the pictures changed.
#define SPRITE_FINISH()              \
    do {                             \
        InitTexture();               \
        CreateTexturePageEntries();  \
        ComputeBoundingBox();        \
        BuildMasksFromBitmaps();     \
    } while (0)

bool CSprite::LoadFromFile(const char* fileName, int32_t frameCount, bool precise, bool removeBackground, bool smooth,
                           int32_t originX, int32_t originY, bool keepAlpha) {
    if (!fileName) return false;
    if (LoadSkeletonFile(fileName)) return true;
    size_t size = 0;
    uint8_t* data = LoadSave_ReadSaveFile(fileName, &size);
    if (!data) data = LoadSave_ReadBundleFile(fileName, &size);
    if (!data) return false;
    const bool loaded =
        LoadFromImageData(data, size, frameCount, precise, removeBackground, smooth, originX, originY, keepAlpha);
    MemoryManager_Free(data);
    return loaded;
}

bool CSprite::LoadFromImageData(const uint8_t* data, size_t size, int32_t frameCount, bool precise,
                                bool removeBackground, bool smooth, int32_t originX, int32_t originY, bool keepAlpha) {
    if (StartsWith(data, size, {0xFF, 0xD8, 0xFF}) &&
        LoadFromJPEG(data, size, frameCount, precise, removeBackground, smooth, originX, originY, keepAlpha))
        return true;
    if (StartsWith(data, size, {'G', 'I', 'F', '8'}) &&
        LoadFromGIF(data, size, frameCount, precise, removeBackground, smooth, originX, originY, keepAlpha))
        return true;
    return LoadFromPNG(data, size, frameCount, precise, removeBackground, smooth, originX, originY, keepAlpha);
}

bool CSprite::LoadFromPNG(const uint8_t* data, size_t size, int32_t frameCount, bool precise, bool removeBackground,
                          bool smooth, int32_t originX, int32_t originY, bool keepAlpha) {
    int32_t width = -1, height = -1;
    uint32_t* pixels = data ? PNG_DecodeToRGBA(data, size, &width, &height, 0) : nullptr;
    if (pixels)
        LoadFromPixels(pixels, width, height, frameCount, precise, removeBackground, smooth, originX, originY,
                       keepAlpha);
    PNG_FreeDecodeBuffers();
    return pixels != nullptr;
}

bool CSprite::LoadFromJPEG(const uint8_t* data, size_t size, int32_t frameCount, bool precise, bool removeBackground,
                           bool smooth, int32_t originX, int32_t originY, bool keepAlpha) {
    return LoadFromDecoded(JPEG_DecodeToRGBA, data, size, frameCount, precise, removeBackground, smooth, originX,
                           originY, keepAlpha);
}

bool CSprite::LoadFromGIF(const uint8_t* data, size_t size, int32_t frameCount, bool precise, bool removeBackground,
                          bool smooth, int32_t originX, int32_t originY, bool keepAlpha) {
    return LoadFromDecoded(GIF_DecodeToRGBA, data, size, frameCount, precise, removeBackground, smooth, originX,
                           originY, keepAlpha);
}

bool CSprite::LoadFromDecoded(uint32_t* (*decode)(const uint8_t*, size_t, int32_t*, int32_t*), const uint8_t* data,
                              size_t size, int32_t frameCount, bool precise, bool removeBackground, bool smooth,
                              int32_t originX, int32_t originY, bool keepAlpha) {
    int32_t width = 0, height = 0;
    uint32_t* pixels = data ? decode(data, size, &width, &height) : nullptr;
    if (!pixels) return false;
    LoadFromPixels(pixels, width, height, frameCount, precise, removeBackground, smooth, originX, originY, keepAlpha);
    MemoryManager_Free(pixels);
    return true;
}

bool CSprite::LoadFromPixels(const uint32_t* pixels, int32_t width, int32_t height, int32_t frameCount, bool precise,
                             bool removeBackground, bool smooth, int32_t originX, int32_t originY, bool keepAlpha) {
    IBitmapLoader* loader = BitmapLoader_FromPixels(pixels, width, height);
    if (loader && loader->IsAnimated())
        LoadFrames(loader, removeBackground, smooth);
    else
        LoadStrip(loader, removeBackground, smooth, frameCount, keepAlpha);
    delete loader;
    m_originX = originX;
    m_originY = originY;
    m_bboxMode = SPRITE_BBOX_AUTOMATIC;
    m_preload = true;
    m_precise = precise;
    SPRITE_FINISH();
    return true;
}

void CSprite::LoadStrip(IBitmapLoader* loader, bool removeBackground, bool smooth, int32_t frameCount,
                        bool keepAlpha) {
    TBitmap* image = loader ? loader->GetFrame(0) : nullptr;
    const char* name = m_name;
    const int32_t index = m_index;
    Free();
    m_name = name;
    m_index = index;
    m_transparent = removeBackground;
    m_smooth = smooth;
    if (!image) {
        if (g_RunnerConsole) g_RunnerConsole->Output("CSprite::LoadStrip :: Unable to load sprite data\n");
        return;
    }
    if (frameCount < 1) frameCount = 1;
    // Frames never get narrower than a pixel: extra frames of a thin image
    // would otherwise have no pixels at all.
    if (frameCount > image->GetWidth() && image->GetWidth() > 0) frameCount = image->GetWidth();
    m_width = image->GetWidth() / frameCount;
    m_height = image->GetHeight();
    CBitmap32 whole(image, removeBackground, smooth, keepAlpha);
    delete image;
    if (!whole.IsValid() || m_width < 1) return;
    m_frameCount = frameCount;
    m_frameBitmapCount = frameCount;
    m_frameBitmaps = NewBitmapArray(frameCount);
    for (int32_t i = 0; i < frameCount; ++i)
        m_frameBitmaps[i] = new CBitmap32(whole, i * m_width, 0, m_width, m_height);
}

void CSprite::LoadFrames(IBitmapLoader* loader, bool removeBackground, bool smooth) {
    const char* name = m_name;
    const int32_t index = m_index;
    Free();
    m_name = name;
    m_index = index;
    m_transparent = removeBackground;
    m_smooth = smooth;
    const int32_t count = loader ? loader->GetFrameCount() : 0;
    if (count <= 0) return;
    m_frameCount = count;
    m_frameBitmapCount = count;
    m_frameBitmaps = NewBitmapArray(count);
    for (int32_t i = 0; i < count; ++i) {
        TBitmap* image = loader->GetFrame(i);
        if (!image) continue;
        if (i == 0) {
            m_width = image->GetWidth();
            m_height = image->GetHeight();
        }
        m_frameBitmaps[i] = new CBitmap32(image, removeBackground, smooth);
        delete image;
    }
}

void CSprite::CreateFromBitmap(TBitmap* bitmap, bool precise, bool removeBackground, bool smooth, bool preload,
                               int32_t originX, int32_t originY, bool keepAlpha) {
    const char* name = m_name;
    const int32_t index = m_index;
    Free();
    m_name = name;
    m_index = index;
    m_transparent = removeBackground;
    m_smooth = smooth;
    m_preload = preload;
    m_precise = precise;
    m_originX = originX;
    m_originY = originY;
    m_bboxMode = SPRITE_BBOX_AUTOMATIC;
    if (bitmap && bitmap->GetWidth() > 0 && bitmap->GetHeight() > 0) {
        m_width = bitmap->GetWidth();
        m_height = bitmap->GetHeight();
        m_frameCount = 1;
        m_frameBitmapCount = 1;
        m_frameBitmaps = NewBitmapArray(1);
        m_frameBitmaps[0] = new CBitmap32(bitmap, removeBackground, smooth, keepAlpha);
    }
    SPRITE_FINISH();
}

void CSprite::AddFrameFromBitmap(TBitmap* bitmap, bool removeBackground, bool smooth, bool keepAlpha) {
    if (!bitmap || bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0) return;
    // A game-data sprite has no pictures to keep beside the new frame.
    if (m_frameCount > 0 && m_frameBitmapCount != m_frameCount) return;
    if (m_frameCount <= 0) {
        m_width = bitmap->GetWidth();
        m_height = bitmap->GetHeight();
    }
    auto* frame = new CBitmap32(bitmap, removeBackground, smooth, keepAlpha);
    frame->Stretch(m_width, m_height);
    m_frameBitmaps = GrowBitmapArray(m_frameBitmaps, m_frameBitmapCount, m_frameCount + 1);
    m_frameBitmaps[m_frameCount] = frame;
    m_frameCount += 1;
    m_frameBitmapCount = m_frameCount;
    SPRITE_FINISH();
}

bool CSprite::Merge(const CSprite* other) {
    if (!other) return false;
    if (m_frameCount <= 0) {
        m_width = other->m_width;
        m_height = other->m_height;
    }
    if (m_frameBitmapCount <= 0 && m_frameCount > 0) {
        ReportRuntimeError("sprite_merge() requires the destination sprite to have been duplicated", false);
        return false;
    }
    if (other->m_frameBitmapCount <= 0 && other->m_frameCount > 0) {
        ReportRuntimeError("sprite_merge() requires the source sprite to have been duplicated", false);
        return false;
    }
    // The source may be this sprite: its count is read before growing.
    const int32_t added = other->m_frameBitmapCount;
    if (added <= 0) return true;
    const int32_t total = m_frameBitmapCount + added;
    m_frameBitmaps = GrowBitmapArray(m_frameBitmaps, m_frameBitmapCount, total);
    for (int32_t i = 0; i < added; ++i) {
        const CBitmap32* source = other->m_frameBitmaps[i];
        auto* copy = source ? new CBitmap32(*source) : new CBitmap32(m_width, m_height, 0);
        copy->Stretch(m_width, m_height);
        m_frameBitmaps[m_frameBitmapCount + i] = copy;
    }
    m_frameBitmapCount = total;
    m_frameCount = total;
    SPRITE_FINISH();
    return true;
}

void CSprite::SetAlphaFromSprite(const CSprite* other) {
    if (!other || other->m_frameCount <= 0) return;
    if (m_frameBitmapCount <= 0 && m_frameCount > 0) {
        ReportRuntimeError("sprite_set_alpha_from_sprite() requires the destination sprite to have been duplicated", false);
        return;
    }
    if (other->m_frameBitmapCount <= 0) {
        ReportRuntimeError("sprite_set_alpha_from_sprite() requires the source sprite to have been duplicated", false);
        return;
    }
    for (int32_t i = 0; i < m_frameBitmapCount; ++i)
        if (m_frameBitmaps[i])
            m_frameBitmaps[i]->SetAlphaFromBitmap(other->m_frameBitmaps[i % other->m_frameBitmapCount]);
    InitTexture();
    CreateTexturePageEntries();
}

void CSprite::Assign(const CSprite* other) {
    if (!other || other == this || other->m_kind != SPRITE_KIND_BITMAP) return;
    const char* name = m_name;
    const int32_t index = m_index;
    const int32_t kind = m_kind;
    const float speed = m_playbackSpeed;
    Free();
    m_name = name;
    m_index = index;
    m_kind = kind;
    m_playbackSpeed = speed;
    m_width = other->m_width;
    m_height = other->m_height;
    m_bbox = other->m_bbox;
    m_transparent = other->m_transparent;
    m_smooth = other->m_smooth;
    m_preload = other->m_preload;
    m_bboxMode = other->m_bboxMode;
    m_precise = other->m_precise;
    m_originX = other->m_originX;
    m_originY = other->m_originY;
    m_frameCount = other->m_frameCount;
    m_cullRadius = other->m_cullRadius;
    if (other->m_pageOffsets && other->m_frameCount > 0) {
        // Game-data frames: the copy names the same entries of the pages.
        m_pageOffsets = static_cast<uint32_t*>(
            MemoryManager_Alloc(size_t(other->m_frameCount) * 4, TAG_SPRITE_ADD, __LINE__, false));
        std::memcpy(m_pageOffsets, other->m_pageOffsets, size_t(other->m_frameCount) * 4);
        // Their masks are still the game data's, packed.
        m_packedMaskCount = other->m_packedMaskCount;
        m_packedMasks = other->m_packedMasks;
    }
    if (other->m_frameBitmapCount > 0) {
        m_frameBitmapCount = other->m_frameBitmapCount;
        m_frameBitmaps = NewBitmapArray(m_frameBitmapCount);
        for (int32_t i = 0; i < m_frameBitmapCount; ++i)
            if (other->m_frameBitmaps[i]) m_frameBitmaps[i] = new CBitmap32(*other->m_frameBitmaps[i]);
        InitTexture();
        CreateTexturePageEntries();
        BuildMasksFromBitmaps();
    }
}

TBitmap* CSprite::GetFrameBitmap(int32_t frame) const {
    if (m_kind != SPRITE_KIND_BITMAP || frame < 0 || frame >= m_frameCount || frame >= m_frameBitmapCount ||
        !m_frameBitmaps[frame])
        return nullptr;
    return m_frameBitmaps[frame]->ToTBitmap();
}

bool CSprite::CreateBitmapsFromTextures() {
    if (m_kind != SPRITE_KIND_BITMAP || m_frameCount <= 0) return false;
    CBitmap32** bitmaps = NewBitmapArray(m_frameCount);
    bool ok = true;
    for (int32_t i = 0; ok && i < m_frameCount; ++i) {
        TPageEntry* entry = GetPageEntry(i);
        const TextureEntry* page = entry ? GR_Texture_GetEntry(entry->texturePage) : nullptr;
        const int32_t fullW = entry ? entry->boundingWidth : 0, fullH = entry ? entry->boundingHeight : 0;
        if (!page || fullW < 1 || fullH < 1) {
            ok = false;
            break;
        }
        auto* frame = new CBitmap32(fullW, fullH, 0);
        std::memset(frame->GetPixels(), 0, size_t(frame->GetByteSize()));
        const int32_t w = entry->sourceWidth, h = entry->sourceHeight;
        uint8_t* pixels =
            w > 0 && h > 0 ? GR_D3D_ReadTextureRect(page->texture, entry->sourceX, entry->sourceY, w, h) : nullptr;
        if (w > 0 && h > 0 && !pixels) {
            delete frame;
            ok = false;
            break;
        }
        // The read rows sit at the entry's offset inside the full frame.
        for (int32_t y = 0; pixels && y < h; ++y) {
            const int32_t ty = entry->targetY + y;
            if (ty < 0 || ty >= fullH) continue;
            for (int32_t x = 0; x < w; ++x) {
                const int32_t tx = entry->targetX + x;
                if (tx < 0 || tx >= fullW) continue;
                uint32_t word = 0;
                std::memcpy(&word, pixels + (size_t(y) * size_t(w) + size_t(x)) * 4, 4);
                frame->GetPixels()[size_t(ty) * fullW + tx] = word;
            }
        }
        MemoryManager_Free(pixels);
        bitmaps[i] = frame;
    }
    if (!ok) {
        for (int32_t i = 0; i < m_frameCount; ++i) delete bitmaps[i];
        MemoryManager_Free(bitmaps);
        return false;
    }
    for (int32_t i = 0; i < m_frameBitmapCount; ++i) delete m_frameBitmaps[i];
    MemoryManager_Free(m_frameBitmaps);
    m_frameBitmaps = bitmaps;
    m_frameBitmapCount = m_frameCount;
    // The pictures replace the game-data entries from here on.
    InitTexture();
    CreateTexturePageEntries();
    m_packedMaskCount = 0;
    m_packedMasks = nullptr;
    BuildMasksFromBitmaps();
    return true;
}

void CSprite::SetCollisionMask(bool separate, int32_t mode, const SpriteRect& box, int32_t kind, uint32_t tolerance) {
    if (m_kind != SPRITE_KIND_BITMAP) return;
    FreeMasks();
    if (m_pageOffsets || m_frameCount <= 0 || m_width <= 0 || m_height <= 0) return;
    auto clamp = [](int32_t v, int32_t high) { return v < 0 ? 0 : v > high ? high : v; };
    if (mode == 0 || mode == 1)
        m_bbox = {0, 0, m_width - 1, m_height - 1};
    else if (mode == 2)
        m_bbox = {clamp(box.left, m_width - 1), clamp(box.top, m_height - 1), clamp(box.right, m_width - 1),
                  clamp(box.bottom, m_height - 1)};
    m_separateMasks = separate;
    m_maskCount = m_frameCount;
    m_masks = static_cast<SpriteMask*>(
        MemoryManager_Alloc(size_t(m_maskCount) * sizeof(SpriteMask), TAG_SPRITE_ADD, __LINE__, true));
    const int32_t cx = (m_bbox.left + m_bbox.right) / 2, cy = (m_bbox.top + m_bbox.bottom) / 2;
    const double rx = cx - m_bbox.left + 0.5, ry = cy - m_bbox.top + 0.5;
    for (int32_t m = 0; m < m_maskCount; ++m) {
        SpriteMask& mask = m_masks[m];
        mask.byteCount = m_width * m_height;
        mask.bytes = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(mask.byteCount), TAG_SPRITE_ADD, __LINE__, true));
        const CBitmap32* frame = m < m_frameBitmapCount ? m_frameBitmaps[m] : nullptr;
        for (int32_t y = 0; y < m_height; ++y)
            for (int32_t x = 0; x < m_width; ++x) {
                bool solid = false;
                const bool inBox = x >= m_bbox.left && x <= m_bbox.right && y >= m_bbox.top && y <= m_bbox.bottom;
                const double dx = rx > 0 ? (x - cx) / rx : 0, dy = ry > 0 ? (y - cy) / ry : 0;
                switch (kind) {
                case 0:
                    if (frame && frame->IsValid() && x < frame->GetWidth() && y < frame->GetHeight())
                        solid = (frame->GetPixels()[size_t(y) * frame->GetWidth() + x] & 0xFF000000u) > tolerance;
                    break;
                case 1:
                    solid = inBox;
                    break;
                case 2:
                    solid = inBox && rx > 0 && ry > 0 && dx * dx + dy * dy < 1.0;
                    break;
                case 3:
                    solid = inBox && rx > 0 && ry > 0 && std::abs(dx) + std::abs(dy) < 1.0;
                    break;
                default:
                    break;
                }
                mask.bytes[size_t(y) * m_width + x] = solid ? 1 : 0;
            }
        if (!separate && m > 0)
            for (int32_t i = 0; i < mask.byteCount; ++i) mask.bytes[i] |= m_masks[0].bytes[i];
    }
    m_masksReady = true;
}
