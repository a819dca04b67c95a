// The pending room change the frame tick acts on.
#pragma once

constexpr int ROOM_CHANGE_NONE = -1;
constexpr int ROOM_CHANGE_END_GAME = -100;
constexpr int ROOM_CHANGE_RESTART = -200;
constexpr int ROOM_CHANGE_LOAD_GAME = -300;
constexpr int ROOM_CHANGE_QUIT = -400;

// -1 none, a negative code above, or the index of the room to go to.
extern int Run_NewRoom;

// Requests the end of the game, as the game_end built-in does.
void Game_End_Direct();
