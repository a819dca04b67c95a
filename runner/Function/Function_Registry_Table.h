// Registration tables of the built-in families.
//
// Each family registers its built-ins through one registrar from a table of
// rows {name, routine, argument count, flag}. The rows are added in table
// order, and the order fixes every built-in's id, which the compiled game
// links by; names, counts, flags and order never change when a family gets
// its routines.
//
// A family whose routines are not written yet names Function_NotYetBuilt in
// every row: its ids and counts are right from the start, and a call raises a
// runtime error naming the built-in. The family's own work then either
//  - writes its routine into each row in place of Function_NotYetBuilt (and
//    may move the table next to its routines, keeping the registrar's name), or
//  - leaves the table alone and calls Code_Function_Replace(name, routine) for
//    its built-ins once its registrar has run.
#pragma once

#include <cstdint>
#include <span>

#include "Code/Code_Function.h"

// When a row is registered.
enum class RegistryOnly : uint8_t {
    Always,
    OldFormat,  // game data of major version 1 or below
    NewFormat,  // game data of major version 2 or above
    SteamOff,   // the runner does not run under Steam
};

struct RegistryRow {
    const char* name;
    BuiltinFunction function;
    int argumentCount;  // -1 for any number
    uint8_t flag;
    RegistryOnly only = RegistryOnly::Always;
};

// What decides the conditional rows; the header pass knows both before the
// built-ins are registered.
struct RegistrationFlags {
    bool newFormat = false;  // the game header's major version is 2 or above
    bool steam = false;      // the runner's Steam flag
};

// Registers every row of a table without conditions.
void Registry_Add(std::span<const RegistryRow> rows);
// Registers the rows whose condition holds for these flags.
void Registry_Add(std::span<const RegistryRow> rows, const RegistrationFlags& flags);
