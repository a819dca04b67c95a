// Alarms of the calling instance, variables found by name, and the game
// speed kept by the game-speed timer.

#include "Function/Function_Misc.h"

#include "Code/Code_Variable.h"
#include "Object/Instance.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_Error.h"
#include "Variable/Variable_Access.h"

namespace {

constexpr int32_t ARRAY_LIMIT = 32000;

// The flat index of a 1-D or 2-D element; false (after the report) for an
// index at or past the limit. Negative indices are passed on.
bool Index(DynValue* args, int first, int dimensions, int32_t* index) {
    int32_t i = Arg_GetInt32(args, first);
    int32_t j = dimensions == 2 ? Arg_GetInt32(args, first + 1) : 0;
    if (i >= ARRAY_LIMIT || (dimensions == 2 && j >= ARRAY_LIMIT)) {
        ReportRuntimeError("Array index >= 32000", false);
        return false;
    }
    *index = dimensions == 2 ? i * ARRAY_LIMIT + j : i;
    return true;
}

int32_t Id(DynValue* args) { return Code_Variable_Find(Arg_GetString(args, 0)); }

// Reads into the result; a read that finds nothing leaves it as it was.
void Get(DynValue* result, CInstance* self, DynValue* args, bool global, int dimensions) {
    int32_t index = 0;
    if (dimensions > 0 && !Index(args, 1, dimensions, &index)) return;
    int32_t id = Id(args);
    if (global)
        Variable_GetGlobalById(id, index, result);
    else if (self)
        Variable_GetById(self, id, index, result);
}

void Set(CInstance* self, DynValue* args, bool global, int dimensions) {
    int32_t index = 0;
    if (dimensions > 0 && !Index(args, 1, dimensions, &index)) return;
    int32_t id = Id(args);
    DynValue* value = &args[1 + dimensions];
    if (global)
        Variable_SetGlobalById(id, index, value);
    else if (self)
        Variable_SetById(self, id, index, value);
}

void Exists(DynValue* result, CInstance* self, DynValue* args, bool global) {
    DynValue read = Value_Undefined();
    int32_t id = Id(args);
    bool found = global ? Variable_GetGlobalById(id, 0, &read) : (self && Variable_GetById(self, id, 0, &read));
    Value_Release(&read);
    Value_SetReal(result, found ? 1.0 : 0.0);
}

}  // namespace

void F_AlarmSet(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    int32_t alarm = Arg_GetInt32(args, 0);
    int32_t value = Arg_GetInt32(args, 1);
    if (self && alarm >= 0) self->SetAlarm(uint32_t(alarm), value);
}

void F_AlarmGet(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    int32_t alarm = Arg_GetInt32(args, 0);
    Value_SetReal(result, self && alarm >= 0 ? double(self->GetAlarm(uint32_t(alarm))) : -1.0);
}

void F_VariableGlobalGet(DynValue* r, CInstance* s, CInstance*, int, DynValue* a) { Get(r, s, a, true, 0); }
void F_VariableLocalGet(DynValue* r, CInstance* s, CInstance*, int, DynValue* a) { Get(r, s, a, false, 0); }
void F_VariableGlobalArrayGet(DynValue* r, CInstance* s, CInstance*, int, DynValue* a) { Get(r, s, a, true, 1); }
void F_VariableLocalArrayGet(DynValue* r, CInstance* s, CInstance*, int, DynValue* a) { Get(r, s, a, false, 1); }
void F_VariableGlobalArray2Get(DynValue* r, CInstance* s, CInstance*, int, DynValue* a) { Get(r, s, a, true, 2); }
void F_VariableLocalArray2Get(DynValue* r, CInstance* s, CInstance*, int, DynValue* a) { Get(r, s, a, false, 2); }
void F_VariableGlobalSet(DynValue*, CInstance* s, CInstance*, int, DynValue* a) { Set(s, a, true, 0); }
void F_VariableLocalSet(DynValue*, CInstance* s, CInstance*, int, DynValue* a) { Set(s, a, false, 0); }
void F_VariableGlobalArraySet(DynValue*, CInstance* s, CInstance*, int, DynValue* a) { Set(s, a, true, 1); }
void F_VariableLocalArraySet(DynValue*, CInstance* s, CInstance*, int, DynValue* a) { Set(s, a, false, 1); }
void F_VariableGlobalArray2Set(DynValue*, CInstance* s, CInstance*, int, DynValue* a) { Set(s, a, true, 2); }
void F_VariableLocalArray2Set(DynValue*, CInstance* s, CInstance*, int, DynValue* a) { Set(s, a, false, 2); }
void F_VariableGlobalExists(DynValue* r, CInstance* s, CInstance*, int, DynValue* a) { Exists(r, s, a, true); }
void F_VariableLocalExists(DynValue* r, CInstance* s, CInstance*, int, DynValue* a) { Exists(r, s, a, false); }

void F_GameSetSpeed(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    double value = Arg_GetReal(args, 0);
    int32_t type = Arg_GetInt32(args, 1);
    if (value < 0.0) {
        ShowErrorMessage("game_set_speed() - game time can't run backwards", false);
        return;
    }
    if (value == 0.0)
        g_GameSpeedTiming.SetFPS(0.0);
    else if (type == 0)
        g_GameSpeedTiming.SetFPS(value);
    else if (type == 1)
        g_GameSpeedTiming.SetFPS(1000000.0 / value);
}

void F_GameGetSpeed(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    int32_t type = Arg_GetInt32(args, 0);
    if (!(g_GameSpeedTiming.fps > 0.0)) {
        Value_SetReal(result, 0.0);
        return;
    }
    double fps = g_GameSpeedTiming.GetFPS();
    Value_SetReal(result, type == 0 ? fps : 1000000.0 / fps);
}
