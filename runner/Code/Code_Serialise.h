// The serialised form of a value inside a buffer: the kind word (signed
// 32-bit) followed by the payload of reals, strings and arrays. Saved games,
// saved globals and variable lists, and the debugger's packets use it.
#pragma once

#include "Code/Value.h"

class IBuffer;

// Arrays nested deeper than this are not written or read: the recursion
// would otherwise follow an array that holds itself, or corrupt data, until
// the stack runs out.
constexpr int VALUE_SERIALISE_MAX_DEPTH = 256;

// Writes the value. False when the buffer refused a write or the value nests
// too deeply; what was written up to then stays in the buffer.
bool Value_Serialise(const DynValue* value, IBuffer* buffer);

// Reads one value into a value that holds nothing to release (fresh, or
// undefined with a zero payload). Kinds without a payload keep the payload
// the destination held. Counts are checked against the bytes the buffer
// still holds before they size anything. On failure — the buffer ends early
// or holds an impossible count — a warning names the fault, the value is
// left undefined with nothing allocated, and the result is false.
bool Value_Deserialise(DynValue* value, IBuffer* buffer);
