// The compiled game's link record. The game's functions join the code table
// as they are compiled in; until then the game has no code and no embedded
// container, so the runner reads "data.win" or the file named by "-game".
#include "Code/Code_Link.h"

namespace {
CompiledVariableRef* g_variableRefs[] = {nullptr};
CompiledFunctionRef* g_functionRefs[] = {nullptr};
}  // namespace

void CompiledGameLink_Init(CompiledGameLink* link) {
    link->container = nullptr;
    link->containerSize = 0;
    link->globalSlots = 0;
    link->instanceSlots = 0;
    link->codeCount = 0;
    link->variableRefs = g_variableRefs;
    link->functionRefs = g_functionRefs;
    link->codeTable = nullptr;
    link->stackTraceHead = &StackTraceHead;
}
