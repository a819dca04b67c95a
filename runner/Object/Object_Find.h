// Look-ups of object kinds by index and by name.
#pragma once

#include <cstdint>

bool Object_Exists(int32_t objectIndex);
// The object's name; "<undefined>" when no object has that index, and the
// empty text for an object without a name.
const char* Object_GetName(int objectIndex);
// The index of the first object in table order with exactly that name; -1
// when none.
int32_t Object_Find(const char* name);
