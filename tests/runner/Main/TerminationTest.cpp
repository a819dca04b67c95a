// SIGTERM, driven through the handlers' own routines with the deadline and
// the end of the process recorded: no signal is sent and no time passes.
#include <gtest/gtest.h>

#include <vector>

#include "Main/Main_Messages.h"
#include "Main/Main_Terminate.h"
#include "Run/Run_State.h"

namespace {

std::vector<unsigned> g_armed;
int g_ends = 0;

class Termination : public testing::Test {
protected:
    void SetUp() override {
        g_armed.clear();
        g_ends = 0;
        static constexpr TerminationHooks RECORDERS = {[](unsigned seconds) { g_armed.push_back(seconds); },
                                                       [] { ++g_ends; }};
        Main_SetTerminationHooks(&RECORDERS);
        m_running = Run_Running;
    }
    void TearDown() override {
        Main_SetTerminationHooks(nullptr);
        Messages_Reset();
        Run_Running = m_running;
    }

    int m_running = 0;
};

TEST_F(Termination, TheFirstSignalQuitsTheGameOnceAndArmsTheDeadline) {
    Main_OnTerminationSignal();
    EXPECT_EQ(g_armed, (std::vector<unsigned>{TERMINATION_GRACE_SECONDS}));
    EXPECT_EQ(g_ends, 0);
    Run_Running = 1;
    ProcessMessages();
    EXPECT_EQ(Run_Running, 0) << "taken as a quit, as closing the window is";
    EXPECT_FALSE(Main_TakeTerminationRequest());
}

TEST_F(Termination, ASecondSignalEndsTheProcess) {
    Main_OnTerminationSignal();
    EXPECT_TRUE(Main_TakeTerminationRequest());
    Main_TerminationFrameEnded();
    EXPECT_EQ(g_ends, 0);
    Main_OnTerminationSignal();
    EXPECT_EQ(g_ends, 1);
}

TEST_F(Termination, AScriptThatDoesNotReturnBeforeTheDeadlineEndsTheProcess) {
    Main_OnTerminationSignal();
    // The script runs on: no message pump, no end of the frame.
    Main_OnTerminationDeadline();
    EXPECT_EQ(g_ends, 1);
}

TEST_F(Termination, AFrameThatEndsAfterTheQuitCallsTheDeadlineOff) {
    Main_TerminationFrameEnded();
    EXPECT_TRUE(g_armed.empty()) << "nothing to call off without a signal";
    Main_OnTerminationSignal();
    Main_TerminationFrameEnded();
    EXPECT_EQ(g_armed.size(), 1u) << "the quit was not taken yet: the frame does not count";
    EXPECT_TRUE(Main_TakeTerminationRequest());
    Main_TerminationFrameEnded();
    EXPECT_EQ(g_armed, (std::vector<unsigned>{TERMINATION_GRACE_SECONDS, 0}));
    Main_OnTerminationDeadline();
    EXPECT_EQ(g_ends, 0);
}

}  // namespace
