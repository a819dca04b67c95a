// The runner's table of named constants: the built-in ones (self, c_red,
// vk_left, ev_step ...), then the constants of the extension packages and
// of the game. Searches start from the newest entry, so a later definition
// of a name hides an earlier one.
#pragma once

#include <cstdint>

#include "Code/Value.h"

class CInstance;

// Appends a copy of the name and a copy of the value (strings and arrays
// shared by count).
void Code_Constant_Add(const char* name, const DynValue* value);
void Code_Constant_AddReal(const char* name, double value);

// The newest constant of that name, letter case ignored; null when none.
const DynValue* Code_Constant_Find(const char* name);

// asset_get_index: the index of the first asset of that name (sprites,
// objects, sounds, backgrounds, paths, fonts, time lines, scripts, rooms, in
// that order), else a copy of the newest constant with exactly that name
// (letter case counts). False, with the result the real -1, when neither.
bool Code_ResolveAssetOrConstant(const char* name, DynValue* result);

// An ASCII letter or '_', then letters, digits and '_'.
bool Code_Constant_IsValidName(const char* text);
// Defines a game or extension constant under the trimmed name, valued as
// its text reads: a number, else the text as a string; an invalid name
// shows "Constant name %s  is not valid." and answers false.
bool Code_Constant_Define(const char* name, const char* valueText);
// Defines the game's constants in order, stopping at the first refused one.
bool Code_Constant_Prepare();

// Adds the built-in constants (start-up).
void Code_Constant_AddBuiltins();
// Empties the table, releasing every name and value (shutdown).
void Code_Constant_Free();
int32_t Code_Constant_Count();
// Entry `index` in table order (oldest first): its name, and its value in
// *value; null for an index outside the table.
const char* Code_Constant_At(int32_t index, const DynValue** value);

// The asset_get_index built-in.
void F_AssetGetIndex(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
