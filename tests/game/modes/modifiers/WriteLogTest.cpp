// The game log: one time-stamped line per call while the option is on, none
// and no file while it is off, and nothing tried without a free file id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "game/modes/modifiers/ModifiersGame.h"

namespace {

using namespace modifierstest;

class WriteLog : public ModifiersGame {
protected:
    std::string LogText() {
        size_t size = 0;
        uint8_t* data = LoadSave_ReadSaveFile("kt4v_log.txt", &size);
        if (!data) return {};
        std::string text(reinterpret_cast<const char*>(data), size);
        MemoryManager_Free(data);
        return text;
    }
};

TEST_F(WriteLog, AppendsOneStampedLinePerCall) {
    CreateController();
    SetGlobal(gv::opwritelog, 1);
    Run(control, scr::writelog, "Loading Room 5");
    Run(control, scr::writelog, 1.5);
    Run(control, scr::writelog, 5);
    const std::string text = LogText();
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    ASSERT_EQ(lines.size(), 3u) << text;
    const std::string endings[] = {": Loading Room 5", ": 1.50", ": 5"};
    for (size_t n = 0; n < 3; ++n) {
        ASSERT_GT(lines[n].size(), endings[n].size());
        EXPECT_EQ(lines[n].substr(lines[n].size() - endings[n].size()), endings[n]);
        EXPECT_EQ(lines[n].find('\n'), std::string::npos);
    }
    EXPECT_EQ(text.size(), lines[0].size() + lines[1].size() + lines[2].size() + 6) << "each line ends with CR LF";
    EXPECT_GT(Num(Get(control, iv::lfid)), 0) << "the id of the closed file stays";
}

TEST_F(WriteLog, WritesNothingUnlessTheOptionIsOne) {
    CreateController();
    Put(control, iv::lfid, 77);
    for (double option : {0.0, 2.0, 0.5}) {
        SetGlobal(gv::opwritelog, option);
        Run(control, scr::writelog, "Options Loaded");
    }
    EXPECT_FALSE(LoadSave_SaveFileExists("kt4v_log.txt"));
    EXPECT_EQ(Num(Get(control, iv::lfid)), 77);
}

TEST_F(WriteLog, WithEveryFileIdTakenTriesNothingMore) {
    CreateController();
    SetGlobal(gv::opwritelog, 1);
    rt::Ctx& c = Ctx(control);
    std::vector<rt::Val> files;
    for (;;) {
        rt::Val file = bi::file_text_open_append(c, ("filler" + std::to_string(files.size()) + ".txt").c_str());
        if (Num(file) < 0) break;
        files.push_back(file);
        ASSERT_LT(files.size(), 64u);
    }
    const size_t before = h.GameConsoleLines().size();
    Run(control, scr::writelog, "Reset map start");
    const std::vector<std::string> lines = h.GameConsoleLines();
    for (size_t n = before; n < lines.size(); ++n) {
        EXPECT_EQ(lines[n].find("File not opened for writing."), std::string::npos) << lines[n];
        EXPECT_EQ(lines[n].find("Trying to close text file"), std::string::npos) << lines[n];
    }
    EXPECT_EQ(Num(Get(control, iv::lfid)), -1);
    for (const rt::Val& file : files) bi::file_text_close(c, file);
    Run(control, scr::writelog, "Reset map end");
    EXPECT_NE(LogText().find(": Reset map end\r\n"), std::string::npos) << "the next call tries again";
}

}  // namespace
