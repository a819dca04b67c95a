#include "Path/Path_Main.h"

#include "Script/AssetTable_Load.h"

namespace {
AssetTable<CPath> g_paths{"Files/Path/Path_Main", 0};
}  // namespace

void Path_Init() { g_paths.Clear(); }

bool Path_Load(const IFF_ChunkContext& chunk) { return AssetTable_LoadNamed(g_paths, chunk, chunk.Chunk(), "path"); }

int32_t Path_Count() { return g_paths.Count(); }
bool Path_Exists(int32_t index) { return g_paths.Exists(index); }
CPath* Path_Get(int32_t index) { return g_paths.Get(index); }
const char* Path_GetName(int32_t index) { return g_paths.GetName(index); }
int32_t Path_Find(const char* name) { return g_paths.FindFirst(name); }

int32_t Path_Add() { return g_paths.Append(new CPath(), "__newpath"); }
bool Path_Delete(int32_t index) { return g_paths.Delete(index); }
