// The super jump winds up and chooses its direction.
#include "player/movement/CharacterStep.h"

void CharacterStep_SuperJumpWindUp(rt::Ctx&) {}
