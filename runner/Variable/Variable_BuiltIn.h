// The built-in variables of the script language (x, room, argument0 and the
// rest): each is a getter and a setter registered by name in one table, and
// its id is its place in the table.
#pragma once

#include <cstdint>

#include "Code/Value.h"

class CInstance;

// The array index is the element of an indexed access, or ARRAY_INDEX_NONE.
using BuiltinVariableGetter = bool (*)(CInstance* self, int32_t arrayIndex, DynValue* out);
using BuiltinVariableSetter = bool (*)(CInstance* self, int32_t arrayIndex, DynValue* value);

struct BuiltinVariableEntry {
    char* name;
    BuiltinVariableGetter getter;
    BuiltinVariableSetter setter;  // null for a read-only variable
    uint8_t canSet;
};

constexpr int32_t BUILTIN_VARIABLE_CAPACITY = 500;

extern BuiltinVariableEntry g_BuiltinVariables[BUILTIN_VARIABLE_CAPACITY];
extern int32_t g_BuiltinVariableCount;
// The entry whose getter or setter runs through Variable_BuiltIn_Get/_Set.
extern BuiltinVariableEntry* g_CurrentBuiltinVariable;

// The argument list of the script being run, set by the script-call code:
// the argument variables read and write it.
extern int32_t g_ArgumentCount;
extern DynValue* g_Arguments;

// The game header's debug flag (the low byte of its first word), kept by the
// game-header reader: bit 0 clear means debug mode.
extern uint32_t g_GameDebugFlag;

// Stands in for every getter and setter whose family is not built yet, so
// the table's names, ids and read-only marks are right from the start: a
// runtime error naming the variable.
bool Variable_NotYetBuilt(CInstance* self, int32_t arrayIndex, DynValue* value);

// Clears the table and registers every built-in variable, instance variables
// first, then the global ones, which end with the OS variables.
void Variable_BuiltIn_Init();
void InitInstanceVariables();
void InitGlobalVariables();
void InitOSVariables();

// Appends an entry; past BUILTIN_VARIABLE_CAPACITY the registration is
// refused with "INTERNAL ERROR: Adding too many variables".
void Variable_BuiltIn_Add(const char* name, BuiltinVariableGetter getter, BuiltinVariableSetter setter);
// The id of the name (exact, case-sensitive), or -1.
int32_t Variable_BuiltIn_Find(const char* name);
// The name of the id; "<unknown built-in variable>" outside the table.
const char* Variable_BuiltIn_Name(int32_t id);
// Frees the names and empties the table, and frees the global-defined flags.
void Variable_BuiltIn_Free();

// Runs the getter or setter of built-in variable `id` with its entry current.
// False for an id outside the table and, for the setter, for a read-only
// variable (nothing is written).
bool Variable_BuiltIn_Get(int32_t id, CInstance* self, int32_t arrayIndex, DynValue* out);
bool Variable_BuiltIn_Set(int32_t id, CInstance* self, int32_t arrayIndex, DynValue* value);

// Keeps the folder of the game file (with its separator) as the working
// directory, once; logged unless empty.
void Variable_SetProgramDirectory(const char* gamePath);
// Forgets it (shutdown), so the next game loaded names its own.
void Variable_FreeProgramDirectory();

// Whether script objects see the built-in variable of that name as an
// accessor property.
bool IsBuiltinVariableName(const char* name);
