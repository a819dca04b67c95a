#include "Script/Script_Main.h"

#include <cstring>

#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Script/Script_Class.h"

namespace {

constexpr const char* TAG_SCRIPT_MAIN = "Files/Script/Script_Main";
constexpr const char* UNDEFINED_NAME = "<undefined>";

CScript** g_scripts = nullptr;
char** g_names = nullptr;
int32_t g_count = 0;

uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

char* CopyName(const char* name) {
    if (!name) name = "";
    size_t length = std::strlen(name) + 1;
    auto* copy = static_cast<char*>(MemoryManager_Alloc(length, TAG_SCRIPT_MAIN, __LINE__, false));
    std::memcpy(copy, name, length);
    return copy;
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
    if (count > 0) {
        g_scripts = static_cast<CScript**>(MemoryManager_Alloc(count * sizeof(CScript*), TAG_SCRIPT_MAIN, __LINE__, true));
        g_names = static_cast<char**>(MemoryManager_Alloc(count * sizeof(char*), TAG_SCRIPT_MAIN, __LINE__, true));
    }
    g_count = int32_t(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = ReadU32(chunk + 4 + 4 * size_t(i));
        if (offset == 0) continue;
        auto* script = new CScript("");
        g_scripts[i] = script;
        if (!script->LoadFromChunk(form, formSize, offset)) return LoadFailed("a script record or its text lies outside the data");
        g_names[i] = CopyName(script->GetName());
    }
    return true;
}

int32_t Script_Count() { return g_count; }

bool Script_Exists(int32_t index) { return Script_Get(index) != nullptr; }

CScript* Script_Get(int32_t index) {
    if (index < 0 || index >= g_count) return nullptr;
    return g_scripts[index];
}

const char* Script_GetName(int32_t index) { return Script_Exists(index) ? g_names[index] : UNDEFINED_NAME; }

void Script_FreeAll() {
    for (int32_t i = 0; i < g_count; ++i) {
        delete g_scripts[i];
        MemoryManager_Free(g_names[i]);
    }
    MemoryManager_Free(g_scripts);
    MemoryManager_Free(g_names);
    g_scripts = nullptr;
    g_names = nullptr;
    g_count = 0;
}
