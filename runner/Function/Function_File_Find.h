// The file search, file attribute and comma-separated text built-ins of the
// "File.." family.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_FileFindFirst(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_FileFindNext(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_FileFindClose(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_FileAttributes(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_LoadCSV(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
