// A sprite whose frames are vector data: loading it from the game data or a
// vector sprite file, its size, box, origin and collision masks.
#include <algorithm>
#include <cmath>

#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Vector.h"

namespace {

constexpr const char* TAG_SPRITE_VECTOR = "Files/Sprite/Sprite_Vector";

// Truncation toward zero that saturates, so bounds that are not finite or
// out of range cannot make an undefined conversion.
int32_t Truncate(float value) {
    if (!(value == value)) return 0;
    if (value >= 2147483647.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return int32_t(value);
}

}  // namespace

void CSprite::FreeVectorData() {
    delete m_vector;
    m_vector = nullptr;
}

bool CSprite::LoadVectorData(const uint8_t* data, size_t size, int32_t originX, int32_t originY,
                             const char** fault) {
    FreeVectorData();
    m_vector = VectorSprite_Read(data, size, fault);
    if (!m_vector) return false;
    VectorTimeline& timeline = m_vector->timeline;
    const int32_t masks = int32_t(timeline.maskRuns.size());
    if (masks > 0) {
        m_width = timeline.width;
        m_height = timeline.height;
        if (!m_vectorFromGameData) m_precise = true;
        SetMasksFromRuns(timeline.maskRuns.data(), timeline.maskRunLengths.data(), masks);
    } else {
        m_width = std::max(0, Truncate(timeline.maxX));
        m_height = std::max(0, Truncate(timeline.maxY));
        if (!m_vectorFromGameData) m_precise = false;
    }
    // The runs pointed into bytes the caller may free now.
    timeline.maskRuns.clear();
    timeline.maskRunLengths.clear();

    if (!m_vectorFromGameData) {
        m_bboxMode = SPRITE_BBOX_AUTOMATIC;
        m_preload = true;
    }
    if (!m_vectorFromGameData || m_precise) {
        m_bbox = {Truncate(timeline.minX), Truncate(timeline.minY), Truncate(timeline.maxX), Truncate(timeline.maxY)};
        m_originX = originX;
        m_originY = originY;
    }
    m_frameCount = int32_t(timeline.frames.size());
    m_transparent = true;
    const double corners[4][2] = {{double(m_bbox.left), double(m_bbox.top)},
                                  {double(m_bbox.right), double(m_bbox.top)},
                                  {double(m_bbox.left), double(m_bbox.bottom)},
                                  {double(m_bbox.right), double(m_bbox.bottom)}};
    double radius = 0.0;
    for (const auto& corner : corners)
        radius = std::max(radius, std::hypot(corner[0] - m_originX, corner[1] - m_originY));
    m_cullRadius = radius >= 2147483647.0 ? INT32_MAX : int32_t(radius);
    return true;
}

bool CSprite::LoadVectorFile(const char* fileName, int32_t originX, int32_t originY) {
    if (!fileName) return false;
    size_t size = 0;
    uint8_t* data = LoadSave_SaveFileExists(fileName) ? LoadSave_ReadSaveFile(fileName, &size) : nullptr;
    if (!data && LoadSave_BundleFileExists(fileName)) data = LoadSave_ReadBundleFile(fileName, &size);
    if (!data) return false;
    Free();
    const char* fault = "has no vector data";
    const bool loaded = LoadVectorData(data, size, originX, originY, &fault);
    MemoryManager_Free(data);
    if (!loaded) {
        g_RunnerConsole->Output("Vector sprite file %s %s\n", fileName, fault);
        Free();
        return false;
    }
    m_kind = SPRITE_KIND_VECTOR;
    return true;
}

void CSprite::SetMasksFromRuns(const uint8_t* const* runs, const int32_t* lengths, int32_t count) {
    FreeMasks();
    if (!m_precise || count <= 0 || m_width < 0 || m_height < 0) return;
    const size_t pixels = size_t(m_width) * size_t(m_height);
    m_masks = static_cast<SpriteMask*>(
        MemoryManager_Alloc(size_t(count) * sizeof(SpriteMask), TAG_SPRITE_VECTOR, __LINE__, true));
    m_maskCount = count;
    for (int32_t m = 0; m < count; ++m) {
        SpriteMask& mask = m_masks[m];
        mask.byteCount = int32_t(pixels);
        if (pixels == 0) continue;
        mask.bytes = static_cast<uint8_t*>(MemoryManager_Alloc(pixels, TAG_SPRITE_VECTOR, __LINE__, true));
        // Runs that reach past the mask's end are cut there.
        size_t at = 0;
        for (int32_t i = 0; i < lengths[m] && at < pixels; ++i) {
            const uint8_t b = runs[m][i];
            const size_t length = std::min(size_t(b & 0x7F) + 1, pixels - at);
            std::fill_n(mask.bytes + at, length, uint8_t(b >> 7));
            at += length;
        }
    }
    m_masksReady = true;
}
