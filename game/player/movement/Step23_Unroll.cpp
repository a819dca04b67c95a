#include "player/movement/CharacterStep.h"

void CharacterStep_Unroll(rt::Ctx&) {}
