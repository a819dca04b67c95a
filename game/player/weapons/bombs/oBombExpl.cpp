// A bomb's explosion: 14 frames, one a step, then gone. Enemies take its
// damage, the player is thrown by its second frame, and it breaks the
// blocks a bomb breaks and uncovers those of other weaknesses.
#include "player/weapons/bombs/Bombs.h"

void qvl_Object_oBombExpl_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBombExpl_Create_0"};
    MARK(c); c[iv::damage] = 6;
    MARK(c); c[iv::pbeam] = 0;
    MARK(c); c[iv::ibeam] = 0;
    MARK(c); c[iv::wbeam] = 0;
    MARK(c); c[iv::sbeam] = 0;
}

void qvl_Object_oBombExpl_Other_7(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBombExpl_Other_7"};
    MARK(c); bi::instance_destroy(c);
}

BLAST_BREAKS(oBombExpl, 268, Blast_RevealBlock)
BLAST_BREAKS(oBombExpl, 25, Blast_BreakShotBlock)
BLAST_BREAKS(oBombExpl, 26, Blast_BreakBlock)
BLAST_BREAKS(oBombExpl, 27, Blast_BreakBlock)
BLAST_BREAKS(oBombExpl, 28, Blast_BreakBlock)
BLAST_BREAKS(oBombExpl, 36, Blast_BreakBlock)
