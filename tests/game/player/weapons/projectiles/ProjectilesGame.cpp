#include "game/player/weapons/projectiles/ProjectilesGame.h"

#include <cmath>
#include <cstdio>

#include "Object/Instance.h"

namespace projectilestest {

std::vector<int32_t>& BombsSetOff() {
    static std::vector<int32_t> bombs;
    return bombs;
}

namespace {

void SetOff(CInstance* self, CInstance*) { BombsSetOff().push_back(self->id); }

// The shot-offset script of the firing scripts: the distance along a
// straight aim, half of it (rounded to even) along each axis of a diagonal.
DynValue* Offset(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "fake_beam_offset", result, argc, args};
    const double d = Num(c.arg(0)), dir = Num(c.arg(1)), h = std::nearbyint(d / 2);
    const struct {
        double dir, dx, dy;
    } moves[] = {{0, d, 0}, {180, -d, 0}, {90, 0, -d}, {270, 0, d},
                 {45, h, -h}, {135, -h, -h}, {225, -h, h}, {315, h, h}};
    for (const auto& m : moves) {
        if (dir != m.dir) continue;
        c[bv::x] += m.dx;
        c[bv::y] += m.dy;
        break;
    }
    return c.ret();
}

}  // namespace

void ProjectilesGame::PrepareGame() {
    controllertest::PlayerAsBody(h);
    const int32_t setOff = h.Code("fake_bomb_set_off", SetOff);
    h.AddGameLines("event oBomb Other 10 " + std::to_string(setOff) + "\nevent oBomb2 Other 10 " +
                   std::to_string(setOff) + "\n");
}

void ProjectilesGame::SetUp() {
    BombsSetOff().clear();
    controllertest::ControllerGame::SetUp();
    m_play.emplace(scr::sfx_play, controllertest::Record<scr::sfx_play>);
    m_stop.emplace(scr::sfx_stop, controllertest::Record<scr::sfx_stop>);
    m_mono.emplace(scr::PlaySoundMono, controllertest::Record<scr::PlaySoundMono>);
    m_vibrate.emplace(scr::ctrl_vibrate, controllertest::Record<scr::ctrl_vibrate>);
    m_offset.emplace(scr::beam_offset, Offset);
    control = h.Create("oControl", 0, 0);
    controllertest::GiveStartedState(h.Instance(control));
    for (const rt::GVar g : {gv::waterlevel, gv::watertype, gv::wateroffset}) SetGlobal(g, 0);
    rt::Ctx& c = Ctx(control);
    c[bv::view_xview][0] = 0;
    c[bv::view_yview][0] = 0;
    c[bv::view_wview][0] = 320;
    c[bv::view_hview][0] = 240;
}

void ProjectilesGame::TearDown() {
    if (HasFailure())
        for (const std::string& line : h.GameConsoleLines()) std::printf("game: %s\n", line.c_str());
    BombsSetOff().clear();
    controllertest::ControllerGame::TearDown();
}

int32_t ProjectilesGame::Make(const char* object, double x, double y, const rt::Asset* sprite) {
    const int32_t id = h.Create(object, x, y);
    EXPECT_GE(id, 100000) << object;
    if (sprite) Put(id, bv::sprite_index, *sprite);
    return id;
}

int32_t ProjectilesGame::Beam(double x, double y, const BeamShot& shot) {
    const int32_t id = Make("oBeam", x, y);
    rt::Ctx& c = Ctx(id);
    c[iv::ibeam] = shot.ice ? 1 : 0;
    c[iv::wbeam] = shot.wave ? 1 : 0;
    c[iv::pbeam] = shot.plasma ? 1 : 0;
    c[iv::sbeam] = shot.kirvex ? 1 : 0;
    c[iv::chargebeam] = shot.charged ? 1 : 0;
    c[iv::beamid] = shot.beamid;
    c[iv::maindir] = shot.maindir;
    c[iv::wbeamdir] = shot.wbeamdir;
    c[bv::direction] = shot.maindir;
    c[bv::image_angle] = shot.maindir;
    c[bv::speed] = shot.speed;
    if (shot.wave) c[bv::depth] = -1000;
    c[iv::damage] = 4;
    c[iv::fcolor] = 180 + 180 * 256 + 45 * 65536;
    c[iv::falpha] = 0.4;
    c[iv::fxscale] = shot.charged ? 1 : shot.kirvex ? 0.8 : 0.6;
    c[iv::fyscale] = shot.charged ? 1 : 0.6;
    return id;
}

int32_t ProjectilesGame::Player(double x, double y, double xVel, double yVel) {
    const int32_t id = Make("oCharacter", x, y);
    rt::Ctx& c = Ctx(id);
    c[iv::xVel] = xVel;
    c[iv::yVel] = yVel;
    c[iv::aspr2x] = 0;
    c[iv::aspr2y] = 0;
    c[iv::GRIP] = 25;
    c[iv::LEFT] = 18;
    c[iv::state] = 10;
    c[iv::facing] = 19;
    c[iv::nofire] = 0;
    return id;
}

bool ProjectilesGame::Alive(int32_t id) const {
    const CInstance* i = h.Instance(id);
    return i && !i->marked;
}

int32_t ProjectilesGame::Newest(const char* object) const {
    const std::vector<CInstance*> all = h.InstancesOf(object);
    int32_t newest = rt::NOONE;
    for (CInstance* i : all)
        if (i->id > newest) newest = i->id;
    return newest;
}

std::vector<std::vector<std::string>> ProjectilesGame::CallsOf(const char* script) const {
    std::vector<std::vector<std::string>> found;
    for (const FakeCall& call : FakeCalls())
        if (call.script == script) found.push_back(call.args);
    return found;
}

std::string ProjectilesGame::Text(const rt::Asset& asset) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", Index(asset));
    return text;
}

std::string ProjectilesGame::Fmt(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

}  // namespace projectilestest
