#include "player/movement/CharacterStep.h"

void CharacterStep_SpriteAndFire(rt::Ctx&) {}
