#include "game/player/weapons/fire/FireGame.h"

namespace firetest {

using controllertest::Record;

void FireGame::SetUp() {
    LookGame::SetUp();
    missile.emplace(scr::shoot_missile, Record<scr::shoot_missile>);
    mono.emplace(scr::PlaySoundMono, Record<scr::PlaySoundMono>);
    for (const rt::GVar g : {gv::opmslstyle, gv::currentweapon, gv::bomb, gv::pbombs, gv::cbeam, gv::wbdir})
        SetGlobal(g, 0);
    Upgrades(0, 0, 0, 0);
}

int32_t FireGame::Shooter() {
    const int32_t p = Player();
    Put(p, iv::aimdirection, 0);
    Put(p, iv::aspr2x, 10);
    Put(p, iv::aspr2y, -20);
    Put(p, iv::chargebeam, 0);
    Put(p, iv::nofire, 0);
    return p;
}

std::vector<int32_t> FireGame::All(const char* object) {
    std::vector<int32_t> ids;
    for (CInstance* i : h.InstancesOf(object)) ids.push_back(i->id);
    return ids;
}

void FireGame::Upgrades(double i, double w, double p, double s) {
    SetGlobal(gv::ibeam, i);
    SetGlobal(gv::wbeam, w);
    SetGlobal(gv::pbeam, p);
    SetGlobal(gv::sbeam, s);
}

}  // namespace firetest
