// Reading and writing variables by id and by slot: of one instance, of the
// global instance, and of a target (every instance of the room, the instances
// of an object, or one instance by id); target names for error texts; and
// the global variables in a saved game.
//
// Variable ids below 100,000 name built-in variables (their getters and
// setters run); 100,000 + n is user variable slot n. Reads return true when
// they delivered a value; the array index is ARRAY_INDEX_NONE for a plain
// access. Writes leave the given value as it was.
#pragma once

#include <cstdint>

#include "Code/Value.h"

class CInstance;
class IBuffer;
class ZqObjectBase;

// Set by the target and list reads when they find no instance or variable;
// the byte-code interpreter reads it.
extern bool g_VariableNotFound;

// ---- one instance --------------------------------------------------------------------

// A user variable lives in the instance's slot, or in its named list when
// the instance has no slots but has a list. False for a built-in variable
// that refuses (a read-only one on a write) and for a missing instance.
bool Variable_GetById(CInstance* instance, int32_t id, int32_t arrayIndex, DynValue* out);
bool Variable_SetById(CInstance* instance, int32_t id, int32_t arrayIndex, DynValue* value);

// ---- globals ---------------------------------------------------------------------------

// Global variable 100,000 + n is slot n of the global instance. A slot written
// for the first time gets the property flags 7; a written slot keeps its
// flags. Ids below 100,000 name no global: the read answers false and the
// write does nothing, as without a global instance.
bool Variable_GetGlobalById(int32_t id, int32_t arrayIndex, DynValue* out);
void Variable_SetGlobalById(int32_t id, int32_t arrayIndex, DynValue* value);

// ---- targets -----------------------------------------------------------------------------
// Targets: TARGET_ALL (-3) every instance of the room, 0 to 99,999 the
// instances of an object and its descendants, 100,000 and up one instance by
// id. Marked instances are never used; deactivated ones only by id.

// The first usable instance's variable; sets g_VariableNotFound and answers
// false when there is none.
bool Variable_GetTargetById(int32_t target, int32_t id, int32_t arrayIndex, DynValue* out);
// Writes every usable instance (an object's target also reaches instances
// that changed into it or changed activation during this step). A target
// with no instance raises "Unable to find any instance for object index ..."
// (other negative targets answer false quietly). The result of the last write.
bool Variable_SetTargetById(int32_t target, int32_t id, int32_t arrayIndex, DynValue* value);

// The slot forms: user slot `slot` of the target's instances. Pending
// instances count only when their object index is the target exactly, and a
// write does not reach the changed-activation list. The write answers true
// for every target from -3 up, also when it wrote nothing.
bool Variable_GetTargetSlot(int32_t target, int32_t slot, int32_t arrayIndex, DynValue* out);
bool Variable_SetTargetSlot(int32_t target, int32_t slot, int32_t arrayIndex, DynValue* value);
bool Variable_GetObjectSlot(int32_t objectIndex, int32_t slot, int32_t arrayIndex, DynValue* out);
bool Variable_GetInstanceSlot(int32_t instanceId, int32_t slot, int32_t arrayIndex, DynValue* out);

// The name of the target's object for error texts; "<unknown_object>" when
// there is none.
const char* Variable_GetTargetName(int32_t target);

// ---- the global scope chain ------------------------------------------------------------------
// The global instance and the objects its next-scope links lead to. In each
// object a variable is its slot (id - 100,000) when that is set, else its
// named property; the first object holding it is the one used.

// The value found (an accessor pair gives its getter's result); without one,
// a new function object for a built-in function of that name. False when
// neither exists.
bool Variable_ScopeGet(int32_t id, int32_t arrayIndex, DynValue* out);
// Writes where the variable is found (an accessor pair calls its setter),
// else into the chain's head: its slot, or its named property for an id past
// its slots. A property written for the first time gets the flags 7; one
// that held a value keeps its flags.
void Variable_ScopeSet(int32_t id, int32_t arrayIndex, DynValue* value);
// Removes the variable where it is found: false, with nothing changed, when
// it is not configurable; true otherwise, also when no object holds it.
bool Variable_ScopeDelete(int32_t id, int32_t arrayIndex);

// The object's slot n when it exists and is set; never makes one.
DynValue* Variable_PresentSlot(ZqObjectBase* object, int32_t n);
// A new object value whose "[[Call_Cpp]]" is the built-in function of that
// name; false, with out untouched, when no built-in has it.
bool Variable_BuiltinFunctionValue(const char* name, DynValue* out);

// ---- global-defined flags ------------------------------------------------------------------

// One byte per global variable: made and zeroed when the game is prepared,
// saved and loaded with the globals.
constexpr int32_t GLOBAL_FLAG_COUNT = 10000;
void Variable_InitGlobalFlags();
void Variable_FreeGlobalFlags();
bool Variable_IsGlobalDefined(int32_t id);

// ---- saved games ---------------------------------------------------------------------------------

// Writes the number N of global slots of the compiled game, the N values, the
// length M of the global-defined table and its M bytes.
void Variable_SaveGlobals(IBuffer* buffer);
// Reads them back. A slot count other than the game's raises "Save game
// format has changed"; damaged data raises "Load game failed: the saved
// global variables are damaged". Either way nothing past the fault is read
// and the result is false.
bool Variable_LoadGlobals(IBuffer* buffer);
