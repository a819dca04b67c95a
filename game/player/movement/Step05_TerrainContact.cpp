#include "player/movement/CharacterStep.h"

void CharacterStep_TerrainContact(rt::Ctx&) {}
