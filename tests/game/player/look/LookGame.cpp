#include "game/player/look/LookGame.h"

namespace looktest {

void LookGame::SetUp() {
    PlayerGame::SetUp();
    intake.reset();
    const std::vector<CInstance*> controllers = h.InstancesOf("oControl");
    control = controllers.empty() ? h.Create("oControl", 0, 0) : controllers[0]->id;
    ASSERT_GE(control, 100000);
    controllertest::GiveStartedState(h.Instance(control));
    Control(iv::mod_quorel, 0);
    Control(iv::mod_suitchangecheat, 0);
}

int32_t LookGame::Player(double x, double y) {
    const int32_t p = StandingPlayer(x, y);
    Put(p, iv::armmsl, 0);
    return p;
}

std::string LookGame::NameOf(const rt::Val& sprite) {
    rt::Ctx& c = Ctx(control);
    return controllertest::Str(bi::sprite_get_name(c, sprite));
}

}  // namespace looktest
