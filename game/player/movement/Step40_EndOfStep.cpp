#include "player/movement/CharacterStep.h"

void CharacterStep_EndOfStep(rt::Ctx&) {}
