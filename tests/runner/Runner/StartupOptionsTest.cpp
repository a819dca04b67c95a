// A game started from a file: the options file beside it gives the virtual
// buttons, which need the table the input start-up makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContainerRecords.h"
#include "ContainerWriter.h"
#include "IO/IO_Main.h"
#include "Runner/Runner_Load.h"
#include "runner/IO/SaveAreaFixture.h"
#include "support/RunnerHarness.h"

namespace {

class StartupOptions : public SaveAreaFixture {
protected:
    std::string WriteGame() {
        container::ContainerWriter writer;
        container::HeaderDesc header;
        header.roomOrder = {0};
        container::WriteHeader(writer, header);
        container::WriteOptions(writer, {});
        std::vector<uint8_t> bytes = writer.Build();
        std::string path = m_game + "/data.win";
        WriteFile(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }
};

TEST_F(StartupOptions, TheOptionsFileButtonsAreInTheTableAfterStartUp) {
    const std::string path = WriteGame();
    WriteFile(m_game + "/options.ini",
              "[IO_VIRTUAL_BUTTONS]\nNUM_BUTTONS=2\nTEXTURE=pad.png\n"
              "[IO_BUTTON_0]\nX=10\nY=20\nW=30\nH=40\nKEY=Q\n"
              "[IO_BUTTON_1]\nX=50\nKEY=z\n");
    TestLink link;
    {
        RunnerHarness harness;
        harness.BootCommandLine(link, ("kt4v -game " + path).c_str());
        ASSERT_TRUE(harness.Running()) << runnerLog.text;
        ASSERT_NE(g_VirtualKeys.entries, nullptr);
        const VirtualKey& first = g_VirtualKeys.entries[0];
        EXPECT_EQ(first.flags, VIRTUAL_KEY_ACTIVE);
        EXPECT_EQ(first.key, 'Q');
        EXPECT_EQ(first.right, 40);
        EXPECT_EQ(first.bottom, 60);
        EXPECT_EQ(g_VirtualKeys.entries[1].key, 'z');
        EXPECT_EQ(g_VirtualKeys.entries[1].left, 50);
        EXPECT_EQ(g_VirtualKeys.entries[2].flags, 0);
        EXPECT_STREQ(g_VirtualKeys.textureName, "pad.png");
        EXPECT_NE(Runner_EngineOptions(), nullptr) << "the file stays open for the run";
    }
    EXPECT_EQ(Runner_EngineOptions(), nullptr);
}

}  // namespace
