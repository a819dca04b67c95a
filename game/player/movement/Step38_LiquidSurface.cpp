// Crossing the liquid surface, and bubbles.
#include "player/movement/CharacterStep.h"

void CharacterStep_LiquidSurface(rt::Ctx&) {}
