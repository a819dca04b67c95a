#include <initializer_list>

// Four short gameplay scripts: the heat suit put on unless the gravity suit
// stays, the controls taken from the player, the Orlith spawners that go once
// the lava has fallen, and a Vorlak finished by the charge beam.
DynValue* qvl_Script_scr_ostrelsuitswap(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_ostrelsuitswap", result, argc, args};
    if (c[gv::item][9] == 1 && c[gv::currentsuit] == 2) {
        MARK(c); bi::show_debug_message(c, "TRYING TO SET GRAVITY");
        MARK(c); c[gv::currentsuit] = 2;
    } else {
        MARK(c); bi::show_debug_message(c, "TRYING TO SET OSTREL");
        MARK(c); c[gv::currentsuit] = 1;
    }
    return c.ret();
}

DynValue* qvl_Script_scr_disableplayercontrol(CInstance* self, CInstance* other, DynValue* result, int argc,
                                              DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_disableplayercontrol", result, argc, args};
    MARK(c); c[gv::enablecontrol] = 0;
    WITH(c, obj::oCharacter) {
        for (rt::IVar input : {iv::kLeft, iv::kRight, iv::kUp, iv::kDown, iv::kJump, iv::kJumpPressed, iv::kRun,
                               iv::kAim, iv::kFire, iv::kMissile}) {
            MARK(c); c[input] = 0;
        }
        if (c[iv::state] == c[iv::SUPERJUMP]) {
            MARK(c); c[iv::state] = c[iv::JUMPING];
            MARK(c); c[iv::vjump] = 1;
            MARK(c); c[iv::xVel] = 0;
            MARK(c); c[iv::yVel] = 0;
            MARK(c); scr::sfx_stop(c, snd::sndSJLoop);
        }
    }
    return c.ret();
}

DynValue* qvl_Script_scr_orliths_destroy(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_orliths_destroy", result, argc, args};
    const rt::Val randomGame = c.of(obj::oControl)[iv::mod_randomgamebool];
    if (randomGame == 1 && c[gv::lavastate] > 7) {
        MARK(c); bi::instance_destroy(c);
    } else if (randomGame == 0 && c[gv::lavastate] > 6) {
        MARK(c); bi::instance_destroy(c);
    }
    return c.ret();
}

DynValue* qvl_Script_scr_chargebeam_vorlaks(CInstance* self, CInstance* other, DynValue* result, int argc,
                                            DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_chargebeam_vorlaks", result, argc, args};
    MARK(c); rt::Val vorlak = c.of(rt::OTHER)[bv::id];
    WITH(c, vorlak) {
        MARK(c); bi::event_user(c, 1);
        MARK(c); bi::instance_destroy(c);
    }
    return c.ret();
}
