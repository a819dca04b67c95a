#include "Sprite/Sprite_Main.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "Platform/MemoryManager.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_Chunks.h"
#include "Runner/Runner_LoadReader.h"
#include "Runner/Runner_LoadState.h"
#include "Script/AssetTable.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_NameMap.h"

namespace {

constexpr const char* TAG_SPRITE_MAIN = "Files/Sprite/Sprite_Main";
constexpr int32_t NAME_MAP_CAPACITY = 128;

AssetTable<CSprite> g_sprites{TAG_SPRITE_MAIN, 0};
NameHashMap g_names{NAME_MAP_CAPACITY};

// The container offsets of the texture-page entries, sorted. The TPAG chunk
// comes after SPRT, so frames are checked against its list of offsets.
struct PageOffsets {
    uint32_t* offsets = nullptr;
    uint32_t count = 0;
    ~PageOffsets() { MemoryManager_Free(offsets); }
};

void ReadPageOffsets(const IFF_Reader& form, PageOffsets* out) {
    IFF_Chunk chunk{};
    IFF_Reader list;
    uint32_t count = 0;
    if (!IFF_FindChunk(IFF_TAG_TPAG, &chunk) || !form.Sub(chunk.offset, chunk.size, &list) ||
        !list.Count(IFF_List::COUNT, 4, &count) || count == 0)
        return;
    out->offsets = static_cast<uint32_t*>(MemoryManager_Alloc(4 * size_t(count), TAG_SPRITE_MAIN, __LINE__, false));
    for (uint32_t i = 0; i < count; ++i) list.U32(IFF_List::OFFSETS + 4 * size_t(i), &out->offsets[i]);
    std::sort(out->offsets, out->offsets + count);
    out->count = count;
}

// Vector sprite files end in ".zqs", in any case.
bool IsVectorFile(const char* fileName) {
    const size_t length = std::strlen(fileName);
    return length >= 4 && strcasecmp(fileName + length - 4, ".zqs") == 0;
}

void Name(CSprite* sprite, int32_t index, const char* name) {
    sprite->SetIndex(index);
    sprite->SetName(name);
    g_names.Insert(name, index);
}

}  // namespace

bool Sprite_Load(const IFF_ChunkContext& chunk) {
    Sprite_Clear();
    IFF_Reader data = chunk.Chunk();
    IFF_Reader form = chunk.Form();
    uint32_t count = 0;
    if (!data.Count(IFF_List::COUNT, 4, &count))
        return IFF_Fail(chunk.tag, "the sprite count runs past the end of the chunk");
    PageOffsets pages;
    ReadPageOffsets(form, &pages);
    SpriteLoadContext context{g_GameHeader.newFormat, pages.offsets, pages.count};

    g_sprites.Reset(int32_t(count));
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t record = 0;
        data.U32(IFF_List::OFFSETS + 4 * size_t(i), &record);
        if (record == 0) continue;
        auto* sprite = new CSprite();
        const char* fault = nullptr;
        uint32_t nameOffset = 0;
        const char* name = nullptr;
        bool ok = sprite->LoadFromChunk(form, record, context, &fault);
        if (ok && (!form.U32(record + IFF_Sprite::NAME, &nameOffset) || !form.String(nameOffset, &name))) {
            fault = "has a name that is no string of the game data";
            ok = false;
        }
        if (!ok) {
            delete sprite;
            Sprite_Clear();
            return IFF_Fail(chunk.tag, "sprite %u %s", i, fault);
        }
        Name(sprite, int32_t(i), g_sprites.Fill(int32_t(i), sprite, name));
    }
    return true;
}

int32_t Sprite_Count() { return g_sprites.Count(); }

bool Sprite_Exists(int32_t index) { return g_sprites.Exists(index); }

CSprite* Sprite_Get(int32_t index) { return g_sprites.Get(index); }

const char* Sprite_GetName(int32_t index) { return g_sprites.GetName(index); }

int32_t Sprite_Find(const char* name) {
    int32_t position = g_names.Find(name);
    return position < 0 ? -1 : g_names.ValueAt(position);
}

int32_t Sprite_AddEmpty() {
    auto* sprite = new CSprite();
    int32_t index = g_sprites.Append(sprite, "__newsprite");
    Name(sprite, index, g_sprites.NameOf(index));
    return index;
}

bool Sprite_Delete(int32_t index) {
    CSprite* sprite = g_sprites.Get(index);
    if (!sprite) return false;
    sprite->Free();
    g_names.Remove(g_sprites.NameOf(index));
    return g_sprites.Delete(index);
}

void Sprite_Clear() {
    g_sprites.Clear();
    g_names.Init();
}

void Sprite_Free() {
    g_sprites.Clear();
    g_names.Free();
}

int32_t Sprite_Add(const char* fileName, int32_t imageCount, bool precise, bool removeBackground, bool smooth,
                   int32_t originX, int32_t originY) {
    if (!fileName) return -1;
    // Loaded before a slot is taken, so a failure leaves the table as it was
    // and the next add gets the same index and name.
    auto* sprite = new CSprite();
    const bool loaded = IsVectorFile(fileName)
                            ? sprite->LoadVectorFile(fileName, originX, originY)
                            : sprite->LoadFromFile(fileName, imageCount, precise, removeBackground, smooth, originX,
                                                   originY, !removeBackground);
    if (!loaded) {
        delete sprite;
        return -1;
    }
    int32_t index = g_sprites.Append(sprite, "__newsprite");
    Name(sprite, index, g_sprites.NameOf(index));
    return index;
}

bool Sprite_Replace(int32_t index, const char* fileName, int32_t imageCount, bool precise, bool removeBackground,
                    bool smooth, int32_t originX, int32_t originY) {
    if (!fileName || index < 0 || index >= g_sprites.Count()) return false;
    CSprite* sprite = g_sprites.Get(index);
    const bool wasEmpty = sprite == nullptr;
    if (wasEmpty) {
        sprite = new CSprite();
        char name[64];
        std::snprintf(name, sizeof name, "__newsprite%d", index);
        g_sprites.Fill(index, sprite, name);
    }
    const bool loaded = sprite->LoadFromFile(fileName, imageCount, precise, removeBackground, smooth, originX,
                                             originY, !removeBackground);
    // A filled slot's name is in the map already; entering it twice would
    // leave a stale entry behind when the sprite is deleted.
    if (wasEmpty)
        Name(sprite, index, g_sprites.NameOf(index));
    else {
        sprite->SetIndex(index);
        sprite->SetName(g_sprites.NameOf(index));
    }
    return loaded;
}

int32_t Sprite_Duplicate(int32_t index) {
    CSprite* source = g_sprites.Get(index);
    if (!source) return -1;
    auto* copy = new CSprite();
    int32_t added = g_sprites.Append(copy, "__newsprite");
    copy->Assign(source);
    if (copy->GetFrameBitmapCount() <= 0) copy->CreateBitmapsFromTextures();
    Name(copy, added, g_sprites.NameOf(added));
    return added;
}

bool Sprite_Assign(int32_t destination, int32_t source) {
    if (destination < 0 || destination >= g_sprites.Count() || !g_sprites.Exists(source)) return false;
    CSprite* target = g_sprites.Get(destination);
    const bool wasEmpty = target == nullptr;
    if (wasEmpty) {
        target = new CSprite();
        char name[64];
        std::snprintf(name, sizeof name, "__newsprite%d", destination);
        g_sprites.Fill(destination, target, name);
    }
    target->Assign(g_sprites.Get(source));
    if (wasEmpty)
        Name(target, destination, g_sprites.NameOf(destination));
    else {
        target->SetIndex(destination);
        target->SetName(g_sprites.NameOf(destination));
    }
    return true;
}
