#include "player/movement/CharacterStep.h"

void CharacterStep_WallCrawlSwitch(rt::Ctx&) {}
