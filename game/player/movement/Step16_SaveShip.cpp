// Saving at the ship, and the closing departure.
#include "player/movement/CharacterStep.h"

void CharacterStep_SaveShip(rt::Ctx&) {}
