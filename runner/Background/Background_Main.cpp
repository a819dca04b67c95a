#include "Background/Background_Main.h"

#include "Runner/Runner_LoadState.h"
#include "Script/AssetTable_Load.h"

namespace {
AssetTable<CBackground> g_backgrounds{"Files/Background/Background_Main", 0};
}  // namespace

bool Background_Load(const IFF_ChunkContext& chunk) {
    if (!AssetTable_LoadNamed(g_backgrounds, chunk, chunk.Chunk(), "background")) return false;
    IFF_Reader list = chunk.Chunk();
    IFF_Reader form = chunk.Form();
    for (int32_t i = 0; i < g_backgrounds.Count(); ++i) {
        CBackground* background = g_backgrounds.Get(i);
        uint32_t record = 0;
        if (!background || !list.U32(IFF_List::OFFSETS + 4 * size_t(i), &record)) continue;
        if (!background->LoadFromChunk(form, record, g_GameHeader.newFormat)) {
            g_backgrounds.Clear();
            return IFF_Fail(chunk.tag, "background %d runs past the end of the game data", i);
        }
    }
    return true;
}

int32_t Background_Count() { return g_backgrounds.Count(); }
bool Background_Exists(int32_t index) { return g_backgrounds.Exists(index); }
CBackground* Background_Get(int32_t index) { return g_backgrounds.Get(index); }
const char* Background_GetName(int32_t index) { return g_backgrounds.GetName(index); }
int32_t Background_Find(const char* name) { return g_backgrounds.FindFirst(name); }

int32_t Background_AddEmpty() { return g_backgrounds.Append(new CBackground(), "__newbackground"); }
bool Background_Delete(int32_t index) { return g_backgrounds.Delete(index); }

void Background_Clear() { g_backgrounds.Clear(); }
void Background_Free() { g_backgrounds.Clear(); }

void Background_InitTextures() {
    for (int32_t i = 0; i < g_backgrounds.Count(); ++i)
        if (CBackground* background = g_backgrounds.Get(i)) background->InitTexture();
}
