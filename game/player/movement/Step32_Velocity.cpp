#include "player/movement/CharacterStep.h"

void CharacterStep_Velocity(rt::Ctx&) {}
