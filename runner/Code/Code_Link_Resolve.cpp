#include "Code/Code_Link_Resolve.h"

#include <string>

#include "Background/Background_Main.h"
#include "Code/Code_Function.h"
#include "Code/Code_Variable.h"
#include "Font/Font_Main.h"
#include "Graphics/Graphics_Shader.h"
#include "Main/Main_Exit.h"
#include "Object/Object_Find.h"
#include "Path/Path_Main.h"
#include "Room/Room_Main.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Sound/Audio_Main.h"
#include "Sprite/Sprite_Main.h"
#include "Timeline/Timeline_Main.h"
#include "Variable/Variable_BuiltIn.h"

CompiledGameLink* g_CompiledGameLink = nullptr;
CompiledAssetRef** g_CompiledAssetRefs = nullptr;

int32_t Code_Link_CodeCount() {
    if (!g_CompiledGameLink || !g_CompiledGameLink->codeTable || g_CompiledGameLink->codeCount < 0) return 0;
    return g_CompiledGameLink->codeCount;
}

CompiledCodeEntry* Code_Link_GetEntry(int32_t index) {
    if (index < 0 || index >= Code_Link_CodeCount()) return nullptr;
    return &g_CompiledGameLink->codeTable[index];
}

namespace {

const char* const ASSET_KIND_NAMES[] = {"object", "sprite", "sound", "room", "background",
                                        "font",   "shader", "time line", "path"};

bool VariableKnown(const char* name) {
    if (Variable_BuiltIn_Find(name) >= 0) return true;
    if (g_BytecodeVersion < BYTECODE_VERSION_VARI_NAMES) return true;
    return Code_Variable_FindGlobalName(name) >= 0 || Code_Variable_FindInstanceName(name) >= 0;
}

// The asset's index, -1 when the game has none by that name.
int32_t FindAsset(const CompiledAssetRef& ref) {
    switch (ref.kind) {
        case ASSET_KIND_OBJECT: return Object_Find(ref.name);
        case ASSET_KIND_SPRITE: return Sprite_Find(ref.name);
        case ASSET_KIND_SOUND: return Audio_Find(ref.name);
        case ASSET_KIND_ROOM: return Room_Find(ref.name);
        case ASSET_KIND_BACKGROUND: return Background_Find(ref.name);
        case ASSET_KIND_FONT: return Font_Find(ref.name);
        case ASSET_KIND_TIMELINE: return TimeLine_Find(ref.name);
        case ASSET_KIND_PATH: return Path_Find(ref.name);
        case ASSET_KIND_SHADER: return Shader_Find(ref.name);
        default: return -1;
    }
}

const char* AssetKindName(int32_t kind) {
    constexpr int32_t count = int32_t(sizeof ASSET_KIND_NAMES / sizeof ASSET_KIND_NAMES[0]);
    return kind >= 0 && kind < count ? ASSET_KIND_NAMES[kind] : "asset";
}

}  // namespace

bool Code_Link_Resolve(CompiledGameLink* link) {
    int32_t missing = 0;
    std::string fatal;  // the names the game cannot run without
    auto report = [&](const char* what, const char* name, bool needed) {
        if (missing++ == 0) g_RunnerConsole->Output("The game names what the game data does not hold:\n");
        g_RunnerConsole->Output("  %s %s\n", what, name);
        if (needed) fatal += std::string("Unable to find ") + what + " " + name + "\n";
    };
    if (link->variableRefs)
        for (CompiledVariableRef** ref = link->variableRefs; *ref; ++ref) {
            if (!VariableKnown((*ref)->name)) report("variable", (*ref)->name, true);
            (*ref)->id = Code_Variable_Find((*ref)->name);
        }
    if (link->functionRefs)
        for (CompiledFunctionRef** ref = link->functionRefs; *ref; ++ref)
            if (!Code_Function_Find((*ref)->name, &(*ref)->id)) {
                (*ref)->id = -1;
                report("built-in function", (*ref)->name, false);
            }
    if (g_CompiledAssetRefs)
        for (CompiledAssetRef** ref = g_CompiledAssetRefs; *ref; ++ref) {
            (*ref)->id = FindAsset(**ref);
            if ((*ref)->id < 0) report(AssetKindName((*ref)->kind), (*ref)->name, true);
        }
    if (fatal.empty()) return true;
    // As fatal as a name the byte code cannot find: one box lists them all.
    ShowErrorMessage(("Error on load\n" + fatal).c_str(), true);
    if (g_ReturnGameOnError)
        Game_End_Direct();
    else
        Runner_Exit(1);
    return false;
}
