// The options file: a first run's new file, an old file's missing keys, the
// language index, bindings that would read as "no key", and the window size
// from the scale.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "game/core/input/InputGame.h"

namespace {

using namespace inputtest;

class OptionsFile : public InputGame {
protected:
    void PrepareGameFolder() override { h.GameFolder(); }
    std::string ConfigText() {
        std::ifstream in(h.GameFolder() + "config.ini", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Load() {
        gametest::DrawRecorder window({"window_set_fullscreen", "display_reset", "window_set_size"});
        Run(control, scr::load_gameoptions);
    }
    void Languages(int count) {
        for (int i = 0; i < count; ++i) SetGlobal(gv::language, i, "lang/english.ini");
    }
};

TEST_F(OptionsFile, AFirstRunWritesEveryKeyInFourSections) {
    Languages(1);
    Load();
    const std::string text = ConfigText();
    std::set<std::string> sections;
    int keys = 0;
    const std::regex section(R"(^\[(\w+)\]\r?$)");
    const std::regex key(R"(^\w+="?-?[0-9]+\.[0-9]{6}"?\r?$)");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, section)) {
            sections.insert(m[1]);
        } else if (!line.empty() && line != "\r") {
            EXPECT_TRUE(std::regex_match(line, key)) << line;
            ++keys;
        }
    }
    EXPECT_EQ(keys, 83);
    EXPECT_EQ(sections, (std::set<std::string>{"Screen", "Sound", "Control", "Extras"}));
    EXPECT_EQ(Num(Global(gv::opkeybtn_a)), 90);
    EXPECT_EQ(Num(Global(gv::opaimstyle)), 1);
    EXPECT_EQ(Num(Global(gv::opautomorph)), 1);
    EXPECT_EQ(Num(Global(gv::opxjoybtn_a)), 32769);
    EXPECT_EQ(Num(Global(gv::opwlkstyle)), 1);
}

TEST_F(OptionsFile, AFileWithOnlyFullscreenTakesTheKeyMissingValues) {
    h.PutFile("config.ini", "[Screen]\r\nFullscreen=\"0.000000\"\r\n");
    Languages(1);
    Load();
    EXPECT_EQ(Num(Global(gv::opfullscreen)), 0);
    EXPECT_EQ(Num(Global(gv::opkeybtn_a)), 88);
    EXPECT_EQ(Num(Global(gv::opxjoybtn_a)), 7);
    EXPECT_EQ(Num(Global(gv::opsoundfx)), 0);
    EXPECT_EQ(Num(Global(gv::opaimstyle)), 0);
    EXPECT_EQ(Num(Get(control, iv::mod_lowhealthwarning)), 1);
    EXPECT_EQ(ConfigText().find("AimStyle"), std::string::npos) << "reading writes nothing back";
}

// Indices the language list cannot serve are reset and written back.
TEST_F(OptionsFile, ALanguageIndexOutsideTheListBecomesZeroInTheFile) {
    for (const char* stored : {"5", "-1", "1.5"}) {
        h.PutFile("config.ini", std::string("[Screen]\r\nLanguage=") + stored + "\r\n");
        Languages(3);
        Load();
        EXPECT_EQ(Num(Global(gv::currentlanguage)), 0) << stored;
        EXPECT_NE(ConfigText().find("Language=\"0.000000\""), std::string::npos) << ConfigText();
    }
    h.PutFile("config.ini", "[Screen]\r\nLanguage=2\r\n");
    Load();
    EXPECT_EQ(Num(Global(gv::currentlanguage)), 2);
}

// Text that is no number reads 0, which as a key binding would hold its
// control whenever no key is down.
TEST_F(OptionsFile, AKeyBindingThatReadsAsNoKeyOrAnyKeyTakesTheDefault) {
    h.PutFile("config.ini",
              "[Control]\r\nKeyboardButtonA=jump\r\nKeyboardButtonExit=1\r\nKeyboardButtonB=75\r\n"
              "XBJoypadButtonA=abc\r\n");
    Languages(1);
    Load();
    EXPECT_EQ(Num(Global(gv::opkeybtn_a)), 88);
    EXPECT_EQ(Num(Global(gv::opkeybtn_exit)), 27);
    EXPECT_EQ(Num(Global(gv::opkeybtn_b)), 75);
    EXPECT_EQ(Num(Global(gv::opxjoybtn_a)), 0) << "only keyboard bindings are guarded";
}

TEST_F(OptionsFile, TheWindowSizeIsTheRoundedScaleOfTheBase) {
    const struct {
        double scale;
        const char* width;
        const char* height;
    } cases[] = {{2.5, "800", "600"}, {0, "320", "240"}, {3, "960", "720"}, {1.5, "480", "360"}};
    for (const auto& k : cases) {
        gametest::DrawRecorder window({"window_set_size"});
        Run(control, scr::set_window_scale, k.scale);
        ASSERT_EQ(window.Calls().size(), 1u);
        EXPECT_EQ(window.Calls()[0].args, (std::vector<std::string>{k.width, k.height})) << k.scale;
    }
}

}  // namespace
