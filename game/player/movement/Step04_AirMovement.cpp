#include "player/movement/CharacterStep.h"

void CharacterStep_AirMovement(rt::Ctx&) {}
