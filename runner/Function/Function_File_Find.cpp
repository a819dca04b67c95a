// The file search, file attribute and comma-separated text built-ins of the
// "File.." family, over the search and reader of the support layers.

#include "Function/Function_File_Find.h"

#include "IO/LoadSave.h"
#include "IO/LoadSave_FileFind.h"
#include "Runner/Runner_Error.h"
#include "Support/Support_Various.h"

namespace {

// The active search: from file_find_first until file_find_close or the next
// file_find_first.
FileFindList g_found = {0, nullptr, 0};

void SetName(DynValue* result, int32_t index) {
    Value_SetString(result, index >= 0 && index < g_found.count ? g_found.names[index] : "");
}

}  // namespace

void F_FileFindFirst(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    FileFindList_Clear(&g_found);
    const char* mask = Arg_GetString(args, 0);
    double attributes = Arg_GetReal(args, 1);
    char savePath[LOADSAVE_PATH_SIZE];
    char bundlePath[LOADSAVE_PATH_SIZE];
    LoadSave_TranslateSavePath(savePath, sizeof savePath, mask);
    LoadSave_TranslateBundlePath(bundlePath, sizeof bundlePath, mask);
    File_FindFiles(&g_found, savePath, bundlePath, attributes);
    SetName(result, 0);
}

void F_FileFindNext(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (g_found.count > 0 && g_found.cursor < g_found.count) ++g_found.cursor;
    SetName(result, g_found.cursor);
}

void F_FileFindClose(DynValue*, CInstance*, CInstance*, int, DynValue*) { FileFindList_Clear(&g_found); }

void F_FileAttributes(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const char* name = Arg_GetString(args, 0);
    char path[LOADSAVE_PATH_SIZE];
    int32_t bits = 0;
    if (LoadSave_TranslateSavePath(path, sizeof path, name)) bits = File_GetAttributes(path);
    if (bits == 0 && LoadSave_TranslateBundlePath(path, sizeof path, name)) bits = File_GetAttributes(path);
    Value_SetReal(result, bits);
}

void F_LoadCSV(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    if (Value_Kind(&args[0]) != VALUE_STRING) {
        ReportRuntimeError("load_csv - parameter should be a filename", false);
        return;
    }
    result->real = DsGrid_LoadCSV(Value_GetStringText(&args[0]));
}
