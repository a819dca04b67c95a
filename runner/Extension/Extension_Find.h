// Look-ups of extension functions by name.
#pragma once

// The index of the extension function with that name over all packages; -1 when none.
int Extension_FindFunction(const char* name);
