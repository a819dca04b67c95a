#include <gtest/gtest.h>

#include <csignal>

#include "host/net/Net.h"

namespace {

TEST(HostNet, DottedAddressesParseStrictlyAndFormatBack) {
    struct Case {
        const char* text;
        bool ok;
        uint32_t ip;
    };
    const Case cases[] = {
        {"127.0.0.1", true, 0x7F000001u}, {"255.255.255.255", true, 0xFFFFFFFFu}, {"1.2.3", false, 0},
        {"1.2.3.256", false, 0},          {"localhost", false, 0},             {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        uint32_t ip = 0;
        ASSERT_EQ(Net_ParseIPv4(c.text, &ip), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(ip, c.ip);
        char text[16];
        Net_FormatIPv4(ip, text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(HostNet, SendingToAClosedPeerFailsInsteadOfRaisingASignal) {
    NetHandle listener = Net_OpenStream();
    ASSERT_EQ(Net_Bind(listener, NetAddress{0x7F000001u, 0}), 0);
    ASSERT_EQ(Net_Listen(listener, 1), 0);
    NetHandle client = Net_OpenStream();
    ASSERT_EQ(Net_Connect(client, NetAddress{0x7F000001u, Net_LocalPort(listener)}), 0);
    NetAddress peer;
    NetHandle accepted = Net_Accept(listener, &peer);
    ASSERT_NE(accepted, NET_NONE);
    EXPECT_EQ(peer.ip, 0x7F000001u);
    Net_Close(accepted);

    const char bytes[256] = {};
    int32_t result = 0;
    for (int i = 0; i < 100 && result >= 0; ++i) result = Net_Send(client, bytes, sizeof bytes);
    EXPECT_EQ(result, -1);
    Net_Close(client);
    Net_Close(listener);
}

TEST(HostNet, PollReportsReadinessOfManyHandlesAtOnce) {
    constexpr int count = 40;
    NetHandle sockets[count];
    NetPollItem items[count];
    NetHandle sink = Net_OpenDatagram();
    ASSERT_EQ(Net_Bind(sink, NetAddress{0x7F000001u, 0}), 0);
    for (int i = 0; i < count; ++i) {
        sockets[i] = Net_OpenDatagram();
        ASSERT_EQ(Net_Bind(sockets[i], NetAddress{0x7F000001u, 0}), 0);
        if (i % 3 == 0) {
            const char byte = char(i);
            Net_SendTo(sink, &byte, 1, NetAddress{0x7F000001u, Net_LocalPort(sockets[i])});
        }
        items[i] = NetPollItem{sockets[i], true, false, false, false, false};
    }
    EXPECT_EQ(Net_Poll(items, count, 1000), (count + 2) / 3);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(items[i].readable, i % 3 == 0) << i;
        Net_Close(sockets[i]);
    }
    Net_Close(sink);
}

}  // namespace
