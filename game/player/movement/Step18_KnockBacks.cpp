// Knock-backs, knock-downs and the recovery.
#include "player/movement/CharacterStep.h"

void CharacterStep_KnockBacks(rt::Ctx&) {}
