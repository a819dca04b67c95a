// The script-facing HTTP built-ins.
#pragma once

#include "Code/Value.h"

class CInstance;

void F_HttpGet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_HttpPostString(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_HttpGetFile(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_HttpRequest(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
