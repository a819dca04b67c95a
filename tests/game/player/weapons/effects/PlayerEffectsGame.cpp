#include "game/player/weapons/effects/PlayerEffectsGame.h"

namespace playereffectstest {

namespace {

DynValue* Nothing(CInstance*, CInstance*, DynValue* result, int, DynValue**) { return result; }

DynValue* RecordCopy(CInstance* self, CInstance*, DynValue* result, int argc, DynValue** args) {
    double a[4] = {};
    for (int i = 0; i < argc && i < 4; ++i) a[i] = Num(rt::Val(*args[i]));
    Copies().push_back({self ? self->id : -1, a[0], a[1], a[2], a[3]});
    return result;
}

}  // namespace

std::vector<Copy>& Copies() {
    static std::vector<Copy> copies;
    return copies;
}

void PlayerEffectsGame::HoldStill() { still.emplace(scr::characterStepEvent, Nothing); }

void PlayerEffectsGame::RecordCopies() {
    copies.emplace(scr::draw_character_from_surface, RecordCopy);
    look.emplace(scr::draw_character_to_surface, Nothing);
}

int32_t PlayerEffectsGame::Spinning(double x, double y) {
    const int32_t p = NewPlayer(x, y);
    SetGlobal(gv::enablecontrol, 1);
    Put(p, iv::juststarted, 0);
    Put(p, iv::facing, Get(p, iv::RIGHT));
    Put(p, iv::state, Get(p, iv::JUMPING));
    Put(p, iv::statetime, 5);
    Put(p, iv::vjump, 0);
    Put(p, iv::yVel, -2);
    return p;
}

int32_t PlayerEffectsGame::Dashing(double x, double y) {
    SetGlobal(gv::speedbooster, 1);
    const int32_t p = Player(x, y);
    Floor(x + 80, y, 40);
    Put(p, iv::state, Get(p, iv::RUNNING));
    Put(p, iv::speedboost, 1);
    Put(p, iv::dash, 30);
    Put(p, iv::xVel, 4);
    return p;
}

void PlayerEffectsGame::DashOn(int32_t p) {
    Hold(p, iv::kRight, iv::kRightPushedSteps, 100 + int(V(p, iv::statetime)));
    Step();
}

std::vector<Copy> PlayerEffectsGame::CopiesBy(int32_t self) const {
    std::vector<Copy> found;
    for (const Copy& copy : Copies())
        if (copy.self == self) found.push_back(copy);
    return found;
}

std::vector<int32_t> PlayerEffectsGame::Ids(const char* object) const {
    std::vector<int32_t> ids;
    for (CInstance* instance : h.InstancesOf(object)) ids.push_back(instance->id);
    return ids;
}

int PlayerEffectsGame::StepsUntilGone(int32_t id, int limit) {
    for (int n = 1; n <= limit; ++n) {
        if (h.Step(1) != 1) {
            ADD_FAILURE() << "the game stopped: " << h.GameConsole();
            return -1;
        }
        if (!Alive(id)) return n;
    }
    return limit + 1;
}

}  // namespace playereffectstest
