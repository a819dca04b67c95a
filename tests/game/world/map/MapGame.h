// The game as kt4v carries it, for the world map's scripts: a controller to
// run them on, the grids read back, and the map's sprite draws recorded as
// they reach the runner's direct entry.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/core/controller/ControllerGame.h"
#include "runtime/Direct.h"
#include "world/map/MapCells.h"

namespace maptest {

using controllertest::ControllerGame;
using gametest::GameHarness;
using controllertest::FakeCalls;
using controllertest::Num;
using controllertest::Record;
using controllertest::Str;

struct SpriteDraw {
    int32_t sprite, frame;
    float x, y;
    bool operator==(const SpriteDraw&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const SpriteDraw& d) {
    return out << "{sprite " << d.sprite << " frame " << d.frame << " at " << d.x << "," << d.y << "}";
}
inline SpriteDraw Draw(const rt::Asset& sprite, int32_t frame, float x, float y) { return {sprite.id, frame, x, y}; }

// Records every draw through the direct sprite entry while it lives, and
// still carries each one out.
class SpriteDraws {
public:
    SpriteDraws() {
        Calls().clear();
        Previous() = rt::Direct_DrawSprite;
        rt::Direct_DrawSprite = Recorded;
    }
    ~SpriteDraws() {
        rt::Direct_DrawSprite = Previous();
        Calls().clear();
    }
    SpriteDraws(const SpriteDraws&) = delete;
    SpriteDraws& operator=(const SpriteDraws&) = delete;

    static std::vector<SpriteDraw>& Calls() {
        static std::vector<SpriteDraw> calls;
        return calls;
    }

private:
    static void Recorded(CInstance* self, int32_t sprite, int32_t subimg, float x, float y) {
        Calls().push_back({sprite, subimg, x, y});
        Previous()(self, sprite, subimg, x, y);
    }
    static rt::DrawSpriteEntry& Previous() {
        static rt::DrawSpriteEntry previous = nullptr;
        return previous;
    }
};

// Puts a cell list of the test's own in place of the world's while it lives.
class CellList {
public:
    explicit CellList(std::vector<worldmap::MapCell> cells) : m_cells(std::move(cells)), m_previous(worldmap::g_Cells) {
        worldmap::g_Cells = m_cells;
    }
    ~CellList() { worldmap::g_Cells = m_previous; }
    CellList(const CellList&) = delete;
    CellList& operator=(const CellList&) = delete;

private:
    std::vector<worldmap::MapCell> m_cells;
    std::span<const worldmap::MapCell> m_previous;
};

class MapGame : public ControllerGame {
protected:
    void SetUp() override {
        ControllerGame::SetUp();
        control = h.Create("oControl", 0, 0);
        ASSERT_GT(control, 0);
        Put(control, iv::shader_on, 0);
        FakeCalls().clear();
    }

    template <class... A>
    rt::Val Map(const rt::Script& script, const A&... args) {
        return Run(control, script, args...);
    }
    // A new game's grids: reset, then the table fill.
    void NewMap() {
        Map(scr::reset_map);
        Map(scr::init_map);
    }
    std::string Code(int x, int y) { return Str(Global(gv::map, x * 32000 + y)); }
    double Seen(int x, int y) { return Num(Global(gv::dmap, x * 32000 + y)); }

    int32_t control = -1;
};

}  // namespace maptest
