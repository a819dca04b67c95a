// Variable names to variable ids and back. An id below 100,000 is a built-in
// variable; 100,000 + n is user variable n. User names found by name live in
// one shared list; games of byte-code version 15 and later name their global
// and instance variables through the arrays of the VARI chunk and their
// locals through the table of the FUNC chunk.
#pragma once

#include <cstddef>
#include <cstdint>

class ZqObjectBase;

constexpr int32_t VARIABLE_ID_USER_BASE = 100000;
// The first byte-code version that names variables through the VARI arrays.
constexpr int32_t BYTECODE_VERSION_VARI_NAMES = 15;
// Each name array holds fewer names than this: user ids stay below 200,000,
// where the debugger's local ids begin.
constexpr int32_t CODE_VARIABLE_NAME_LIMIT = 100000;

// Name kinds passed to Code_Variable_SetName and Code_Variable_GetName.
// -9 and -11 select the instance names and -12 the local names as well, and
// so does any kind above 100,000.
constexpr int32_t VARIABLE_KIND_INSTANCE = -1;
constexpr int32_t VARIABLE_KIND_GLOBAL = -5;
constexpr int32_t VARIABLE_KIND_BUILTIN = -6;
constexpr int32_t VARIABLE_KIND_LOCAL = -7;

// The game data's byte-code version, kept by the game-header reader.
extern int32_t g_BytecodeVersion;

// The single list: the name's id, appending a copy when it is new.
int32_t Code_Variable_AddName(const char* name);
// The single list without appending: the id, or -1.
int32_t Code_Variable_FindName(const char* name);
// The built-in id of the name, else its single-list id.
int32_t Code_Variable_Find(const char* name);

// Sizes the VARI name arrays. False, changing nothing, for a negative count
// or one of CODE_VARIABLE_NAME_LIMIT or more.
bool Code_Variable_Init(int32_t globalCount, int32_t instanceCount, int32_t localCount);
// Records a VARI variable: the built-in id for kind -6 (-1 when it is no
// built-in), index + 100,000 otherwise; -1 for a global or instance index
// outside its array.
int32_t Code_Variable_SetName(const char* name, int32_t kind, int32_t index);
int32_t Code_Variable_FindInstanceName(const char* name);
int32_t Code_Variable_FindGlobalName(const char* name);
// The slot index of a named variable of the object: the global names for the
// global instance while the object layer is off, else the instance names.
int32_t Code_Variable_FindSlotByName(ZqObjectBase* object, const char* name);

// The variable's name; "<unknown variable>" when there is none. The code
// name picks the local-name entry for the local kinds.
const char* Code_Variable_GetName(const char* codeName, int32_t kind, int32_t id);

// Builds the local-name table from the FUNC chunk's local-names block:
// {u32 entry count; per entry {u32 local count n, u32 name offset} and n
// records {u32, u32 name offset}}, name offsets counted from the start of
// the FORM (0: no name). False, keeping the previous table, when a count,
// offset or name does not lie inside the data.
bool Code_LoadLocalNames(const uint8_t* block, size_t blockSize, const uint8_t* form, size_t formSize);

// Empties the local-name table: each game load brings its own.
void Code_ClearLocalNames();
// The local-name table by entry: each entry is one code object's name and
// its locals' names (null where a local has none).
int32_t Code_LocalNameEntries();
const char* Code_LocalNameCode(int32_t entry);
int32_t Code_LocalNameCount(int32_t entry);
const char* Code_LocalName(int32_t entry, int32_t local);

// The tables live until the process ends.
void Code_Variable_Shutdown();
