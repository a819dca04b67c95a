#include "Run/Run_State.h"

int Run_NewRoom = ROOM_CHANGE_NONE;

void Game_End_Direct() { Run_NewRoom = ROOM_CHANGE_END_GAME; }
