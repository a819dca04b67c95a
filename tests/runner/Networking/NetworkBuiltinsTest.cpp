#include "NetworkFixture.h"
#include "Runner/Runner_Error.h"
#include "support/ErrorCapture.h"

namespace {

class NetworkBuiltins : public NetworkFixture {
protected:
    std::string Resolve(const char* name) {
        DynValue args[1] = {MakeString(name)};
        DynValue result = Value_Undefined();
        F_NetworkResolve(&result, nullptr, nullptr, 1, args);
        std::string text = Value_Kind(&result) == VALUE_STRING ? Value_GetStringText(&result) : "<not a text>";
        Value_Release(&args[0]);
        Value_Release(&result);
        return text;
    }
    // A local TCP port nothing listens on.
    static int DeadPort() {
        NetHandle h = Net_OpenStream();
        Net_Bind(h, NetAddress{0x7F000001u, 0});
        const int port = Net_LocalPort(h);
        Net_Close(h);
        return port;
    }
};

TEST_F(NetworkBuiltins, MisuseIsReportedAndGivesTheDefaultResult) {
    ErrorCapture errors;
    struct Case {
        std::function<double()> call;
        double result;
        const char* message;  // null when the call must stay silent
    };
    const Case cases[] = {
        {[&] { return Call(F_NetworkCreateServer, 0, 0, 1015); }, -1,
         "Maximum number of clients for server must be less than 1014 on this platform"},
        {[&] { return Call(F_NetworkCreateServerRaw, 0, 0, 0); }, -1,
         "Maximum number of clients for server cannot be less than 1"},
        {[&] { return Call(F_NetworkSetConfig, 5, 0); }, -1, "network_set_config : unknown parameter"},
        {[&] { return Call(F_NetworkConnect, 0, 1, 80); }, 0, "Illegal argument type"},
        {[&] { return Call(F_NetworkConnect, 0, "127.0.0.1"); }, 0, "Illegal argument count"},
        {[&] { return Call(F_NetworkConnect, 7, "127.0.0.1", 80); }, 0, "Illegal socket index"},
        {[&] { return Call(F_NetworkSendBroadcast, 0, 1, 99, 1); }, -1, "Illegal Buffer ID"},
        {[&] { return Call(F_NetworkSendPacket, 7, 0, 10); }, -1, nullptr},
        {[&] { return Call(F_NetworkSendUDP, 7, "localhost", 1, 99, 1); }, -1, nullptr},
        {[&] { return Call(F_NetworkSetTimeout, 7, 1, 1); }, 0, nullptr},
        {[&] { return Call(F_NetworkCreateServer, 0, 0, 1014); }, 0, nullptr},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        g_ErrorOccurred = false;
        EXPECT_EQ(cases[i].call(), cases[i].result);
        EXPECT_EQ(g_ErrorOccurred, cases[i].message != nullptr);
        if (cases[i].message) EXPECT_NE(std::string(Error_LastText()).find(cases[i].message), std::string::npos);
    }
}

TEST_F(NetworkBuiltins, TheTableHandsOutEveryEntryOnceAndReportsWhenFull) {
    ErrorCapture errors;
    for (int i = 0; i < SOCKET_TABLE_SIZE; ++i) ASSERT_EQ(Socket_AllocSlot(), i);
    EXPECT_EQ(Socket_AllocSlot(), -1);
    g_ErrorOccurred = false;
    EXPECT_EQ(Call(F_NetworkCreateSocket, 0), -1.0);
    EXPECT_TRUE(g_ErrorOccurred);
    EXPECT_NE(std::string(Error_LastText()).find("Cannot allocate any more sockets"), std::string::npos);
    Network_Destroy(5);
    EXPECT_EQ(Call(F_NetworkCreateSocket, 0), 5.0);
}

TEST_F(NetworkBuiltins, ResolveGivesDottedTextForLocalNames) {
    EXPECT_EQ(Resolve("localhost"), "127.0.0.1");
    EXPECT_EQ(Resolve("10.1.2.3"), "10.1.2.3");
}

TEST_F(NetworkBuiltins, AConnectToADeadPortFailsPromptlyInBothModes) {
    const int port = DeadPort();
    const int blocking = int(Call(F_NetworkCreateSocket, 0));
    EXPECT_EQ(Call(F_NetworkConnect, blocking, "127.0.0.1", port), -1.0);
    EXPECT_EQ(Call(F_NetworkConnectRaw, blocking, "127.0.0.1", port), -1.0);

    // Meanwhile another socket keeps receiving.
    const int server = Server(false, 1);
    NetHandle peer = ForeignDatagram();
    const std::vector<uint8_t> hello = Bytes(2, 1);
    Net_SendTo(peer, hello.data(), hello.size(), NetAddress{0x7F000001u, uint16_t(ServerPort(server))});

    Call(F_NetworkSetConfig, 1, 1);
    const int pending = int(Call(F_NetworkCreateSocket, 0));
    EXPECT_EQ(Call(F_NetworkConnectRaw, pending, "127.0.0.1", port), 0.0);
    ASSERT_TRUE(PumpEvents(2, 100));
    bool sawData = false, sawFailure = false;
    for (const NetEvent& e : g_netEvents) {
        sawData |= e.type == NETWORK_TYPE_DATA && e.id == server;
        sawFailure |= e.type == NETWORK_TYPE_CONNECT_RESULT && e.socket == pending && e.succeeded == 0;
    }
    EXPECT_TRUE(sawData);
    EXPECT_TRUE(sawFailure);

    // A failed connect leaves the socket ready for another try.
    const int listener = Server(true);
    g_netEvents.clear();
    EXPECT_EQ(Call(F_NetworkConnectRaw, pending, "127.0.0.1", ServerPort(listener)), 0.0);
    ASSERT_TRUE(PumpUntil([&] {
        for (const NetEvent& e : g_netEvents)
            if (e.type == NETWORK_TYPE_CONNECT_RESULT) return e.succeeded == 1;
        return false;
    }));
}

TEST_F(NetworkBuiltins, APendingConnectThatNeverCompletesEndsAtTheConnectTimeout) {
    const int server = Server(true);
    Call(F_NetworkSetConfig, 1, 1);
    Call(F_NetworkSetConfig, 0, 0);
    const int socket = int(Call(F_NetworkCreateSocket, 0));
    ASSERT_EQ(Call(F_NetworkConnect, socket, "127.0.0.1", ServerPort(server)), 0.0);
    // A raw server sends no greeting, so the handshake runs into the
    // (zero) connect timeout.
    const auto result = [&]() -> const NetEvent* {
        for (const NetEvent& e : g_netEvents)
            if (e.type == NETWORK_TYPE_CONNECT_RESULT) return &e;
        return nullptr;
    };
    ASSERT_TRUE(PumpUntil([&] { return result() != nullptr; }, 100));
    EXPECT_EQ(result()->socket, socket);
    EXPECT_EQ(result()->succeeded, 0);
}

}  // namespace
