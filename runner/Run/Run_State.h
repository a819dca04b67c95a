// The runner's run state: whether the frame loop runs, the pending room
// change the frame tick acts on, and the game-wide values that every pass
// of the restart loop starts from.
#pragma once

#include <cstdint>

constexpr int ROOM_CHANGE_NONE = -1;
constexpr int ROOM_CHANGE_END_GAME = -100;
constexpr int ROOM_CHANGE_RESTART = -200;
constexpr int ROOM_CHANGE_LOAD_GAME = -300;
constexpr int ROOM_CHANGE_QUIT = -400;

// 1 while the frame loop runs; 0 stops it.
extern uint8_t Run_Running;
// -1 none, a negative code above, or the index of the room to go to.
extern int Run_NewRoom;
// The index of the room being played (-1 before the first room).
extern int32_t Run_RoomIndex;
// Steps run since the game started.
extern int32_t Run_FrameCount;

// The game-wide values the built-in variables of the same names read.
struct RunGameState {
    double score;
    double lives;
    double health;
    bool showScore;
    bool showLives;
    bool showHealth;
    char* captionScore;   // memory-manager texts; null reads as empty
    char* captionLives;
    char* captionHealth;
    int32_t transitionKind;
    int32_t cursorSprite;
    bool drawEventEnabled;  // draw_enable_drawevent
    bool debuggerWait;      // while set, the frame tick runs no game step
};
extern RunGameState g_RunGame;

// The defaults of a fresh run: not running, score 0, lives -1, health 100,
// the score shown, caption "Health: ", no cursor sprite, no frames, the Draw
// pass enabled.
void Run_ResetState();
// Frees the caption texts (end of a pass of the restart loop).
void Run_FreeCaptions();

// Requests the end of the game, as the game_end built-in does.
void Game_End_Direct();
