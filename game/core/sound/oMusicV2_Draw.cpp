// The music controller's development overlay: ten rows of track states,
// drawn only while somebody makes the controller visible.

namespace {

// " NAME: INDEX - Playing: " and whether the track plays, 1 or 0.
rt::Val TrackRow(rt::Ctx& c, const char* label, const rt::Asset& track) {
    MARK(c); rt::Val playing = bi::audio_is_playing(c, track);
    MARK(c); rt::Val shown = bi::string(c, rt::set(playing) ? 1 : 0);
    MARK(c); return rt::Val(label) + shown;
}

void Row(rt::Ctx& c, int n, const rt::Val& text) {
    MARK(c); scr::draw_text_shadow(c, c[bv::view_xview][0], c[bv::view_yview][0] + 48 + 8 * n, text);
}

}  // namespace

void qvl_Object_oMusicV2_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oMusicV2_Draw_0"};
    MARK(c); bi::draw_set_alpha(c, 1);
    MARK(c); bi::draw_set_font(c, c[gv::fontMenuSmall]);
    MARK(c); rt::Val white = bi::make_colour_rgb(c, 255, 255, 255);
    MARK(c); bi::draw_set_colour(c, white);

    MARK(c); rt::Val current = bi::string(c, c[iv::currentbgm]);
    MARK(c); rt::Val currentPlaying = bi::audio_is_playing(c, c[iv::currentbgm]);
    MARK(c); rt::Val playingText = bi::string(c, rt::set(currentPlaying) ? 1 : 0);
    MARK(c); rt::Val alarm0 = bi::string(c, c[bv::alarm][0]);
    Row(c, 0, rt::Val(" Current Song: ") + current + " - Playing: " + playingText + " - A0: " + alarm0);
    MARK(c); rt::Val boss = bi::string(c, c[iv::bossbgm]);
    Row(c, 1, rt::Val(" Boss: ") + boss);
    Row(c, 2, TrackRow(c, " Title: 254 - Playing: ", snd::musTitle));
    Row(c, 3, TrackRow(c, " Fanfare: 256 - Playing: ", snd::musFanfare));
    MARK(c); rt::Val cave = TrackRow(c, " Cave: 257 - Playing: ", snd::musMainCave);
    MARK(c); rt::Val caveGain = bi::audio_sound_get_gain(c, snd::musMainCave);
    MARK(c); rt::Val caveGainText = bi::string(c, caveGain);
    Row(c, 4, cave + " - Vol: " + caveGainText);
    Row(c, 5, TrackRow(c, " VorAppear: 258 - Playing: ", snd::musVorlakAppear));
    Row(c, 6, TrackRow(c, " Alpha: 259 - Playing: ", snd::musAlphaFight));
    Row(c, 7, TrackRow(c, " Amb: 260 - Playing: ", snd::musCaveAmbience));
    Row(c, 8, TrackRow(c, " Area1A: 261 - Playing: ", snd::musArea1A));
    Row(c, 9, TrackRow(c, " Area1B: 262 - Playing: ", snd::musArea1B));
}
