// The tables of the link record, generated from the fragments under
// game/data by tools/gen/gen_link.py.
#pragma once

#include <cstdint>

#include "Code/Code_Link.h"
#include "Code/Code_Link_Resolve.h"

constexpr int32_t GAME_LINK_GLOBAL_SLOTS = 357;
constexpr int32_t GAME_LINK_INSTANCE_SLOTS = 2120;
constexpr int32_t GAME_LINK_CODE_COUNT = 9566;

extern CompiledVariableRef* g_LinkVariableRefs[];  // null-terminated
extern CompiledFunctionRef* g_LinkFunctionRefs[];  // null-terminated
extern CompiledAssetRef* g_LinkAssetRefs[];        // null-terminated
extern CompiledCodeEntry g_LinkCodeTable[GAME_LINK_CODE_COUNT];
