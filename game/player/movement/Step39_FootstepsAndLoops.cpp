// Footsteps on the run cycle's two footfalls, coloured by the floor and
// spaced further apart when wet or drained; then every looping sound of the
// player is brought in line with what it is doing: started where its cause
// asks for it, stopped once the cause has ended.
#include "player/movement/CharacterSpecial.h"

namespace {

bool Playing(rt::Ctx& c, const rt::Val& sound) {
    MARK(c); return rt::set(scr::sfx_isplaying(c, sound));
}

void Stop(rt::Ctx& c, const rt::Val& sound) {
    MARK(c); scr::sfx_stop(c, sound);
}

void Footstep(rt::Ctx& c) {
    if (c[iv::footstep] != 0 || !Character_Is(c, iv::RUNNING)) return;
    MARK(c); const rt::Val frame = bi::abs(c, c[bv::image_index]);
    if (!((frame >= 4 && frame < 4.9) || (frame >= 9 && frame < 9.9))) return;
    MARK(c); const rt::Val material = scr::get_floor_material(c);
    MARK(c); scr::PlayFootstep(c, material);
    if (c[iv::inwater] == 0 && c[iv::waterfall] == 0 && c[iv::monster_drain] == 0) {
        MARK(c); c[iv::footstep] = 5;
        return;
    }
    MARK(c); c[iv::footstep] = 10;
    if (!rt::set(c[iv::inwater])) return;
    MARK(c); const rt::Val chance = bi::random(c, 3);
    if (!(chance < 1) || !Character_NewBubble(c, c[bv::x], c[bv::y])) return;
    MARK(c); const rt::Val wait = bi::random(c, 120);
    MARK(c); c.of(c[iv::bubble])[bv::alarm][0] = wait + 60;
}

void SpinJumpLoop(rt::Ctx& c) {
    const rt::Val sound = c[iv::spinjump_sound];
    const bool spinning = Character_Is(c, iv::JUMPING) && c[iv::vjump] == 0;
    if (!Playing(c, sound) && spinning && c[iv::statetime] >= 10) {
        MARK(c); scr::LoopSoundMono(c, sound);
    }
    if (Playing(c, sound) && (!Character_Is(c, iv::JUMPING) || c[iv::vjump] == 1)) Stop(c, sound);
}

void ChargeSounds(rt::Ctx& c) {
    if (c[iv::chargebeam] > 0 && c[iv::chargebeam] < 0.03) {
        MARK(c); scr::sfx_play(c, snd::sndCharge);
    }
    if (c[iv::chargebeam] > 0.97 && c[iv::chargebeam] < 1) {
        MARK(c); scr::LoopSoundMono(c, snd::sndChargeLoop);
        Stop(c, snd::sndCharge);
    }
    if (c[iv::chargebeam] == 0) {
        Stop(c, snd::sndCharge);
        Stop(c, snd::sndChargeLoop);
    }
}

void LowEnergyAlarm(rt::Ctx& c) {
    const rt::Val level = Character_Read(c, obj::oControl, iv::hpalarm);
    const rt::Val warn = Character_Read(c, obj::oControl, iv::mod_lowhealthwarning);
    if (level > 0 && warn > 0 && !Playing(c, snd::sndLowEnergyAlertLoop)) {
        MARK(c); scr::LoopSoundMono(c, snd::sndLowEnergyAlertLoop);
    }
    if (level == 0 || warn == 0) Stop(c, snd::sndLowEnergyAlertLoop);
}

// A loop whose cause, the flag, has ended.
void StopEnded(rt::Ctx& c, const rt::Asset& sound, rt::IVar flag) {
    if (Playing(c, sound) && c[flag] == 0) Stop(c, sound);
}

}  // namespace

void CharacterStep_FootstepsAndLoops(rt::Ctx& c) {
    Footstep(c);
    SpinJumpLoop(c);
    StopEnded(c, snd::sndSBLoop, iv::dash);
    StopEnded(c, snd::sndSBStart, iv::dash);
    if (c[iv::charge] == 0 && Playing(c, snd::sndSBChargeLoop)) Stop(c, snd::sndSBChargeLoop);
    ChargeSounds(c);
    LowEnergyAlarm(c);
    StopEnded(c, snd::sndSBallLoop, iv::sball);
    StopEnded(c, snd::sndLavaLoop, iv::burning);
    StopEnded(c, snd::sndPlantLoop, iv::plantdrainfx);
    if (Playing(c, snd::sndDrainLoop) && c[iv::monster_drainfx] == 0 && c[iv::queen_drainfx] == 0) {
        Stop(c, snd::sndDrainLoop);
    }
}
