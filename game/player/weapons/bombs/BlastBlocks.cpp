// Blocks in a bomb explosion or a power-bomb blast. The blast runs the
// block's events as the block, so the blast is the block's other instance.
#include "player/weapons/bombs/Bombs.h"

void Blast_RevealBlock(rt::Ctx& c) {
    WITH(c, rt::OTHER) {
        MARK(c); const rt::Val sprite = c[bv::sprite_index];
        if (sprite == spr::sBlockStep || sprite == spr::sBlockScrew || sprite == spr::sBlockPBomb ||
            sprite == spr::sBlockMissile || sprite == spr::sBlockSMissile || sprite == spr::sBlockSpeed) {
            MARK(c); bi::event_user(c, 1);
            MARK(c); c[bv::visible] = 1;
        }
    }
}

void Blast_BreakShotBlock(rt::Ctx& c) {
    WITH(c, rt::OTHER) {
        MARK(c); scr::check_linkid(c);
        MARK(c); bi::event_user(c, 0);
    }
}

void Blast_BreakBlock(rt::Ctx& c) {
    WITH(c, rt::OTHER) {
        MARK(c); bi::event_user(c, 0);
    }
}
