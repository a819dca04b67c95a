// Platform routines too small for a file of their own.
#pragma once

// Replaces the memory-manager string held by *target with a new copy of the
// text without its leading and trailing blanks. Every byte whose signed value
// is at most 32 counts as blank: the control characters, the space and all
// bytes from 0x80 up. A null text leaves the target null.
void String_TrimCopy(char** target, const char* text);

// The game-end step of this platform: nothing to do.
void Platform_ShutdownHook();
// The display orientation: always landscape (0) here.
int Platform_GetOrientation();
