#include "Object/Object_Find.h"

const char* Object_GetName(int) { return "<undefined>"; }
