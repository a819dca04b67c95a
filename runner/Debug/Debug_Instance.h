// One instance's built-in variables and its own variables, for the debugger.
#pragma once

#include <cstdint>

#include "Buffer/IBuffer.h"

class CInstance;

void Debug_WriteInstanceBuiltins(IBuffer* buffer, CInstance* instance);
// u32 id, then u32 1 and the built-in block, or u32 0 when no instance has the id.
void Debug_WriteInstanceReply(IBuffer* buffer, int32_t id);
