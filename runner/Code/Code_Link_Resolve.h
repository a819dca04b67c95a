// The link record of the loaded game as the runner keeps it, and the step
// that gives the compiled game's variable, function and asset references
// their ids.
#pragma once

#include <cstdint>

#include "Code/Code_Link.h"

// Kept by the game loader; null before a game is loaded and after it is freed.
extern CompiledGameLink* g_CompiledGameLink;

// The number of entries of the code table of the loaded game; 0 without one.
int32_t Code_Link_CodeCount();
// Entry `index` of the code table, or null outside 0 … code count − 1.
CompiledCodeEntry* Code_Link_GetEntry(int32_t index);

// The kinds of asset the compiled game names.
enum CompiledAssetKind : int32_t {
    ASSET_KIND_OBJECT,
    ASSET_KIND_SPRITE,
    ASSET_KIND_SOUND,
    ASSET_KIND_ROOM,
    ASSET_KIND_BACKGROUND,
    ASSET_KIND_FONT,
    ASSET_KIND_SHADER,
    ASSET_KIND_TIMELINE,
    ASSET_KIND_PATH,
};

// An asset the compiled game names: its id is the asset's index in the
// loaded game, found by name. Shaders have no table in the runner yet, so a
// shader reference keeps the index the game was built with.
struct CompiledAssetRef {
    const char* name;
    int32_t kind;  // a CompiledAssetKind
    int32_t id;
};

// The compiled game's asset references, null-terminated; set by
// CompiledGameLink_Init beside the record (null: none).
extern CompiledAssetRef** g_CompiledAssetRefs;

// Gives every variable reference its id (Code_Variable_Find), every function
// reference its id (Code_Function_Find; -1 when no function has the name)
// and every asset reference its index. Missing lists are skipped.
// A variable is missing when it is no built-in and, in a game that names
// its variables (byte-code version 15 on), the game data names it neither
// as a global nor as an instance variable; an asset is missing when the
// game data has none of its kind by that name. Every missing name is
// written to the runner console, functions included. A missing variable or
// asset is fatal, as a name the byte code cannot find is: one error box lists
// every such name, the game ends (exit code 1, or back to the game that
// started this one) and false is returned. A missing built-in function only
// fails when it is called.
bool Code_Link_Resolve(CompiledGameLink* link);
