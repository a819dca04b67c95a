#include "player/movement/CharacterStep.h"

void CharacterStep_WallCrawl(rt::Ctx&) {}
