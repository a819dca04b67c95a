// The game's extension packages: the EXTN chunk's reader, the preparation
// that defines every function (native library entries through the
// external-call layer, script-file functions through the game's scripts),
// calls by extension id, and the files' initialisation and finalisation
// functions at game start and end.
#pragma once

#include <cstdint>

#include "Code/Value.h"

class CExtensionFunction;
class CExtensionPackage;
class CInstance;
struct IFF_ChunkContext;

// Extension function ids in the EXTN records are below this bound; a record
// with another id is damaged (the id sizes the call tables).
constexpr int32_t EXTENSION_FUNCTION_ID_LIMIT = 65536;

// Call kinds of the id tables.
constexpr int32_t EXTENSION_CALL_LIBRARY = 0;
constexpr int32_t EXTENSION_CALL_SCRIPT = 2;

// Reads the EXTN chunk into the package list, replacing the one before. A
// record or text outside the container, or an id outside the bound, logs
// "Bad EXTN chunk: ..." and leaves no packages; the load then fails.
bool Extension_Load(const IFF_ChunkContext& chunk);
// Drops a package named "PelluxGames", adds the files' constants, sizes the
// id tables and defines every function. Always true: a function that cannot
// be defined is reported and its calls do nothing.
bool Extension_Prepare();

// Calls extension function `id` (0-based). Library functions go through the
// external-call layer; functions of script files run the game script named
// by their external name (their name when that is empty) with self and
// other, a blank instance standing in for either when null. False for an
// id outside the tables, an id no function has, or a script that is missing
// (reported as a runtime error).
bool Extension_CallFunction(int32_t id, int argc, DynValue* args, DynValue* result, CInstance* self = nullptr,
                            CInstance* other = nullptr);
// The call by a code id (500000 + the extension id).
bool Extension_CallById(int32_t codeId, int argc, DynValue* args, DynValue* result, CInstance* self = nullptr,
                        CInstance* other = nullptr);

// The files' initialisation (finalisation) functions, package by package:
// a game script of that name, else an extension function of the package.
// False after a fatal error naming what failed.
bool Extension_RunInitFunctions();
bool Extension_RunFinalFunctions();

// The package list and the id tables.
int32_t Extension_PackageCount();
CExtensionPackage* Extension_GetPackage(int32_t index);
// The largest function id (0 with no functions); the tables hold one more.
int32_t Extension_LargestId();
CExtensionFunction* Extension_GetFunction(int32_t id);
int32_t Extension_GetCallKind(int32_t id);
// The external-call index DLL_Define gave (-1: none).
int32_t Extension_GetExternalIndex(int32_t id);

// Frees the packages and tables (shutdown, and before a new load).
void Extension_Free();
