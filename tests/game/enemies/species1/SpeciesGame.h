// The enemy framework's test game with what the species scenarios add: the
// view's corner (so that enemies placed from it are in view), the species
// instances as the rooms place them, and reads of the living instances.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/enemies/common/EnemyGame.h"

namespace speciestest {

using namespace enemytest;

class SpeciesGame : public EnemyGame {
protected:
    void SetUp() override {
        EnemyGame::SetUp();
        const int32_t probe = Place("oEnemyRemover", 0, 0);
        vx = Num(Get(probe, bv::view_xview, 0));
        vy = Num(Get(probe, bv::view_yview, 0));
        bi::instance_destroy(Ctx(probe));
    }

    // The living instances of an object, oldest first.
    std::vector<int32_t> Living(const char* object) {
        std::vector<int32_t> ids;
        for (CInstance* i : h.InstancesOf(object))
            if (!i->marked) ids.push_back(i->id);
        return ids;
    }
    // The newest living instance of an object, or -4.
    int32_t Newest(const char* object) {
        const std::vector<int32_t> ids = Living(object);
        return ids.empty() ? -4 : ids.back();
    }
    // The recorded calls of one script.
    static std::vector<std::string> CallsOf(const char* script) {
        std::vector<std::string> out;
        for (const std::string& call : Calls())
            if (call.rfind(std::string(script) + "(", 0) == 0) out.push_back(call);
        return out;
    }
    // The player placed where it stays: it is taken out of the steps' motion
    // by pinning it back after every step the test runs through Steps().
    int32_t Steady(double x, double y) {
        player = Player(x, y);
        px = x;
        py = y;
        return player;
    }
    // Runs n steps, putting a steady player back in place before each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            if (player >= 0 && Alive(player)) {
                Put(player, bv::x, px);
                Put(player, bv::y, py);
            }
            ASSERT_EQ(h.Step(1), 1) << h.GameConsole();
        }
    }

    double vx = 0, vy = 0;
    int32_t player = -4;
    double px = 0, py = 0;
};

}  // namespace speciestest
