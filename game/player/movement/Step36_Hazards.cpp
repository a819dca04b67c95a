// Ongoing harm, every step: burning in hot liquid, the contact drain of
// plants and drifting enemies, the drain of a larval Vorlak holding on, and
// the queen's drain. Each block starts its loop as its hazard begins (the
// sound upkeep stops it) and hands over to the death whenever it has taken
// energy and left none.
#include <cmath>

#include "player/movement/CharacterSpecial.h"

namespace {

void Take(rt::Ctx& c, const rt::Val& amount) {
    MARK(c); c[gv::playerhealth] -= amount;
}

void Burn(rt::Ctx& c) {
    if (!(c[gv::watertype] == 1 && rt::set(c[iv::inwater]) && c[gv::currentsuit] < 2)) {
        MARK(c); c[iv::burning] = 0;
        return;
    }
    if (c[iv::burning] == 0) {
        MARK(c); scr::sfx_loop(c, snd::sndLavaLoop);
    }
    MARK(c); c[iv::burning] = 1;
    if (c[gv::currentsuit] == 0) Take(c, c[gv::mod_lavaburnPS] * Character_DiffMult(c));
    if (c[gv::currentsuit] == 1) Take(c, c[gv::mod_lavaburnVS] * Character_DiffMult(c));
    Character_DeathCheck(c);
}

bool DriftersAround(rt::Ctx& c) {
    MARK(c); const bool first = rt::set(bi::instance_exists(c, obj::oWistrel));
    if (first) return true;
    MARK(c); return rt::set(bi::instance_exists(c, obj::oWistrel2));
}

void ContactDrain(rt::Ctx& c) {
    if (!(c[iv::plantdrain] > 0)) {
        MARK(c); c[iv::plantdrainfx] = 0;
        return;
    }
    MARK(c); c[iv::plantdrain] -= 1;
    if (!Character_Is(c, iv::LOCKEDBALL)) {
        if (DriftersAround(c)) {
            static const double bySuit[] = {0.4, 0.3, 0.2};
            const double suit = std::trunc(rt::Val(c[gv::currentsuit]).real());
            if (suit >= 0 && suit <= 2) Take(c, bySuit[int(suit)] * Character_DiffMult(c));
        } else {
            if (c[gv::currentsuit] == 0) Take(c, c[gv::mod_plaintdrainPS] * Character_DiffMult(c));
            if (c[gv::currentsuit] == 1) Take(c, c[gv::mod_plaintdrainVS] * Character_DiffMult(c));
        }
        Character_DeathCheck(c);
    }
    if (!Character_Is(c, iv::LOCKEDBALL) && c[iv::plantdrainfx] == 0) {
        MARK(c); scr::sfx_loop(c, snd::sndPlantLoop);
        MARK(c); c[iv::plantdrainfx] = 1;
    }
}

void VorlakDrain(rt::Ctx& c) {
    if (!(c[iv::monster_drain] > 0)) {
        MARK(c); c[iv::monster_drainfx] = 0;
        return;
    }
    MARK(c); c[iv::monster_drain] -= 1;
    MARK(c); c[iv::dash] = 0;
    MARK(c); c[iv::speedboost] = 0;
    const rt::GVar* rate =
        Character_SuitRate(c, gv::mod_vorlaksdrainPS, gv::mod_vorlaksdrainVS, gv::mod_vorlaksdrainGS);
    if (rate) {
        const rt::Val extreme = Character_Read(c, obj::oControl, iv::mod_vorlaksextreme);
        Take(c, c[*rate] * (extreme == 0 ? Character_DiffMult(c) : rt::Val(4)));
    }
    Character_DeathCheck(c);
    if (c[iv::monster_drainfx] == 0) {
        MARK(c); scr::sfx_loop(c, snd::sndDrainLoop);
        MARK(c); c[iv::monster_drainfx] = 1;
    }
    MARK(c); c[iv::xVel] *= 0.4;
}

void QueenDrain(rt::Ctx& c) {
    if (!(c[iv::queen_drain] > 0)) {
        MARK(c); c[iv::queen_drainfx] = 0;
        return;
    }
    MARK(c); c[iv::dash] = 0;
    MARK(c); c[iv::speedboost] = 0;
    Take(c, 0.1);
    Character_DeathCheck(c);
    if (c[iv::queen_drainfx] == 0) {
        MARK(c); scr::sfx_loop(c, snd::sndDrainLoop);
        MARK(c); c[iv::queen_drainfx] = 1;
    }
}

}  // namespace

void CharacterStep_Hazards(rt::Ctx& c) {
    Burn(c);
    ContactDrain(c);
    VorlakDrain(c);
    QueenDrain(c);
}
