#include "NetworkFixture.h"
#include "Variable/Variable_CRC32.h"

namespace {

int64_t g_clock = 0;
int64_t ClockNow() { return g_clock; }
void ClockSleep(int64_t) {}
constexpr TimingClock TEST_CLOCK = {ClockNow, ClockSleep};

std::vector<uint8_t> RelyPacket(uint32_t type, uint32_t number, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> out(12 + payload.size());
    Net_PutU32(out.data() + 4, type);
    Net_PutU32(out.data() + 8, number);
    if (!payload.empty()) std::memcpy(out.data() + 12, payload.data(), payload.size());
    Net_PutU32(out.data(), CRC32_Bytes(out.data() + 4, out.size() - 4));
    return out;
}

class Udp : public NetworkFixture {
protected:
    void SetUp() override {
        g_clock = 1000000;
        Timing_SetClock(&TEST_CLOCK);
        NetworkFixture::SetUp();
    }
    void TearDown() override {
        NetworkFixture::TearDown();
        Timing_SetClock(nullptr);
    }

    int BoundSocket(bool reliable) {
        const int id = int(Call(F_NetworkCreateSocketExt, 1, 0));
        if (reliable) Call(F_NetworkSetConfig, 2, id);
        return id;
    }
    static int PortOf(int id) { return g_SocketTable[id].socket->LocalPort(); }
    static int PeerPort(NetHandle h) { return Net_LocalPort(h); }

    static std::vector<uint8_t> ReadDatagram(NetHandle h, int32_t waitMs = 2000) {
        std::vector<uint8_t> out(2048);
        NetPollItem item{h, true, false, false, false, false};
        if (Net_Poll(&item, 1, waitMs) <= 0) return {};
        const int32_t got = Net_RecvFrom(h, out.data(), out.size(), nullptr);
        out.resize(got > 0 ? size_t(got) : 0);
        return out;
    }
    static void SendDatagram(NetHandle from, int port, const std::vector<uint8_t>& bytes) {
        Net_SendTo(from, bytes.data(), bytes.size(), NetAddress{0x7F000001u, uint16_t(port)});
    }
    void Advance(int64_t micros) {
        g_clock += micros;
        Network_Update();
    }
};

TEST_F(Udp, AServerGivesOneEventPerDatagramWithItsSender) {
    const int server = Server(false, 1);
    ASSERT_GE(server, 0);
    NetHandle peer = ForeignDatagram();
    SendDatagram(peer, ServerPort(server), Bytes(7, 1));
    SendDatagram(peer, ServerPort(server), Bytes(3, 50));
    ASSERT_TRUE(PumpEvents(2));
    for (const NetEvent& e : g_netEvents) {
        EXPECT_EQ(e.type, NETWORK_TYPE_DATA);
        EXPECT_EQ(e.id, server);
        EXPECT_EQ(e.ip, "127.0.0.1");
        EXPECT_EQ(e.port, PeerPort(peer));
    }
    EXPECT_EQ(g_netEvents[0].bytes, Bytes(7, 1));
    EXPECT_EQ(g_netEvents[1].bytes, Bytes(3, 50));
}

TEST_F(Udp, SendUdpPutsTheHeaderInFrontAndTheReceiverTakesItOff) {
    const int socket = int(Call(F_NetworkCreateSocket, 1));
    const int buffer = Buffer(Bytes(10, 5));
    NetHandle peer = ForeignDatagram();
    EXPECT_EQ(Call(F_NetworkSendUDP, socket, "localhost", PeerPort(peer), buffer, 10), 22.0);
    const std::vector<uint8_t> wire = ReadDatagram(peer);
    ASSERT_EQ(wire.size(), 22u);
    EXPECT_EQ(Net_GetU32(wire.data()), NET_PACKET_MAGIC);
    EXPECT_EQ(Net_GetU32(wire.data() + 4), 12u);
    EXPECT_EQ(Net_GetU32(wire.data() + 8), 10u);
    EXPECT_EQ(std::vector<uint8_t>(wire.begin() + 12, wire.end()), Bytes(10, 5));

    const int server = Server(false, 1);
    EXPECT_EQ(Call(F_NetworkSendUDP, socket, "127.0.0.1", ServerPort(server), buffer, 10), 22.0);
    EXPECT_EQ(Call(F_NetworkSendUDPRaw, socket, "127.0.0.1", ServerPort(server), buffer, 4), 4.0);
    // A size past the buffer's end sends only the buffer.
    EXPECT_EQ(Call(F_NetworkSendUDPRaw, socket, "127.0.0.1", ServerPort(server), buffer, 5000), 10.0);
    ASSERT_TRUE(PumpEvents(3));
    EXPECT_EQ(g_netEvents[0].bytes, Bytes(10, 5));
    EXPECT_EQ(g_netEvents[1].bytes, Bytes(4, 5));
    EXPECT_EQ(g_netEvents[2].bytes, Bytes(10, 5));
}

TEST_F(Udp, ReliablePacketsAreAcknowledgedAndTheAcknowledgementRemovesThePendingRecord) {
    const int a = BoundSocket(true);
    const int b = BoundSocket(true);
    const int buffer = Buffer(Bytes(10, 1));
    EXPECT_EQ(Call(F_NetworkSendUDP, a, "127.0.0.1", PortOf(b), buffer, 10), 10.0);
    EXPECT_EQ(Rely_PendingCount(), 1);
    ASSERT_TRUE(PumpEvents(1));
    EXPECT_EQ(g_netEvents[0].id, b);
    EXPECT_EQ(g_netEvents[0].bytes, Bytes(10, 1));
    EXPECT_EQ(g_netEvents[0].port, PortOf(a));

    // A second later b acknowledges; the acknowledgement is itself pending
    // until a answers it, but a's data packet is done.
    Advance(RELY_ACK_INTERVAL + 1);
    EXPECT_EQ(Rely_PendingCount(), 2);
    ASSERT_TRUE(PumpUntil([] { return Rely_PendingCount() == 1; }));
    EXPECT_EQ(g_netEvents.size(), 1u);
}

TEST_F(Udp, TheReceiverDropsDuplicatesDamagedPacketsAndUnknownTypes) {
    const int b = BoundSocket(true);
    NetHandle peer = ForeignDatagram();
    const std::vector<uint8_t> packet = RelyPacket(1, 77, Bytes(6, 1));
    std::vector<uint8_t> damaged = RelyPacket(1, 78, Bytes(6, 1));
    damaged.back() ^= 1;
    const std::vector<uint8_t> unknown = RelyPacket(9, 79, Bytes(6, 1));
    std::vector<uint8_t> unsequenced = RelyPacket(0, 0, {});
    unsequenced.resize(8);
    const std::vector<uint8_t> tail = Bytes(3, 60);
    unsequenced.insert(unsequenced.end(), tail.begin(), tail.end());
    Net_PutU32(unsequenced.data(), CRC32_Bytes(unsequenced.data() + 4, unsequenced.size() - 4));

    for (const auto& datagram : {packet, packet, damaged, unknown, unsequenced, packet})
        SendDatagram(peer, PortOf(b), datagram);
    ASSERT_TRUE(PumpEvents(2));
    PumpUntil([] { return false; }, 5);
    ASSERT_EQ(g_netEvents.size(), 2u);
    EXPECT_EQ(g_netEvents[0].bytes, Bytes(6, 1));
    EXPECT_EQ(g_netEvents[1].bytes, Bytes(3, 60));
}

TEST_F(Udp, OnlyThePeerAPacketWentToCanAcknowledgeIt) {
    const int a = BoundSocket(true);
    NetHandle target = ForeignDatagram();
    NetHandle stranger = ForeignDatagram();
    const int buffer = Buffer(Bytes(4, 1));
    ASSERT_EQ(Call(F_NetworkSendUDP, a, "127.0.0.1", PeerPort(target), buffer, 4), 4.0);
    const std::vector<uint8_t> sent = ReadDatagram(target);
    ASSERT_EQ(sent.size(), 16u);
    const uint32_t number = Net_GetU32(sent.data() + 8);
    std::vector<uint8_t> list(4);
    Net_PutU32(list.data(), number);

    SendDatagram(stranger, PortOf(a), RelyPacket(2, 500, list));
    PumpUntil([] { return false; }, 10);
    EXPECT_EQ(Rely_PendingCount(), 1);

    SendDatagram(target, PortOf(a), RelyPacket(2, 501, list));
    ASSERT_TRUE(PumpUntil([] { return Rely_PendingCount() == 0; }));
    EXPECT_TRUE(g_netEvents.empty());
}

TEST_F(Udp, UnansweredPacketsAndSilentPeersExpire) {
    const int a = BoundSocket(true);
    NetHandle silent = ForeignDatagram();
    const int buffer = Buffer(Bytes(4, 1));
    Call(F_NetworkSendUDP, a, "127.0.0.1", PeerPort(silent), buffer, 4);
    SendDatagram(silent, PortOf(a), RelyPacket(1, 900, Bytes(2, 1)));
    ASSERT_TRUE(PumpEvents(1));
    EXPECT_EQ(Rely_PeerCount(), 1);

    int resends = 0;
    for (int i = 0; i < 2 * RELY_MAX_RESENDS && Rely_PendingCount() > 0; ++i) {
        Advance(RELY_RESEND_INTERVAL + 1);
        while (!ReadDatagram(silent, 20).empty() && resends < 1000) ++resends;
    }
    EXPECT_EQ(Rely_PendingCount(), 0);
    EXPECT_GE(resends, RELY_MAX_RESENDS);
    Advance(RELY_PEER_IDLE + 1);
    EXPECT_EQ(Rely_PeerCount(), 0);
}

}  // namespace
