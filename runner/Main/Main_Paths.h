// The runner's own paths, each built once and cached: the game file's
// folder, the save folder prefix and the program's path.
#pragma once

// The folder of the game file path, ending with '/'; empty without a game
// file.
const char* GetGameFileDirectory();
// The save folder (<per-user data folder>/<game name>/), built once the game
// header named the game; logged as "SavePrePend = %s". Empty while the game
// has no name or no save folder can be made.
const char* GetSavePrePend();
// The running program's file.
const char* GetExecutablePath();

// Forgets the cached game file folder (the game file changed).
void Main_ForgetGameFileDirectory();
// Forgets the cached save folder.
void Main_ForgetSavePrePend();
