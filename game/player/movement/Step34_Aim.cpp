#include "player/movement/CharacterStep.h"

void CharacterStep_Aim(rt::Ctx&) {}
