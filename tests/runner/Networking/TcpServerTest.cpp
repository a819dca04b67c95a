#include "NetworkFixture.h"
#include "support/ErrorCapture.h"

namespace {

class TcpServer : public NetworkFixture {
protected:
    // A raw server with one foreign client whose connect event has arrived.
    void RawServerWithClient() {
        m_server = Server(true);
        ASSERT_GE(m_server, 0);
        m_client = ForeignClient(ServerPort(m_server));
        ASSERT_TRUE(PumpEvents(1));
        ASSERT_EQ(g_netEvents[0].type, NETWORK_TYPE_CONNECT);
        m_clientId = g_netEvents[0].socket;
        g_netEvents.clear();
    }
    std::vector<NetEvent> DataEvents() const {
        std::vector<NetEvent> out;
        for (const NetEvent& e : g_netEvents)
            if (e.type == NETWORK_TYPE_DATA) out.push_back(e);
        return out;
    }
    int m_server = -1;
    int m_clientId = -1;
    NetHandle m_client = NET_NONE;
};

struct FramingCase {
    const char* name;
    std::vector<std::vector<uint8_t>> payloads;  // what each expected event carries
    bool framed;
};

TEST_F(TcpServer, StreamBytesArrivingInOneReadBecomeOneEventPerPacket) {
    const FramingCase cases[] = {
        {"two framed packets", {Bytes(10, 1), Bytes(20, 100)}, true},
        {"one framed empty packet", {{}}, true},
        {"headerless bytes shorter than a header", {Bytes(5, 7)}, false},
        {"headerless bytes longer than a header", {Bytes(30, 40)}, false},
    };
    for (const FramingCase& c : cases) {
        SCOPED_TRACE(c.name);
        RawServerWithClient();
        std::vector<uint8_t> wire;
        for (const auto& p : c.payloads) {
            const std::vector<uint8_t> piece = c.framed ? Framed(p) : p;
            wire.insert(wire.end(), piece.begin(), piece.end());
        }
        ASSERT_EQ(Net_Send(m_client, wire.data(), wire.size()), int32_t(wire.size()));
        ASSERT_TRUE(PumpUntil([&] { return DataEvents().size() >= c.payloads.size(); }));
        const std::vector<NetEvent> events = DataEvents();
        ASSERT_EQ(events.size(), c.payloads.size());
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].id, m_clientId);
            EXPECT_EQ(events[i].bytes, c.payloads[i]);
            EXPECT_EQ(events[i].ip, "127.0.0.1");
            EXPECT_EQ(events[i].port, ServerPort(m_server));
            // The event's buffer exists only while the event runs.
            EXPECT_EQ(Buffer_Get(events[i].buffer), nullptr);
        }
        Network_DestroyAll();
        g_netEvents.clear();
    }
}

TEST_F(TcpServer, AHeaderClaimingMoreThanTheLimitClosesTheConnectionAndTheServerGoesOn) {
    RawServerWithClient();
    const std::vector<uint8_t> lie = {0xDE, 0xC0, 0xAD, 0xDE, 12, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0xFF};
    ASSERT_EQ(Net_Send(m_client, lie.data(), lie.size()), 12);
    ASSERT_TRUE(PumpUntil([&] { return !g_netEvents.empty(); }));
    EXPECT_EQ(g_netEvents[0].type, NETWORK_TYPE_DISCONNECT);
    EXPECT_EQ(g_netEvents[0].socket, m_clientId);
    EXPECT_TRUE(DataEvents().empty());
    EXPECT_EQ(Socket_Entry(m_clientId), nullptr);
    EXPECT_TRUE(ForeignSeesClose(m_client));

    NetHandle second = ForeignClient(ServerPort(m_server));
    ASSERT_TRUE(PumpEvents(2));
    const std::vector<uint8_t> packet = Framed(Bytes(4, 9));
    Net_Send(second, packet.data(), packet.size());
    ASSERT_TRUE(PumpUntil([&] { return !DataEvents().empty(); }));
    EXPECT_EQ(DataEvents()[0].bytes, Bytes(4, 9));
}

TEST_F(TcpServer, BlockingConnectCompletesTheHandshakeWithAServerOfTheSameRunner) {
    const int server = Server(false);
    const int socket = int(Call(F_NetworkCreateSocket, 0));
    ASSERT_EQ(Call(F_NetworkConnect, socket, "localhost", ServerPort(server)), 0.0);
    ASSERT_EQ(g_netEvents.size(), 1u);
    EXPECT_EQ(g_netEvents[0].type, NETWORK_TYPE_CONNECT);
    EXPECT_EQ(g_netEvents[0].id, server);
    const int clientId = g_netEvents[0].socket;
    g_netEvents.clear();

    const int buffer = Buffer(Bytes(10, 3));
    EXPECT_EQ(Call(F_NetworkSendPacket, socket, buffer, 10), 22.0);
    ASSERT_TRUE(PumpEvents(1));
    EXPECT_EQ(g_netEvents[0].id, clientId);
    EXPECT_EQ(g_netEvents[0].bytes, Bytes(10, 3));

    // And back: the server's client socket sends to the connecting socket.
    g_netEvents.clear();
    EXPECT_EQ(Call(F_NetworkSendPacket, clientId, buffer, 4), 16.0);
    ASSERT_TRUE(PumpEvents(1));
    EXPECT_EQ(g_netEvents[0].id, socket);
    EXPECT_EQ(g_netEvents[0].bytes, Bytes(4, 3));
}

TEST_F(TcpServer, NonBlockingConnectRunsTheHandshakeAcrossStepsAndReportsItsResult) {
    const int server = Server(false);
    ASSERT_EQ(Call(F_NetworkSetConfig, 1, 1), 0.0);
    const int socket = int(Call(F_NetworkCreateSocket, 0));
    ASSERT_EQ(Call(F_NetworkConnect, socket, "127.0.0.1", ServerPort(server)), 0.0);
    EXPECT_TRUE(g_netEvents.empty());
    ASSERT_TRUE(PumpUntil([&] {
        for (const NetEvent& e : g_netEvents)
            if (e.type == NETWORK_TYPE_CONNECT_RESULT) return true;
        return false;
    }));
    bool serverSawClient = false;
    for (const NetEvent& e : g_netEvents) {
        if (e.type == NETWORK_TYPE_CONNECT) serverSawClient = e.id == server;
        if (e.type == NETWORK_TYPE_CONNECT_RESULT) {
            EXPECT_EQ(e.socket, socket);
            EXPECT_EQ(e.id, socket);
            EXPECT_EQ(e.succeeded, 1);
            EXPECT_EQ(e.ip, "127.0.0.1");
            EXPECT_EQ(e.port, ServerPort(server));
        }
    }
    EXPECT_TRUE(serverSawClient);
}

TEST_F(TcpServer, AWrongGreetingReplyFreesTheClientWithoutAnyEvent) {
    const int server = Server(false);
    NetHandle client = ForeignClient(ServerPort(server));
    ASSERT_TRUE(PumpUntil([&] { return InUse() == 2; }));
    const std::vector<uint8_t> greeting = ForeignRead(client, NET_GREETING_SIZE);
    ASSERT_EQ(greeting.size(), size_t(NET_GREETING_SIZE));
    EXPECT_EQ(std::memcmp(greeting.data(), NET_GREETING, NET_GREETING_SIZE), 0);

    const std::vector<uint8_t> wrong(NET_GREETING_REPLY_SIZE, 0x55);
    Net_Send(client, wrong.data(), wrong.size());
    ASSERT_TRUE(PumpUntil([&] { return InUse() == 1; }));
    EXPECT_TRUE(ForeignSeesClose(client));
    EXPECT_TRUE(g_netEvents.empty());
    EXPECT_EQ(g_SocketTable[server].server->m_clientCount, 0);
}

TEST_F(TcpServer, AFullServerRefusesWithTheRefusalBytesAndAcceptsAgainOnceAClientLeaves) {
    const int server = int(Call(F_NetworkCreateServerRaw, 0, 0, 2));
    const int port = ServerPort(server);
    NetHandle first = ForeignClient(port);
    ForeignClient(port);
    ASSERT_TRUE(PumpEvents(2));
    NetHandle third = ForeignClient(port);
    PumpUntil([] { return false; }, 10);
    const std::vector<uint8_t> refusal = ForeignRead(third, 6);
    EXPECT_EQ(std::string(refusal.begin(), refusal.end()), "LF:BYE");
    EXPECT_TRUE(ForeignSeesClose(third));
    EXPECT_EQ(g_netEvents.size(), 2u);

    Net_Close(first);
    ASSERT_TRUE(PumpEvents(3));
    EXPECT_EQ(g_netEvents[2].type, NETWORK_TYPE_DISCONNECT);
    ForeignClient(port);
    ASSERT_TRUE(PumpEvents(4));
    EXPECT_EQ(g_netEvents[3].type, NETWORK_TYPE_CONNECT);
}

TEST_F(TcpServer, AScriptDestroyingTheSocketInsideItsOwnEventEndsTheDeliveryCleanly) {
    RawServerWithClient();
    g_onNetEvent = [&](const NetEvent& e) {
        if (e.type == NETWORK_TYPE_DATA) Network_Destroy(e.id);
    };
    std::vector<uint8_t> wire = Framed(Bytes(3, 1));
    const std::vector<uint8_t> more = Framed(Bytes(5, 1));
    wire.insert(wire.end(), more.begin(), more.end());
    Net_Send(m_client, wire.data(), wire.size());
    ASSERT_TRUE(PumpEvents(1));
    PumpUntil([] { return false; }, 5);
    ASSERT_EQ(g_netEvents.size(), 1u);
    EXPECT_EQ(Socket_Entry(m_clientId), nullptr);
    EXPECT_EQ(g_SocketTable[m_server].server->m_clientCount, 0);
    EXPECT_TRUE(ForeignSeesClose(m_client));
}

TEST_F(TcpServer, AScriptDestroyingTheServerInsideAClientEventLeavesTheClientAsAPlainSocket) {
    RawServerWithClient();
    g_onNetEvent = [&](const NetEvent& e) {
        if (e.type == NETWORK_TYPE_DATA) Network_Destroy(m_server);
    };
    const std::vector<uint8_t> wire = Framed(Bytes(3, 1));
    Net_Send(m_client, wire.data(), wire.size());
    ASSERT_TRUE(PumpEvents(1));
    EXPECT_EQ(Socket_Entry(m_server), nullptr);
    ASSERT_NE(Socket_Entry(m_clientId), nullptr);
    EXPECT_FALSE(Socket_Entry(m_clientId)->clientOfServer);

    // Its bytes now arrive through the plain receive path.
    g_onNetEvent = nullptr;
    g_netEvents.clear();
    Net_Send(m_client, wire.data(), wire.size());
    ASSERT_TRUE(PumpEvents(1));
    EXPECT_EQ(g_netEvents[0].id, m_clientId);
}

}  // namespace
