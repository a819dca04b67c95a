#include "Path/Path_Main.h"

#include <cstdio>

#include "Runner/Runner_Error.h"
#include "Script/AssetTable_Load.h"

namespace {
AssetTable<CPath> g_paths{"Files/Path/Path_Main", 0};
}  // namespace

void Path_Init() { g_paths.Clear(); }

bool Path_Load(const IFF_ChunkContext& chunk) {
    if (!AssetTable_LoadNamed(g_paths, chunk, chunk.Chunk(), "path")) return false;
    const IFF_Reader list = chunk.Chunk();
    const IFF_Reader form = chunk.Form();
    for (int32_t i = 0; i < g_paths.Count(); ++i) {
        CPath* path = g_paths.Get(i);
        if (!path) continue;
        uint32_t record = 0;
        list.U32(IFF_List::OFFSETS + 4 * size_t(i), &record);
        if (!path->LoadFromChunk(form, record)) {
            g_paths.Clear();
            return IFF_Fail(chunk.tag, "path %d runs past the end of the game data", i);
        }
    }
    return true;
}

int32_t Path_Count() { return g_paths.Count(); }
bool Path_Exists(int32_t index) { return g_paths.Exists(index); }
CPath* Path_Get(int32_t index) { return g_paths.Get(index); }
const char* Path_GetName(int32_t index) { return g_paths.GetName(index); }
int32_t Path_Find(const char* name) { return g_paths.FindFirst(name); }

int32_t Path_Add() { return g_paths.Append(new CPath(), "__newpath"); }
int32_t Path_Duplicate(int32_t index) {
    const CPath* source = g_paths.Get(index);
    if (!source) return -1;
    CPath* copy = new CPath();
    copy->Assign(source);
    return g_paths.Append(copy, "__newpath");
}

bool Path_Assign(int32_t destination, int32_t source) {
    const CPath* from = g_paths.Get(source);
    if (!from || destination < 0 || destination >= g_paths.Count()) return false;
    if (destination == source) {
        ReportRuntimeError("ERROR: Can not assign a path to itself!", false);
        return false;
    }
    CPath* to = g_paths.Get(destination);
    if (!to) {
        char name[32];
        std::snprintf(name, sizeof name, "__newpath%d", destination);
        to = new CPath();
        g_paths.Fill(destination, to, name);
    }
    to->Assign(from);
    return true;
}

bool Path_Delete(int32_t index) { return g_paths.Delete(index); }
