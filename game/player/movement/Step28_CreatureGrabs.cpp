// The creatures and set pieces that hold the character.
#include "player/movement/CharacterStep.h"

void CharacterStep_CreatureGrabs(rt::Ctx&) {}
