#include "player/movement/CharacterStep.h"

void CharacterStep_AirJumpCut(rt::Ctx&) {}
