// Saving at a save station: the character walks onto the station's centre
// and faces the viewer; then the effects play, the notice shows, the game is
// written and health and ammunition are refilled, and it waits in IDLE.
#include "player/movement/CharacterSpecial.h"

void CharacterStep_SaveStation(rt::Ctx& c) {
    if (Character_Is(c, iv::SAVING)) {
        Character_WalkToSavePoint(c, true);
        MARK(c); c[iv::charge] = 0;
        if (c[iv::statetime] == 5) {
            MARK(c); c[iv::facing] = 0;
        }
        if (c[iv::statetime] >= 10 && c[bv::x] == c[gv::savexpos]) {
            MARK(c); c[iv::state] = c[iv::SAVINGFX];
            MARK(c); c[iv::statetime] = 0;
        }
    }
    if (!Character_Is(c, iv::SAVINGFX)) return;
    if (c[iv::statetime] == 1) {
        MARK(c); scr::sfx_play(c, snd::sndSave);
        MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oSaveFX);
        MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oSaveSparks);
        MARK(c); const rt::Val notice = scr::get_text(c, "Notifications", "GameSaved");
        MARK(c); scr::popup_text(c, notice);
        MARK(c); const rt::Val slot = bi::string(c, c[gv::saveslot] + 1);
        MARK(c); scr::save_game(c, "save" + slot);
        MARK(c); scr::refill_heath_ammo(c);
    }
    if (c[iv::statetime] == 230) {
        MARK(c); c[iv::state] = c[iv::IDLE];
    }
}
