// What the text built-ins share: their working buffers and the hand-over of
// a finished text to the result value without a second copy.
#pragma once

#include <cstddef>

#include "Code/Value.h"

// A working text block of the family; MemoryManager_Free releases it.
char* MathText_New(size_t bytes);
// Makes the result a string that owns `text` (a block from the memory
// manager holding `length` bytes and a terminator).
void MathText_TakeResult(DynValue* result, char* text, size_t length);
// The result shares argument `index`'s string record, or is the empty text
// when the argument holds no text.
void MathText_ShareResult(DynValue* result, DynValue* args, int index);
