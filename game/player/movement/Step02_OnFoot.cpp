#include "player/movement/CharacterStep.h"

void CharacterStep_OnFoot(rt::Ctx&) {}
