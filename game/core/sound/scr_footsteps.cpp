// The player's footstep, landing and spin-jump sounds, chosen by the floor
// material under it and by its upgrades and suit.

namespace {

// Materials 0 to 5: normal, rock, grass, stone, metal, wet.
constexpr int MATERIALS = 6;

const rt::Asset* const FOOTSTEPS[MATERIALS][3] = {
    {&snd::sndStepNormal0, &snd::sndStepNormal1, &snd::sndStepNormal2},
    {&snd::sndStepRock0, &snd::sndStepRock1, &snd::sndStepRock2},
    {&snd::sndStepGrass0, &snd::sndStepGrass1, &snd::sndStepGrass2},
    {&snd::sndStepStone0, &snd::sndStepStone1, &snd::sndStepStone2},
    {&snd::sndStepMetal0, &snd::sndStepMetal1, &snd::sndStepMetal2},
    {&snd::sndStepWet0, &snd::sndStepWet1, &snd::sndStepWet2},
};

const rt::Asset* const LANDINGS[MATERIALS] = {&snd::sndLandNormal, &snd::sndLandRock, &snd::sndLandGrass,
                                              &snd::sndLandStone, &snd::sndLandMetal, &snd::sndLandWet};

}  // namespace

DynValue* qvl_Script_PlayFootstep(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_PlayFootstep", result, argc, args};
    MARK(c); rt::Val draw = bi::random(c, 3);
    MARK(c); c[iv::rnd] = bi::floor(c, draw);
    for (int material = 0; material < MATERIALS; ++material) {
        if (c.arg(0) == material) {
            switch (rt::Val(c[iv::rnd]).i32()) {
            case 0: MARK(c); scr::sfx_play(c, *FOOTSTEPS[material][0]); break;
            case 1: MARK(c); scr::sfx_play(c, *FOOTSTEPS[material][1]); break;
            case 2: MARK(c); scr::sfx_play(c, *FOOTSTEPS[material][2]); break;
            default: break;
            }
        }
    }
    return c.ret();
}

DynValue* qvl_Script_PlayLandingSound(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_PlayLandingSound", result, argc, args};
    for (int material = 0; material < MATERIALS; ++material) {
        if (c.arg(0) == material) {
            MARK(c); scr::sfx_play(c, *LANDINGS[material]);
        }
    }
    return c.ret();
}

DynValue* qvl_Script_SetSpinJumpSound(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_SetSpinJumpSound", result, argc, args};
    if (c[gv::spacejump] == 0 && c[gv::screwattack] == 0) {
        MARK(c); c[iv::spinjump_sound] = snd::sndSpinJump;
    }
    if (c[gv::spacejump] == 1 && c[gv::screwattack] == 0) {
        MARK(c); c[iv::spinjump_sound] = snd::sndSpaceJump;
    }
    if (c[gv::spacejump] == 0 && c[gv::screwattack] == 1) {
        MARK(c); c[iv::spinjump_sound] = snd::sndScrewAttack;
    }
    if (c[gv::spacejump] == 1 && c[gv::screwattack] == 1) {
        MARK(c); c[iv::spinjump_sound] = snd::sndSpaceScrewAttack;
    }
    if (rt::Val(c[iv::inwater]).i32() > 0 && c[gv::currentsuit] < 2) {
        MARK(c); c[iv::spinjump_sound] = snd::sndSpinJumpWater;
    }
    return c.ret();
}
