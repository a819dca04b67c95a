// The player game with the neighbours of its special states faked: a sound
// mixer that remembers which sounds play, the save, refill, text, music and
// suit-sprite scripts recorded, the controller's death event counted and the
// riding elevator's hide and show events recorded.
#pragma once

#include <set>

#include "game/player/movement/PlayerGame.h"

namespace playertest {

class StatesGame : public PlayerGame {
protected:
    void SetUp() override;
    void TearDown() override;
    int32_t MoreEvents(std::string& lines) override;

    // The controller, with its damage multiplier.
    int32_t Controller(double diffmult);
    // A player in the air at (x, y), control given, in the named state at
    // statetime 0.
    int32_t PlayerIn(rt::IVar state, double x, double y);
    // Steps until the predicate holds, at most `limit` steps; the steps taken.
    template <class F>
    int StepUntil(F done, int limit) {
        for (int n = 0; n < limit; ++n) {
            if (done()) return n;
            Step();
        }
        return done() ? limit : -1;
    }

    static bool Sounding(const rt::Asset& sound);
    // The sound plays as if started earlier; every sound stops.
    static void AlreadyPlaying(const rt::Asset& sound);
    static void StopSounds();
    // Times the controller's death event ran.
    static int Deaths();
    // The scripts recorded, by name, in the order they ran.
    std::vector<std::string> Order() const;

private:
    std::optional<rt::ScriptFake> m_isplaying, m_stopLoops, m_save, m_refill, m_getText, m_popup, m_suit, m_music[4],
        m_stopAll, m_removePersistent, m_spinSound, m_footstep;
};

}  // namespace playertest
