// The drops of dying enemies and bosses: one pickup chosen by what the
// player lacks and how many of its kind already lie in the room, or the
// parasite form of it in the parasite mode; and the big scatter of a boss.
// The random draws come in one fixed order, so a replay from one seed
// drops the same.

namespace {

// Kinds 0 small energy, 1 big energy, 2 missiles, 3 super missiles, 4 power
// bombs: the pickup and its parasite form, how many pickups may already
// exist for another to be made, and the kind tried instead when this one
// is not allowed (-1: none).
struct PickupKind {
    const rt::Asset* pickup;
    const rt::Asset* parasite;
    double cap;
    int fallback;
};

const PickupKind PICKUP_KINDS[] = {
    {&obj::oHPickup, &obj::oHXPickup, 5, 2},
    {&obj::oHPickupBig, &obj::oHXPickupBig, 2, 2},
    {&obj::oMPickup, &obj::oMXPickup, 7, 3},
    {&obj::oSMPickup, &obj::oSMXPickup, 1, -1},
    {&obj::oPBPickup, &obj::oPBXPickup, 1, -1},
};

bool Needs(rt::Ctx& c, int kind) {
    switch (kind) {
    case 0:
    case 1: return c[gv::playerhealth] < c[gv::maxhealth];
    case 2: return c[gv::missiles] < c[gv::maxmissiles] && c[gv::maxmissiles] > 0;
    case 3: return c[gv::smissiles] < c[gv::maxsmissiles] && c[gv::maxsmissiles] > 0;
    default: return c[gv::pbombs] < c[gv::maxpbombs] && c[gv::maxpbombs] > 0;
    }
}

bool ParasiteMode(rt::Ctx& c) { return c.of(obj::oControl)[iv::mod_quorel] == 1; }

// The reset parasite is a text: it names no instance, and asking whether it
// exists is no error.
bool ParasiteMade(rt::Ctx& c) {
    const rt::Val parasite = c[iv::xParasite];
    if (parasite.kind() == VALUE_STRING) return false;
    MARK(c); const rt::Val exists = bi::instance_exists(c, parasite);
    return rt::set(exists);
}

// The drawn kind in `pickup`, tried kind by kind: at most one instance is
// made at (px, py).
void ResolveKind(rt::Ctx& c, const rt::Val& px, const rt::Val& py, const rt::Val& allFull, int lastKind) {
    for (int k = 0; k <= lastKind; ++k) {
        if (c[iv::pickup] != k) continue;
        const PickupKind& kind = PICKUP_KINDS[k];
        MARK(c); const rt::Val existing = bi::instance_number(c, *kind.pickup);
        const bool capHolds = existing <= kind.cap;
        const bool allowed = (Needs(c, k) && capHolds) || (k <= 2 && ParasiteMode(c) && allFull == 1 && capHolds);
        if (allowed) {
            if (ParasiteMode(c) && c[iv::canbeX] == 1) {
                MARK(c); c[iv::xParasite] = bi::instance_create(c, px, py, *kind.parasite);
            } else {
                MARK(c); bi::instance_create(c, px, py, *kind.pickup);
            }
        } else if (kind.fallback >= 0) {
            MARK(c); c[iv::pickup] = kind.fallback;
        }
    }
}

// 1 half of the time when energy, missiles and super missiles are all full.
rt::Val AllFull(rt::Ctx& c) {
    rt::Val allFull = 0;
    if (c[gv::playerhealth] == c[gv::maxhealth] && c[gv::missiles] == c[gv::maxmissiles] &&
        c[gv::smissiles] == c[gv::maxsmissiles]) {
        MARK(c); allFull = bi::irandom(c, 1);
    }
    return allFull;
}

// The dead enemy's look and movement, handed to its parasite so it can
// re-form the enemy later; a frozen enemy hands on the enemy it was made from.
void HandOver(rt::Ctx& c) {
    const rt::Target parasite = c.of(c[iv::xParasite]);
    MARK(c); const bool frozen = c[bv::object_index] == obj::oEnemyFrozen;
    if (frozen) {
        MARK(c); parasite[iv::lastSprite] = c[iv::xSprite];
        MARK(c); parasite[iv::lastFrame] = c[iv::xLastFrame];
        MARK(c); parasite[iv::lastFacing] = c[iv::xLastFacing];
        MARK(c); parasite[iv::lastAngle] = c[iv::xLastAngle];
        MARK(c); parasite[iv::lastDepth] = c[iv::xLastDepth];
        MARK(c); parasite[iv::lastXPos] = c[iv::xLastXPos];
        MARK(c); parasite[iv::lastYPos] = c[iv::xLastYPos];
        MARK(c); parasite[iv::lastEnemy] = c[iv::xLastEnemy];
        MARK(c); parasite[iv::frozenAngle] = c[bv::image_angle];
    } else {
        MARK(c); parasite[iv::lastSprite] = c[bv::sprite_index];
        MARK(c); parasite[iv::lastFrame] = c[bv::image_index];
        MARK(c); parasite[iv::lastFacing] = c[bv::image_xscale];
        MARK(c); parasite[iv::lastAngle] = c[bv::image_angle];
        MARK(c); parasite[iv::lastDepth] = c[bv::depth];
        MARK(c); parasite[iv::lastXPos] = c[bv::xstart];
        MARK(c); parasite[iv::lastYPos] = c[bv::ystart];
        MARK(c); parasite[iv::lastEnemy] = c[bv::object_index];
    }
    MARK(c); parasite[iv::lastEnemyX] = c[bv::x];
    MARK(c); parasite[iv::lastEnemyY] = c[bv::y];
    MARK(c); parasite[iv::lastYscale] = c[bv::image_yscale];
    MARK(c); parasite[iv::lastEnemyTimer] = c[iv::timer];
    MARK(c); parasite[iv::lastEnemyRotspeed] = c[iv::rotspeed];
    MARK(c); parasite[iv::lastEnemyMyspeed] = c[iv::myspeed];
    MARK(c); parasite[iv::lastEnemyOffset] = c[iv::offset];
    MARK(c); parasite[iv::lastEnemyMoveratio] = c[iv::moveratio];
    MARK(c); parasite[iv::lastEnemyMovesteps] = c[iv::movesteps];
}

// Each pickup lands at a random point of the rectangle, the height drawn
// before the width.
void Scatter(rt::Ctx& c, const rt::Asset& object, int count) {
    const rt::Val x = c.arg(0), y = c.arg(1), width = c.arg(2), height = c.arg(3);
    for (int n = 0; n < count; ++n) {
        MARK(c); rt::Val dy = bi::random(c, height);
        MARK(c); rt::Val dx = bi::random(c, width);
        MARK(c); bi::instance_create(c, x + dx, y + dy, object);
    }
}

void ScatterAmmunition(rt::Ctx& c) {
    Scatter(c, obj::oHPickupBig, 20);
    if (c[gv::maxmissiles] > 0) Scatter(c, obj::oMPickup, 20);
    if (c[gv::maxsmissiles] > 0) Scatter(c, obj::oSMPickup, 5);
}

bool Insanity(rt::Ctx& c) { return c.of(obj::oControl)[iv::mod_insanitymode] == 1; }

}  // namespace

DynValue* qvl_Script_spawn_rnd_pickup(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_spawn_rnd_pickup", result, argc, args};
    MARK(c); rt::Val r = bi::random(c, 100);
    if (!(r < c.arg(0))) return c.ret();
    if (c[iv::canbeX] == 1) {
        MARK(c); c[iv::xParasite] = "";
    }
    const rt::Val px = (c[bv::bbox_left] + c[bv::bbox_right]) / 2;
    const rt::Val py = (c[bv::bbox_top] + c[bv::bbox_bottom]) / 2;
    MARK(c); c[iv::pickup] = bi::irandom(c, 3);
    const rt::Val allFull = AllFull(c);
    if ((c[gv::item][0] == 0 && c[gv::maxpbombs] > 0) || Insanity(c)) {
        MARK(c); c[iv::pickup] = bi::irandom(c, 4);
    }
    ResolveKind(c, px, py, allFull, 4);
    if (c[iv::canbeX] == 1 && ParasiteMade(c) && ParasiteMode(c)) HandOver(c);
    return c.ret();
}

DynValue* qvl_Script_spawn_rnd_pickup_at(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_spawn_rnd_pickup_at", result, argc, args};
    MARK(c); rt::Val r = bi::random(c, 100);
    if (!(r <= c.arg(2))) return c.ret();
    const bool queenShell = c[bv::sprite_index] == spr::sQueenProjFrozen;
    if (!queenShell) {
        MARK(c); c[iv::xParasite] = "";
    }
    MARK(c); c[iv::pickup] = bi::irandom(c, 3);
    const rt::Val allFull = AllFull(c);
    ResolveKind(c, c.arg(0), c.arg(1), allFull, 3);
    if (!queenShell && ParasiteMade(c) && ParasiteMode(c)) {
        MARK(c); scr::PlaySoundMono(c, snd::sndXMorph2);
        const rt::Target parasite = c.of(c[iv::xParasite]);
        MARK(c); parasite[iv::reform] = -1;
        MARK(c); parasite[iv::sizeX] = 5.8;
        MARK(c); parasite[iv::sizeY] = 4.2;
        MARK(c); parasite[iv::state] = 1;
        MARK(c); parasite[iv::statetime] = 40;
        MARK(c); parasite[iv::counter] = 0;
        MARK(c); return c.ret(c[iv::xParasite]);
    }
    return c.ret();
}

DynValue* qvl_Script_spawn_many_powerups(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_spawn_many_powerups", result, argc, args};
    ScatterAmmunition(c);
    if (c[gv::maxpbombs] > 0 && (c[gv::item][0] == 0 || Insanity(c))) Scatter(c, obj::oPBPickup, 5);
    return c.ret();
}

// In insanity mode the power bombs come even without power-bomb capacity.
DynValue* qvl_Script_spawn_many_powerups_tank(CInstance* self, CInstance* other, DynValue* result, int argc,
                                              DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_spawn_many_powerups_tank", result, argc, args};
    ScatterAmmunition(c);
    if ((c[gv::item][0] == 0 && c[gv::maxpbombs] > 0) || Insanity(c)) Scatter(c, obj::oPBPickup, 5);
    return c.ret();
}
