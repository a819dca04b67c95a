#include "Script/Script_Find.h"

#include <cstring>

#include "Script/Script_Main.h"

int Script_Find(const char* name) {
    if (!name) return -1;
    for (int32_t i = Script_Count() - 1; i >= 0; --i)
        if (Script_Exists(i) && std::strcmp(Script_GetName(i), name) == 0) return i;
    return -1;
}
