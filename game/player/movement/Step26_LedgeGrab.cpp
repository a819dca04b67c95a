#include "player/movement/CharacterStep.h"

void CharacterStep_LedgeGrab(rt::Ctx&) {}
