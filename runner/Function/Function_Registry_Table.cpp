#include "Function/Function_Registry_Table.h"

namespace {

bool Holds(RegistryOnly only, const RegistrationFlags& flags) {
    switch (only) {
    case RegistryOnly::Always:
        return true;
    case RegistryOnly::OldFormat:
        return !flags.newFormat;
    case RegistryOnly::NewFormat:
        return flags.newFormat;
    case RegistryOnly::SteamOff:
        return !flags.steam;
    }
    return false;
}

void Add(const RegistryRow& row) { Code_Function_Add(row.name, row.function, row.argumentCount, row.flag != 0); }

}  // namespace

void Registry_Add(std::span<const RegistryRow> rows) {
    for (const RegistryRow& row : rows) Add(row);
}

void Registry_Add(std::span<const RegistryRow> rows, const RegistrationFlags& flags) {
    for (const RegistryRow& row : rows) {
        if (Holds(row.only, flags)) Add(row);
    }
}
