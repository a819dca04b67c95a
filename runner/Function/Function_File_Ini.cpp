#include "Function/Function_File_Ini.h"

#include <cstdio>

#include "Base/IniFile.h"
#include "Code/Code_NumberParse.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Error.h"

namespace {

struct IniBuiltin {
    const char* name;
    BuiltinFunction function;
    int argumentCount;
};

constexpr IniBuiltin INI_BUILTINS[] = {
    {"ini_open", F_IniOpen, 1},
    {"ini_open_from_string", F_IniOpenFromString, 1},
    {"ini_close", F_IniClose, 0},
    {"ini_read_string", F_IniReadString, 3},
    {"ini_read_real", F_IniReadReal, 3},
    {"ini_write_string", F_IniWriteString, 3},
    {"ini_write_real", F_IniWriteReal, 3},
    {"ini_key_exists", F_IniKeyExists, 2},
    {"ini_section_exists", F_IniSectionExists, 1},
    {"ini_key_delete", F_IniKeyDelete, 2},
    {"ini_section_delete", F_IniSectionDelete, 1},
};

constexpr const char* MSG_NO_INI_READ = "Trying to read from undefined INI file";
constexpr const char* MSG_NO_INI_CHANGE = "Trying to change undefined INI file";

IniFile* g_currentIni = nullptr;

// Writes the file back when it changed, then lets it go.
void CloseCurrent() {
    if (!g_currentIni) return;
    MemoryManager_Free(g_currentIni->GetText());
    delete g_currentIni;
    g_currentIni = nullptr;
}

bool HaveIni(const char* message) {
    if (g_currentIni) return true;
    ReportRuntimeError(message, false);
    return false;
}

}  // namespace

void InitIniFunctions() {
    for (const IniBuiltin& b : INI_BUILTINS) Code_Function_Add(b.name, b.function, b.argumentCount, false);
}

void Ini_Open(const char* name) {
    if (!name || !*name) return;
    CloseCurrent();
    g_currentIni = new IniFile(name, false);
    g_currentIni->Parse();
}

double Ini_ReadReal(const char* section, const char* key, double defaultValue) {
    if (!HaveIni(MSG_NO_INI_READ)) return defaultValue;
    IniKey* k = g_currentIni->GetKey(section, key);
    return k ? Number_ParseReal(k->value) : defaultValue;
}

void Ini_WriteReal(const char* section, const char* key, double value) {
    if (!HaveIni(MSG_NO_INI_READ)) return;
    char text[400];
    std::snprintf(text, sizeof text, "%f", value);
    g_currentIni->WriteString(section, key, text);
}

void F_IniOpen(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Ini_Open(Arg_GetString(args, 0)); }

void F_IniOpenFromString(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const char* text = Arg_GetString(args, 0);
    CloseCurrent();
    g_currentIni = new IniFile(nullptr, false);
    g_currentIni->ParseText(text);
}

void F_IniClose(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (!g_currentIni) {
        Value_SetString(result, "");
        return;
    }
    char* text = g_currentIni->GetText();
    Value_SetString(result, text);
    MemoryManager_Free(text);
    delete g_currentIni;
    g_currentIni = nullptr;
}

void F_IniReadString(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!HaveIni(MSG_NO_INI_READ)) return;
    const char* section = Arg_GetString(args, 0);
    const char* key = Arg_GetString(args, 1);
    if (IniKey* k = g_currentIni->GetKey(section, key)) {
        Value_SetString(result, k->value);
        return;
    }
    char* text = Value_ToNewText(&args[2]);
    Value_SetString(result, text);
    Code_Free(text);
}

void F_IniReadReal(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!HaveIni(MSG_NO_INI_READ)) {
        Value_SetReal(result, Arg_GetReal(args, 2));
        return;
    }
    const char* section = Arg_GetString(args, 0);
    const char* key = Arg_GetString(args, 1);
    IniKey* k = g_currentIni->GetKey(section, key);
    Value_SetReal(result, k ? Number_ParseReal(k->value) : Arg_GetReal(args, 2));
}

void F_IniWriteString(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (!HaveIni(MSG_NO_INI_READ)) return;
    const char* section = Arg_GetString(args, 0);
    const char* key = Arg_GetString(args, 1);
    g_currentIni->WriteString(section, key, Arg_GetString(args, 2));
}

void F_IniWriteReal(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (!HaveIni(MSG_NO_INI_READ)) return;
    const char* section = Arg_GetString(args, 0);
    const char* key = Arg_GetString(args, 1);
    Ini_WriteReal(section, key, Arg_GetReal(args, 2));
}

void F_IniKeyExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!HaveIni(MSG_NO_INI_READ)) return;
    const char* section = Arg_GetString(args, 0);
    const char* key = Arg_GetString(args, 1);
    Value_SetReal(result, g_currentIni->GetKey(section, key) ? 1.0 : 0.0);
}

void F_IniSectionExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!HaveIni(MSG_NO_INI_READ)) return;
    Value_SetReal(result, g_currentIni->GetSection(Arg_GetString(args, 0)) ? 1.0 : 0.0);
}

void F_IniKeyDelete(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (!HaveIni(MSG_NO_INI_CHANGE)) return;
    const char* section = Arg_GetString(args, 0);
    g_currentIni->DeleteKey(section, Arg_GetString(args, 1));
}

void F_IniSectionDelete(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (!HaveIni(MSG_NO_INI_CHANGE)) return;
    g_currentIni->DeleteSection(Arg_GetString(args, 0));
}
