#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Buffer/Buffer_Types.h"
#include "Debug/Debug_Handles.h"
#include "Debug/Debug_Link.h"
#include "Debug/Debug_Server.h"
#include "DebugPackets.h"
#include "Function/Function_Dialog.h"
#include "Networking/zqSocket.h"
#include "Profiler/Profiler.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "host/dialogs/Dialogs.h"
#include "host/net/Net.h"

namespace {

class DebugServerTest : public testing::Test {
protected:
    void SetUp() override { Debug_ResetState(); }
    void TearDown() override {
        if (m_client != NET_NONE) Net_Close(m_client);
        Debug_CloseServer();
        Debug_ResetState();
    }

    // Opens a client socket to the server; the greeting is not answered yet.
    void Dial(uint16_t port = 0) {
        if (!Debug_HasServer()) ASSERT_TRUE(Debug_OpenServer(0));
        ASSERT_NE(Debug_ServerPort(), 0);
        m_client = Net_OpenStream();
        NetAddress to;
        ASSERT_TRUE(Net_ParseIPv4("127.0.0.1", &to.ip));
        to.port = port ? port : Debug_ServerPort();
        ASSERT_EQ(Net_Connect(m_client, to), 0);
    }

    // The client's side of the greeting: the server's text, the reply, the answer.
    void Connect(uint16_t port = 0) {
        Dial(port);
        std::vector<uint8_t> greeting = Receive(NET_GREETING_SIZE);
        ASSERT_EQ(greeting.size(), size_t(NET_GREETING_SIZE));
        EXPECT_EQ(std::memcmp(greeting.data(), NET_GREETING, NET_GREETING_SIZE), 0);
        EXPECT_FALSE(Debug_IsConnected()) << "not before the greeting is answered";
        uint8_t reply[NET_GREETING_REPLY_SIZE];
        Net_PutGreetingReply(reply);
        std::vector<uint8_t> answer = Exchange(std::vector<uint8_t>(reply, reply + sizeof reply), NET_GREETING_ANSWER_SIZE);
        uint8_t expected[NET_GREETING_ANSWER_SIZE];
        Net_PutGreetingAnswer(expected);
        ASSERT_EQ(answer, std::vector<uint8_t>(expected, expected + sizeof expected));
        ASSERT_TRUE(Debug_IsConnected());
    }

    // Serves until `want` bytes have arrived or the bounded number of rounds ends.
    std::vector<uint8_t> Receive(size_t want, bool serve = true) {
        std::vector<uint8_t> got;
        for (int i = 0; i < 200 && got.size() < want; ++i) {
            if (serve) Debug_ServeClients();
            NetPollItem item{m_client, true, false, false, false, false};
            if (Net_Poll(&item, 1, 10) > 0) {
                uint8_t chunk[4096];
                int32_t n = Net_Recv(m_client, chunk, std::min(sizeof chunk, want - got.size()));
                if (n <= 0) break;
                got.insert(got.end(), chunk, chunk + n);
            }
        }
        return got;
    }

    std::vector<uint8_t> Exchange(const std::vector<uint8_t>& request, size_t want, bool serve = true) {
        EXPECT_EQ(Net_Send(m_client, request.data(), request.size()), int32_t(request.size()));
        return Receive(want, serve);
    }

    NetHandle m_client = NET_NONE;
};

TEST_F(DebugServerTest, NothingListensWithoutTheDebugOption) {
    Debug_InitRemoteInterface(false);
    EXPECT_FALSE(Debug_HasServer());
    Debug_Update(60.0);  // no server: nothing happens
    EXPECT_FALSE(Debug_IsConnected());
}

TEST_F(DebugServerTest, LoopbackClientGetsRepliesAndLeavingResumesTheGame) {
    Connect();
    // Pause has no reply; the status that follows shows it, in one send.
    std::vector<uint8_t> both = Packet(3, {});
    std::vector<uint8_t> status = Packet(1, {42, 0});
    both.insert(both.end(), status.begin(), status.end());
    std::vector<uint8_t> reply = Exchange(both, 45);
    ASSERT_EQ(reply.size(), 45u);
    uint32_t words[5];
    std::memcpy(words, reply.data(), sizeof words);
    EXPECT_EQ(words[0], DEBUG_PACKET_MAGIC);
    EXPECT_EQ(words[1], 45u);
    EXPECT_EQ(words[2], 1u);
    EXPECT_EQ(words[3], 1u) << "paused";
    EXPECT_EQ(words[4], 42u) << "token";
    EXPECT_TRUE(Debug_State().paused);

    Net_Close(m_client);
    m_client = NET_NONE;
    for (int i = 0; i < 100 && Debug_IsConnected(); ++i) Debug_ServeClients();
    EXPECT_FALSE(Debug_IsConnected());
    EXPECT_FALSE(Debug_State().paused) << "a departed debugger does not hold the game";
}

TEST_F(DebugServerTest, PausedLoopReturnsOnStepOrResumeFromTheClient) {
    Connect();
    // The request is already on its way when the loop starts, so it ends on its first rounds.
    struct Case { std::vector<uint8_t> request; int32_t result; bool paused; } cases[] = {
        {Packet(6, {1}), 1, false}, {Packet(4, {}), 0, false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Net_Send(m_client, c.request.data(), c.request.size()), int32_t(c.request.size()));
        EXPECT_EQ(Debug_PausedLoop(), c.result);
        EXPECT_EQ(Debug_State().paused, c.paused);
    }
    Debug_ResetState();
}

TEST_F(DebugServerTest, ClientWithBadHeaderIsDisconnected) {
    Connect();
    std::vector<uint8_t> bad = Packet(1, {0, 0});
    uint32_t huge = DEBUG_REQUEST_MAX + 1u;
    std::memcpy(bad.data() + 8, &huge, 4);
    std::vector<uint8_t> reply = Exchange(bad, 1);
    EXPECT_TRUE(reply.empty());
    EXPECT_FALSE(Debug_IsConnected());
}

TEST_F(DebugServerTest, ClientThatAnswersTheGreetingWronglyIsNeverConnected) {
    Dial();
    ASSERT_EQ(Receive(NET_GREETING_SIZE).size(), size_t(NET_GREETING_SIZE));
    // A request instead of the greeting reply: the client is dropped unanswered.
    std::vector<uint8_t> reply = Exchange(Packet(1, {0, 0}), 1);
    EXPECT_TRUE(reply.empty());
    EXPECT_FALSE(Debug_IsConnected());
    // The next client is served as usual.
    Net_Close(m_client);
    m_client = NET_NONE;
    Connect();
}

class PingReceiver {
public:
    PingReceiver() {
        m_socket = Net_OpenDatagram();
        NetAddress local;
        Net_ParseIPv4("127.0.0.1", &local.ip);
        EXPECT_EQ(Net_Bind(m_socket, local), 0);
        port = Net_LocalPort(m_socket);
    }
    ~PingReceiver() { Net_Close(m_socket); }
    // The datagrams waiting now (each sent before the call returns).
    std::vector<std::vector<uint8_t>> Take() {
        std::vector<std::vector<uint8_t>> got;
        NetPollItem item{m_socket, true, false, false, false, false};
        while (Net_Poll(&item, 1, got.empty() ? 200 : 20) > 0) {
            uint8_t bytes[256];
            NetAddress from;
            int32_t n = Net_RecvFrom(m_socket, bytes, sizeof bytes, &from);
            if (n <= 0) break;
            got.emplace_back(bytes, bytes + n);
        }
        return got;
    }
    uint16_t port = 0;

private:
    NetHandle m_socket = NET_NONE;
};

// Bound to 127.0.0.1, the ping socket leaves the port free on any other
// loopback address; bound to every interface it would not.
TEST_F(DebugServerTest, ThePingSocketListensOnLoopbackOnly) {
    PingReceiver receiver;
    ASSERT_TRUE(Debug_StartPings(receiver.port));
    const uint16_t port = Debug_PingLocalPort();
    ASSERT_NE(port, 0) << "bound before the first send";
    NetHandle other = Net_OpenDatagram();
    NetAddress second;
    Net_ParseIPv4("127.0.0.2", &second.ip);
    second.port = port;
    EXPECT_EQ(Net_Bind(other, second), 0);
    Net_Close(other);
    DebuggerDestroyIPSocket();
}

TEST_F(DebugServerTest, PingsAnnounceTheRunnerTwiceASecondAtMostUntilADebuggerConnects) {
    PingReceiver receiver;
    ASSERT_TRUE(Debug_StartPings(receiver.port));
    struct Step { int64_t now; bool sent; } steps[] = {
        {1000000, true}, {1200000, false}, {1499999, false}, {1500000, true}, {1600000, false}, {2100000, true},
    };
    int expected = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(Debug_SendPing(step.now), step.sent) << step.now;
        expected += step.sent ? 1 : 0;
    }
    std::vector<std::vector<uint8_t>> pings = receiver.Take();
    ASSERT_EQ(int(pings.size()), expected);
    const std::vector<uint8_t>& ping = pings[0];
    ASSERT_EQ(ping.size(), size_t(NET_HEADER_SIZE) + 8);
    EXPECT_EQ(Net_GetU32(ping.data()), NET_PACKET_MAGIC);
    EXPECT_EQ(Net_GetU32(ping.data() + 4), uint32_t(NET_HEADER_SIZE));
    EXPECT_EQ(Net_GetU32(ping.data() + 8), 8u);
    EXPECT_EQ(std::string(ping.begin() + NET_HEADER_SIZE, ping.end()), "LFS:Ping");

    Connect();
    EXPECT_FALSE(Debug_PingsEnabled()) << "a connected debugger ends the pings";
    EXPECT_FALSE(Debug_SendPing(9000000));
}

TEST_F(DebugServerTest, DialogThreadServesTheDebuggerAndPausesTheProfiler) {
    Profiler::Init(nullptr, 0.0);
    Connect();
    Debug_StartDialogThread();
    EXPECT_TRUE(Debug_DialogThreadRunning());
    EXPECT_TRUE(Profiler::State().paused);
    // Only the dialog thread serves now: the test thread just reads.
    std::vector<uint8_t> reply = Exchange(Packet(1, {9, 0}), 45, false);
    Debug_StopDialogThread();
    ASSERT_EQ(reply.size(), 45u);
    uint32_t token;
    std::memcpy(&token, reply.data() + 16, 4);
    EXPECT_EQ(token, 9u);
    EXPECT_FALSE(Debug_DialogThreadRunning());
    EXPECT_FALSE(Profiler::State().paused);
    Profiler::Free();
}

// A modal dialog holds the main thread: the dialog thread serves the
// debugger for as long as it is open.
TEST_F(DebugServerTest, ModalDialogsRunTheDialogThreadWhileADebuggerIsConnected) {
    struct Watching final : dialogs::Backend {
        std::vector<bool> threadRunning;
        dialogs::Answer ShowModal(const dialogs::Request&) override {
            threadRunning.push_back(Debug_DialogThreadRunning());
            return {};
        }
        void OpenAsync(const dialogs::Request&, dialogs::AnswerSink, void*) override {}
        dialogs::ErrorButton ErrorBoxPress(const char*, const char*, bool) override { return dialogs::ErrorButton::Abort; }
        bool ClipboardHasText() override { return false; }
        std::string ClipboardGetText() override { return {}; }
        void ClipboardSetText(const std::string&) override {}
    } backend;
    dialogs::Install(&backend);
    Dialog_ShowMessageBox("before");
    Connect();
    Dialog_ShowMessageBox("connected");
    ShowQuestionDialog("caption", "connected");
    dialogs::Install(nullptr);
    EXPECT_EQ(backend.threadRunning, (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(Debug_DialogThreadRunning());
}

// With a debugger connected a runtime error goes to it instead of the box:
// the game waits in the paused loop, and the break state carries the text.
TEST_F(DebugServerTest, RuntimeErrorsPauseForTheConnectedDebuggerAndCarryTheirText) {
    Connect();
    std::vector<uint8_t> requests = Packet(11, {0});
    const std::vector<uint8_t> resume = Packet(4, {});
    requests.insert(requests.end(), resume.begin(), resume.end());
    // The break-state reply: magic, its whole length, the command, the state.
    auto breakState = [&] {
        std::vector<uint8_t> reply = Receive(12, false);
        if (reply.size() != 12u) return std::string();
        const std::vector<uint8_t> rest = Receive(Net_GetU32(reply.data() + 4) - 12u, false);
        EXPECT_EQ(Net_GetU32(reply.data() + 8), 11u);
        return std::string(rest.begin(), rest.end());
    };
    ASSERT_EQ(Net_Send(m_client, requests.data(), requests.size()), int32_t(requests.size()));
    ShowErrorMessage("the wall fell over", false);
    EXPECT_FALSE(Debug_State().paused) << "resumed by the client";
    // The error text is the break state's last field.
    const std::string first = breakState();
    ASSERT_GT(first.size(), 20u);
    EXPECT_NE(first.find("the wall fell over", first.size() - 20), std::string::npos);

    // Taken once: the next break state carries no error.
    ASSERT_EQ(Net_Send(m_client, requests.data(), requests.size()), int32_t(requests.size()));
    EXPECT_EQ(Debug_PausedLoop(), 0);
    const std::string second = breakState();
    ASSERT_GE(second.size(), 5u);
    EXPECT_EQ(second.substr(second.size() - 5), std::string("\x01\0\0\0\0", 5)) << "an empty error text";
    Debug_ResetState();
}

// While a debugger is connected the consoles' lines are collected for it.
TEST_F(DebugServerTest, ConsoleLinesAreCollectedOnlyWhileADebuggerIsConnected) {
    g_GameConsole->Output("before %d\n", 1);
    Connect();
    g_GameConsole->Output("during %d\n", 2);
    Buffer_Standard text(256, buffer_grow, 1);
    Debug_WriteConsoleOutput(&text);
    const std::string collected(reinterpret_cast<const char*>(text.GetData()) + 4, size_t(text.GetPosition()) - 4);
    EXPECT_NE(collected.find("during 2\n"), std::string::npos);
    EXPECT_EQ(collected.find("before"), std::string::npos);
    Net_Close(m_client);
    m_client = NET_NONE;
    for (int i = 0; i < 50 && Debug_IsConnected(); ++i) Debug_ServeClients();
    ASSERT_FALSE(Debug_IsConnected());
    g_GameConsole->Output("after %d\n", 3);
    Debug_WriteConsoleOutput(&text);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.GetData()), size_t(text.GetPosition())).find("after 3"),
              std::string::npos)
        << "collection ends with the connection";
}

// A clock the test sets.
struct HandClock {
    static inline int64_t time = 0;
    static int64_t Now() { return time; }
    static void Sleep(int64_t micros) { time += micros; }
};
constexpr TimingClock HAND_CLOCK = {HandClock::Now, HandClock::Sleep};

// A script that runs long still lets the debugger in: every time slice the
// link is served once half a second has passed since it last was.
TEST_F(DebugServerTest, LongScriptsServeTheLinkEveryHalfSecond) {
    HandClock::time = 0;
    Timing_SetClock(&HAND_CLOCK);
    Timing_Init();
    Connect();
    HandClock::time = 1000000;
    Debug_Update(30.0);
    const struct {
        int64_t now;
        int64_t lastService;
    } steps[] = {{1400000, 1000000}, {1500000, 1000000}, {1500001, 1500001}, {900000, 900000}};
    for (const auto& step : steps) {
        HandClock::time = step.now;
        Debug_ServeFromScript();
        EXPECT_EQ(Debug_State().lastServiceTime, step.lastService) << step.now;
    }
    Timing_SetClock(nullptr);
}

TEST_F(DebugServerTest, DebugOptionListensPingsAndHoldsTheGameUntilResumed) {
    Debug_InitRemoteInterface(true);
    if (!Debug_HasServer()) GTEST_SKIP() << "the debugger port is taken on this machine";
    EXPECT_EQ(Debug_ServerPort(), DEBUG_SERVER_PORT);
    EXPECT_TRUE(Debug_PingsEnabled());
    EXPECT_TRUE(Debug_WaitingForDebugger());
    EXPECT_TRUE(Debug_Update(60.0)) << "no game step before a debugger let it go";
    Connect(DEBUG_SERVER_PORT);
    EXPECT_FALSE(Debug_PingsEnabled());
    EXPECT_TRUE(Debug_WaitingForDebugger());
    Debug_Shutdown();
    EXPECT_FALSE(Debug_HasServer());
    EXPECT_FALSE(Debug_WaitingForDebugger());
}

}  // namespace
