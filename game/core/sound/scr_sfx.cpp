// The sound-effect wrappers: every effect plays at the sound-volume setting,
// which is the gain of the sound asset, so setting it reaches every voice of
// the sound at once.

DynValue* qvl_Script_sfx_play(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sfx_play", result, argc, args};
    MARK(c); bi::audio_play_sound(c, c.arg(0), 1, 0);
    MARK(c); bi::audio_sound_gain(c, c.arg(0), c[gv::opsoundvolume] / 100, 0);
    return c.ret();
}

DynValue* qvl_Script_sfx_loop(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sfx_loop", result, argc, args};
    MARK(c); rt::Val voice = bi::audio_play_sound(c, c.arg(0), 1, 1);
    MARK(c); bi::audio_sound_gain(c, c.arg(0), c[gv::opsoundvolume] / 100, 0);
    MARK(c); return c.ret(voice);
}

DynValue* qvl_Script_sfx_stop(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sfx_stop", result, argc, args};
    MARK(c); bi::audio_stop_sound(c, c.arg(0));
    return c.ret();
}

DynValue* qvl_Script_sfx_isplaying(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sfx_isplaying", result, argc, args};
    MARK(c); return c.ret(bi::audio_is_playing(c, c.arg(0)));
}

DynValue* qvl_Script_sfx_fadeout_quick(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sfx_fadeout_quick", result, argc, args};
    MARK(c); rt::Val playing = bi::audio_is_playing(c, c.arg(0));
    if (rt::set(playing)) {
        MARK(c); bi::audio_sound_gain(c, c.arg(0), 0, 1000);
    }
    return c.ret();
}

DynValue* qvl_Script_sfx_stop_all(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sfx_stop_all", result, argc, args};
    MARK(c); bi::audio_stop_all(c);
    WITH(c, obj::oMusicV2) {
        MARK(c); c[iv::bossbgm] = 0;
        for (int alarm = 1; alarm <= 5; ++alarm) {
            MARK(c); c[bv::alarm][alarm] = -1;
        }
    }
    return c.ret();
}

DynValue* qvl_Script_sfx_play_single(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_sfx_play_single", result, argc, args};
    MARK(c); c.of(obj::oMusicV2)[iv::sound_id] = c.arg(0);
    MARK(c); c.of(obj::oMusicV2)[bv::alarm][9] = 1;
    return c.ret();
}

DynValue* qvl_Script_PlaySoundMono(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_PlaySoundMono", result, argc, args};
    MARK(c); bi::audio_stop_sound(c, c.arg(0));
    MARK(c); scr::sfx_play(c, c.arg(0));
    return c.ret();
}

DynValue* qvl_Script_LoopSoundMono(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_LoopSoundMono", result, argc, args};
    MARK(c); scr::sfx_stop(c, c.arg(0));
    MARK(c); scr::sfx_loop(c, c.arg(0));
    return c.ret();
}

DynValue* qvl_Script_PlaySoundVisible(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_PlaySoundVisible", result, argc, args};
    if (c.arg(1) > c[bv::view_xview][0] && c.arg(1) < c[bv::view_xview][0] + 320 &&
        c.arg(2) > c[bv::view_yview][0] && c.arg(2) < c[bv::view_yview][0] + 240) {
        MARK(c); scr::PlaySoundMono(c, c.arg(0));
    }
    return c.ret();
}
