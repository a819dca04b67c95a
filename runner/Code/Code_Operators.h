// The arithmetic and comparison routines the ahead-of-time compiled game calls.
// Two-operand routines write into a fresh result without releasing it.
#pragma once

#include "Code/Value.h"

DynValue* Value_AddAssign(DynValue* left, DynValue* right);

DynValue* Value_AddValueValue(DynValue* result, DynValue* left, DynValue* right);
DynValue* Value_AddValueInt(DynValue* result, DynValue* left, int32_t right);
DynValue* Value_AddValueReal(DynValue* result, DynValue* left, double right);
DynValue* Value_AddValueFloat(DynValue* result, DynValue* left, float right);
DynValue* Value_AddIntValue(DynValue* result, int32_t left, DynValue* right);
DynValue* Value_AddRealValue(DynValue* result, double left, DynValue* right);

DynValue* Value_SubValueValue(DynValue* result, DynValue* left, DynValue* right);
DynValue* Value_SubValueInt(DynValue* result, DynValue* left, int32_t right);
DynValue* Value_SubValueReal(DynValue* result, DynValue* left, double right);
DynValue* Value_SubValueFloat(DynValue* result, DynValue* left, float right);
DynValue* Value_SubIntValue(DynValue* result, int32_t left, DynValue* right);
DynValue* Value_SubRealValue(DynValue* result, double left, DynValue* right);

DynValue* Value_MulValueValue(DynValue* result, DynValue* left, DynValue* right);
DynValue* Value_MulValueInt(DynValue* result, DynValue* left, int32_t right);
DynValue* Value_MulValueReal(DynValue* result, DynValue* left, double right);
DynValue* Value_MulIntValue(DynValue* result, int32_t left, DynValue* right);
DynValue* Value_MulRealValue(DynValue* result, double left, DynValue* right);

DynValue* Value_DivValueValue(DynValue* result, DynValue* left, DynValue* right);
DynValue* Value_DivValueReal(DynValue* result, DynValue* left, double right);
DynValue* Value_DivRealValue(DynValue* result, double left, DynValue* right);

void Value_PostIncrement(DynValue* variable, DynValue* result);
void Value_PostDecrement(DynValue* variable, DynValue* result);

// -1, 0 or +1.
int Value_Compare(DynValue* first, DynValue* second, double epsilon);

void Value_OperatorTypeError(const char* name, DynValue* left, DynValue* right);
