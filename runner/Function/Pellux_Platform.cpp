#include "Function/Pellux_Platform.h"

#include <cstring>

#include "Code/Value.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace {

// Where the system keeps the identifier it gives this machine for good.
constexpr const char* MACHINE_ID_FILES[] = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
// The identifier is one short line; anything longer is not one.
constexpr size_t MACHINE_ID_LIMIT = 1024;

char* ReadMachineId(const char* path) {
    size_t size = 0;
    uint8_t* bytes = LoadSave_ReadFile(path, &size);
    if (!bytes) return nullptr;
    size_t n = 0;
    while (n < size && n < MACHINE_ID_LIMIT && bytes[n] != '\n' && bytes[n] != '\r' && bytes[n] != '\0') ++n;
    char* text = nullptr;
    if (n > 0 && n < MACHINE_ID_LIMIT) {
        text = static_cast<char*>(MemoryManager_Alloc(n + 1, "Files/Function/Pellux_Platform", __LINE__, false));
        std::memcpy(text, bytes, n);
        text[n] = '\0';
    }
    MemoryManager_Free(bytes);
    return text;
}

}  // namespace

void GetMachineGUID(char** text) {
    for (const char* path : MACHINE_ID_FILES) {
        *text = ReadMachineId(path);
        if (*text) return;
    }
    *text = String_Duplicate("NOT SUPPORTED");
}
