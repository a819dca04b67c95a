// Collision masks and the bounding box of a sprite.
#include <algorithm>

#include "Graphics/Graphics_Image_Bitmap32.h"
#include "Platform/MemoryManager.h"
#include "Sprite/Sprite_Class.h"

namespace {
constexpr const char* TAG_SPRITE_MASK = "Files/Sprite/Sprite_Class";
}  // namespace

void CSprite::UnpackMasks() {
    // Frames made at run time rebuild their masks from their own pictures.
    if (!m_masksReady && m_packedMaskCount <= 0 && m_frameBitmapCount > 0) {
        BuildMasksFromBitmaps();
        return;
    }
    if (m_masksReady || m_packedMaskCount <= 0 || !m_packedMasks) return;
    m_separateMasks = m_packedMaskCount == m_frameCount;
    m_masks = static_cast<SpriteMask*>(
        MemoryManager_Alloc(size_t(m_packedMaskCount) * sizeof(SpriteMask), TAG_SPRITE_MASK, __LINE__, true));
    m_maskCount = m_packedMaskCount;
    // Every row starts on a byte of its own; rows and masks follow each
    // other without padding.
    size_t rowBytes = (size_t(m_width) + 7) / 8;
    const uint8_t* row = m_packedMasks;
    for (int32_t m = 0; m < m_maskCount; ++m) {
        SpriteMask& mask = m_masks[m];
        mask.byteCount = m_width * m_height;
        if (mask.byteCount > 0)
            mask.bytes = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(mask.byteCount), TAG_SPRITE_MASK, __LINE__, false));
        uint8_t* out = mask.bytes;
        for (int32_t y = 0; y < m_height; ++y, row += rowBytes)
            for (int32_t x = 0; x < m_width; ++x) *out++ = (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
    m_masksReady = true;
}

void CSprite::FreeMasks() {
    if (!m_masksReady) return;
    for (int32_t m = 0; m < m_maskCount; ++m) MemoryManager_Free(m_masks[m].bytes);
    MemoryManager_Free(m_masks);
    m_masks = nullptr;
    m_maskCount = 0;
    m_masksReady = false;
}

void CSprite::SetPrecise(bool precise) {
    if (precise == m_precise) return;
    m_precise = precise;
    // Masks of game-data frames are unpacked again by the next precise test.
    if (m_kind == SPRITE_KIND_BITMAP) FreeMasks();
}

void CSprite::SetBBoxMode(int32_t mode) {
    if (mode < SPRITE_BBOX_AUTOMATIC || mode > SPRITE_BBOX_MANUAL || mode == m_bboxMode) return;
    m_bboxMode = mode;
    ComputeBoundingBox();
}

void CSprite::SetBBox(const SpriteRect& box) {
    if (m_bboxMode == SPRITE_BBOX_MANUAL) m_bbox = box;
}

void CSprite::ComputeBoundingBox() {
    m_cullRadius = Sprite_CullRadius(m_width, m_height, m_originX, m_originY);
    if (m_bboxMode == SPRITE_BBOX_MANUAL) return;
    if (m_frameCount <= 0) {
        m_bbox = {0, 0, 0, 0};
    } else if (m_bboxMode == SPRITE_BBOX_FULL || !m_transparent) {
        m_bbox = {0, 0, m_width - 1, m_height - 1};
    } else {
        // The opaque area of the frames' own pixels widens this inverted box;
        // frames that live only on texture pages have none to give.
        m_bbox = {m_width - 1, m_height - 1, 0, 0};
        for (int32_t i = 0; i < m_frameBitmapCount; ++i) {
            if (!m_frameBitmaps[i]) continue;
            Bitmap32Rect* opaque = m_frameBitmaps[i]->GetOpaqueBounds();
            if (!opaque) continue;
            m_bbox.left = std::min(m_bbox.left, opaque->left);
            m_bbox.top = std::min(m_bbox.top, opaque->top);
            m_bbox.right = std::max(m_bbox.right, opaque->right);
            m_bbox.bottom = std::max(m_bbox.bottom, opaque->bottom);
            MemoryManager_Free(opaque);
        }
    }
}

const SpriteMask* CSprite::MaskForFrame(int32_t frame) {
    UnpackMasks();
    if (!m_masksReady || m_maskCount <= 0) return nullptr;
    int32_t index = frame % m_maskCount;
    if (index < 0) index += m_maskCount;
    return &m_masks[index];
}
