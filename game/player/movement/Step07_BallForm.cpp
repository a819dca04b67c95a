#include "player/movement/CharacterStep.h"

void CharacterStep_BallForm(rt::Ctx&) {}
