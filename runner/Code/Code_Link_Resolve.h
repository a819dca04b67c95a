// The link record of the loaded game as the runner keeps it, and the step
// that gives the compiled game's variable and function references their ids.
#pragma once

#include <cstdint>

#include "Code/Code_Link.h"

// Kept by the game loader; null before a game is loaded and after it is freed.
extern CompiledGameLink* g_CompiledGameLink;

// The number of entries of the code table of the loaded game; 0 without one.
int32_t Code_Link_CodeCount();
// Entry `index` of the code table, or null outside 0 … code count − 1.
CompiledCodeEntry* Code_Link_GetEntry(int32_t index);

// Gives every variable reference its id (Code_Variable_Find) and every
// function reference its id (Code_Function_Find; -1 when no function has
// the name). Both lists end at a null entry; missing lists are skipped.
void Code_Link_Resolve(CompiledGameLink* link);
