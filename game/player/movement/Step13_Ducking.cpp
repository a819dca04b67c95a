#include "player/movement/CharacterStep.h"

void CharacterStep_Ducking(rt::Ctx&) {}
