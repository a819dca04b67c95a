#include "player/movement/CharacterStep.h"

void CharacterStep_StandRunSwitch(rt::Ctx&) {}
