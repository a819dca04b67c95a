// The music track scripts: one current-track model held by oMusicV2, tracks
// as sound assets whose gain is faded over 3000 ms, and the stop lists that
// end the silent tracks the fades leave behind.
#include <initializer_list>

namespace {

constexpr double FADE_MS = 3000;
constexpr double ITEM_AMBIENCE = 348;  // musItemAmb2

// Starts the track at priority 1 and sets the music gain at once.
void Start(rt::Ctx& c, const rt::Val& track, int loop) {
    MARK(c); bi::audio_play_sound(c, track, 1, loop);
    MARK(c); bi::audio_sound_gain(c, track, c[gv::opmusicvolume] / 100, 0);
}

// Unless the track plays: starts it at the music gain.
DynValue* StartUnlessPlaying(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args,
                             const char* name, int loop) {
    rt::Ctx c{self, other, name, result, argc, args};
    MARK(c); rt::Val playing = bi::audio_is_playing(c, c.arg(0));
    if (!rt::set(playing)) Start(c, c.arg(0), loop);
    return c.ret();
}

// When the track plays, fades it to silence; it goes on playing.
void FadeOut(rt::Ctx& c, const rt::Val& track) {
    MARK(c); rt::Val playing = bi::audio_is_playing(c, track);
    if (rt::set(playing)) {
        MARK(c); bi::audio_sound_gain(c, track, 0, FADE_MS);
    }
}

// The 47 tracks of the stop lists, in the order they are tested; the
// current-track list is the first 31 without the fanfare and the item jingle.
const std::initializer_list<const rt::Asset*> TRACKS = {
    &snd::musTitle, &snd::musFanfare, &snd::musMainCave, &snd::musVorlakAppear, &snd::musAlphaFight,
    &snd::musCaveAmbience, &snd::musArea1A, &snd::musArea1B, &snd::musTester, &snd::musAncientGuardian,
    &snd::musItemGet, &snd::musArea2A, &snd::musArea2B, &snd::musPolvane, &snd::musArea3A, &snd::musArea3B,
    &snd::musVathrinA, &snd::musVathrinB, &snd::musGammaFight, &snd::musMainCave2, &snd::musLabAmbience,
    &snd::musCaveAmbienceA4, &snd::musArea4A, &snd::musArea4B, &snd::musReactor, &snd::musZetaFight,
    &snd::musArea5A, &snd::musArea5B, &snd::musUlvane, &snd::musItemAmb, &snd::musItemAmb2,
    &snd::musOmegaFight, &snd::musArea6A, &snd::musArea7A, &snd::musArea7B, &snd::musArea7C, &snd::musArea7D,
    &snd::musHatchling, &snd::musQueenIntro, &snd::musQueen, &snd::musQueen2, &snd::musQueen3,
    &snd::musQueenBreak, &snd::musCredits, &snd::musIntroSeq, &snd::musArea8, &snd::musGenesis,
};
constexpr size_t NON_CURRENT_LIST_END = 31;  // up to and including musItemAmb2

}  // namespace

DynValue* qvl_Script_mus_change(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mus_change", result, argc, args};
    rt::Target music = c.of(obj::oMusicV2);
    if (music[iv::currentbgm] == c.arg(0)) return c.ret();
    MARK(c); rt::Val old = music[iv::currentbgm];
    MARK(c); music[iv::previousbgm] = old;
    MARK(c); music[iv::currentbgm] = c.arg(0);
    MARK(c); rt::Val oldPlaying = bi::audio_is_playing(c, old);
    if (rt::set(oldPlaying)) {
        MARK(c); bi::audio_sound_gain(c, music[iv::previousbgm], 0, FADE_MS);
    }
    MARK(c); rt::Val newPlaying = bi::audio_is_playing(c, c.arg(0));
    if (!rt::set(newPlaying)) {
        MARK(c); bi::audio_play_sound(c, music[iv::currentbgm], 1, 1);
    }
    MARK(c); bi::audio_sound_gain(c, music[iv::currentbgm], 0, 0);
    MARK(c); bi::audio_sound_gain(c, music[iv::currentbgm], c[gv::opmusicvolume] / 100, FADE_MS);
    if (music[iv::previousbgm] == ITEM_AMBIENCE) {
        MARK(c); scr::mus_resume(c, music[iv::currentbgm]);
    }
    return c.ret();
}

DynValue* qvl_Script_mus_loop(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mus_loop", result, argc, args};
    MARK(c); rt::Val playing = bi::audio_is_playing(c, c.arg(0));
    if (rt::set(playing)) return c.ret();
    MARK(c); c.of(obj::oMusicV2)[iv::currentbgm] = c.arg(0);
    Start(c, c.arg(0), 1);
    return c.ret();
}

DynValue* qvl_Script_mus_play(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    return StartUnlessPlaying(self, other, result, argc, args, "qvl_Script_mus_play", 1);
}

DynValue* qvl_Script_mus_play_once(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    return StartUnlessPlaying(self, other, result, argc, args, "qvl_Script_mus_play_once", 0);
}

DynValue* qvl_Script_mus_set_current(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mus_set_current", result, argc, args};
    MARK(c); c.of(obj::oMusicV2)[iv::currentbgm] = c.arg(0);
    return c.ret();
}

DynValue* qvl_Script_mus_fadeout(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mus_fadeout", result, argc, args};
    FadeOut(c, c.arg(0));
    return c.ret();
}

DynValue* qvl_Script_mus_current_fadeout(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mus_current_fadeout", result, argc, args};
    MARK(c); rt::Val current = c.of(obj::oMusicV2)[iv::currentbgm];
    FadeOut(c, current);
    return c.ret();
}

DynValue* qvl_Script_mus_current_fadein(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mus_current_fadein", result, argc, args};
    MARK(c); rt::Val current = c.of(obj::oMusicV2)[iv::currentbgm];
    MARK(c); rt::Val playing = bi::audio_is_playing(c, current);
    if (!rt::set(playing)) {
        MARK(c); bi::audio_play_sound(c, current, 1, 1);
    }
    MARK(c); bi::audio_sound_gain(c, current, 0, 0);
    MARK(c); bi::audio_sound_gain(c, current, c[gv::opmusicvolume] / 100, FADE_MS);
    return c.ret();
}

DynValue* qvl_Script_mus_current_stop(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mus_current_stop", result, argc, args};
    MARK(c); rt::Val current = c.of(obj::oMusicV2)[iv::currentbgm];
    MARK(c); rt::Val playing = bi::audio_is_playing(c, current);
    if (rt::set(playing)) {
        MARK(c); bi::audio_stop_sound(c, current);
    }
    return c.ret();
}

DynValue* qvl_Script_mus_current_update_volume(CInstance* self, CInstance* other, DynValue* result, int argc,
                                               DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mus_current_update_volume", result, argc, args};
    MARK(c); rt::Val boss = c.of(obj::oMusicV2)[iv::bossbgm];
    MARK(c); rt::Val track = boss == 0 ? rt::Val(c.of(obj::oMusicV2)[iv::currentbgm]) : boss;
    MARK(c); rt::Val playing = bi::audio_is_playing(c, track);
    if (rt::set(playing)) {
        MARK(c); bi::audio_sound_gain(c, track, c[gv::opmusicvolume] / 100, 0);
    }
    return c.ret();
}

DynValue* qvl_Script_mus_stop(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mus_stop", result, argc, args};
    MARK(c); rt::Val playing = bi::audio_is_playing(c, c.arg(0));
    if (rt::set(playing)) {
        MARK(c); bi::audio_stop_sound(c, c.arg(0));
    }
    return c.ret();
}

DynValue* qvl_Script_mus_pause(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mus_pause", result, argc, args};
    MARK(c); rt::Val playing = bi::audio_is_playing(c, c.arg(0));
    if (!rt::set(playing)) return c.ret();
    MARK(c); rt::Val paused = bi::audio_is_paused(c, c.arg(0));
    if (!rt::set(paused)) {
        MARK(c); bi::audio_pause_sound(c, c.arg(0));
    }
    return c.ret();
}

DynValue* qvl_Script_mus_resume(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mus_resume", result, argc, args};
    MARK(c); rt::Val paused = bi::audio_is_paused(c, c.arg(0));
    if (rt::set(paused)) {
        MARK(c); bi::audio_resume_sound(c, c.arg(0));
    }
    return c.ret();
}

DynValue* qvl_Script_mus_get_main_song(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mus_get_main_song", result, argc, args};
    if (c[gv::timeofday] == 0) return c.ret(257);
    return c.ret(273);
}

DynValue* qvl_Script_mus_stop_all(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mus_stop_all", result, argc, args};
    for (const rt::Asset* track : TRACKS) {
        MARK(c); rt::Val playing = bi::audio_is_playing(c, *track);
        if (rt::set(playing)) {
            MARK(c); bi::audio_stop_sound(c, *track);
        }
    }
    MARK(c); c.of(obj::oMusicV2)[iv::bossbgm] = 0;
    return c.ret();
}

DynValue* qvl_Script_mus_stop_muted(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mus_stop_muted", result, argc, args};
    for (const rt::Asset* track : TRACKS) {
        MARK(c); rt::Val playing = bi::audio_is_playing(c, *track);
        if (!rt::set(playing)) continue;
        MARK(c); rt::Val gain = bi::audio_sound_get_gain(c, *track);
        if (gain == 0) {
            MARK(c); bi::audio_stop_sound(c, *track);
        }
    }
    return c.ret();
}

// An instance that never set a currentbgm of its own compares with 0, as an
// unset variable reads: no track is spared then.
DynValue* qvl_Script_mus_stop_non_current(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mus_stop_non_current", result, argc, args};
    size_t position = 0;
    for (const rt::Asset* track : TRACKS) {
        if (position++ >= NON_CURRENT_LIST_END) break;
        if (track == &snd::musFanfare || track == &snd::musItemGet) continue;
        MARK(c); rt::Val playing = bi::audio_is_playing(c, *track);
        if (rt::set(playing) && c[iv::currentbgm] != rt::Val(*track)) {
            MARK(c); bi::audio_stop_sound(c, *track);
        }
    }
    return c.ret();
}
