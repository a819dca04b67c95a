// The compiled game's link record. The game ships no embedded container (the
// original's art and sound are not ours to carry), so the runner reads
// "data.win" or the file named by "-game"; any container built from the
// manifest under game/data links with it.
#include "link/Game_Link_Tables.h"

void CompiledGameLink_Init(CompiledGameLink* link) {
    link->container = nullptr;
    link->containerSize = 0;
    link->globalSlots = GAME_LINK_GLOBAL_SLOTS;
    link->instanceSlots = GAME_LINK_INSTANCE_SLOTS;
    link->codeCount = GAME_LINK_CODE_COUNT;
    link->variableRefs = g_LinkVariableRefs;
    link->functionRefs = g_LinkFunctionRefs;
    link->codeTable = g_LinkCodeTable;
    link->stackTraceHead = &StackTraceHead;
    g_CompiledAssetRefs = g_LinkAssetRefs;
}
