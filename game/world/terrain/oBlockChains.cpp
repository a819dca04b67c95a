// Chain blocks: a break spreads to the adjacent blocks of the kind a chain
// block looks for, along rows and columns, one cell every 4 steps; chains
// never grow back. The large-bomb chain of rm_a0h13 records in story flag
// 176 that its wall is gone, and stays gone on later visits.
#include "world/terrain/Blocks.h"

namespace {

constexpr int SHOOT = 0, BOMB = 1, PBOMB = 6;
constexpr int WALL_GONE = 176;

// Points 2 pixels inside the cells above, right, below and left.
struct Neighbour {
    rt::IVar found;
    int dx, dy;
};
const Neighbour NEIGHBOURS[] = {{iv::block1, 2, -2}, {iv::block2, 18, 2}, {iv::block3, 2, 18}, {iv::block4, -2, 2}};

void ChainBreak(rt::Ctx& c, int type, const rt::Asset& setsOff) {
    if (Block_AlreadyBroken(c)) return;
    Block_LeaveRemnant(c, type, -1, false);
    for (const Neighbour& n : NEIGHBOURS) {
        MARK(c); c[n.found] = bi::collision_point(c, c[bv::x] + n.dx, c[bv::y] + n.dy, setsOff, 0, 0);
    }
    for (const Neighbour& n : NEIGHBOURS) {
        if (c[n.found] > 0) {
            MARK(c); c.of(c[n.found])[bv::alarm][10] = 4;
        }
    }
    Block_Crumble(c);
}

}  // namespace

void qvl_Object_oBlockShootChain_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockShootChain_Other_10"};
    ChainBreak(c, SHOOT, obj::oBlockShootChain);
}

void qvl_Object_oBlockBombChain_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockBombChain_Other_10"};
    ChainBreak(c, BOMB, obj::oBlockBombChain);
}

// Sets off bomb-chain blocks, not its own kind.
void qvl_Object_oBlockPBombChain_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockPBombChain_Other_10"};
    if (c[gv::event][WALL_GONE] == 0 && c[bv::room] == rm::rm_a0h13) {
        MARK(c); c[gv::event][WALL_GONE] = 1;
    }
    ChainBreak(c, PBOMB, obj::oBlockBombChain);
}

void qvl_Object_oBlockShootChain_Alarm_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockShootChain_Alarm_10"};
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oBlockBombChain_Alarm_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockBombChain_Alarm_10"};
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oBlockPBombChain_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockPBombChain_Alarm_0"};
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oBlockBombChain_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockBombChain_Create_0"};
    MARK(c); bi::event_inherited(c);
}

void qvl_Object_oBlockPBombChain_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockPBombChain_Create_0"};
    MARK(c); bi::event_inherited(c);
    if (c[gv::event][WALL_GONE] == 1 && c[bv::room] == rm::rm_a0h13) {
        MARK(c); bi::instance_destroy(c);
    }
}
