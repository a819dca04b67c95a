#include "player/movement/CharacterStep.h"

void CharacterStep_ClassicLateJump(rt::Ctx&) {}
