// Riding the elevators.
#include "player/movement/CharacterStep.h"

void CharacterStep_Elevators(rt::Ctx&) {}
