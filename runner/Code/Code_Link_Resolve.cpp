#include "Code/Code_Link_Resolve.h"

#include "Code/Code_Function.h"
#include "Code/Code_Variable.h"

CompiledGameLink* g_CompiledGameLink = nullptr;

int32_t Code_Link_CodeCount() {
    if (!g_CompiledGameLink || !g_CompiledGameLink->codeTable || g_CompiledGameLink->codeCount < 0) return 0;
    return g_CompiledGameLink->codeCount;
}

CompiledCodeEntry* Code_Link_GetEntry(int32_t index) {
    if (index < 0 || index >= Code_Link_CodeCount()) return nullptr;
    return &g_CompiledGameLink->codeTable[index];
}

void Code_Link_Resolve(CompiledGameLink* link) {
    if (link->variableRefs)
        for (CompiledVariableRef** ref = link->variableRefs; *ref; ++ref) (*ref)->id = Code_Variable_Find((*ref)->name);
    if (link->functionRefs)
        for (CompiledFunctionRef** ref = link->functionRefs; *ref; ++ref)
            if (!Code_Function_Find((*ref)->name, &(*ref)->id)) (*ref)->id = -1;
}
