// The super jump flies in its direction.
#include "player/movement/CharacterStep.h"

void CharacterStep_SuperJumpFlight(rt::Ctx&) {}
