// Where a file named in a media command may come from: the game folder and
// the folders below it, nothing else.
#pragma once

#include <cstddef>

// Turns `name` (absolute, or relative to the game folder; '\' or '/' between
// parts) into a path inside the game folder, with the case of its parts
// fixed up as game files expect. False when the name leaves the folder
// (a ".." part, or an absolute path elsewhere) or the path does not fit.
bool Media_ResolvePath(const char* name, char* out, size_t size);
