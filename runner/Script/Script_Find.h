// Look-ups of scripts by name.
#pragma once

// The index of the script with that name, searched from the last; -1 when none.
int Script_Find(const char* name);
