// The super jump ends in its impact and pose.
#include "player/movement/CharacterStep.h"

void CharacterStep_SuperJumpImpact(rt::Ctx&) {}
