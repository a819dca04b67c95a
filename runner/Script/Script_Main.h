// The script table: one CScript per slot of the SCPT chunk, with an owned
// copy of each name. A script's function id is 100000 + its index.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Script/AssetTable.h"

class CInstance;
class CScript;
struct DynValue;

// Reads the SCPT chunk: a count and that many record offsets from the start
// of the FORM container (0 leaves the slot empty). Replaces the whole table.
// False, with a console line naming the fault and an empty table, when the
// count or a record does not fit the data.
bool Script_Load(const uint8_t* chunk, size_t chunkSize, const uint8_t* form, size_t formSize);

int32_t Script_Count();
bool Script_Exists(int32_t index);
// The table itself is shared so that a script call, the interpreter's
// commonest, finds its script without a call of its own.
extern AssetTable<CScript> g_Scripts;

// The script of a slot; null out of range or for an empty slot.
inline CScript* Script_Get(int32_t index) { return g_Scripts.Get(index); }
// The name of a slot; "<undefined>" when the script does not exist.
const char* Script_GetName(int32_t index);

// Deletes every script and its name and empties the table.
void Script_FreeAll();

// Readies every script once the data is read: binds each to its code, then
// runs the game's global initialisation code (GLOB) with the global instance
// as self and other. False, after a fatal "COMPILATION ERROR in Script"
// message, when a script cannot be bound.
bool Script_Prepare();

// The arguments of one script call; the script takes them over.
struct ScriptArgumentFrame {
    int32_t count;
    DynValue* values;
};

// Runs script `index` for self and other into `result` with `argc`
// arguments from `frame` (none when null). False for an index without a
// script, with the arguments and the result untouched; otherwise the
// arguments are released (left undefined) and the result is the run's. A
// byte-code run that raised a captured error answers false, the last
// error's text becoming "In script <name>:\n<text>".
bool Script_Perform(int32_t index, CInstance* self, CInstance* other, int32_t argc, DynValue* result,
                    ScriptArgumentFrame* frame);
