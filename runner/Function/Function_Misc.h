// Alarms, variables by name and the game speed of the "Misc.." group.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_AlarmSet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AlarmGet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

void F_VariableGlobalGet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VariableLocalGet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VariableGlobalArrayGet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VariableLocalArrayGet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VariableGlobalArray2Get(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VariableLocalArray2Get(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VariableGlobalSet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VariableLocalSet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VariableGlobalArraySet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VariableLocalArraySet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VariableGlobalArray2Set(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VariableLocalArray2Set(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VariableGlobalExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VariableLocalExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

void F_GameSetSpeed(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_GameGetSpeed(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// The text of a string value, else the value's text form, as one line of the
// game console.
void ShowDebugMessage(DynValue* value);
void F_ShowDebugMessage(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_ShowDebugOverlay(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DebugEvent(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
