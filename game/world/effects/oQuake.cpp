// Quakes move view 0's port right and down by random whole pixels; the view
// itself stays where it is. Outside a game both stand still.

namespace {

// Each offset is drawn on its own, x first.
void ShakePort(rt::Ctx& c) {
    MARK(c); const rt::Val rx = bi::random(c, c[iv::intensity]);
    MARK(c); const rt::Val dx = bi::round(c, rx);
    MARK(c); const rt::Val ry = bi::random(c, c[iv::intensity]);
    MARK(c); const rt::Val dy = bi::round(c, ry);
    if (c[gv::classicmode] == 0) {
        MARK(c); c[bv::view_xport][0] = dx;
        MARK(c); c[bv::view_yport][0] = dy;
    } else if (c[gv::classicmode] == 1) {
        MARK(c); c[bv::view_xport][0] = 80 + dx;
        MARK(c); c[bv::view_yport][0] = 40 + dy;
    }
}

void RestPort(rt::Ctx& c) {
    if (c[gv::classicmode] == 0) {
        MARK(c); c[bv::view_xport][0] = 0;
        MARK(c); c[bv::view_yport][0] = 0;
    } else if (c[gv::classicmode] == 1) {
        MARK(c); c[bv::view_xport][0] = 80;
        MARK(c); c[bv::view_yport][0] = 40;
    }
}

}  // namespace

void qvl_Object_oQuake_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oQuake_Create_0"};
    MARK(c); c[iv::shaking] = 0;
}

void qvl_Object_oQuake_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oQuake_Step_0"};
    if (!rt::set(c[gv::ingame])) return;
    if (c[iv::delay] > 0) {
        MARK(c); c[iv::delay] -= 1;
    } else {
        MARK(c); c[iv::shaking] = 1;
    }
    if (rt::set(c[iv::shaking])) {
        ShakePort(c);
        MARK(c); c[iv::duration] -= 1;
        if (c[iv::duration] <= 0) {
            MARK(c); bi::event_user(c, 0);
        }
    }
}

void qvl_Object_oQuake_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oQuake_Other_10"};
    RestPort(c);
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oBigQuake_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBigQuake_Create_0"};
    MARK(c); c[gv::bigquakeshaking] = 0;
    MARK(c); c[iv::intensity] = 0;
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::sid] = 0;
}

// The schedule runs on the quake's own count of steps in a game.
void qvl_Object_oBigQuake_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBigQuake_Step_0"};
    if (!rt::set(c[gv::ingame])) {
        MARK(c); c[bv::view_xport][0] = 0;
        MARK(c); c[bv::view_yport][0] = 0;
        return;
    }
    MARK(c); c[iv::statetime] += 1;
    if (c[iv::statetime] == 595) {
        MARK(c); c[iv::sid] = scr::sfx_loop(c, snd::sndQuakeLoop);
        MARK(c); bi::audio_sound_gain(c, c[iv::sid], 0.05, 0);
        MARK(c); bi::audio_sound_gain(c, c[iv::sid], c[gv::opsoundvolume] / 100, 1500);
    }
    if (c[iv::statetime] == 600) {
        MARK(c); c[gv::bigquakeshaking] = 1;
        MARK(c); c[iv::intensity] = 1;
    }
    if (c[iv::statetime] == 630) {
        MARK(c); c[iv::intensity] = 2;
    }
    if (c[iv::statetime] == 660) {
        MARK(c); c[iv::intensity] = 3;
    }
    if (c[iv::statetime] == 690) {
        MARK(c); c[iv::intensity] = 4;
    }
    if (c[iv::statetime] == 1050) {
        MARK(c); c[iv::intensity] = 3;
        MARK(c); bi::audio_sound_gain(c, c[iv::sid], 0, 1500);
    }
    if (c[iv::statetime] == 1100) {
        MARK(c); c[iv::intensity] = 2;
    }
    if (c[iv::statetime] == 1150) {
        MARK(c); c[iv::intensity] = 1;
    }
    if (c[iv::statetime] == 1190) {
        MARK(c); c[iv::intensity] = 0;
    }
    if (c[iv::statetime] == 1200) {
        MARK(c); bi::event_user(c, 0);
    }
    if (c[iv::statetime] == 1000 && c[gv::lavastate] >= 10) {
        MARK(c); scr::sfx_play(c, snd::sndQueenDistant);
    }
    if (rt::set(c[gv::bigquakeshaking])) ShakePort(c);
    if (rt::set(c[gv::opxjoyvib])) {
        MARK(c); c[gv::vibL] = c[iv::intensity] * 0.15;
        MARK(c); c[gv::vibR] = c[iv::intensity] * 0.15;
    }
}

void qvl_Object_oBigQuake_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oBigQuake_Other_10"};
    RestPort(c);
    MARK(c); c[gv::bigquakeshaking] = 0;
    MARK(c); scr::add_log(c, 3);
    MARK(c); scr::sfx_stop(c, snd::sndQuakeLoop);
    MARK(c); bi::instance_destroy(c);
}
