#include "Script/Script_Main.h"

#include "Runner/Runner_Console.h"
#include "Script/AssetTable.h"
#include "Script/Script_Class.h"

AssetTable<CScript> g_Scripts{"Files/Script/Script_Main", 0};

namespace {

uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool LoadFailed(const char* what) {
    g_RunnerConsole->Output("SCPT chunk is corrupt: %s\n", what);
    Script_FreeAll();
    return false;
}

}  // namespace

bool Script_Load(const uint8_t* chunk, size_t chunkSize, const uint8_t* form, size_t formSize) {
    Script_FreeAll();
    if (chunkSize < 4) return LoadFailed("no script count");
    uint32_t count = ReadU32(chunk);
    // Checked before it sizes the tables: every slot needs its offset word.
    if (count > (chunkSize - 4) / 4 || count > uint32_t(INT32_MAX)) return LoadFailed("the script count runs past the chunk");
    g_Scripts.Reset(int32_t(count));
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = ReadU32(chunk + 4 + 4 * size_t(i));
        if (offset == 0) continue;
        auto* script = new CScript("");
        if (!script->LoadFromChunk(form, formSize, offset)) {
            delete script;
            return LoadFailed("a script record or its text lies outside the data");
        }
        g_Scripts.Fill(int32_t(i), script, script->GetName());
    }
    return true;
}

int32_t Script_Count() { return g_Scripts.Count(); }

bool Script_Exists(int32_t index) { return g_Scripts.Exists(index); }

const char* Script_GetName(int32_t index) { return g_Scripts.GetName(index); }

int Script_Find(const char* name) { return g_Scripts.FindLast(name); }

void Script_FreeAll() { g_Scripts.Clear(); }
