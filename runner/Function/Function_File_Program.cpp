// Running other programs, opening documents and addresses, and reading the
// environment.

#include <cstdlib>

#include "Function/Function_File_Builtins.h"
#include "IO/File_Program.h"
#include "IO/LoadSave.h"
#include "Runner/Runner_Console.h"

namespace {

const char* TextArg(DynValue* args, int index) {
    return Value_Kind(&args[index]) == VALUE_STRING ? Value_GetStringText(&args[index]) : nullptr;
}

bool IsAddress(const char* target) {
    for (const char* p = target; *p; ++p) {
        if (*p == ':') return p - target > 1;  // a drive letter is not a scheme
        if (*p == '/' || *p == '\\' || *p == '.') return false;
    }
    return false;
}

}  // namespace

void F_ExecuteProgram(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const char* program = TextArg(args, 0);
    const char* arguments = TextArg(args, 1);
    bool wait = Arg_GetReal(args, 2) > 0.5;
    bool started = program && Program_Start(program, Program_SplitArguments(arguments), wait);
    if (!started) g_RunnerConsole->Output("Cannot execute %s\n", program ? program : "");
    Value_SetReal(result, started ? 0.0 : -1.0);
}

void F_ExecuteShell(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const char* target = TextArg(args, 0);
    if (!target) return;
    // Documents are opened from where the game may read them; addresses are
    // checked by the opener.
    char path[LOADSAVE_PATH_SIZE] = {};
    const char* opened = target;
    if (!IsAddress(target)) {
        if (LoadSave_SaveFileExists(target))
            LoadSave_TranslateSavePath(path, sizeof path, target);
        else if (LoadSave_BundleFileExists(target))
            LoadSave_TranslateBundlePath(path, sizeof path, target);
        opened = path;
    }
    bool started = opened[0] && Program_OpenWithDesktop(opened);
    if (!started) g_RunnerConsole->Output("Cannot execute %s\n", target);
    Value_SetReal(result, started ? 0.0 : -1.0);
}

void F_EnvironmentGetVariable(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const char* name = TextArg(args, 0);
    const char* value = name ? std::getenv(name) : nullptr;
    Value_SetString(result, value ? value : "");
}
