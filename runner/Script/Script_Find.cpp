#include "Script/Script_Find.h"

int Script_Find(const char*) { return -1; }
