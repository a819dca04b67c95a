// Movers push the character.
#include "player/movement/CharacterStep.h"

void CharacterStep_MoverPushes(rt::Ctx&) {}
