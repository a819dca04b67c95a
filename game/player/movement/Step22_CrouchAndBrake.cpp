#include "player/movement/CharacterStep.h"

void CharacterStep_CrouchAndBrake(rt::Ctx&) {}
