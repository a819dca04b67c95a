// Ambience groups and the looping effects. The group scripts hand each sound
// of their group to SetSoundAmb, a hook that does nothing: only the caller's
// soundamb and i and the global snd change. The loop scripts pause, resume
// or stop one fixed list of looping effects.
#include <initializer_list>

namespace {

using Group = std::initializer_list<const rt::Asset*>;

const Group PLAYER = {
    &snd::sndJump, &snd::sndHurt, &snd::sndBallBounce, &snd::sndSpinJump, &snd::sndBrake, &snd::sndGrab,
    &snd::sndPullUp, &snd::sndMSwitch, &snd::sndWallJump, &snd::sndCrouch, &snd::sndMorph, &snd::sndUnMorph,
    &snd::sndWaterSplash, &snd::sndWaterExit, &snd::sndStepNormal0, &snd::sndStepNormal1, &snd::sndStepNormal2,
    &snd::sndStepRock0, &snd::sndStepRock1, &snd::sndStepRock2, &snd::sndStepGrass0, &snd::sndStepGrass1,
    &snd::sndStepGrass2, &snd::sndStepStone0, &snd::sndStepStone1, &snd::sndStepStone2, &snd::sndStepMetal0,
    &snd::sndStepMetal1, &snd::sndStepMetal2, &snd::sndStepWet0, &snd::sndStepWet1, &snd::sndStepWet2,
    &snd::sndLandNormal, &snd::sndLandRock, &snd::sndLandGrass, &snd::sndLandStone, &snd::sndLandMetal,
    &snd::sndLandWet, &snd::sndFireMissile, &snd::sndMissileExpl, &snd::sndFlyby, &snd::sndSMissileExpl,
    &snd::sndBombSet, &snd::sndBombExpl, &snd::sndBombCombo, &snd::sndBombComboStart, &snd::sndCharge,
    &snd::sndChargeLoop, &snd::sndDeflect, &snd::sndSpaceJump, &snd::sndScrewAttack, &snd::sndSpaceScrewAttack,
};

const Group WEAPONS = {
    &snd::sndFireBeam, &snd::sndFireBeamC, &snd::sndFireBeamI, &snd::sndFireBeamCI,
    &snd::sndFireBeamW, &snd::sndFireBeamCW, &snd::sndFireBeamS, &snd::sndFireBeamCS,
    &snd::sndFireBeamSI, &snd::sndFireBeamCSI, &snd::sndFireBeamSW, &snd::sndFireBeamCSW,
};

const Group ENEMIES = {
    &snd::sndEDeath1, &snd::sndEHit1, &snd::sndEHit2, &snd::sndEHit3, &snd::sndEHit4, &snd::sndEHit5,
    &snd::sndEHit6, &snd::sndEHit7, &snd::sndVelmorFire, &snd::sndFireball, &snd::sndEDeath2, &snd::sndDebris1,
    &snd::sndDebris2, &snd::sndDebris3, &snd::sndRobotHit1, &snd::sndRobotHit2, &snd::sndRobotHit3,
    &snd::sndRobotHit4, &snd::sndRobotExpl, &snd::sndCrantelJump, &snd::sndFreezeHit,
};

const Group MONSTERS = {
    &snd::sndMAlphaIntro, &snd::sndMAlphaHit, &snd::sndMAlphaSP, &snd::sndMAlphaDodge, &snd::sndMAlphaDeath,
    &snd::sndMGammaIntro, &snd::sndMGammaHit, &snd::sndMGammaSP, &snd::sndMGammaSP2, &snd::sndMGammaDodge,
    &snd::sndMGammaDeath, &snd::sndMGammaElec, &snd::sndMAlphaExpl, &snd::sndMGammaExpl,
};

// The loops that all three loop scripts act on; sndSBUlvane is paused and
// resumed but never stopped here, sndTuvarnBlade only stopped.
const Group LOOPS = {
    &snd::sndSpinJump, &snd::sndSpaceJump, &snd::sndScrewAttack, &snd::sndSpaceScrewAttack,
    &snd::sndSpinJumpWater, &snd::sndSBStart, &snd::sndSBLoop, &snd::sndSBChargeLoop, &snd::sndSJLoop,
    &snd::sndSBallLoop, &snd::sndCharge, &snd::sndChargeLoop, &snd::sndLavaLoop, &snd::sndPlantLoop,
    &snd::sndQuakeLoop, &snd::sndA2WJLoop, &snd::sndMGammaElecLoop, &snd::sndALLaserLoop, &snd::sndALBladesLoop,
    &snd::sndMachineLoop1, &snd::sndDrillLoop, &snd::sndStoneLoop, &snd::sndA4AlarmLoop,
    &snd::sndTesterMeleeLoop, &snd::sndElevatorLoop, &snd::sndDrainLoop, &snd::sndWaterfallLoop,
    &snd::sndWDTrooperBattleLoop, &snd::sndLowEnergyAlertLoop,
};

// Fills the caller's soundamb with the group from position 0 and hands each
// sound to the hook at the level.
void HandGroup(rt::Ctx& c, const Group& group, const rt::Val& level) {
    int position = 0;
    for (const rt::Asset* sound : group) {
        MARK(c); c[iv::soundamb][position++] = *sound;
    }
    MARK(c); c[iv::i] = 0;
    for (size_t n = 0; n < group.size(); ++n) {
        MARK(c); scr::SetSoundAmb(c, c[iv::soundamb][c[iv::i]], level);
        MARK(c); c[iv::i] = c[iv::i] + 1;
    }
}

DynValue* SetAmb(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args, const char* name,
                 const Group& group) {
    rt::Ctx c{self, other, name, result, argc, args};
    if (!rt::set(c[gv::opsoundfx])) return c.ret();
    HandGroup(c, group, c[gv::snd]);
    return c.ret();
}

DynValue* ResetAmb(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args, const char* name,
                   const Group& group) {
    rt::Ctx c{self, other, name, result, argc, args};
    HandGroup(c, group, 0);
    return c.ret();
}

}  // namespace

DynValue* qvl_Script_SetSoundAmb(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_SetSoundAmb", result, argc, args};
    return c.ret();
}

DynValue* qvl_Script_SetAmb_Player(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    return SetAmb(self, other, result, argc, args, "qvl_Script_SetAmb_Player", PLAYER);
}

DynValue* qvl_Script_SetAmb_Weapons(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    return SetAmb(self, other, result, argc, args, "qvl_Script_SetAmb_Weapons", WEAPONS);
}

DynValue* qvl_Script_SetAmb_Enemies(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    return SetAmb(self, other, result, argc, args, "qvl_Script_SetAmb_Enemies", ENEMIES);
}

DynValue* qvl_Script_SetAmb_Monsters(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    return SetAmb(self, other, result, argc, args, "qvl_Script_SetAmb_Monsters", MONSTERS);
}

DynValue* qvl_Script_ResetAmb_Player(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    return ResetAmb(self, other, result, argc, args, "qvl_Script_ResetAmb_Player", PLAYER);
}

DynValue* qvl_Script_ResetAmb_Weapons(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    return ResetAmb(self, other, result, argc, args, "qvl_Script_ResetAmb_Weapons", WEAPONS);
}

DynValue* qvl_Script_ResetAmb_Enemies(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    return ResetAmb(self, other, result, argc, args, "qvl_Script_ResetAmb_Enemies", ENEMIES);
}

DynValue* qvl_Script_ResetAmb_Monsters(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    return ResetAmb(self, other, result, argc, args, "qvl_Script_ResetAmb_Monsters", MONSTERS);
}

DynValue* qvl_Script_SoundFX_Preset(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_SoundFX_Preset", result, argc, args};
    if (c[gv::snd] == c.arg(0)) return c.ret();
    MARK(c); c[gv::snd] = c.arg(0);
    MARK(c); scr::SetAmb_Player(c);
    MARK(c); scr::SetAmb_Weapons(c);
    MARK(c); scr::SetAmb_Enemies(c);
    return c.ret();
}

DynValue* qvl_Script_Mute_Loops(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_Mute_Loops", result, argc, args};
    for (const rt::Asset* sound : LOOPS) {
        MARK(c); bi::audio_pause_sound(c, *sound);
    }
    MARK(c); bi::audio_pause_sound(c, snd::sndSBUlvane);
    return c.ret();
}

DynValue* qvl_Script_Unmute_Loops(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_Unmute_Loops", result, argc, args};
    for (const rt::Asset* sound : LOOPS) {
        MARK(c); bi::audio_resume_sound(c, *sound);
        MARK(c); bi::audio_sound_gain(c, *sound, c[gv::opsoundvolume] / 100, 0);
    }
    MARK(c); bi::audio_resume_sound(c, snd::sndSBUlvane);
    MARK(c); bi::audio_sound_gain(c, snd::sndSBUlvane, c[gv::opsoundvolume] / 100, 0);
    return c.ret();
}

DynValue* qvl_Script_sfx_stop_loops(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sfx_stop_loops", result, argc, args};
    for (const rt::Asset* sound : LOOPS) {
        MARK(c); bi::audio_stop_sound(c, *sound);
    }
    MARK(c); bi::audio_stop_sound(c, snd::sndTuvarnBlade);
    return c.ret();
}

DynValue* qvl_Script_StopAmbLoops(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_StopAmbLoops", result, argc, args};
    MARK(c); scr::sfx_stop(c, snd::sndALLaserLoop);
    MARK(c); scr::sfx_stop(c, snd::sndALBladesLoop);
    MARK(c); scr::sfx_stop(c, snd::sndMachineLoop1);
    return c.ret();
}
