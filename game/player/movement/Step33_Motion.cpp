#include "player/movement/CharacterStep.h"

void CharacterStep_Motion(rt::Ctx&) {}
