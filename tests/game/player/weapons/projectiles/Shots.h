// What the firing scripts give a shot right after making it, for suites that
// make beam projectiles and missile shells of their own to see what their
// objects do with them: a beam of no upgrade flying its direction with a
// plain glow, a missile with its smoke trail, a blast held on its frame at full size (it
// lives as long as its animation, which a test's one-frame stand-in sprite
// would end in its first step). The shot's sprite, a test's stand-in, is
// made its collision shape in place of the projectiles' thin mask. Set what
// the scenario varies afterwards.
#pragma once

#include "Object/Instance.h"
#include "game/support/GameHarness.h"
#include "runtime/Game.h"

namespace projectilestest {

inline void AsFired(gametest::GameHarness& h, int32_t id) {
    CInstance* shot = h.Instance(id);
    if (!shot) return;
    rt::Ctx c{shot, shot, "test"};
    c[bv::mask_index] = c[bv::sprite_index];
    if (shot->object_index == h.ObjectIndex("oBeam")) {
        for (const rt::IVar v : {iv::ibeam, iv::wbeam, iv::pbeam, iv::sbeam, iv::chargebeam, iv::beamid, iv::wbeamdir})
            c[v] = 0;
        c[iv::maindir] = c[bv::direction];
        c[iv::fcolor] = -1;
        for (const rt::IVar v : {iv::falpha, iv::fxscale, iv::fyscale}) c[v] = 1;
    }
    if (shot->object_index == h.ObjectIndex("oMissile")) {
        c[iv::smissile] = 0;
        c[iv::trail] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oMissileTrail);
        c.of(c[iv::trail])[iv::fadein_speed] = 0.04;
    }
    const bool blast = shot->object_index == h.ObjectIndex("oMissileExpl") ||
                       shot->object_index == h.ObjectIndex("oBombExpl") ||
                       shot->object_index == h.ObjectIndex("oPBombExpl");
    if (blast) {
        c[bv::image_speed] = 0;
        c[bv::image_xscale] = 1;  // a power-bomb blast would grow from nothing
        c[bv::image_yscale] = 1;
    }
}

}  // namespace projectilestest
