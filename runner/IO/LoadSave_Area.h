// The two places every file name is translated into: the save folder, where
// everything the game writes goes, and the game's folder, which is only
// read. Start-up sets them once the game file and its header are known.
#pragma once

// The save folder becomes <save base>/<name>/ (the host's per-user data
// folder). Separators in the name become "_"; an empty name, "." or ".."
// leaves no save folder, and every write is then refused.
void SaveArea_SetGameName(const char* name);
// The folder of the game file. A game named on the command line may lie
// anywhere: its folder is readable wherever it is.
void SaveArea_SetGameFolder(const char* folder);
// The folder of the start-up path of the game file; names below it are
// re-rooted into the area asked for. None (null or empty) until set.
void SaveArea_SetProgramDirectory(const char* folder);

// Full paths ending with "/", or empty texts while unset.
const char* SaveArea_GetSaveRoot();
const char* SaveArea_GetGameFolder();
const char* SaveArea_GetProgramDirectory();

// Forgets all three (restart with another game).
void SaveArea_Reset();
