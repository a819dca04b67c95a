#include "player/movement/CharacterStep.h"

void CharacterStep_Intake(rt::Ctx&) {}
