// Spikes hurt the player on every step of contact and throw it back; the
// damage is a modifiers setting. The spike solid is also a wall or floor and
// hurts from a pixel or two away, since it keeps the player out. Thorny
// plants only start the player's plant drain, unless the third suit is worn.

namespace {

void Arm(rt::Ctx& c, const rt::Val& damage, double hpush, double vpush) {
    MARK(c); c[iv::damage] = damage;
    MARK(c); c[iv::hpush] = hpush;
    MARK(c); c[iv::vpush] = vpush;
}

void Hurt(rt::Ctx& c) {
    MARK(c); scr::damage_player(c, c[iv::damage], c[iv::hpush], c[iv::vpush], 0, 0);
}

}  // namespace

#define SPIKES_CREATE(OBJECT, DAMAGE, HPUSH, VPUSH)                          \
    void qvl_Object_##OBJECT##_Create_0(CInstance* self, CInstance* other) { \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Create_0"};           \
        Arm(c, c[gv::DAMAGE], HPUSH, VPUSH);                                 \
    }
// oSpikes1 takes the second setting and oSpikes2 the first.
SPIKES_CREATE(oSpikes1, mod_spikes2, 5, -3)
SPIKES_CREATE(oSpikes2, mod_spikes1, 7, -3)
SPIKES_CREATE(oSpikes3, mod_spikes3, 5, -3)
SPIKES_CREATE(oSpikes4, mod_spikes4, 5, -3)
SPIKES_CREATE(oSpikesCeiling, mod_spikesceiling, 0, 1)
#undef SPIKES_CREATE

#define SPIKES_TOUCH(OBJECT)                                                      \
    void qvl_Object_##OBJECT##_Collision_267(CInstance* self, CInstance* other) { \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Collision_267"};           \
        Hurt(c);                                                                  \
    }
SPIKES_TOUCH(oSpikes)
SPIKES_TOUCH(oSpikes2)
SPIKES_TOUCH(oSpikes3)
SPIKES_TOUCH(oSpikes4)
SPIKES_TOUCH(oSpikesCeiling)
#undef SPIKES_TOUCH

void qvl_Object_oPlantSpikes_Collision_267(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oPlantSpikes_Collision_267"};
    WITH(c, rt::OTHER) {
        if (c[gv::currentsuit] < 2) {
            MARK(c); c[iv::plantdrain] = 2;
        }
    }
}

void qvl_Object_oSpikeSolid_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSpikeSolid_Create_0"};
    Arm(c, c[gv::mod_spikeszeta], 0, -3);
    MARK(c); c[iv::material] = 0;
}

// Two pixels beyond its sides and one above and below: standing on it or
// pressing against it hurts.
void qvl_Object_oSpikeSolid_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSpikeSolid_Step_0"};
    MARK(c); const rt::Val right = c[bv::x] + c[bv::image_xscale] * 16 + 2;
    MARK(c); const rt::Val bottom = c[bv::y] + c[bv::image_yscale] * 16 + 1;
    MARK(c); const rt::Val player =
        bi::collision_rectangle(c, c[bv::x] - 2, c[bv::y] - 1, right, bottom, obj::oCharacter, 0, 1);
    if (rt::set(player)) Hurt(c);
}
