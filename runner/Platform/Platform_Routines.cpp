#include "Platform/Platform_Routines.h"

#include <cstring>

#include "Code/Value.h"
#include "Platform/MemoryManager.h"

namespace {

bool IsBlank(char c) { return static_cast<signed char>(c) <= 32; }

char* TrimmedCopy(const char* text) {
    if (!text) return nullptr;
    const char* begin = text;
    while (*begin && IsBlank(*begin)) ++begin;
    char* copy = String_Duplicate(begin);
    size_t end = std::strlen(copy);
    while (end > 0 && IsBlank(copy[end - 1])) --end;
    copy[end] = '\0';
    return copy;
}

}  // namespace

void String_TrimCopy(char** target, const char* text) {
    // Copied before the old string goes: the text may be that very string.
    char* copy = TrimmedCopy(text);
    if (*target) MemoryManager_Free(*target);
    *target = copy;
}

void Platform_ShutdownHook() {}

int Platform_GetOrientation() { return 0; }
