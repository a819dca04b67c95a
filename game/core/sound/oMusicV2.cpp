// The persistent music controller: the shared music state, and the alarms
// that carry out the music actions that have to wait (the area track after
// the fanfare, battle and queen tracks, the item-room pause, the one-per-step
// effect, the clean-up of silenced tracks after each room start).

namespace {

// While a track of the wait plays the alarm looks again next step; then the
// track starts when its creature is there (or outside play).
struct BattleAlarm {
    const rt::Asset& track;
    double index;
    const rt::Asset& creature;
};

const BattleAlarm VORLAK_ALARMS[] = {
    {snd::musAlphaFight, 259, obj::oMAlpha},
    {snd::musGammaFight, 272, obj::oMGamma},
    {snd::musZetaFight, 279, obj::oMZeta},
    {snd::musOmegaFight, 284, obj::oMOmega},
};

void VorlakAlarm(CInstance* self, CInstance* other, const char* name, int alarm) {
    rt::Ctx c{self, other, name};
    const BattleAlarm& stage = VORLAK_ALARMS[alarm - 1];
    MARK(c); rt::Val jingle = scr::sfx_isplaying(c, snd::musVorlakAppear);
    MARK(c); rt::Val battle = jingle;
    if (!rt::set(jingle)) {
        MARK(c); battle = scr::sfx_isplaying(c, stage.track);
    }
    if (rt::set(jingle) || rt::set(battle)) {
        MARK(c); c[bv::alarm][alarm] = 1;
        return;
    }
    MARK(c); rt::Val exists = bi::instance_exists(c, stage.creature);
    if ((rt::set(exists) && c.of(stage.creature)[iv::myhealth] > 0) || c[gv::ingame] == 0) {
        MARK(c); scr::mus_play(c, stage.track);
        MARK(c); c.of(obj::oMusicV2)[iv::bossbgm] = stage.index;
    }
}

struct QueenAlarm {
    const rt::Asset& waitTrack;
    bool waitFireball;  // else the wait is for musQueenIntro
    double index;
};

const QueenAlarm QUEEN_ALARMS[] = {
    {snd::musQueen, false, 291},
    {snd::musQueen2, true, 345},
    {snd::musQueen3, true, 347},
};

void QueenTrackAlarm(CInstance* self, CInstance* other, const char* name, int alarm) {
    rt::Ctx c{self, other, name};
    const QueenAlarm& stage = QUEEN_ALARMS[alarm - 5];
    rt::Val first;
    if (stage.waitFireball) {
        MARK(c); first = bi::instance_exists(c, obj::oQueenFireball);
    } else {
        MARK(c); first = scr::sfx_isplaying(c, snd::musQueenIntro);
    }
    MARK(c); rt::Val waiting = first;
    if (!rt::set(first)) {
        MARK(c); waiting = scr::sfx_isplaying(c, stage.waitTrack);
    }
    if (rt::set(waiting)) {
        MARK(c); c[bv::alarm][alarm] = 1;
        return;
    }
    MARK(c); rt::Val queen = bi::instance_exists(c, obj::oQueen);
    if (rt::set(queen) || c[gv::ingame] == 0) {
        MARK(c); scr::mus_play(c, stage.waitTrack);
        MARK(c); c.of(obj::oMusicV2)[iv::bossbgm] = stage.index;
    }
}

}  // namespace

void qvl_Object_oMusicV2_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMusicV2_Create_0"};
    MARK(c); c[iv::currentbgm] = 254;
    MARK(c); c[iv::previousbgm] = 254;
    MARK(c); c[iv::bossbgm] = 0;
    MARK(c); c[iv::sound_id] = 0;
    MARK(c); c[iv::useMultistageMusic] = 0;
    MARK(c); rt::Val found = bi::file_exists(c, "musQueenbreak.ogg");
    if (!rt::set(found)) return;
    MARK(c); found = bi::file_exists(c, "musQueen2.ogg");
    if (!rt::set(found)) return;
    MARK(c); found = bi::file_exists(c, "musQueen3.ogg");
    if (!rt::set(found)) return;
    MARK(c); c[iv::useMultistageMusic] = 1;
}

void qvl_Object_oMusicV2_Other_4(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMusicV2_Other_4"};
    MARK(c); c[bv::alarm][10] = 210;
}

void qvl_Object_oMusicV2_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMusicV2_Alarm_0"};
    MARK(c); rt::Val fanfare = scr::sfx_isplaying(c, snd::musFanfare);
    if (rt::set(fanfare)) {
        MARK(c); c[bv::alarm][0] = 5;
        return;
    }
    MARK(c); rt::Val current = scr::sfx_isplaying(c, c[iv::currentbgm]);
    if (!rt::set(current)) {
        MARK(c); scr::mus_current_fadein(c);
        MARK(c); c[bv::alarm][0] = 10;
    }
}

void qvl_Object_oMusicV2_Alarm_1(CInstance* self, CInstance* other) {
    VorlakAlarm(self, other, "qvl_Object_oMusicV2_Alarm_1", 1);
}

void qvl_Object_oMusicV2_Alarm_2(CInstance* self, CInstance* other) {
    VorlakAlarm(self, other, "qvl_Object_oMusicV2_Alarm_2", 2);
}

void qvl_Object_oMusicV2_Alarm_3(CInstance* self, CInstance* other) {
    VorlakAlarm(self, other, "qvl_Object_oMusicV2_Alarm_3", 3);
}

void qvl_Object_oMusicV2_Alarm_4(CInstance* self, CInstance* other) {
    VorlakAlarm(self, other, "qvl_Object_oMusicV2_Alarm_4", 4);
}

void qvl_Object_oMusicV2_Alarm_5(CInstance* self, CInstance* other) {
    QueenTrackAlarm(self, other, "qvl_Object_oMusicV2_Alarm_5", 5);
}

void qvl_Object_oMusicV2_Alarm_6(CInstance* self, CInstance* other) {
    QueenTrackAlarm(self, other, "qvl_Object_oMusicV2_Alarm_6", 6);
}

void qvl_Object_oMusicV2_Alarm_7(CInstance* self, CInstance* other) {
    QueenTrackAlarm(self, other, "qvl_Object_oMusicV2_Alarm_7", 7);
}

void qvl_Object_oMusicV2_Alarm_8(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMusicV2_Alarm_8"};
    MARK(c); scr::mus_pause(c, c[iv::previousbgm]);
}

void qvl_Object_oMusicV2_Alarm_9(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMusicV2_Alarm_9"};
    MARK(c); scr::sfx_stop(c, c[iv::sound_id]);
    MARK(c); scr::sfx_play(c, c[iv::sound_id]);
}

void qvl_Object_oMusicV2_Alarm_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMusicV2_Alarm_10"};
    rt::Target music = c.of(obj::oMusicV2);
    if (music[iv::currentbgm] != 348 && music[iv::bossbgm] == 0) {
        MARK(c); scr::mus_stop_muted(c);
    }
}

void qvl_Object_oMusicV2_Alarm_11(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMusicV2_Alarm_11"};
    MARK(c); scr::sfx_stop(c, snd::musItemGet);
}
