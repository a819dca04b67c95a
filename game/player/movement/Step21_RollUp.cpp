#include "player/movement/CharacterStep.h"

void CharacterStep_RollUp(rt::Ctx&) {}
