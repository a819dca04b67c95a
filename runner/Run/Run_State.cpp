#include "Run/Run_State.h"

#include <cstring>

#include "Platform/MemoryManager.h"

uint8_t Run_Running = 0;
int Run_NewRoom = ROOM_CHANGE_NONE;
int32_t Run_RoomIndex = -1;
int32_t Run_FrameCount = 0;
RunGameState g_RunGame = {};

namespace {

constexpr const char* TAG_CAPTION = "Files/Run/Run_State";

char* CopyText(const char* text) {
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(MemoryManager_Alloc(n, TAG_CAPTION, __LINE__, false));
    std::memcpy(copy, text, n);
    return copy;
}

}  // namespace

void Run_FreeCaptions() {
    MemoryManager_Free(g_RunGame.captionScore);
    MemoryManager_Free(g_RunGame.captionLives);
    MemoryManager_Free(g_RunGame.captionHealth);
    g_RunGame.captionScore = nullptr;
    g_RunGame.captionLives = nullptr;
    g_RunGame.captionHealth = nullptr;
}

void Run_ResetState() {
    Run_Running = 0;
    Run_FrameCount = 0;
    Run_FreeCaptions();
    g_RunGame.debuggerWait = false;
    g_RunGame.score = 0.0;
    g_RunGame.lives = -1.0;
    g_RunGame.health = 100.0;
    g_RunGame.showScore = true;
    g_RunGame.showLives = false;
    g_RunGame.showHealth = false;
    g_RunGame.captionHealth = CopyText("Health: ");
    g_RunGame.captionScore = CopyText("");
    g_RunGame.captionLives = CopyText("");
    g_RunGame.transitionKind = 0;
    g_RunGame.cursorSprite = -1;
    g_RunGame.drawEventEnabled = true;
}

void Game_End_Direct() { Run_NewRoom = ROOM_CHANGE_END_GAME; }
