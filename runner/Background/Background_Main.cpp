#include "Background/Background_Main.h"

#include "Script/AssetTable_Load.h"

namespace {
AssetTable<CBackground> g_backgrounds{"Files/Background/Background_Main", 0};
}  // namespace

bool Background_Load(const IFF_ChunkContext& chunk) {
    return AssetTable_LoadNamed(g_backgrounds, chunk, chunk.Chunk(), "background");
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
