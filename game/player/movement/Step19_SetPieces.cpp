// The escape explosion and the water jet hold the character.
#include "player/movement/CharacterStep.h"

void CharacterStep_SetPieces(rt::Ctx&) {}
