#include "Main/Main_State.h"

#include <cstring>

#include "Function/Function_Data_Structures.h"
#include "Function/Function_Vertex.h"
#include "Platform/MemoryManager.h"

MainState g_Main = {false, true, false};
bool g_ReleaseMode = false;
uint8_t g_InputBlock[INPUT_BLOCK_SIZE];
uint8_t g_InputBlockPrevious[INPUT_BLOCK_SIZE];

namespace {

constexpr const char* TAG_MAIN = "Files/Main/Main_State";

char* g_commandLine = nullptr;
char* g_commandLineCopy = nullptr;
GameSwitchRequest g_switch = {nullptr, nullptr, nullptr};
thread_local bool t_mainThread = false;

char* CopyText(const char* text) {
    if (!text) return nullptr;
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(MemoryManager_Alloc(n, TAG_MAIN, __LINE__, false));
    std::memcpy(copy, text, n);
    return copy;
}

}  // namespace

void Main_SetCommandLine(const char* commandLine) {
    char* line = CopyText(commandLine ? commandLine : "");
    char* copy = CopyText(line);
    Main_FreeCommandLine();
    g_commandLine = line;
    g_commandLineCopy = copy;
}

const char* Main_CommandLine() { return g_commandLine ? g_commandLine : ""; }
const char* Main_CommandLineCopy() { return g_commandLineCopy ? g_commandLineCopy : ""; }

void Main_FreeCommandLine() {
    MemoryManager_Free(g_commandLine);
    MemoryManager_Free(g_commandLineCopy);
    g_commandLine = nullptr;
    g_commandLineCopy = nullptr;
}

void Runner_RequestGameSwitch(const char* game, const char* folder, const char* returnGame) {
    Runner_ClearGameSwitch();
    g_switch.game = CopyText(game ? game : "");
    g_switch.folder = CopyText(folder);
    g_switch.returnGame = CopyText(returnGame);
}

bool Runner_GameSwitchRequested() { return g_switch.game != nullptr; }

const GameSwitchRequest& Runner_GameSwitch() { return g_switch; }

void Runner_ClearGameSwitch() {
    MemoryManager_Free(g_switch.game);
    MemoryManager_Free(g_switch.folder);
    MemoryManager_Free(g_switch.returnGame);
    g_switch = {nullptr, nullptr, nullptr};
}

void Runner_MarkMainThread() { t_mainThread = true; }
bool Runner_IsMainThread() { return t_mainThread; }

void Runner_SetReleaseMode(bool release) {
    g_ReleaseMode = release;
    DsGrid_SelectAccessors(!release);
    Vertex_SelectWriters(!release);
}
