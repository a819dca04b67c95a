#include <cstring>
#include <initializer_list>

#include "Background/Background_Main.h"
#include "Graphics/Graphics_Image_Bitmap32.h"
#include "Graphics/Graphics_ReadBack.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics/JPEG_Main.h"
#include "Graphics_API/PNG_Main.h"
#include "Graphics_API/TexturesM.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Platform/TBitmap.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadReader.h"

namespace {

constexpr float DEGREES_TO_RADIANS = 3.1415927f / 180.0f;

// Offsets in a BGND record.
namespace Record {
constexpr size_t TRANSPARENT = 4;
constexpr size_t SMOOTH = 8;
constexpr size_t PRELOAD = 12;
constexpr size_t PAGE_ENTRY = 16;
constexpr size_t TILESET_VERSION = 20;
constexpr size_t TILESET_FIELDS = 24;
constexpr size_t EXTRA = 56;
constexpr size_t TILE_IDS = 64;
}  // namespace Record

void Print(const char* text) {
    if (g_RunnerConsole) g_RunnerConsole->Output("%s", text);
}

}  // namespace

CBackground::CBackground() { Clear(); }

CBackground::~CBackground() { Clear(); }

void CBackground::Clear() {
    delete m_bitmap;
    m_bitmap = nullptr;
    m_width = m_height = 0;
    m_transparent = m_smooth = m_preload = false;
    m_pageEntry = nullptr;
    m_pageOffset = 0;
    FreeTexture();
    m_tileWidth = m_tileHeight = m_borderX = m_borderY = m_tileColumns = 0;
}

bool CBackground::LoadFromChunk(const IFF_Reader& form, uint32_t record, bool newFormat) {
    Clear();
    uint32_t transparent = 0, smooth = 0, preload = 0, entry = 0;
    if (!form.U32(record + Record::TRANSPARENT, &transparent) || !form.U32(record + Record::SMOOTH, &smooth) ||
        !form.U32(record + Record::PRELOAD, &preload) || !form.U32(record + Record::PAGE_ENTRY, &entry))
        return false;
    m_transparent = transparent != 0;
    m_smooth = smooth != 0;
    m_preload = preload != 0;
    m_pageOffset = entry;
    if (!newFormat) return true;
    int32_t version = 0;
    if (!form.I32(record + Record::TILESET_VERSION, &version)) return false;
    if (version < 2) return true;
    int32_t fields[7] = {};
    for (int i = 0; i < 7; ++i)
        if (!form.I32(record + Record::TILESET_FIELDS + 4 * size_t(i), &fields[i])) return false;
    if (!form.I32(record + Record::EXTRA, &m_extra[0]) || !form.I32(record + Record::EXTRA + 4, &m_extra[1]))
        return false;
    const int64_t ids = int64_t(fields[5]) * fields[6];
    if (fields[5] < 0 || fields[6] < 0 || !form.Fits(record + Record::TILE_IDS, size_t(ids) * 4)) return false;
    m_tileWidth = fields[0];
    m_tileHeight = fields[1];
    m_borderX = fields[2];
    m_borderY = fields[3];
    m_tileColumns = fields[4];
    m_framesPerTile = fields[5];
    m_tileCount = fields[6];
    m_tileIds = form.Data() + record + Record::TILE_IDS;
    return true;
}

int32_t CBackground::GetTileId(int64_t index) const {
    if (!m_tileIds || index < 0 || index >= int64_t(m_framesPerTile) * m_tileCount) return 0;
    int32_t id = 0;
    std::memcpy(&id, m_tileIds + size_t(index) * 4, 4);
    return id;
}

TPageEntry* CBackground::GetPageEntry() const {
    if (m_pageEntry) return m_pageEntry;
    return m_pageOffset ? TPage_FromOffset(m_pageOffset) : nullptr;
}

void CBackground::SetPageEntry(TPageEntry* entry) {
    m_pageEntry = entry;
    m_pageOffset = 0;
}

int32_t CBackground::GetWidth() const {
    if (const TPageEntry* entry = GetPageEntry()) return entry->boundingWidth;
    return m_width;
}

int32_t CBackground::GetHeight() const {
    if (const TPageEntry* entry = GetPageEntry()) return entry->boundingHeight;
    return m_height;
}

int64_t CBackground::GetTexture() const {
    if (const TPageEntry* entry = GetPageEntry()) return TPage_GetHandle(entry);
    return m_texture;
}

void CBackground::FreeTexture() {
    if (m_texture >= 0) GR_Texture_Free(m_texture);
    m_texture = -1;
}

void CBackground::InitTexture() {
    FreeTexture();
    if (!m_bitmap || !m_bitmap->IsValid()) return;
    m_texture = GR_Texture_CreateFromPixels(m_bitmap->GetWidth(), m_bitmap->GetHeight(),
                                            reinterpret_cast<const uint8_t*>(m_bitmap->GetPixels()),
                                            size_t(m_bitmap->GetByteSize()));
    if (m_preload && m_texture >= 0) GR_Texture_Preload(m_texture);
}

void CBackground::Assign(const CBackground& other) {
    if (&other == this) return;
    Clear();
    m_width = other.GetWidth();
    m_height = other.GetHeight();
    m_transparent = other.m_transparent;
    m_smooth = other.m_smooth;
    m_preload = other.m_preload;
    m_pageEntry = other.m_pageEntry;
    m_pageOffset = other.m_pageOffset;
    if (other.m_bitmap) m_bitmap = new CBitmap32(*other.m_bitmap);
    InitTexture();
}

void CBackground::CreateFromBitmap(TBitmap* bitmap, bool transparent, bool smooth, bool preload, bool keepAlpha) {
    Clear();
    m_transparent = transparent;
    m_smooth = smooth;
    m_preload = preload;
    if (!bitmap) return;
    m_width = bitmap->GetWidth();
    m_height = bitmap->GetHeight();
    const int32_t maximum = GR_D3D_GetMaxTextureSize();
    if (m_width > maximum || m_height > maximum) {
        if (g_RunnerConsole)
            g_RunnerConsole->Output(
                "Error creating background: image width or height exceeds maximum texture size of %d\n", maximum);
        m_width = m_width > maximum ? maximum : m_width;
        m_height = m_height > maximum ? maximum : m_height;
        m_bitmap = new CBitmap32(m_width, m_height, 0xFFFF0000u);
    } else {
        m_bitmap = new CBitmap32(bitmap, transparent, smooth, keepAlpha);
    }
    InitTexture();
}

void CBackground::LoadFromPixels(const uint32_t* pixels, int32_t width, int32_t height, bool transparent, bool smooth,
                                 bool preload, bool keepAlpha) {
    BitmapLoader* loader = BitmapLoader_FromPixels(pixels, width, height);
    TBitmap* frame = loader ? loader->GetFrame(0) : nullptr;
    CreateFromBitmap(frame, transparent, smooth, preload, keepAlpha);
    delete frame;
    delete loader;
}

bool CBackground::LoadFromPNG(const uint8_t* data, size_t length, bool transparent, bool smooth, bool preload,
                              bool keepAlpha) {
    int32_t width = -1, height = -1;
    uint32_t* pixels = PNG_DecodeToRGBA(data, length, &width, &height, 0);
    if (pixels) LoadFromPixels(pixels, width, height, transparent, smooth, preload, keepAlpha);
    PNG_FreeDecodeBuffers();
    return pixels != nullptr;
}

bool CBackground::LoadFromJPEG(const uint8_t* data, size_t length, bool transparent, bool smooth, bool preload,
                               bool keepAlpha) {
    int32_t width = 0, height = 0;
    uint32_t* pixels = JPEG_DecodeToRGBA(data, length, &width, &height);
    if (!pixels) return false;
    LoadFromPixels(pixels, width, height, transparent, smooth, preload, keepAlpha);
    MemoryManager_Free(pixels);
    return true;
}

bool CBackground::LoadFromGIF(const uint8_t* data, size_t length, bool transparent, bool smooth, bool preload,
                              bool keepAlpha) {
    int32_t width = 0, height = 0;
    uint32_t* pixels = GIF_DecodeToRGBA(data, length, &width, &height);
    if (!pixels) return false;
    LoadFromPixels(pixels, width, height, transparent, smooth, preload, keepAlpha);
    MemoryManager_Free(pixels);
    return true;
}

bool CBackground::LoadFromImageData(const char* fileName, const uint8_t* data, size_t length, bool transparent,
                                    bool smooth, bool preload, bool keepAlpha) {
    auto startsWith = [&](std::initializer_list<uint8_t> bytes) {
        return data && length >= bytes.size() && std::memcmp(data, bytes.begin(), bytes.size()) == 0;
    };
    // Each decoder whose signature matches is tried in turn, so a file whose
    // first decoder fails still gets the others' chance.
    if (startsWith({0xFF, 0xD8, 0xFF}) && LoadFromJPEG(data, length, transparent, smooth, preload, keepAlpha))
        return true;
    if (startsWith({'G', 'I', 'F', '8'}) && LoadFromGIF(data, length, transparent, smooth, preload, keepAlpha))
        return true;
    if (startsWith({0x89, 'P', 'N', 'G'}) && LoadFromPNG(data, length, transparent, smooth, preload, keepAlpha))
        return true;
    if (g_RunnerConsole) g_RunnerConsole->Output("Failed to decode background data in %s\n", fileName ? fileName : "");
    return false;
}

bool CBackground::LoadFromFile(const char* fileName, bool transparent, bool smooth, bool preload, bool keepAlpha) {
    size_t size = 0;
    uint8_t* data = LoadSave_ReadSaveFile(fileName, &size);
    if (!data) data = LoadSave_ReadBundleFile(fileName, &size);
    FreeTexture();
    if (data) {
        LoadFromImageData(fileName, data, size, transparent, smooth, preload, keepAlpha);
        MemoryManager_Free(data);
    }
    return true;
}

void CBackground::CreateColour(int32_t width, int32_t height, uint32_t colour, bool preload) {
    Clear();
    m_preload = preload;
    m_bitmap = new CBitmap32(width, height, colour);
    m_width = m_bitmap->GetWidth();
    m_height = m_bitmap->GetHeight();
    InitTexture();
}

void CBackground::CreateGradient(int32_t width, int32_t height, uint32_t colour1, uint32_t colour2, int32_t kind,
                                 bool preload) {
    Clear();
    m_preload = preload;
    m_bitmap = new CBitmap32(width, height, colour1, colour2, kind);
    m_width = m_bitmap->GetWidth();
    m_height = m_bitmap->GetHeight();
    InitTexture();
}

void CBackground::SetAlphaFromBackground(const CBackground* other) {
    if (!m_bitmap || !other || !other->m_bitmap) {
        Print("Both bitmaps need to be duplicated first\n");
        return;
    }
    m_bitmap->SetAlphaFromBitmap(other->m_bitmap);
    InitTexture();
}

bool CBackground::CreateBitmapFromTexture() {
    TPageEntry* entry = GetPageEntry();
    if (m_bitmap || !entry) return false;
    const TextureEntry* page = GR_Texture_GetEntry(entry->texturePage);
    if (!page || entry->targetWidth < 1 || entry->targetHeight < 1) return false;
    const int32_t width = entry->targetWidth, height = entry->targetHeight;
    uint8_t* pixels = GR_D3D_ReadTextureRect(page->texture, entry->sourceX, entry->sourceY, width, height);
    if (!pixels) return false;
    TBitmap* bitmap = TBitmap_New();
    bitmap->SetFormat(TBITMAP_32BIT);
    bitmap->SetWidth(width);
    bitmap->SetHeight(height);
    uint8_t* rows = nullptr;
    int32_t rowSize = 0;
    bitmap->GetScanline(0, &rows, &rowSize);
    for (int32_t row = 0; rows && row < height; ++row)
        std::memcpy(rows + size_t(row) * size_t(bitmap->RowSize()), pixels + size_t(row) * size_t(width) * 4,
                    size_t(width) * 4);
    bitmap->ReleaseScanline();
    MemoryManager_Free(pixels);
    m_bitmap = new CBitmap32(bitmap, false, false, true);
    delete bitmap;
    m_width = width;
    m_height = height;
    m_pageEntry = nullptr;
    m_pageOffset = 0;
    InitTexture();
    return true;
}

void CBackground::Draw(float x, float y) const {
    if (TPageEntry* entry = GetPageEntry())
        GR_TPage_Draw(entry, x, y);
    else
        GR_Texture_Draw(m_texture, x, y);
}

void CBackground::DrawExt(float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                          float alpha) const {
    const float radians = angle * DEGREES_TO_RADIANS;
    if (TPageEntry* entry = GetPageEntry())
        GR_TPage_DrawExt(entry, 0.0f, 0.0f, x, y, xscale, yscale, radians, colour, alpha);
    else
        GR_Texture_DrawExt(m_texture, 0.0f, 0.0f, x, y, xscale, yscale, radians, colour, alpha);
}

void CBackground::DrawStretched(float x, float y, float width, float height, uint32_t colour, float alpha) const {
    const int32_t w = GetWidth(), h = GetHeight();
    if (width <= 0.0f || height <= 0.0f || w <= 0 || h <= 0) return;
    const float xscale = width / float(w), yscale = height / float(h);
    if (TPageEntry* entry = GetPageEntry())
        GR_TPage_DrawExt(entry, 0.0f, 0.0f, x, y, xscale, yscale, 0.0f, colour, alpha);
    else
        GR_Texture_DrawExt(m_texture, 0.0f, 0.0f, x, y, xscale, yscale, 0.0f, colour, alpha);
}

void CBackground::DrawPart(float left, float top, float width, float height, float x, float y, float xscale,
                           float yscale, uint32_t colour, float alpha) const {
    if (TPageEntry* entry = GetPageEntry())
        GR_TPage_DrawPart(entry, left, top, width, height, x, y, xscale, yscale, 0.0f, colour, alpha);
    else
        GR_Texture_DrawPart(m_texture, left, top, width, height, x, y, xscale, yscale, 0.0f, colour, alpha);
}

void CBackground::DrawGeneral(float left, float top, float width, float height, float x, float y, float xscale,
                              float yscale, float angle, uint32_t colour1, uint32_t colour2, uint32_t colour3,
                              uint32_t colour4, float alpha) const {
    const float radians = angle * DEGREES_TO_RADIANS;
    if (TPageEntry* entry = GetPageEntry())
        GR_TPage_DrawGeneral(entry, left, top, width, height, x, y, xscale, yscale, radians, colour1, colour2,
                             colour3, colour4, alpha);
    else
        GR_Texture_DrawGeneral(m_texture, left, top, width, height, x, y, xscale, yscale, radians, colour1, colour2,
                               colour3, colour4, alpha);
}

void CBackground::DrawTiled(float x, float y, float xscale, float yscale, bool htiled, bool vtiled, float areaX,
                            float areaY, float areaWidth, float areaHeight, uint32_t colour, float alpha) const {
    if (TPageEntry* entry = GetPageEntry())
        GR_TPage_DrawTiled(entry, 0.0f, 0.0f, x, y, xscale, yscale, htiled, vtiled, colour, alpha);
    else
        GR_Texture_DrawTiled(m_texture, 0.0f, 0.0f, x, y, xscale, yscale, htiled, vtiled, areaX, areaY, areaWidth,
                             areaHeight, colour, alpha);
}
