// Functions of external shared libraries: the table of defined functions,
// the loading of libraries from the game's folder, and calls that turn
// argument values into native arguments and the native result into a value.
#pragma once

#include "Code/Value.h"

// Argument forms a native call can take: up to 16 numbers, or up to 4
// arguments that mix numbers and texts.
constexpr int DLL_MAX_ARGUMENTS = 16;
constexpr int DLL_MAX_MIXED_ARGUMENTS = 4;

// Set by the "-ext" command-line option: calls return the real 0 without
// calling anything.
extern bool g_ExternalCallsDisabled;

// The folder libraries load from. Names are resolved against it, and no
// library outside it is loaded: a library found first in a folder the user
// can write to, or in the current directory, could replace the game's own.
// Until it is set no library loads.
void DLL_SetGameFolder(const char* folder);

// Argument and result types: 0 a number, anything else a text. The calling
// convention is accepted and not used: on this platform there is one.
// Returns the function's index, or -1 with a line on the runner console. A
// function whose name holds "RegisterCallbacks" is called at once with the
// library's four callbacks: CreateAsyncEventWithDsMap, CreateDsMap,
// DsMap_ReplaceReal and DsMap_ReplaceString.
int DLL_Define(const char* libraryName, const char* functionName, int callingConvention, int argumentCount,
               const int* argumentTypes, int resultType);
// Always sets the result: the real 0 unless the call happens.
void DLL_Call(int index, int argumentCount, DynValue* arguments, DynValue* result);
// Releases the library; its functions do nothing until defined again.
void DLL_Free(const char* libraryName);

// The variable's value in a new memory-manager block the caller frees, or
// null when it is not set.
char* GetEnvironmentVariableUTF8(const char* name);
