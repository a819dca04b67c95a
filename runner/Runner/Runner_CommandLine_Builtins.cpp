#include "Runner/Runner_CommandLine_Builtins.h"

#include "Code/Code_Function.h"
#include "Code/Value.h"
#include "Main/Main_State.h"
#include "Runner/Runner_CommandLine.h"

namespace {

void F_ParameterCount(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, double(CommandLine_TokenCount()));
}

void F_ParameterString(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetString(result, CommandLine_Token(Arg_GetInt32(args, 0)));
}

void F_PlayerRestarted(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, g_Main.firstRun ? 0.0 : 1.0);
}

void F_PlayerLaunchArgs(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetString(result, g_CommandLine.launchArgs ? g_CommandLine.launchArgs : "");
}

}  // namespace

void CommandLine_RegisterBuiltins() {
    Code_Function_Replace("parameter_count", F_ParameterCount);
    Code_Function_Replace("parameter_string", F_ParameterString);
    Code_Function_Replace("pxk_player_restarted", F_PlayerRestarted);
    Code_Function_Replace("pxk_player_launch_args", F_PlayerLaunchArgs);
}
