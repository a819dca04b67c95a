// Music for game events: each script does its immediate part and leaves the
// part that must wait to an alarm of oMusicV2.

namespace {

constexpr double ITEM_AMBIENCE = 348;  // musItemAmb2

// Stops the music and arms the stage's battle alarm; the jingle step follows.
void BattleMusic(rt::Ctx& c, int alarm) {
    MARK(c); scr::mus_stop_all(c);
    WITH(c, obj::oMusicV2) {
        MARK(c); c[bv::alarm][alarm] = 60;
    }
}

// Alpha and gamma cut a running jingle before they ask for it again.
DynValue* RestartedJingle(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args,
                          const char* name, int alarm) {
    rt::Ctx c{self, other, name, result, argc, args};
    BattleMusic(c, alarm);
    MARK(c); scr::mus_stop(c, snd::musVorlakAppear);
    MARK(c); scr::mus_play_once(c, snd::musVorlakAppear);
    return c.ret();
}

// Zeta and omega let a running jingle go on.
DynValue* KeptJingle(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args,
                     const char* name, int alarm) {
    rt::Ctx c{self, other, name, result, argc, args};
    BattleMusic(c, alarm);
    MARK(c); rt::Val playing = scr::sfx_isplaying(c, snd::musVorlakAppear);
    if (!rt::set(playing)) {
        MARK(c); scr::mus_play_once(c, snd::musVorlakAppear);
    }
    return c.ret();
}

}  // namespace

DynValue* qvl_Script_mus_intro_fanfare(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mus_intro_fanfare", result, argc, args};
    MARK(c); scr::sfx_stop_all(c);
    MARK(c); scr::mus_play_once(c, snd::musFanfare);
    WITH(c, obj::oMusicV2) {
        MARK(c); c[bv::alarm][0] = 60;
    }
    return c.ret();
}

DynValue* qvl_Script_mus_alpha_monster(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    return RestartedJingle(self, other, result, argc, args, "qvl_Script_mus_alpha_monster", 1);
}

DynValue* qvl_Script_mus_gamma_monster(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    return RestartedJingle(self, other, result, argc, args, "qvl_Script_mus_gamma_monster", 2);
}

DynValue* qvl_Script_mus_zeta_monster(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    return KeptJingle(self, other, result, argc, args, "qvl_Script_mus_zeta_monster", 3);
}

DynValue* qvl_Script_mus_omega_monster(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    return KeptJingle(self, other, result, argc, args, "qvl_Script_mus_omega_monster", 4);
}

// A second item room in a row changes nothing: taken as written, the
// ambience would become previousbgm and alarm 8 would pause the ambience
// itself, leaving the room silent.
DynValue* qvl_Script_mus_change_itemroom(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mus_change_itemroom", result, argc, args};
    MARK(c); rt::Val installed = bi::file_exists(c, "musItemAmb2.ogg");
    if (!rt::set(installed)) return c.ret();
    rt::Target music = c.of(obj::oMusicV2);
    if (music[iv::currentbgm] == ITEM_AMBIENCE) return c.ret();
    MARK(c); bi::audio_sound_gain(c, music[iv::currentbgm], 0, 250);
    MARK(c); music[bv::alarm][8] = 15;
    MARK(c); music[iv::previousbgm] = music[iv::currentbgm];
    MARK(c); music[iv::currentbgm] = ITEM_AMBIENCE;
    MARK(c); rt::Val playing = bi::audio_is_playing(c, snd::musItemAmb2);
    if (!rt::set(playing)) {
        MARK(c); bi::audio_play_sound(c, snd::musItemAmb2, 1, 1);
    }
    MARK(c); bi::audio_sound_gain(c, snd::musItemAmb2, 0, 0);
    MARK(c); bi::audio_sound_gain(c, snd::musItemAmb2, c[gv::opmusicvolume] / 100, 250);
    return c.ret();
}

DynValue* qvl_Script_mus_boss_fadein(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mus_boss_fadein", result, argc, args};
    MARK(c); rt::Val boss = c.of(obj::oMusicV2)[iv::bossbgm];
    MARK(c); rt::Val playing = bi::audio_is_playing(c, boss);
    if (!rt::set(playing)) {
        MARK(c); bi::audio_play_sound(c, boss, 1, 1);
    }
    MARK(c); bi::audio_sound_gain(c, boss, 0, 0);
    MARK(c); bi::audio_sound_gain(c, boss, c[gv::opmusicvolume] / 100, 3000);
    return c.ret();
}
