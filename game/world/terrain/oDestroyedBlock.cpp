// What a broken block leaves in its cell: it shows the block's symbol,
// crumbles, lies gone and passable while the regrowth alarm runs, plays the
// crumbling backwards and grows a fresh block of the kind that broke,
// unless the player or an enemy is in the way: then it crumbles again and
// waits a full period, so regrowth never crushes anyone.

namespace {

// The kind that grows back and its symbol, by type number.
const rt::Asset* const KIND[] = {&obj::oBlockShoot, &obj::oBlockBomb,  &obj::oBlockMissile, &obj::oBlockSMissile,
                                 &obj::oBlockSpeed, &obj::oBlockStep,  &obj::oBlockPBomb,   &obj::oBlockScrew};
const rt::Asset* const SYMBOL[] = {&spr::sBlockShoot, &spr::sBlockBomb,  &spr::sBlockMissile, &spr::sBlockSMissile,
                                   &spr::sBlockSpeed, &spr::sBlockStep,  &spr::sBlockPBomb,   &spr::sBlockScrew};
constexpr int KINDS = 8;
constexpr int STEP_BLOCK = 5;

// The type as an index of the tables; -1 for a number outside them.
int TypeIndex(const rt::Val& type) {
    for (int t = 0; t < KINDS; ++t)
        if (type == t) return t;
    return -1;
}

bool Found(const rt::Val& query) { return query > 0; }

// Whether the player or an enemy is in the cell, or the player hangs on
// one of its edges.
bool Occupied(rt::Ctx& c) {
    MARK(c); const rt::Val player =
        bi::collision_rectangle(c, c[bv::x], c[bv::y], c[bv::x] + 16, c[bv::y] + 16, obj::oCharacter, 1, 1);
    if (Found(player)) return true;
    MARK(c); const rt::Val enemy =
        bi::collision_rectangle(c, c[bv::x], c[bv::y], c[bv::x] + 16, c[bv::y] + 16, obj::oEnemy, 1, 1);
    if (Found(enemy)) return true;
    const rt::Target character = c.of(obj::oCharacter);
    const rt::Val state = character[iv::state];
    if (state == character[iv::GRIP] || state == character[iv::CLIMBING]) {
        MARK(c); const rt::Val right = bi::collision_point(c, c[bv::x] + 24, c[bv::y] + 24, obj::oCharacter, 1, 1);
        if (Found(right) && character[iv::mirror] == -1) return true;
    }
    MARK(c); const rt::Val left = bi::collision_point(c, c[bv::x] - 8, c[bv::y] + 24, obj::oCharacter, 1, 1);
    return Found(left) && character[iv::mirror] == 1;
}

}  // namespace

void qvl_Object_oDestroyedBlock_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDestroyedBlock_Create_0"};
    MARK(c); c[bv::image_speed] = 0;
    MARK(c); c[bv::image_index] = 0;
    MARK(c); c[iv::state] = 0;
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::type] = 0;
}

// The symbol of the kind that broke.
void qvl_Object_oDestroyedBlock_Other_11(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDestroyedBlock_Other_11"};
    const int type = TypeIndex(c[iv::type]);
    if (type < 0) return;
    MARK(c); c[bv::sprite_index] = *SYMBOL[type];
}

void qvl_Object_oDestroyedBlock_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDestroyedBlock_Alarm_0"};
    MARK(c); c[iv::state] = 2;
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[bv::visible] = 1;
    MARK(c); c[bv::image_index] = 3;
}

void qvl_Object_oDestroyedBlock_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDestroyedBlock_Step_0"};
    if (c[iv::state] == 0) {
        // A step block was already seen cracking: it skips the symbol.
        if (c[iv::statetime] == 0) {
            if (c[iv::type] == STEP_BLOCK) {
                MARK(c); c[iv::statetime] = 3;
            }
            MARK(c); c[bv::image_index] = 0;
        }
        if (c[iv::statetime] > 2) {
            MARK(c); c[bv::sprite_index] = spr::sBlockDestroy;
            if (c[bv::image_index] < 3) {
                MARK(c); c[bv::image_index] += 0.5;
            } else {
                MARK(c); c[iv::state] = 1;
                MARK(c); c[bv::visible] = 0;
            }
        }
        MARK(c); c[iv::statetime] += 1;
    }
    if (c[iv::state] == 2) {
        if (c[bv::image_index] > 0) {
            MARK(c); c[bv::image_index] -= 0.5;
        } else {
            MARK(c); c[bv::image_index] = 0;
            if (Occupied(c)) {
                MARK(c); c[iv::state] = 0;
                MARK(c); c[bv::alarm][0] = c[iv::regentime];
            } else {
                MARK(c); bi::event_user(c, 0);
            }
        }
    }
}

// Grows back: a fresh block of the kind, visible with its symbol (no tile
// hides it) and of normal material.
void qvl_Object_oDestroyedBlock_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oDestroyedBlock_Other_10"};
    const int type = TypeIndex(c[iv::type]);
    if (type >= 0) {
        MARK(c); const rt::Val block = bi::instance_create(c, c[bv::x], c[bv::y], *KIND[type]);
        const rt::Target grown = c.of(block);
        MARK(c); grown[iv::regentime] = c[iv::regentime];
        MARK(c); grown[iv::active] = 0;
        MARK(c); grown[iv::material] = 0;
        MARK(c); grown[iv::delay] = c[iv::delay];
        MARK(c); grown[iv::link_id] = c[iv::link_id];
        MARK(c); grown[bv::visible] = 1;
    }
    MARK(c); bi::instance_destroy(c);
}
