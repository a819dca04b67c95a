// Fonts whose glyphs are the frames of a sprite, one character per frame.
#include <algorithm>
#include <cstring>

#include "Font/Font_Class.h"
#include "Function/UTF8.h"
#include "Graphics/Graphics_TPage.h"
#include "Platform/MemoryManager.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"

namespace {

constexpr const char* TAG = "Files/Font/Font_Class";

}  // namespace

void CFontLF::CreateFromSprite(int32_t spriteIndex, const char* characters, bool proportional, int32_t separation) {
    Reset();
    CSprite* sprite = Sprite_Get(spriteIndex);
    if (!sprite || !characters) return;
    int32_t frames = std::max(sprite->GetFrameCount(), 0);
    int32_t count = 0;
    bool hasSpace = false;
    for (const char* p = characters; *p && count < frames; ++count) hasSpace |= UTF8_DecodeChar(&p) == 32;
    m_glyphs = static_cast<FontGlyph*>(MM_ALLOC_ZERO(sizeof(FontGlyph) * size_t(count + 1), TAG));
    const char* p = characters;
    int16_t widest = 0;
    for (int32_t i = 0; i < count; ++i) {
        FontGlyph& g = m_glyphs[i];
        g.character = uint16_t(UTF8_DecodeChar(&p));
        int32_t left = 0, right = sprite->GetWidth();
        const TPageEntry* entry = proportional ? sprite->GetPageEntry(i) : nullptr;
        if (entry) {
            left = entry->targetX;
            right = entry->targetX + entry->targetWidth;
        }
        g.width = uint16_t(i);
        g.height = uint16_t(std::clamp(sprite->GetHeight(), 0, 0xFFFF));
        g.advance = int16_t(std::clamp(separation + right - left, -32768, 32767));
        g.offset = int16_t(std::clamp(-left, -32768, 32767));
        widest = std::max(widest, g.advance);
    }
    m_glyphCount = count;
    if (!hasSpace) {
        FontGlyph& space = m_glyphs[m_glyphCount++];
        space.character = 32;
        space.advance = widest;
        space.height = uint16_t(std::clamp(sprite->GetHeight(), 0, 0xFFFF));
    }
    SortGlyphs();
    m_sprite = spriteIndex;
    m_first = m_glyphs[0].character;
    m_last = m_first + m_glyphCount;
    m_height = sprite->GetHeight();
    const char* name = sprite->GetName() ? sprite->GetName() : "";
    size_t n = std::strlen(name);
    m_name = static_cast<char*>(MM_ALLOC(n + 1, TAG));
    std::memcpy(m_name, name, n + 1);
}
