#include "Main/Main_Paths.h"

#include <cstring>

#include "IO/IO_FileSystem.h"
#include "IO/LoadSave_Area.h"
#include "IO/LoadSave_Path.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadState.h"

namespace {

char g_gameFileDirectory[LOADSAVE_PATH_SIZE];
char g_savePrePend[LOADSAVE_PATH_SIZE];
char g_executablePath[LOADSAVE_PATH_SIZE];

void CopyInto(char (&target)[LOADSAVE_PATH_SIZE], const char* text) {
    size_t n = text ? std::strlen(text) : 0;
    if (n >= sizeof target) n = 0;
    std::memcpy(target, text ? text : "", n);
    target[n] = '\0';
}

}  // namespace

const char* GetGameFileDirectory() {
    if (g_gameFileDirectory[0]) return g_gameFileDirectory;
    const char* path = g_CommandLine.gameFile;
    if (!path) return g_gameFileDirectory;
    const char* cut = std::strrchr(path, '/');
    if (!cut) cut = std::strrchr(path, '\\');
    if (!cut) return g_gameFileDirectory;
    size_t n = size_t(cut - path);
    if (n + 2 > sizeof g_gameFileDirectory) return g_gameFileDirectory;
    std::memcpy(g_gameFileDirectory, path, n);
    g_gameFileDirectory[n] = '/';
    g_gameFileDirectory[n + 1] = '\0';
    return g_gameFileDirectory;
}

const char* GetSavePrePend() {
    if (g_savePrePend[0]) return g_savePrePend;
    const char* name = g_GameHeader.gameName;
    if (!name || !*name) return g_savePrePend;
    // Roaming and local saves are one folder here: both live under the
    // per-user data folder.
    SaveArea_SetGameName(name);
    CopyInto(g_savePrePend, SaveArea_GetSaveRoot());
    if (g_savePrePend[0]) g_RunnerConsole->Output("SavePrePend = %s\n", g_savePrePend);
    return g_savePrePend;
}

const char* GetExecutablePath() {
    if (!g_executablePath[0]) IO_FileSystem_GetExecutablePath(g_executablePath, sizeof g_executablePath);
    return g_executablePath;
}

void Main_ForgetGameFileDirectory() { g_gameFileDirectory[0] = '\0'; }

void Main_ForgetSavePrePend() { g_savePrePend[0] = '\0'; }
