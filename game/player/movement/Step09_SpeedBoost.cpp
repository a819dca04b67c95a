// The speed boost builds up while the character runs.
#include "player/movement/CharacterStep.h"

void CharacterStep_SpeedBoost(rt::Ctx&) {}
