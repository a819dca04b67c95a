// The text form of script objects, as string() prints them.
#pragma once

#include <cstdint>

class ZqObjectBase;

// Appends the result of the object's callable "toString", called with the
// object as receiver, when that is a string; nothing for an object reached
// before in the same top-level print or without such a member.
void JS_AppendObjectText(ZqObjectBase* object, char** cursor, char** start, int32_t* capacity);

// The value printer's counters: the visit of the call in progress, and the
// visit the current top-level print started with. Structures stamped below
// the base have not been printed in this top-level print yet.
int32_t Value_TextVisitCounter();
int32_t Value_TextBaseStamp();
