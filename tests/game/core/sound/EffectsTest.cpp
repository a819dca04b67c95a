// The effect wrappers, footsteps and landings, the spin-jump choice, the
// ambience groups and the loop lists, on the null audio device.
#include <gtest/gtest.h>

#include <cmath>

#include "Base/Common_Random.h"
#include "Function/Function_Math_Random.h"
#include "game/core/sound/SoundGame.h"

namespace {

using namespace soundtest;

class Effects : public SoundGame {
protected:
    void SetUp() override {
        SoundGame::SetUp();
        SetGlobal(gv::opsoundvolume, 40);
        player = NewCharacter(100, 100);
    }
    void TearDown() override {
        Random_SetSeed(saved);
        SoundGame::TearDown();
    }
    uint32_t saved = Random_GetSeed();
    int32_t player = -4;
};

TEST_F(Effects, PlayTwiceOverlapsAtTheSoundVolumeAndMonoKeepsOneVoice) {
    Run(player, scr::sfx_play, snd::sndJump);
    Run(player, scr::sfx_play, snd::sndJump);
    EXPECT_EQ(Voices(snd::sndJump), 2);
    EXPECT_FLOAT_EQ(Gain(snd::sndJump), 0.4f);
    Run(player, scr::PlaySoundMono, snd::sndHurt);
    Run(player, scr::PlaySoundMono, snd::sndHurt);
    EXPECT_EQ(Voices(snd::sndHurt), 1);
    EXPECT_EQ(Num(Run(player, scr::sfx_isplaying, snd::sndHurt)), 1);
    Run(player, scr::LoopSoundMono, snd::sndSpinJump);
    Run(player, scr::LoopSoundMono, snd::sndSpinJump);
    EXPECT_EQ(Voices(snd::sndSpinJump), 1) << "a running loop is restarted, not doubled";
}

TEST_F(Effects, LoopHandsOutItsVoiceAndAQuickFadeEndsAtTheNextPlay) {
    EXPECT_GE(Num(Run(player, scr::sfx_loop, snd::sndLavaLoop)), 400001);
    Run(player, scr::sfx_fadeout_quick, snd::sndLavaLoop);
    h.Step(61);
    EXPECT_GT(Gain(snd::sndLavaLoop), 0.0f) << "1000 div (1000 div 60) = 62 updates";
    h.Step(1);
    EXPECT_NEAR(Gain(snd::sndLavaLoop), 0.0, 1e-6) << "the engine's fade sums float steps";
    EXPECT_TRUE(Playing(snd::sndLavaLoop)) << "a faded loop runs on silently";
    Run(player, scr::sfx_play, snd::sndLavaLoop);
    EXPECT_FLOAT_EQ(Gain(snd::sndLavaLoop), 0.4f);
    h.Step(10);
    EXPECT_FLOAT_EQ(Gain(snd::sndLavaLoop), 0.4f) << "the fade is over";
}

TEST_F(Effects, OnlyTheLastSingleRequestPlaysOnceInTheNextAlarmPass) {
    Run(player, scr::sfx_play_single, snd::sndDoorUnlock);
    Run(player, scr::sfx_play_single, snd::sndDoorLock);
    Run(player, scr::sfx_play_single, snd::sndMenuSel);
    EXPECT_EQ(Music(iv::sound_id), snd::sndMenuSel.id);
    EXPECT_EQ(Alarm(9), 1);
    EXPECT_EQ(Voices(snd::sndMenuSel), 0);
    h.Step(1);
    EXPECT_EQ(Voices(snd::sndDoorUnlock), 0);
    EXPECT_EQ(Voices(snd::sndDoorLock), 0);
    EXPECT_EQ(Voices(snd::sndMenuSel), 1);
    h.Step(1);
    EXPECT_EQ(Voices(snd::sndMenuSel), 1) << "alarm 9 fires once per arming";
}

TEST_F(Effects, StopAllEndsTheBattleAlarmsAndLeavesTheOthers) {
    for (int n = 0; n <= 11; ++n) Ctx(music)[bv::alarm][n] = 50;
    Put(music, iv::bossbgm, 259);
    Run(player, scr::sfx_play, snd::sndJump);
    Run(player, scr::sfx_stop_all);
    EXPECT_EQ(Music(iv::bossbgm), 0);
    for (int n = 0; n <= 11; ++n) EXPECT_EQ(Alarm(n), n >= 1 && n <= 5 ? -1 : 50) << "alarm " << n;
    EXPECT_EQ(Voices(snd::sndJump), 0);
}

TEST_F(Effects, AVisibleSoundPlaysOnlyStrictlyInsideTheView) {
    struct Case {
        double x, y;
        bool plays;
    };
    const double vx = Num(Get(player, bv::view_xview, 0)), vy = Num(Get(player, bv::view_yview, 0));
    for (const Case& k : {Case{vx + 1, vy + 1, true}, Case{vx, vy + 10, false}, Case{vx + 320, vy + 10, false},
                          Case{vx + 10, vy, false}, Case{vx + 10, vy + 240, false},
                          Case{vx + 319.5, vy + 239.5, true}}) {
        Stop(snd::sndDebris1);
        h.Step(1);
        Run(player, scr::PlaySoundVisible, snd::sndDebris1, k.x, k.y);
        EXPECT_EQ(Voices(snd::sndDebris1), k.plays ? 1 : 0) << k.x - vx << ", " << k.y - vy;
    }
}

TEST_F(Effects, AFootstepDrawsOnceAndPicksTheMaterialsSound) {
    Random_SetSeed(7);
    Run(player, scr::PlayFootstep, 7);
    const double next = Random_Real(1.0);
    Random_SetSeed(7);
    const double rnd = std::floor(Random_Real(3.0));
    EXPECT_EQ(Random_Real(1.0), next) << "one draw";
    EXPECT_EQ(Num(Get(player, iv::rnd)), rnd);
    const rt::Asset* stone[] = {&snd::sndStepStone0, &snd::sndStepStone1, &snd::sndStepStone2};
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Random_SetSeed(seed);
        const int expected = int(std::floor(Random_Real(3.0)));
        for (const rt::Asset* s : stone) Stop(*s);
        h.Step(1);
        Random_SetSeed(seed);
        Run(player, scr::PlayFootstep, 3);
        for (int n = 0; n < 3; ++n) EXPECT_EQ(Voices(*stone[n]), n == expected ? 1 : 0) << "seed " << seed;
    }
    EXPECT_EQ(Voices(snd::sndStepNormal0) + Voices(snd::sndStepWet2), 0) << "other materials stay silent";
}

TEST_F(Effects, LandingsFollowTheMaterialAndOthersStaySilent) {
    const rt::Asset* land[] = {&snd::sndLandNormal, &snd::sndLandRock, &snd::sndLandGrass,
                               &snd::sndLandStone,  &snd::sndLandMetal, &snd::sndLandWet};
    for (int m = 0; m < 6; ++m) {
        Run(player, scr::PlayLandingSound, m);
        for (int n = 0; n < 6; ++n) EXPECT_EQ(Voices(*land[n]), n <= m ? 1 : 0) << "material " << m;
    }
    Run(player, scr::PlayLandingSound, -1);
    Run(player, scr::PlayLandingSound, 6);
    for (const rt::Asset* s : land) EXPECT_EQ(Voices(*s), 1);
}

TEST_F(Effects, TheSpinJumpSoundFollowsUpgradesWaterAndSuit) {
    struct Case {
        double spacejump, screwattack, inwater, suit;
        const rt::Asset* sound;
    };
    const Case cases[] = {
        {0, 0, 0, 0, &snd::sndSpinJump},         {1, 0, 0, 0, &snd::sndSpaceJump},
        {0, 1, 0, 0, &snd::sndScrewAttack},      {1, 1, 0, 0, &snd::sndSpaceScrewAttack},
        {1, 1, 1, 1, &snd::sndSpinJumpWater},    {1, 1, 1, 2, &snd::sndSpaceScrewAttack},
        {1, 1, 0.9, 0, &snd::sndSpaceScrewAttack}, {0, 0, 2, 0, &snd::sndSpinJumpWater},
    };
    for (const Case& k : cases) {
        SetGlobal(gv::spacejump, k.spacejump);
        SetGlobal(gv::screwattack, k.screwattack);
        SetGlobal(gv::currentsuit, k.suit);
        Put(player, iv::inwater, k.inwater);
        Run(player, scr::SetSpinJumpSound);
        EXPECT_EQ(Num(Get(player, iv::spinjump_sound)), k.sound->id) << k.spacejump << k.screwattack << k.inwater;
    }
    SetGlobal(gv::spacejump, 2);
    Put(player, iv::inwater, 0);
    Run(player, scr::SetSpinJumpSound);
    EXPECT_EQ(Num(Get(player, iv::spinjump_sound)), snd::sndSpinJumpWater.id) << "kept";
}

TEST_F(Effects, APresetChangesOnlySndUnlessTheEffectsSettingIsOn) {
    SetGlobal(gv::opsoundfx, 0);
    SetGlobal(gv::snd, 0);
    Put(player, iv::i, -7);
    Run(player, scr::SoundFX_Preset, 2);
    EXPECT_EQ(Num(Global(gv::snd)), 2);
    EXPECT_EQ(Num(Get(player, iv::i)), -7);

    SetGlobal(gv::opsoundfx, 1);
    Run(player, scr::SoundFX_Preset, 2);
    EXPECT_EQ(Num(Get(player, iv::i)), -7) << "the preset is already 2";
    Run(player, scr::SoundFX_Preset, 1);
    EXPECT_EQ(Num(Global(gv::snd)), 1);
    EXPECT_EQ(Num(Get(player, iv::i)), 21);
    EXPECT_EQ(Num(Get(player, iv::soundamb, 0)), snd::sndEDeath1.id);
    EXPECT_EQ(Num(Get(player, iv::soundamb, 20)), snd::sndFreezeHit.id);
    EXPECT_EQ(Num(Get(player, iv::soundamb, 21)), snd::sndStepGrass1.id) << "the player group's rest stays";
    EXPECT_EQ(Num(Get(player, iv::soundamb, 51)), snd::sndSpaceScrewAttack.id);

    const int32_t other = h.Create("oSolid1", 0, 0);
    Run(other, scr::SetAmb_Monsters);
    EXPECT_EQ(Num(Get(other, iv::soundamb, 13)), snd::sndMGammaExpl.id);
    EXPECT_EQ(Num(Get(other, iv::i)), 14);
    SetGlobal(gv::opsoundfx, 0);
    Run(other, scr::ResetAmb_Weapons);
    EXPECT_EQ(Num(Get(other, iv::soundamb, 11)), snd::sndFireBeamCSW.id) << "a reset runs whatever the setting";
    EXPECT_EQ(Num(Get(other, iv::soundamb, 13)), snd::sndMGammaExpl.id);
    EXPECT_EQ(Num(Get(other, iv::i)), 12);
}

TEST_F(Effects, LoopListsPauseResumeAndStopTheirOwnSounds) {
    for (const rt::Asset* s : {&snd::sndLavaLoop, &snd::sndSBUlvane, &snd::sndTuvarnBlade, &snd::sndJump}) {
        Run(player, scr::sfx_loop, *s);
    }
    Run(player, scr::mus_play, snd::musArea1A);
    Run(player, scr::Mute_Loops);
    Pump();
    EXPECT_TRUE(Paused(snd::sndLavaLoop));
    EXPECT_TRUE(Paused(snd::sndSBUlvane));
    EXPECT_FALSE(Paused(snd::sndTuvarnBlade));
    EXPECT_FALSE(Paused(snd::sndJump));
    EXPECT_FALSE(Paused(snd::musArea1A));
    SetGlobal(gv::opsoundvolume, 70);
    Run(player, scr::Unmute_Loops);
    Pump();
    EXPECT_FALSE(Paused(snd::sndLavaLoop));
    EXPECT_FLOAT_EQ(Gain(snd::sndLavaLoop), 0.7f);
    EXPECT_FLOAT_EQ(Gain(snd::sndPlantLoop), 0.7f) << "a loop not playing gets its gain";
    EXPECT_FALSE(Playing(snd::sndPlantLoop));
    Run(player, scr::sfx_stop_loops);
    EXPECT_EQ(Voices(snd::sndLavaLoop), 0);
    EXPECT_EQ(Voices(snd::sndTuvarnBlade), 0);
    EXPECT_EQ(Voices(snd::sndSBUlvane), 1);
    Run(player, scr::sfx_loop, snd::sndMachineLoop1);
    Run(player, scr::StopAmbLoops);
    EXPECT_EQ(Voices(snd::sndMachineLoop1), 0);
    EXPECT_EQ(Voices(snd::sndJump), 1);
}

}  // namespace
