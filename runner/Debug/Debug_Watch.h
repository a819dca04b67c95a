// Watch expressions: byte code the debugger compiled, linked to this game's
// variables, functions and strings, then run where the game is held.
#pragma once

#include <cstdint>

#include "Buffer/IBuffer.h"
#include "Code/Value.h"

class RequestReader;
class VMBuffer;

// The byte-code word that stands in front of a debugger-string operand.
constexpr uint32_t DEBUG_WATCH_STRING_WORD = 0xC0070000u;
constexpr const char* DEBUG_WATCH_FAILED = "Unable to evaluate";

// One watch item of the watch command: reads the token, the name, the code
// and its fix-ups, then writes u32 token and the value. False when the
// request ends inside the item (nothing is written then).
bool Debug_ReadWatch(RequestReader& in, IBuffer* reply);

// Runs linked watch code with the interpreter, errors captured: at the
// break location when the game is held at one, else on a scratch instance
// with fresh locals. `out` (released first) is the result, or the text
// "Unable to evaluate" when the run raised an error.
void Debug_EvaluateWatch(VMBuffer* code, DynValue* out);
