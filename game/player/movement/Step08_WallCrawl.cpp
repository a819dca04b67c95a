// The ball's wall crawl runs every step, whatever the state: it acts only on
// the crawling ball and on an air ball waiting to cling.
#include "player/movement/CharacterStep.h"

void CharacterStep_WallCrawl(rt::Ctx& c) {
    MARK(c); scr::chStepSpiderBall(c);
}
