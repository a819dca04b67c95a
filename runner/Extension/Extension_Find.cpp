#include "Extension/Extension_Find.h"

int Extension_FindFunction(const char*) { return -1; }
