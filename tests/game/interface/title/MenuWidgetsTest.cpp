// The menu widgets as they draw: the bar and colours of the current row, a
// disabled or hidden row, the setting rows' boxes, the headings' bars, and
// the slide of the rows into place.
#include <gtest/gtest.h>

#include "game/interface/title/FrontEndGame.h"
#include "game/support/DrawRecorder.h"

namespace {

using namespace titletest;
using gametest::DrawCall;
using gametest::DrawRecorder;

const std::string GREY = "8421504", WHITE = "16777215", BLACK = "0", GREEN = "32768";

class MenuWidgets : public FrontEndGame {
protected:
    int32_t Row(const char* object, double optionid, double x = 100, double y = 50) {
        const int32_t row = h.Create(object, x, y);
        Put(row, iv::optionid, optionid);
        Put(row, iv::ltext, "Label");
        return row;
    }
    // The colours set and the texts drawn by the menu in one frame, in
    // order, as "colour N" and "text X,Y" lines; the controller's own
    // settings for the next frame are left out.
    std::vector<std::string> Frame(DrawRecorder& draw) {
        draw.Clear();
        Steps(1);
        std::vector<std::string> lines;
        for (const DrawCall& call : draw.Calls()) {
            if (call.self == control) continue;
            if (call.name == "draw_set_colour") lines.push_back("colour " + call.args[0]);
            if (call.name == "draw_set_alpha") lines.push_back("alpha " + call.args[0]);
            if (call.name == "draw_text") lines.push_back("text " + call.args[0] + "," + call.args[1]);
            if (call.name == "draw_background_ext") lines.push_back("bar " + call.args[1] + "," + call.args[2]);
        }
        return lines;
    }
};

TEST_F(MenuWidgets, RowsShowTheCurrentOneWithABarAndTheOthersGrey) {
    DrawRecorder draw({"draw_set_colour", "draw_set_alpha", "draw_text", "draw_background_ext", "string_width"});
    SetGlobal(gv::curropt, 1);
    const struct {
        const char* object;
        double optionid;
        std::vector<std::string> expected;
    } cases[] = {
        {"oPauseOption", 0, {"colour 0", "text 101,47", "colour " + WHITE, "alpha 1", "text 100,46"}},
        {"oNormalOptionC", 0, {"alpha 1", "colour 0", "text 101,47", "colour " + GREY, "alpha 1", "text 100,46"}},
        {"oNormalOptionR", 0, {"colour 0", "text 101,47", "colour " + WHITE, "alpha 1", "colour " + GREY,
                               "text 100,46"}},
        {"oNormalOptionR", 1, {"bar 0,49", "colour 0", "text 101,47", "colour " + WHITE, "alpha 1", "text 100,46"}},
        {"oNormalOption", 1, {"alpha 1", "bar 98,49", "colour 0", "text 101,47", "colour " + WHITE, "alpha 1",
                              "text 100,46", "alpha 1"}},
    };
    for (const auto& t : cases) {
        const int32_t row = Row(t.object, t.optionid);
        std::vector<std::string> lines = Frame(draw);
        if (!lines.empty() && lines[0].rfind("bar ", 0) == 0 && std::string(t.object) == "oNormalOptionR") {
            const double w = Num(Get(row, iv::w));
            EXPECT_EQ(lines[0], "bar " + std::to_string(int(100 - w - 2)) + ",49");
            lines[0] = "bar 0,49";
        }
        EXPECT_EQ(lines, t.expected) << t.object << " " << t.optionid;
        bi::instance_destroy(Ctx(row));
        Steps(1);
    }
}

TEST_F(MenuWidgets, DisabledAndHiddenRows) {
    DrawRecorder draw({"draw_set_colour", "draw_set_alpha", "draw_text", "draw_background_ext"});
    SetGlobal(gv::curropt, 0);
    const int32_t row = Row("oNormalOptionR", 0);
    Put(row, iv::enabled, 0);
    const std::vector<std::string> disabled = Frame(draw);
    EXPECT_EQ(disabled, (std::vector<std::string>{"bar " + std::to_string(int(100 - Num(Get(row, iv::w)) - 2)) +
                                                      ",49",
                                                  "colour 0", "text 101,47", "colour " + WHITE, "alpha 0.5",
                                                  "text 100,46"}));
    Put(row, iv::hide, 1);
    EXPECT_EQ(Frame(draw), (std::vector<std::string>{"colour 0", "text 101,47", "colour " + GREY, "alpha 1",
                                                      "text 100,46"}));
    Put(row, iv::hide, 0);
    Put(row, iv::enabled, 1);
    Put(row, iv::can_highlight, 0);
    EXPECT_EQ(Frame(draw), (std::vector<std::string>{"colour 0", "text 101,47", "colour " + WHITE,
                                                      "colour " + GREY, "alpha 1", "text 100,46"}));
}

TEST_F(MenuWidgets, SettingRowsDrawTheirBoxes) {
    DrawRecorder draw({"draw_rectangle", "draw_set_colour"});
    SetGlobal(gv::curropt, 5);
    const int32_t row = Row("oOptionLR", 0);
    Steps(1);
    EXPECT_EQ(draw.Calls("draw_rectangle").size(), 1u) << "no value box without a value";
    Put(row, iv::optext, "On");
    Put(row, iv::editing, 1);
    draw.Clear();
    Steps(1);
    EXPECT_EQ(Num(Get(row, iv::w)), 80);
    std::vector<DrawCall> boxes = draw.Calls("draw_rectangle");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].args, (std::vector<std::string>{"258", "49", "341", "58", "0"}));
    std::vector<DrawCall> colours = draw.Calls("draw_set_colour");
    ASSERT_GE(colours.size(), 2u);
    EXPECT_EQ(colours[1].args[0], GREEN) << "a binding being captured";
    bi::instance_destroy(Ctx(row));
    const int32_t slider = Row("oOptionSlider", 0);
    Put(slider, iv::slwidth, 80);
    draw.Clear();
    Steps(1);
    boxes = draw.Calls("draw_rectangle");
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].args[2], "341");
    EXPECT_EQ(boxes[2].args[2], "340") << "the fill ends a pixel short of the track";
}

TEST_F(MenuWidgets, HeadingsDrawTheirGradientBars) {
    DrawRecorder draw({"draw_rectangle_color"});
    const int32_t left = h.Create("oMenuLabel", 100, 50);
    Put(left, iv::text, "Heading");
    const int32_t right = h.Create("oMenuLabelR", 200, 50);
    Put(right, iv::text, "Heading");
    Steps(1);
    std::vector<DrawCall> bars = draw.Calls("draw_rectangle_color");
    ASSERT_EQ(bars.size(), 2u);
    const DrawCall& l = bars[0].self == left ? bars[0] : bars[1];
    const DrawCall& r = bars[0].self == left ? bars[1] : bars[0];
    EXPECT_EQ(l.args, (std::vector<std::string>{"98", "49", "324", "58", GREEN, BLACK, BLACK, GREEN, "0"}));
    const std::string far = std::to_string(int(200 - Num(Get(right, iv::w)) - 3));
    EXPECT_EQ(r.args, (std::vector<std::string>{"202", "49", far, "58", GREEN, BLACK, BLACK, GREEN, "0"}));
}

TEST_F(MenuWidgets, RowsSlideEightPixelsAStepAndStopPastTheirPlace) {
    const struct {
        const char* object;
        double from, to, end;
        int steps;
    } cases[] = {{"oNormalOptionR", 389, 269, 269, 15}, {"oNormalOptionR", 100, 87, 84, 2}, {"oNormalOption", 0, 20, 24, 3}};
    for (const auto& t : cases) {
        const int32_t row = Row(t.object, 0, t.from);
        Put(row, iv::targetx, t.to);
        Put(row, bv::alarm, rt::Val());
        Ctx(row)[bv::alarm][0] = 1;
        Steps(t.steps);
        EXPECT_EQ(Num(Get(row, bv::x)), t.end) << t.object << " from " << t.from;
        Steps(3);
        EXPECT_EQ(Num(Get(row, bv::x)), t.end) << "stopped";
    }
}

}  // namespace
