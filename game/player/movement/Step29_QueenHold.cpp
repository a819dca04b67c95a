// The queen holds the character.
#include "player/movement/CharacterStep.h"

void CharacterStep_QueenHold(rt::Ctx&) {}
