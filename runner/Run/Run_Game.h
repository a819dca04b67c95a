// The game and room transitions the frame tick drives, and the game step.
// Until rooms run, starting the game only picks its first room: a game
// whose room order is empty has nothing to play and ends at once.
#pragma once

#include <cstdint>

void Game_Start();
void Game_End();
void SwitchRoom(int32_t room);
// One step of the game; no step runs while there is no current room.
void GameStep();
