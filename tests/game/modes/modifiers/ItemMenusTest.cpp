// The beam list of the pause sub-screen: which rows are drawn, where, with
// which frame and label, in each of the two orders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "game/modes/modifiers/ModifiersGame.h"

namespace {

using namespace modifierstest;

// The draw calls of a test: the built-in's name and its arguments' texts.
std::vector<std::string>& Draws() {
    static std::vector<std::string> draws;
    return draws;
}

template <const char* NAME>
void RecordDraw(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    std::string line = NAME;
    for (int i = 0; i < argc; ++i) {
        rt::Val value(args[i]);
        const double real = Num(value);
        line += " " + (std::isnan(real) ? Str(value) : std::to_string(int(real)));
    }
    Draws().push_back(line);
}

constexpr char DRAW_SPRITE[] = "draw_sprite";
constexpr char DRAW_TEXT[] = "draw_text";

// Puts a recorder in place of a built-in for the test's life.
class DrawRecorder {
public:
    DrawRecorder(const char* name, BuiltinFunction recorder) : m_name(name) {
        int32_t id = -1;
        EXPECT_TRUE(Code_Function_Find(name, &id));
        const char* found;
        int count;
        bool flag;
        Code_Function_GetInfo(id, &found, &m_original, &count, &flag);
        Code_Function_Replace(name, recorder);
    }
    ~DrawRecorder() { Code_Function_Replace(m_name, m_original); }

private:
    const char* m_name;
    BuiltinFunction m_original = nullptr;
};

class ItemMenus : public ModifiersGame {
protected:
    void SetUp() override {
        ModifiersGame::SetUp();
        CreateController();
        panel = h.Create("oSolid1", 100, 200);
        const rt::IVar labels[] = {iv::cbeam, iv::ibeam, iv::wbeam, iv::sbeam, iv::pbeam};
        const char* texts[] = {"Charge", "Ice", "Wave", "Kirvex", "Plasma"};
        for (int n = 0; n < 5; ++n) Put(panel, labels[n], texts[n]);
        for (int n = 10; n <= 14; ++n) SetGlobal(gv::item, n, 0);
        Draws().clear();
    }
    void TearDown() override {
        Draws().clear();
        ModifiersGame::TearDown();
    }
    std::vector<std::string> Draw(const rt::Script& script) {
        DrawRecorder sprite(DRAW_SPRITE, RecordDraw<DRAW_SPRITE>);
        DrawRecorder text(DRAW_TEXT, RecordDraw<DRAW_TEXT>);
        Draws().clear();
        Run(panel, script);
        return Draws();
    }
    int32_t panel = rt::NOONE;
};

TEST_F(ItemMenus, NoBeamNoRow) {
    EXPECT_TRUE(Draw(scr::scr_itemsmenu_swap).empty());
    EXPECT_TRUE(Draw(scr::scr_itemsmenu_original).empty());
}

TEST_F(ItemMenus, OnlyThePlasmaBeamKeepsItsRowInEachOrder) {
    SetGlobal(gv::item, 14, 1);
    SetGlobal(gv::pbeam, 1.7);
    Put(control, iv::subScrItemOffset, -6);
    const std::string sprite = std::to_string(int(Num(rt::Val(spr::sSubScrButton))));
    EXPECT_EQ(Draw(scr::scr_itemsmenu_swap),
              (std::vector<std::string>{"draw_sprite " + sprite + " 1 72 181", "draw_text 80 174 Plasma"}));
    EXPECT_EQ(Draw(scr::scr_itemsmenu_original),
              (std::vector<std::string>{"draw_sprite " + sprite + " 1 72 190", "draw_text 80 183 Plasma"}));
}

TEST_F(ItemMenus, EveryBeamInTheSwappedOrder) {
    for (int n = 10; n <= 14; ++n) SetGlobal(gv::item, n, 1);
    SetGlobal(gv::item, 12, 0.5);
    for (rt::GVar flag : {gv::cbeam, gv::ibeam, gv::wbeam, gv::sbeam, gv::pbeam}) SetGlobal(flag, 0);
    const std::string sprite = "draw_sprite " + std::to_string(int(Num(rt::Val(spr::sSubScrButton)))) + " 0 72 ";
    EXPECT_EQ(Draw(scr::scr_itemsmenu_swap),
              (std::vector<std::string>{sprite + "154", "draw_text 80 153 Charge", sprite + "172",
                                        "draw_text 80 171 Kirvex", sprite + "181", "draw_text 80 180 Plasma",
                                        sprite + "190", "draw_text 80 189 Ice"}))
        << "the wave beam at 0.5 is not collected";
}

}  // namespace
