#include "player/movement/CharacterStep.h"

void CharacterStep_LedgeClimb(rt::Ctx&) {}
