#include "game/world/doors/DoorsGame.h"

#include <cstdio>

#include "Object/Instance.h"

namespace doorstest {

namespace {

template <const char* NAME>
void RecordEvent(CInstance* self, CInstance*) {
    FakeCalls().push_back(FakeCall{NAME, {std::to_string(self->id)}});
}

constexpr char BEAM_IMPACT[] = "oBeam Other 10";
constexpr char BEAM_DEFLECT[] = "oBeam Other 11";
constexpr char MISSILE_IMPACT[] = "oMissile Other 10";
constexpr char CONTROL_MAP[] = "oControl Other 12";
constexpr char CONTROL_CAPTURE[] = "oControl Other 13";
constexpr char CONTROL_RELEASE[] = "oControl Other 14";

}  // namespace

void DoorsGame::PrepareGame() {
    h.UseGameLink();
    std::string lines = "place rm_transition 190001 oTransition at=0,0\n"
                        "place rm_death 190002 oDeathSequence at=160,128\n"
                        "sprite sDoorsProbe " + std::to_string(PROBE) + " size=8x32 origin=4,32\n"
                        "sprite sDoorsSquare " + std::to_string(SQUARE) + " size=16x16\n";
    auto fake = [&](const char* object, int number, CompiledEventFunction function) {
        const int32_t id = h.Code((std::string("fake_") + object + std::to_string(number)).c_str(), function);
        lines += std::string("event ") + object + " Other " + std::to_string(number) + " " + std::to_string(id) + "\n";
    };
    fake("oBeam", 10, RecordEvent<BEAM_IMPACT>);
    fake("oBeam", 11, RecordEvent<BEAM_DEFLECT>);
    fake("oMissile", 10, RecordEvent<MISSILE_IMPACT>);
    fake("oControl", 12, RecordEvent<CONTROL_MAP>);
    fake("oControl", 13, RecordEvent<CONTROL_CAPTURE>);
    fake("oControl", 14, RecordEvent<CONTROL_RELEASE>);
    // A shot stops at any solid, the block before a sphere among them; here
    // only what the doors and spheres do with a shot is looked at.
    const int32_t passes = h.Code("fake_shot_passes_solids", [](CInstance*, CInstance*) {});
    for (const char* shot : {"oBeam", "oMissile"})
        lines += std::string("event ") + shot + " Collision 268 " + std::to_string(passes) + "\n";
    h.AddGameLines(lines);
    controllertest::PlayerAsBody(h);
}

void DoorsGame::SetUp() {
    ControllerGame::SetUp();
    play.emplace(scr::sfx_play, Record<scr::sfx_play>);
    single.emplace(scr::sfx_play_single, Record<scr::sfx_play_single>);
    loop.emplace(scr::sfx_loop, Record<scr::sfx_loop>);
    stop.emplace(scr::sfx_stop, Record<scr::sfx_stop>);
}

int32_t DoorsGame::Place(const char* object, double x, double y, int sprite) {
    const int32_t id = h.Create(object, x, y);
    EXPECT_GE(id, 100000) << object;
    if (sprite >= 0) Put(id, bv::sprite_index, sprite);
    return id;
}

void DoorsGame::TearDown() {
    if (HasFailure())
        for (const std::string& line : h.GameConsoleLines()) std::printf("game: %s\n", line.c_str());
    ControllerGame::TearDown();
}

int32_t DoorsGame::Controller() {
    const int32_t id = h.Create("oControl", 0, 0);
    controllertest::GiveStartedState(h.Instance(id));
    return id;
}

int32_t DoorsGame::Player(double x, double y) {
    const int32_t id = Place("oCharacter", x, y, PROBE);
    // The player object has a mask of its own; the probe stands for it.
    Put(id, bv::mask_index, PROBE);
    const std::pair<rt::IVar, int> constants[] = {{iv::STANDING, 10}, {iv::DUCKING, 12}, {iv::IDLE, 33},
                                                  {iv::SAVING, 34},   {iv::ELEVATOR, 44}, {iv::WDELEVATOR, 51},
                                                  {iv::LEFT, 18},     {iv::RIGHT, 19}};
    for (const auto& [name, value] : constants) Put(id, name, value);
    Put(id, iv::state, 33);
    Put(id, iv::statetime, 0);
    Put(id, iv::facing, 19);
    // At rest, as the camera reads it.
    Put(id, iv::xVel, 0);
    Put(id, iv::yVel, 0);
    return id;
}

std::vector<FakeCall> DoorsGame::CallsOf(const std::string& name) const {
    std::vector<FakeCall> found;
    for (const FakeCall& call : FakeCalls())
        if (call.script == name) found.push_back(call);
    return found;
}

size_t DoorsGame::Calls(const std::string& name, const rt::Val& first) const {
    char text[64];
    std::snprintf(text, sizeof text, "%g", first.real());
    size_t n = 0;
    for (const FakeCall& call : CallsOf(name)) n += !call.args.empty() && call.args[0] == text;
    return n;
}

bool DoorsGame::Alive(int32_t id) {
    CInstance* instance = h.Instance(id);
    return instance && !instance->marked;
}

}  // namespace doorstest
