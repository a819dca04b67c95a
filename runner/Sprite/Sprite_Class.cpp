#include "Sprite/Sprite_Class.h"

#include <algorithm>
#include <cmath>

#include "Graphics/Graphics_TPage.h"
#include "Platform/MemoryManager.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_LoadReader.h"

namespace {

constexpr const char* TAG_SPRITE_CLASS = "Files/Sprite/Sprite_Class";

bool Fault(const char** fault, const char* text) {
    *fault = text;
    return false;
}

bool Flag(const IFF_Reader& form, size_t at) {
    uint32_t word = 0;
    form.U32(at, &word);
    return word != 0;
}

int32_t Word(const IFF_Reader& form, size_t at) {
    int32_t word = 0;
    form.I32(at, &word);
    return word;
}

}  // namespace

int32_t Sprite_CullRadius(int32_t width, int32_t height, int32_t originX, int32_t originY) {
    const double corners[4][2] = {
        {double(originX), double(originY)},
        {double(width) - originX, double(originY)},
        {double(originX), double(height) - originY},
        {double(width) - originX, double(height) - originY},
    };
    float radius = 0.0f;
    for (const auto& corner : corners) {
        float distance = std::sqrt(float(corner[0] * corner[0]) + float(corner[1] * corner[1]));
        radius = std::max(radius, std::ceil(distance));
    }
    return radius >= 2147483648.0f ? INT32_MAX : int32_t(radius);
}

CSprite::~CSprite() { Free(); }

void CSprite::Free() {
    FreeVectorData();
    m_vectorFromGameData = false;
    FreeSkeleton();
    FreeMasks();
    FreeFrameBitmaps();
    MemoryManager_Free(m_pageOffsets);
    m_pageOffsets = nullptr;
    m_bboxMode = SPRITE_BBOX_AUTOMATIC;
    m_bbox = {0, 0, 0, 0};
    m_frameCount = 0;
    m_width = 1;
    m_height = 1;
    m_originX = 0;
    m_originY = 0;
    m_cullRadius = 0;
    m_precise = true;
    m_transparent = true;
    m_smooth = false;
    m_preload = true;
    m_separateMasks = true;
    m_name = nullptr;
    m_index = 0;
    m_packedMaskCount = 0;
    m_packedMasks = nullptr;
    m_playbackSpeed = 30.0f;
    m_kind = SPRITE_KIND_BITMAP;
}

bool CSprite::LoadFromChunk(const IFF_Reader& form, uint32_t record, const SpriteLoadContext& context,
                            const char** fault) {
    Free();
    if (ReadRecord(form, record, context, fault)) return true;
    Free();
    return false;
}

bool CSprite::ReadRecord(const IFF_Reader& form, uint32_t record, const SpriteLoadContext& context,
                         const char** fault) {
    using namespace IFF_Sprite;
    if (!form.Record(record, HEADER_SIZE)) return Fault(fault, "runs past the end of the game data");
    int32_t width = Word(form, record + WIDTH);
    int32_t height = Word(form, record + HEIGHT);
    if (width < 0 || height < 0) return Fault(fault, "has a negative size");
    m_width = width;
    m_height = height;
    m_bbox.left = Word(form, record + BBOX_LEFT);
    m_bbox.right = Word(form, record + BBOX_RIGHT);
    m_bbox.bottom = Word(form, record + BBOX_BOTTOM);
    m_bbox.top = Word(form, record + BBOX_TOP);
    m_transparent = Flag(form, record + TRANSPARENT);
    m_smooth = Flag(form, record + SMOOTH);
    m_preload = Flag(form, record + PRELOAD);
    m_bboxMode = Word(form, record + BBOX_MODE);
    m_precise = Flag(form, record + PRECISE);
    m_originX = Word(form, record + ORIGIN_X);
    m_originY = Word(form, record + ORIGIN_Y);
    int32_t count = Word(form, record + FRAME_COUNT);

    size_t at = record + PLAIN_BODY;
    if (count == EXTENDED_MARK) {
        if (!form.I32(record + EXTENDED_KIND, &m_kind)) return Fault(fault, "has its kind cut off");
        at = record + EXTENDED_BODY_OLD;
        if (context.newFormat) {
            if (!form.F32(record + EXTENDED_SPEED, &m_playbackSpeed))
                return Fault(fault, "has its playback speed cut off");
            at = record + EXTENDED_BODY_NEW;
        }
        count = 0;
        if (m_kind == SPRITE_KIND_VECTOR) {
            // One unread word comes before the vector data.
            if (!form.Fits(at, 4)) return Fault(fault, "has its vector data cut off");
            m_vectorFromGameData = true;
            return LoadVectorData(form.Data() + at + 4, form.Size() - at - 4, m_originX, m_originY, fault);
        }
        if (m_kind == SPRITE_KIND_SKELETON) return LoadSkeletonData(form, at, fault);
        // Other kinds have no frames.
        if (m_kind != SPRITE_KIND_BITMAP) return true;
    } else if (count < 0) {
        return Fault(fault, "has a negative frame count");
    }
    if (context.newFormat && count == 0) {
        if (!form.I32(at, &count)) return Fault(fault, "has its frame count cut off");
        if (count < 0) return Fault(fault, "has a negative frame count");
        at += 4;
    }
    if (!ReadFrames(form, at, count, context, fault)) return false;
    if (!ReadMasks(form, at + 4 * size_t(count), fault)) return false;
    m_cullRadius = Sprite_CullRadius(m_width, m_height, m_originX, m_originY);
    return true;
}

bool CSprite::ReadFrames(const IFF_Reader& form, size_t at, int32_t count, const SpriteLoadContext& context,
                         const char** fault) {
    if (!form.Fits(at, 4 * size_t(count))) return Fault(fault, "has more frames than the game data holds");
    if (count == 0) return true;
    m_pageOffsets =
        static_cast<uint32_t*>(MemoryManager_Alloc(4 * size_t(count), TAG_SPRITE_CLASS, __LINE__, false));
    m_frameCount = count;
    const uint32_t* pagesEnd = context.pageOffsets + context.pageCount;
    for (int32_t i = 0; i < count; ++i) {
        uint32_t offset = IFF_ReadU32(form.Data() + at + 4 * size_t(i));
        if (offset != 0 && !std::binary_search(context.pageOffsets, pagesEnd, offset))
            return Fault(fault, "has a frame naming no texture-page entry");
        m_pageOffsets[i] = offset;
    }
    return true;
}

bool CSprite::ReadMasks(const IFF_Reader& form, size_t at, const char** fault) {
    int32_t masks = 0;
    if (!form.I32(at, &masks)) return Fault(fault, "has its mask count cut off");
    if (masks < 0) return Fault(fault, "has a negative mask count");
    if (masks == 0) return true;
    // Unpacked, a mask takes one byte per pixel, counted in 32 bits.
    uint64_t pixels = uint64_t(m_width) * uint64_t(m_height);
    uint64_t packed = (uint64_t(m_width) + 7) / 8 * uint64_t(m_height);
    size_t start = at + 4;
    if (pixels > uint64_t(INT32_MAX) || start > form.Size() ||
        (packed != 0 && uint64_t(masks) > (form.Size() - start) / packed))
        return Fault(fault, "has masks that run past the end of the game data");
    m_packedMaskCount = masks;
    m_packedMasks = form.Data() + start;
    m_separateMasks = masks == m_frameCount;
    return true;
}

const SpriteMask* CSprite::GetMask(int32_t index) const {
    return m_masksReady && index >= 0 && index < m_maskCount ? &m_masks[index] : nullptr;
}

int64_t CSprite::GetTexture(int32_t frame) const {
    if (m_kind == SPRITE_KIND_VECTOR) return -1;
    const TPageEntry* entry = GetPageEntry(frame);
    if (!entry) return -1;
    return m_ownEntries ? int64_t(entry->texturePage) : TPage_GetHandle(entry);
}

TPageEntry* CSprite::GetPageEntry(int32_t frame) const {
    if (m_frameCount <= 0) return nullptr;
    int32_t wrapped = frame % m_frameCount;
    if (wrapped < 0) wrapped += m_frameCount;
    if (m_ownEntries) return wrapped < m_textureCount ? &m_ownEntries[wrapped] : nullptr;
    if (!m_pageOffsets) return nullptr;
    return TPage_FromOffset(m_pageOffsets[wrapped]);
}
