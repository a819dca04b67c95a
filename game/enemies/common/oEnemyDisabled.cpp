// The inert body a battery pulse leaves: it tumbles to rest under the ice
// block's physics, ignoring liquid, with 5-pixel probes and no end of its own.

#include "enemies/common/IceBlock.h"

void qvl_Object_oEnemyDisabled_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemyDisabled_Create_0"};
    IceBlock_Create(c);
    MARK(c); c[iv::state] = 0;
    MARK(c); c[iv::falling] = 1;
}

void qvl_Object_oEnemyDisabled_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemyDisabled_Step_0"};
    if (c[iv::state] == 0 && Enemy_Whole(c[iv::falling])) {
        IceBlock_Physics(c, {.liquid = false, .shatters = false, .floor = 5, .ceiling = 5, .walls = 5});
    }
}
