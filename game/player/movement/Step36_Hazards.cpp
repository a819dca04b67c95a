// Hazard damage, burning and drains.
#include "player/movement/CharacterStep.h"

void CharacterStep_Hazards(rt::Ctx&) {}
