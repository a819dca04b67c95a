#include "player/movement/CharacterStep.h"

void CharacterStep_CollisionShape(rt::Ctx&) {}
