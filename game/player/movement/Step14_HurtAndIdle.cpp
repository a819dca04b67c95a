#include "player/movement/CharacterStep.h"

void CharacterStep_HurtAndIdle(rt::Ctx&) {}
