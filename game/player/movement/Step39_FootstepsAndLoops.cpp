// Footsteps and the looping sounds.
#include "player/movement/CharacterStep.h"

void CharacterStep_FootstepsAndLoops(rt::Ctx&) {}
