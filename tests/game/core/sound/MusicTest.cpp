// The music: cross-fades of the current track, the clean-up after each room
// start, the fanfare's hand-back, battle and queen tracks after their
// jingles, the item-room ambience and the stop lists, in rooms at 60 steps a
// second (a 3000 ms fade is 3000 div (1000 div 60) = 187 updates).
#include <gtest/gtest.h>

#include "game/core/sound/SoundGame.h"

namespace {

using namespace soundtest;

class MusicGame : public SoundGame {
protected:
    // The music scripts run with the player as self; the rooms entered need
    // none of its events.
    void PrepareGame() override {
        SoundGame::PrepareGame();
        controllertest::PlayerAsBody(h);
    }
    void SetUp() override {
        SoundGame::SetUp();
        SetGlobal(gv::opmusicvolume, 80);
        SetGlobal(gv::opsoundvolume, 100);
        SetGlobal(gv::ingame, 1);
        Ctx(music)[bv::alarm][10] = -1;  // the boot room's clean-up, unless a test wants it
        player = NewCharacter(100, 100);
    }
    // The voice id of the sound's one playing voice; 0 for none.
    static uint32_t VoiceOf(const rt::Asset& sound) {
        for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
            const CAudioVoice* v = g_AudioVoices.Get(i);
            if (v && v->active && !v->stopped && v->stop_request == 0 && v->sound_id == sound.id) return v->voice_id;
        }
        return 0;
    }
    void EnterRoom(const rt::Asset& room) {
        bi::room_goto(Ctx(music), room);
        ASSERT_EQ(h.Step(1), 1);
        ASSERT_EQ(h.CurrentRoom(), room.id);
    }
    // Steps until the controller's alarm has run: it reads `after` once more.
    void RunAlarm(int n) {
        const int steps = int(Alarm(n));
        ASSERT_GT(steps, 0) << "alarm " << n << " is off";
        h.Step(steps);
    }
    int32_t player = -4;
};

TEST_F(MusicGame, AChangeCrossFadesAndLeavesTheOldTrackPlayingSilently) {
    Run(player, scr::mus_loop, snd::musArea1A);
    EXPECT_EQ(Music(iv::currentbgm), 261);
    EXPECT_FLOAT_EQ(Gain(snd::musArea1A), 0.8f);
    Run(player, scr::mus_change, snd::musArea1B);
    EXPECT_EQ(Music(iv::previousbgm), 261);
    EXPECT_EQ(Music(iv::currentbgm), 262);
    EXPECT_EQ(Voices(snd::musArea1B), 1);
    EXPECT_EQ(Gain(snd::musArea1B), 0);
    h.Step(186);
    EXPECT_LT(Gain(snd::musArea1B), 0.8f);
    h.Step(1);
    EXPECT_NEAR(Gain(snd::musArea1B), 0.8, 1e-5);
    EXPECT_NEAR(Gain(snd::musArea1A), 0.0, 1e-5);
    EXPECT_EQ(Voices(snd::musArea1A), 1) << "faded, still playing";

    const uint32_t voice = VoiceOf(snd::musArea1B);
    Run(player, scr::mus_change, snd::musArea1B);
    EXPECT_NEAR(Gain(snd::musArea1B), 0.8, 1e-5) << "the current track: nothing happens";
    EXPECT_EQ(VoiceOf(snd::musArea1B), voice);
}

TEST_F(MusicGame, TheMutedListSparesATrackStillFadingAndStopsItOnceSilent) {
    Run(player, scr::mus_loop, snd::musArea1A);
    Run(player, scr::mus_change, snd::musArea1B);
    h.Step(186);
    Run(player, scr::mus_stop_muted);
    EXPECT_EQ(Voices(snd::musArea1A), 1) << "still fading";
    h.Step(1);
    Run(player, scr::mus_stop_muted);
    EXPECT_EQ(Voices(snd::musArea1A), 0) << "faded to " << Gain(snd::musArea1A);
    EXPECT_EQ(Voices(snd::musArea1B), 1);
}

TEST_F(MusicGame, ChangingBackWithinTheFadeKeepsTheTrackRunning) {
    Run(player, scr::mus_loop, snd::musArea1A);
    const uint32_t voice = VoiceOf(snd::musArea1A);
    Run(player, scr::mus_change, snd::musArea1B);
    h.Step(90);
    EXPECT_GT(Gain(snd::musArea1A), 0.0f);
    Run(player, scr::mus_change, snd::musArea1A);
    EXPECT_EQ(VoiceOf(snd::musArea1A), voice) << "not restarted";
    EXPECT_EQ(Gain(snd::musArea1A), 0) << "drops to silence at once";
    EXPECT_EQ(Music(iv::previousbgm), 262);
    h.Step(187);
    EXPECT_NEAR(Gain(snd::musArea1A), 0.8, 1e-5);
    EXPECT_NEAR(Gain(snd::musArea1B), 0.0, 1e-5);
}

TEST_F(MusicGame, PlayLoopAndOnceLeaveAPlayingTrackAlone) {
    Run(player, scr::mus_play, snd::musAlphaFight);
    Run(player, scr::mus_fadeout, snd::musAlphaFight);
    h.Step(187);
    Run(player, scr::mus_play, snd::musAlphaFight);
    Run(player, scr::mus_play_once, snd::musAlphaFight);
    Run(player, scr::mus_loop, snd::musAlphaFight);
    EXPECT_NEAR(Gain(snd::musAlphaFight), 0.0, 1e-5) << "stays silent";
    EXPECT_EQ(Voices(snd::musAlphaFight), 1);
    EXPECT_EQ(Music(iv::currentbgm), 254) << "mus_loop of a playing track leaves the current track";
    Run(player, scr::mus_set_current, snd::musArea2A);
    EXPECT_EQ(Music(iv::currentbgm), 265);
    EXPECT_EQ(Voices(snd::musArea2A), 0);
}

TEST_F(MusicGame, TheVolumeUpdateReachesTheTrackInCharge) {
    Run(player, scr::mus_loop, snd::musArea1A);
    Run(player, scr::mus_play, snd::musAlphaFight);
    SetGlobal(gv::opmusicvolume, 30);
    Put(music, iv::bossbgm, 259);
    Run(player, scr::mus_current_update_volume);
    EXPECT_FLOAT_EQ(Gain(snd::musAlphaFight), 0.3f);
    EXPECT_FLOAT_EQ(Gain(snd::musArea1A), 0.8f);
    Put(music, iv::bossbgm, 0);
    Run(player, scr::mus_current_update_volume);
    EXPECT_FLOAT_EQ(Gain(snd::musArea1A), 0.3f);
    Run(player, scr::mus_current_stop);
    EXPECT_EQ(Voices(snd::musArea1A), 0);
    EXPECT_EQ(Music(iv::currentbgm), 261);
}

TEST_F(MusicGame, TheMainSongFollowsTheTimeOfDay) {
    SetGlobal(gv::timeofday, 0);
    EXPECT_EQ(Num(Run(player, scr::mus_get_main_song)), 257);
    SetGlobal(gv::timeofday, 1);
    EXPECT_EQ(Num(Run(player, scr::mus_get_main_song)), 273);
}

TEST_F(MusicGame, SilencedTracksStop210StepsAfterARoomStartUnlessAnAmbienceOrBossIsInCharge) {
    struct Case {
        double current, boss;
        bool stops;
    };
    bool title = false;
    for (const Case& k : {Case{261, 0, true}, Case{348, 0, false}, Case{261, 259, false}}) {
        Run(player, scr::mus_stop_all);
        Settle();
        Run(player, scr::mus_play, snd::musArea1A);
        Run(player, scr::mus_play, snd::musArea2A);
        Run(player, scr::mus_play, snd::musArea3A);
        title = !title;
        EnterRoom(title ? rm::titleroom : rm::rm_a0h02);
        EXPECT_EQ(Alarm(10), 210);
        bi::audio_sound_gain(Ctx(music), snd::musArea1A, 0, 0);
        Run(player, scr::mus_fadeout, snd::musArea2A);
        Put(music, iv::currentbgm, k.current);
        Put(music, iv::bossbgm, k.boss);
        h.Step(209);
        EXPECT_EQ(Voices(snd::musArea1A), 1);
        h.Step(1);
        EXPECT_EQ(Voices(snd::musArea1A), k.stops ? 0 : 1) << k.current << " " << k.boss;
        EXPECT_EQ(Voices(snd::musArea2A), k.stops ? 0 : 1) << "its fade ended at silence before the clean-up";
        EXPECT_EQ(Voices(snd::musArea3A), 1);
    }
}

TEST_F(MusicGame, TheFanfareHandsBackToTheAreaTrack) {
    for (int n = 1; n <= 11; ++n) Ctx(music)[bv::alarm][n] = 100;
    Put(music, iv::bossbgm, 259);
    Put(music, iv::currentbgm, 261);
    Run(player, scr::mus_intro_fanfare);
    EXPECT_EQ(Music(iv::bossbgm), 0);
    for (int n = 1; n <= 11; ++n) EXPECT_EQ(Alarm(n), n <= 5 ? -1 : 100) << "alarm " << n;
    EXPECT_EQ(Voices(snd::musFanfare), 1);
    EXPECT_FLOAT_EQ(Gain(snd::musFanfare), 0.8f);
    EXPECT_EQ(Alarm(0), 60);
    RunAlarm(0);
    EXPECT_EQ(Alarm(0), 5) << "the fanfare plays";
    EXPECT_EQ(Voices(snd::musArea1A), 0);
    Stop(snd::musFanfare);
    Settle();
    RunAlarm(0);
    EXPECT_EQ(Voices(snd::musArea1A), 1);
    EXPECT_EQ(Alarm(0), 10);
    EXPECT_LT(Gain(snd::musArea1A), 0.1f) << "fading in from silence";
    RunAlarm(0);
    h.Step(1);
    EXPECT_EQ(Alarm(0), -1) << "the current track plays: the alarm rests";
    h.Step(187);
    EXPECT_NEAR(Gain(snd::musArea1A), 0.8, 1e-5);
    EXPECT_TRUE(h.Running()) << h.GameConsole();
}

TEST_F(MusicGame, TheAlphaJingleGivesWayToTheBattleTrackWhileTheCreatureLives) {
    const int32_t alpha = h.Create("oMAlpha", 200, 100);
    Put(alpha, iv::myhealth, 10);
    Run(player, scr::mus_loop, snd::musArea1A);
    Run(player, scr::mus_alpha_monster);
    EXPECT_EQ(Alarm(1), 60);
    EXPECT_EQ(Voices(snd::musVorlakAppear), 1);
    EXPECT_EQ(Voices(snd::musArea1A), 0) << "every listed track stops";
    RunAlarm(1);
    EXPECT_EQ(Alarm(1), 1);
    h.Step(3);
    EXPECT_EQ(Alarm(1), 1) << "waits while the jingle plays";
    Stop(snd::musVorlakAppear);
    Settle();
    h.Step(1);
    EXPECT_EQ(Voices(snd::musAlphaFight), 1);
    EXPECT_EQ(Music(iv::bossbgm), 259);
    EXPECT_FLOAT_EQ(Gain(snd::musAlphaFight), 0.8f);
    h.Step(1);
    EXPECT_EQ(Alarm(1), -1) << "started, it rests";
}

TEST_F(MusicGame, ABattleAlarmWithoutItsCreatureStartsNothingInPlay) {
    struct Case {
        double ingame;
        bool starts;
    };
    for (const Case& k : {Case{1, false}, Case{0, true}}) {
        Run(player, scr::mus_stop_all);
        Settle();
        SetGlobal(gv::ingame, k.ingame);
        Ctx(music)[bv::alarm][1] = 1;
        h.Step(1);
        EXPECT_EQ(Voices(snd::musAlphaFight), k.starts ? 1 : 0) << "ingame " << k.ingame;
        EXPECT_EQ(Music(iv::bossbgm), k.starts ? 259 : 0);
    }
    const int32_t zeta = h.Create("oMZeta", 200, 100);
    SetGlobal(gv::ingame, 1);
    Put(zeta, iv::myhealth, 0);
    Ctx(music)[bv::alarm][3] = 1;
    h.Step(1);
    EXPECT_EQ(Voices(snd::musZetaFight), 0) << "no health left";
}

TEST_F(MusicGame, ARunningJingleIsCutAndNotStartedAgain) {
    for (const rt::Script* script : {&scr::mus_gamma_monster, &scr::mus_zeta_monster}) {
        Run(player, scr::mus_play_once, snd::musVorlakAppear);
        h.Step(1);
        Run(player, *script);
        EXPECT_EQ(Voices(snd::musVorlakAppear), 0) << script->name;
        Settle();
        EXPECT_FALSE(Playing(snd::musVorlakAppear));
    }
    EXPECT_EQ(Alarm(2), 55);
    EXPECT_EQ(Alarm(3), 58);
}

TEST_F(MusicGame, TheQueenTracksWaitForTheIntroductionAndTheFireballs) {
    const int32_t queen = h.Create("oQueen", 300, 100);
    Run(player, scr::mus_play_once, snd::musQueenIntro);
    Ctx(music)[bv::alarm][5] = 1;
    h.Step(1);
    EXPECT_EQ(Alarm(5), 1);
    Stop(snd::musQueenIntro);
    Settle();
    h.Step(1);
    EXPECT_EQ(Voices(snd::musQueen), 1);
    EXPECT_EQ(Music(iv::bossbgm), 291);

    const int32_t fireball = h.Create("oQueenFireball", 300, 100);
    Ctx(music)[bv::alarm][6] = 5;
    h.Step(8);
    EXPECT_EQ(Alarm(6), 1) << "a fireball is out";
    EXPECT_EQ(Voices(snd::musQueen2), 0);
    h.Instance(fireball)->marked = true;
    h.Step(2);
    EXPECT_EQ(Voices(snd::musQueen2), 1);
    EXPECT_EQ(Music(iv::bossbgm), 345);
    h.Instance(queen)->marked = true;
    Ctx(music)[bv::alarm][7] = 1;
    h.Step(2);
    EXPECT_EQ(Voices(snd::musQueen3), 0) << "the queen is gone";
}

TEST_F(MusicGame, StopListsStopWhatTheySay) {
    Run(player, scr::mus_loop, snd::musArea1A);
    Run(player, scr::mus_change, snd::musArea1B);
    for (const rt::Asset* s : {&snd::musFanfare, &snd::musOmegaFight, &snd::musEnding}) Run(player, scr::mus_play, *s);
    Run(music, scr::mus_stop_non_current);
    EXPECT_EQ(Voices(snd::musArea1A), 0) << "the previous track";
    EXPECT_EQ(Voices(snd::musArea1B), 1) << "the controller's current track";
    EXPECT_EQ(Voices(snd::musFanfare), 1);
    EXPECT_EQ(Voices(snd::musOmegaFight), 1);
    Run(player, scr::mus_stop_non_current);
    EXPECT_EQ(Voices(snd::musArea1B), 0) << "an instance without a current track spares none";

    SetGlobal(gv::opmusicvolume, 0);
    Run(player, scr::mus_change, snd::musArea2A);
    Run(player, scr::mus_stop_muted);
    EXPECT_EQ(Voices(snd::musArea2A), 0) << "at music volume 0 the current track stops too";
    EXPECT_EQ(Voices(snd::musFanfare), 1) << "started at 0.8, it keeps its gain";

    Put(music, iv::bossbgm, 259);
    Run(player, scr::mus_stop_all);
    EXPECT_EQ(Music(iv::bossbgm), 0);
    EXPECT_EQ(Voices(snd::musOmegaFight), 0);
    EXPECT_EQ(Voices(snd::musEnding), 1) << "no list holds the ending";
}

TEST_F(MusicGame, AnItemRoomPausesTheAreaTrackAndTheWayBackResumesIt) {
    Run(player, scr::mus_loop, snd::musArea1A);
    Run(player, scr::mus_change_itemroom);
    EXPECT_EQ(Music(iv::currentbgm), 348);
    EXPECT_EQ(Music(iv::previousbgm), 261);
    EXPECT_EQ(Alarm(8), 15);
    EXPECT_EQ(Voices(snd::musItemAmb2), 1);
    h.Step(15);
    EXPECT_NEAR(Gain(snd::musItemAmb2), 0.8, 1e-5);
    EXPECT_NEAR(Gain(snd::musArea1A), 0.0, 1e-5);
    Pump();
    EXPECT_TRUE(Paused(snd::musArea1A));

    // A second item room in a row changes nothing.
    Run(player, scr::mus_change_itemroom);
    EXPECT_EQ(Music(iv::previousbgm), 261);
    h.Step(30);
    Pump();
    EXPECT_TRUE(Playing(snd::musItemAmb2));
    EXPECT_FALSE(Paused(snd::musItemAmb2));
    EXPECT_NEAR(Gain(snd::musItemAmb2), 0.8, 1e-5);

    const uint32_t voice = VoiceOf(snd::musArea1A);
    Run(player, scr::mus_change, snd::musArea1A);
    Pump();
    EXPECT_FALSE(Paused(snd::musArea1A)) << "resumed where it stopped";
    EXPECT_EQ(VoiceOf(snd::musArea1A), voice);
    h.Step(187);
    EXPECT_NEAR(Gain(snd::musArea1A), 0.8, 1e-5);
    EXPECT_NEAR(Gain(snd::musItemAmb2), 0.0, 1e-5);
}

TEST_F(MusicGame, TheBossTrackComesBackFromSilenceAndTheItemJingleEnds) {
    Put(music, iv::bossbgm, 272);
    Run(player, scr::mus_boss_fadein);
    EXPECT_EQ(Voices(snd::musGammaFight), 1);
    EXPECT_EQ(Gain(snd::musGammaFight), 0);
    h.Step(187);
    EXPECT_NEAR(Gain(snd::musGammaFight), 0.8, 1e-5);
    Run(player, scr::mus_play_once, snd::musItemGet);
    Ctx(music)[bv::alarm][11] = 2;
    h.Step(2);
    EXPECT_EQ(Voices(snd::musItemGet), 0);
}

TEST_F(MusicGame, TheOverlayDrawsTenRowsOnlyWhileVisible) {
    rt::ScriptFake shadow(scr::draw_text_shadow, Record<scr::draw_text_shadow>);
    Put(music, iv::currentbgm, 261);
    Run(player, scr::mus_play, snd::musMainCave);
    h.Step(1);
    EXPECT_TRUE(FakeCalls().empty()) << "not visible";
    Put(music, bv::visible, 1);
    h.Step(1);
    ASSERT_EQ(FakeCalls().size(), 10u);
    const double vy = Num(Get(music, bv::view_yview, 0));
    EXPECT_EQ(FakeCalls()[0].args[2], " Current Song: 261 - Playing: 0 - A0: -1");
    EXPECT_EQ(FakeCalls()[1].args[2], " Boss: 0");
    EXPECT_EQ(FakeCalls()[4].args[2], " Cave: 257 - Playing: 1 - Vol: 0.80");
    EXPECT_EQ(FakeCalls()[9].args[2], " Area1B: 262 - Playing: 0");
    EXPECT_EQ(FakeCalls()[9].args[1], std::to_string(int(vy) + 48 + 72));
}

TEST_F(MusicGame, TheFirstRoomPlacesTheOnePersistentHiddenController) {
    const std::vector<CInstance*> controllers = h.InstancesOf("oMusicV2");
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_EQ(controllers[0]->x, 16);
    EXPECT_EQ(controllers[0]->y, 32);
    EXPECT_EQ(Num(Get(music, bv::depth)), -10000);
    EXPECT_EQ(Num(Get(music, bv::visible)), 0);
    EXPECT_EQ(Num(Get(music, bv::persistent)), 1);
    EnterRoom(rm::rm_a0h02);
    EXPECT_EQ(h.InstancesOf("oMusicV2").size(), 1u);
    EXPECT_EQ(h.InstancesOf("oMusicV2")[0]->id, music);
}

class QueenFiles : public SoundGame, public testing::WithParamInterface<const char*> {
protected:
    bool Installed(const std::string& name) const override { return name != GetParam(); }
};

TEST_P(QueenFiles, TheThreeStageScoreNeedsAllThreeFilesAndTheAmbienceItsOwn) {
    const std::string missing = GetParam();
    const bool queen = missing != "musQueenBreak" && missing != "musQueen2" && missing != "musQueen3";
    EXPECT_EQ(Music(iv::useMultistageMusic), queen ? 1 : 0) << "missing " << missing;
    EXPECT_EQ(Music(iv::currentbgm), 254);
    EXPECT_EQ(Music(iv::previousbgm), 254);
    EXPECT_EQ(Music(iv::bossbgm), 0);
    Put(music, iv::currentbgm, 261);
    Run(music, scr::mus_change_itemroom);
    EXPECT_EQ(Music(iv::currentbgm), missing == "musItemAmb2" ? 261 : 348);
}

INSTANTIATE_TEST_SUITE_P(Music, QueenFiles,
                         testing::Values("", "musQueenBreak", "musQueen2", "musQueen3", "musItemAmb2"));

}  // namespace
