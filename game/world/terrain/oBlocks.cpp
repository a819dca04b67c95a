// Breakable blocks: each kind breaks to one weakness and leaves a destroyed
// block in its cell that remembers the kind (its type number), the
// regrowth time, the link group and the delay, so the same kind grows back
// later. The bomb-item block also drops its item the first time.
#include "world/terrain/Blocks.h"

// A break of a block already destroyed in this step does nothing: a link
// group's touched member is broken by check_linkid and again by the weapon,
// and a second destroyed block in the cell would grow a second block.
bool Block_AlreadyBroken(rt::Ctx& c) {
    MARK(c); const rt::Val exists = bi::instance_exists(c, c[bv::id]);
    return !rt::set(exists);
}

void Block_LeaveRemnant(rt::Ctx& c, int type, const rt::Val& regentime, bool regrows) {
    MARK(c); c[iv::block] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oDestroyedBlock);
    const rt::Target remnant = c.of(c[iv::block]);
    MARK(c); remnant[iv::type] = type;
    MARK(c); remnant[iv::regentime] = regentime;
    if (regrows) {
        MARK(c); remnant[bv::alarm][0] = regentime;
    }
    MARK(c); remnant[iv::link_id] = c[iv::link_id];
    MARK(c); remnant[iv::delay] = c[iv::delay];
    WITH(c, c[iv::block]) {
        MARK(c); bi::event_user(c, 1);
    }
}

// Blocks breaking in one step are heard as one sound.
void Block_Crumble(rt::Ctx& c) {
    MARK(c); scr::sfx_stop(c, snd::sndBlockDestroy);
    MARK(c); scr::sfx_play(c, snd::sndBlockDestroy);
    MARK(c); bi::instance_destroy(c);
}

void Block_Break(rt::Ctx& c, int type) {
    if (Block_AlreadyBroken(c)) return;
    Block_LeaveRemnant(c, type, c[iv::regentime], true);
    Block_Crumble(c);
}

namespace {

// The type numbers regrowth reads.
constexpr int SHOOT = 0, BOMB = 1, MISSILE = 2, SMISSILE = 3, SPEED = 4, PBOMB = 6, SCREW = 7;

}  // namespace

#define BLOCK_BREAK(OBJECT, TYPE)                                               \
    void qvl_Object_##OBJECT##_Other_10(CInstance* self, CInstance* other) {    \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Other_10"};              \
        Block_Break(c, TYPE);                                                   \
    }
BLOCK_BREAK(oBlockShoot, SHOOT)
BLOCK_BREAK(oBlockBomb, BOMB)
BLOCK_BREAK(oBlockMissile, MISSILE)
BLOCK_BREAK(oBlockSMissile, SMISSILE)
BLOCK_BREAK(oBlockSpeed, SPEED)
BLOCK_BREAK(oBlockPBomb, PBOMB)
BLOCK_BREAK(oBlockScrew, SCREW)
#undef BLOCK_BREAK

// A speed boost from below breaks the block one step after it touched.
void qvl_Object_oBlockSpeed_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockSpeed_Alarm_0"};
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oBlockBombItem_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockBombItem_Create_0"};
    MARK(c); bi::event_inherited(c);
}

// The item of location 158 drops one cell below while it is uncollected;
// the block that grows back is a plain bomb block.
void qvl_Object_oBlockBombItem_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockBombItem_Other_10"};
    if (Block_AlreadyBroken(c)) return;
    Block_LeaveRemnant(c, BOMB, c[iv::regentime], true);
    MARK(c); const rt::Val itemNumber = c.of(obj::oControl)[iv::mod_158];
    if (c[gv::item][itemNumber] == 0) {
        MARK(c); const rt::Val pickup = scr::scr_itemsopen(c, itemNumber);
        MARK(c); bi::instance_create(c, c[bv::x], c[bv::y] + 16, pickup);
    }
    Block_Crumble(c);
}

void qvl_Object_oBlockBombItem_Collision_435(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockBombItem_Collision_435"};
    MARK(c); bi::event_user(c, 0);
}

void qvl_Object_oBlockBombItem_Collision_437(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBlockBombItem_Collision_437"};
    MARK(c); bi::event_user(c, 0);
}
