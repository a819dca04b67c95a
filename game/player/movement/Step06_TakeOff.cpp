#include "player/movement/CharacterStep.h"

void CharacterStep_TakeOff(rt::Ctx&) {}
