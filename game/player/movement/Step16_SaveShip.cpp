// Saving at the ship: the character walks onto the ship's centre, faces the
// viewer and sinks into it. Then either the game is saved and the character
// rises back to the ship's deck, or, once the creature egg has hatched, the
// ship departs with it aboard and the game goes to the credits.
#include "player/movement/CharacterSpecial.h"

namespace {

// The height at which the character stands on the ship.
constexpr double DECK_Y = 1088;

void ShowHud(rt::Ctx& c, int shown) {
    WITH(c, obj::oControl) {
        MARK(c); c[iv::displaygui] = shown;
    }
}

void Depart(rt::Ctx& c) {
    if (c[iv::statetime] == 120) {
        WITH(c, obj::oSaveShip) {
            MARK(c); bi::instance_destroy(c);
        }
        WITH(c, obj::oHatchling) {
            MARK(c); bi::instance_destroy(c);
        }
        MARK(c); bi::instance_create(c, 3296, DECK_Y, obj::oShipOutro);
        MARK(c); c[bv::view_object][0] = obj::oShipOutro;
        WITH(c, obj::oShip1) {
            MARK(c); bi::instance_destroy(c);
        }
        MARK(c); c[bv::visible] = 0;
        ShowHud(c, 0);
        MARK(c); c[gv::enablecontrol] = 0;
    }
    if (c[iv::statetime] == 420) {
        MARK(c); bi::instance_create(c, 0, 0, obj::oFinalFadeout);
        MARK(c); scr::mus_fadeout(c, snd::musHatchling);
    }
    if (c[iv::statetime] != 760) return;
    MARK(c); scr::remove_persistent_objects(c);
    MARK(c); scr::sfx_stop_all(c);
    MARK(c); c[gv::vibL] = 0;
    MARK(c); c[gv::vibR] = 0;
    MARK(c); c[gv::ingame] = 0;
    MARK(c); c[gv::darkness] = 0;
    MARK(c); c[gv::gotolog] = -1;
    MARK(c); c[gv::enablecontrol] = 1;
    MARK(c); c[gv::transitiontype] = 0;
    ShowHud(c, 1);
    MARK(c); bi::room_goto(c, rm::rm_credits);
    MARK(c); scr::mus_stop_all(c);
    MARK(c); scr::mus_play_once(c, snd::musCredits);
}

}  // namespace

void CharacterStep_SaveShip(rt::Ctx& c) {
    if (Character_Is(c, iv::SAVINGSHIP)) {
        Character_WalkToSavePoint(c, false);
        MARK(c); c[iv::charge] = 0;
        if (c[iv::statetime] == 5) {
            MARK(c); c[iv::facing] = 0;
            Character_SuitSprite(c, spr::sFront, spr::sVFront, spr::sGFront, spr::sFront_quorel);
            MARK(c); c[bv::image_speed] = 0.1;
        }
        if (c[iv::statetime] < 48) {
            MARK(c); c[bv::y] += 1;
        }
        if (c[gv::event][304] == 0) {
            if (c[iv::statetime] == 60) {
                MARK(c); c[iv::state] = c[iv::SAVINGSHIPFX];
                MARK(c); c[iv::statetime] = 0;
            }
        } else {
            Depart(c);
        }
    }
    if (!Character_Is(c, iv::SAVINGSHIPFX)) return;
    if (c[iv::statetime] == 1) {
        MARK(c); scr::sfx_play(c, snd::sndSave);
        MARK(c); const rt::Val slot = bi::string(c, c[gv::saveslot] + 1);
        MARK(c); scr::save_game(c, "save" + slot);
        MARK(c); scr::refill_heath_ammo(c);
        MARK(c); const rt::Val notice = scr::get_text(c, "Notifications", "GameSaved");
        MARK(c); scr::popup_text(c, notice);
    }
    if (!(c[iv::statetime] > 120)) return;
    if (c[bv::y] > DECK_Y) {
        MARK(c); c[bv::y] -= 1;
    }
    // A fractional height would step past the deck and never stand on it.
    if (Character_NearlyAt(c[bv::y], DECK_Y)) {
        MARK(c); c[bv::y] = DECK_Y;
    }
    if (c[bv::y] == DECK_Y) {
        MARK(c); c[iv::state] = c[iv::IDLE];
    }
}
