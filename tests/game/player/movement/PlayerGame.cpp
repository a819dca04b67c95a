#include "game/player/movement/PlayerGame.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>

#include "support/BuildPaths.h"

namespace playertest {

namespace {

// "event OBJECT EVENT NUMBER": an event line without its code id.
std::string EventKey(const std::string& line) {
    std::istringstream words(line);
    std::string word, key;
    for (int i = 0; i < 4 && words >> word; ++i) key += word + " ";
    return key;
}

}  // namespace

void PlayerGame::SetUp() {
    FakeCalls().clear();
    rt::Script_ResetNotBuiltLog();
    h.UseGameLink();
    std::string more;
    const int32_t last = MoreEvents(more);
    std::ifstream in(kGameLinkManifest, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    if (last >= 0) {
        // The manifest's code table grows by the suite's own events, which
        // take the place of the game's own for the same object and event.
        std::set<std::string> replaced;
        std::istringstream ours(more);
        std::string line;
        while (std::getline(ours, line))
            if (line.rfind("event ", 0) == 0) replaced.insert(EventKey(line));
        std::istringstream lines(read.str());
        text.clear();
        while (std::getline(lines, line)) {
            if (line.rfind("code_count ", 0) == 0) line = "code_count " + std::to_string(last + 1);
            if (line.rfind("event ", 0) == 0 && replaced.count(EventKey(line))) continue;
            text += line + "\n";
        }
        text += more;
    }
    ASSERT_TRUE(h.BootManifest(text, false, BootRoom()));
    ASSERT_EQ(h.Step(1), 1);
    // What a new game has set before the player appears: no upgrades, the
    // first options, the play time.
    for (const rt::GVar g : {gv::gametime, gv::currentsuit, gv::powergrip, gv::morphball, gv::spacejump, gv::hijump,
                             gv::jumpball, gv::spiderball, gv::screwattack, gv::speedbooster, gv::opautoclimb,
                             gv::opautomorph, gv::opspdstyle, gv::opmrpstyle, gv::opaimstyle, gv::classicmode})
        SetGlobal(g, 0);
    // What the room's creation code and the new game's map set: the room's
    // place on the map, the map's cells and seen cells, no marker.
    SetGlobal(gv::mapoffsetx, 0);
    SetGlobal(gv::mapoffsety, 0);
    Ctx(-1)[gv::map](0, 0) = 0;
    Ctx(-1)[gv::dmap](0, 0) = 0;
    SetGlobal(gv::mapmarker, 0);
    SetGlobal(gv::godmode, 0);
    // A game is being played on a still liquid, as the controller's game
    // start has it.
    SetGlobal(gv::ingame, 1);
    SetGlobal(gv::wateroffset, 0);
    play.emplace(scr::sfx_play, Record<scr::sfx_play>);
    loop.emplace(scr::sfx_loop, Record<scr::sfx_loop>);
    stop.emplace(scr::sfx_stop, Record<scr::sfx_stop>);
    loopMono.emplace(scr::LoopSoundMono, Record<scr::LoopSoundMono>);
    landing.emplace(scr::PlayLandingSound, Record<scr::PlayLandingSound>);
    // The tests write the player's control flags themselves.
    intake.emplace(scr::chStepControl, Record<scr::chStepControl>);
}

int32_t PlayerGame::StandingPlayer(double x, double y, int standing) {
    Floor(x - 48, y, 8);
    const int32_t p = NewPlayer(x, y);
    SetGlobal(gv::enablecontrol, 1);
    Put(p, iv::juststarted, 0);
    Put(p, iv::state, Get(p, iv::STANDING));
    Put(p, iv::statetime, standing);
    Put(p, iv::facing, Get(p, iv::RIGHT));
    Put(p, iv::canrun, 1);
    return p;
}

void PlayerGame::Floor(double x, double y, int count) {
    for (int i = 0; i < count; ++i) Solid(x + 16 * i, y);
}

void PlayerGame::Wall(double x, double y, int count) {
    for (int i = 0; i < count; ++i) Solid(x, y + 16 * i);
}

std::vector<FakeCall> PlayerGame::CallsOf(const char* script) const {
    std::vector<FakeCall> found;
    for (const FakeCall& call : FakeCalls())
        if (call.script == script) found.push_back(call);
    return found;
}

size_t PlayerGame::Played(const char* script, const rt::Asset& sound) const {
    char index[32];
    std::snprintf(index, sizeof index, "%g", Index(sound));
    size_t n = 0;
    for (const FakeCall& call : CallsOf(script))
        if (call.args == std::vector<std::string>{index}) ++n;
    return n;
}

}  // namespace playertest
