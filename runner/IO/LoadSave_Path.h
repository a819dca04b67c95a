// Path text helpers shared by the file-name translation and its allow lists.
#pragma once

#include <cstddef>

// The translated paths' limit, terminator included.
constexpr size_t LOADSAVE_PATH_SIZE = 1024;

// Makes the name a full path: "\" is read as "/", a relative name is taken
// relative to the working directory, and "." and ".." parts are resolved
// (".." never climbs above the root). A name ending with a separator keeps
// one. False when the result does not fit or the working directory cannot
// be read for a relative name.
bool LoadSave_MakeFullPath(char* out, size_t size, const char* name);

// When the path is the folder itself or lies below it: the rest of the path
// after the folder and the one separator that follows it (an empty text for
// the folder itself). Otherwise null. The folder may end with a separator;
// it only matches whole parts, so "/game" does not cover "/gameX".
const char* LoadSave_PathBelow(const char* path, const char* folder);
