#include "player/movement/CharacterStep.h"

void CharacterStep_SpinLock(rt::Ctx&) {}
