// The script table: one CScript per slot of the SCPT chunk, with an owned
// copy of each name. A script's function id is 100000 + its index.
#pragma once

#include <cstddef>
#include <cstdint>

class CScript;

// Reads the SCPT chunk: a count and that many record offsets from the start
// of the FORM container (0 leaves the slot empty). Replaces the whole table.
// False, with a console line naming the fault and an empty table, when the
// count or a record does not fit the data.
bool Script_Load(const uint8_t* chunk, size_t chunkSize, const uint8_t* form, size_t formSize);

int32_t Script_Count();
bool Script_Exists(int32_t index);
// The script of a slot; null out of range or for an empty slot.
CScript* Script_Get(int32_t index);
// The name of a slot; "<undefined>" when the script does not exist.
const char* Script_GetName(int32_t index);

// Deletes every script and its name and empties the table.
void Script_FreeAll();
