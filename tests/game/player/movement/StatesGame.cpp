#include "game/player/movement/StatesGame.h"

#include <string>

namespace playertest {

namespace {

std::set<double>& Mixer() {
    static std::set<double> playing;
    return playing;
}

int g_deaths = 0;

double Arg(int argc, DynValue** args) { return argc > 0 ? Num(rt::Val(*args[0])) : 0; }

template <const rt::Script& S>
DynValue* Sounds(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    Mixer().insert(Arg(argc, args));
    return Record<S>(self, other, result, argc, args);
}

DynValue* Stop(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    Mixer().erase(Arg(argc, args));
    return Record<scr::sfx_stop>(self, other, result, argc, args);
}

DynValue* StopLoops(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    Mixer().clear();
    return Record<scr::sfx_stop_loops>(self, other, result, argc, args);
}

DynValue* IsPlaying(CInstance*, CInstance*, DynValue* result, int argc, DynValue** args) {
    Value_SetReal(result, Mixer().count(Arg(argc, args)) ? 1 : 0);
    return result;
}

// The key's text stands for the text itself.
DynValue* GetText(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    Record<scr::get_text>(self, other, result, argc, args);
    const rt::Val key = argc > 1 ? rt::Val(*args[1]) : rt::Val();
    Value_Assign(result, &key.v);
    return result;
}

// The suit's own sprite, as with the variant mode off.
DynValue* SuitSprite(CInstance*, CInstance*, DynValue* result, int argc, DynValue** args) {
    if (argc > 0) Value_Assign(result, args[0]);
    return result;
}

void Death(CInstance*, CInstance*) {
    ++g_deaths;
    FakeCalls().push_back({"death", {}});
}

void HideElevator(CInstance*, CInstance*) { FakeCalls().push_back({"elevator hidden", {}}); }
void ShowElevator(CInstance*, CInstance*) { FakeCalls().push_back({"elevator shown", {}}); }

}  // namespace

void StatesGame::SetUp() {
    Mixer().clear();
    g_deaths = 0;
    PlayerGame::SetUp();
    SetGlobal(gv::playerhealth, 99);
    play.emplace(scr::sfx_play, Sounds<scr::sfx_play>);
    loop.emplace(scr::sfx_loop, Sounds<scr::sfx_loop>);
    loopMono.emplace(scr::LoopSoundMono, Sounds<scr::LoopSoundMono>);
    stop.emplace(scr::sfx_stop, Stop);
    m_isplaying.emplace(scr::sfx_isplaying, IsPlaying);
    m_stopLoops.emplace(scr::sfx_stop_loops, StopLoops);
    m_save.emplace(scr::save_game, Record<scr::save_game>);
    m_refill.emplace(scr::refill_heath_ammo, Record<scr::refill_heath_ammo>);
    m_getText.emplace(scr::get_text, GetText);
    m_popup.emplace(scr::popup_text, Record<scr::popup_text>);
    m_suit.emplace(scr::scr_suit_sprites, SuitSprite);
    m_music[0].emplace(scr::mus_change, Record<scr::mus_change>);
    m_music[1].emplace(scr::mus_fadeout, Record<scr::mus_fadeout>);
    m_music[2].emplace(scr::mus_stop_all, Record<scr::mus_stop_all>);
    m_music[3].emplace(scr::mus_play_once, Record<scr::mus_play_once>);
    m_stopAll.emplace(scr::sfx_stop_all, Record<scr::sfx_stop_all>);
    m_removePersistent.emplace(scr::remove_persistent_objects, Record<scr::remove_persistent_objects>);
    m_spinSound.emplace(scr::SetSpinJumpSound, Record<scr::SetSpinJumpSound>);
    m_footstep.emplace(scr::PlayFootstep, Record<scr::PlayFootstep>);
}

void StatesGame::TearDown() {
    Mixer().clear();
    PlayerGame::TearDown();
}

int32_t StatesGame::MoreEvents(std::string& lines) {
    const int32_t death = h.Code("fake_oControl_Other_11", Death);
    const int32_t hide = h.Code("fake_oWDElevator_Other_10", HideElevator);
    const int32_t show = h.Code("fake_oWDElevator_Other_11", ShowElevator);
    lines += "event oControl Other 11 " + std::to_string(death) + "\n";
    lines += "event oWDElevator Other 10 " + std::to_string(hide) + "\n";
    lines += "event oWDElevator Other 11 " + std::to_string(show) + "\n";
    return show;
}

int32_t StatesGame::Controller(double diffmult) {
    const int32_t control = Place("oControl", 0, 0);
    controllertest::GiveStartedState(h.Instance(control));
    Put(control, iv::mod_diffmult, diffmult);
    return control;
}

int32_t StatesGame::PlayerIn(rt::IVar state, double x, double y) {
    const int32_t p = NewPlayer(x, y);
    SetGlobal(gv::enablecontrol, 1);
    Put(p, iv::juststarted, 0);
    Put(p, iv::state, Get(p, state));
    Put(p, iv::statetime, 0);
    // What the first step, in IDLE, leaves for the states that choose none.
    Put(p, iv::xFric, 0);
    return p;
}

bool StatesGame::Sounding(const rt::Asset& sound) { return Mixer().count(Index(sound)) > 0; }

void StatesGame::AlreadyPlaying(const rt::Asset& sound) { Mixer().insert(Index(sound)); }

void StatesGame::StopSounds() { Mixer().clear(); }

int StatesGame::Deaths() { return g_deaths; }

std::vector<std::string> StatesGame::Order() const {
    std::vector<std::string> names;
    for (const FakeCall& call : FakeCalls()) names.push_back(call.script);
    return names;
}

}  // namespace playertest
