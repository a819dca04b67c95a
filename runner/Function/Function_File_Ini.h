// The INI built-ins of the "File.." family: one current INI file at a time,
// read from the save folder first and written back into it.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

// Registers ini_open to ini_section_delete; the "File.." registrar calls it.
void InitIniFunctions();

void F_IniOpen(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IniOpenFromString(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IniClose(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IniReadString(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IniReadReal(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IniWriteString(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IniWriteReal(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IniKeyExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IniSectionExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IniKeyDelete(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_IniSectionDelete(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// Calls the compiled game makes with plain values; they behave as the built-ins.
void Ini_Open(const char* name);
double Ini_ReadReal(const char* section, const char* key, double defaultValue);
void Ini_WriteReal(const char* section, const char* key, double value);
