// Saving at a save station.
#include "player/movement/CharacterStep.h"

void CharacterStep_SaveStation(rt::Ctx&) {}
