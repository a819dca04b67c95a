// The text form of script objects, as string() prints them.
#pragma once

#include <cstdint>

class ZqObjectBase;

// Appends the object's text: its callable "toString" called once per
// top-level print; nothing for an object that has none.
void JS_AppendObjectText(ZqObjectBase* object, char** cursor, char** start, int32_t* capacity);
