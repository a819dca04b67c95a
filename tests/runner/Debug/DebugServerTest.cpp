#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Debug/Debug_Link.h"
#include "Debug/Debug_Server.h"
#include "host/net/Net.h"

namespace {

std::vector<uint8_t> Packet(uint32_t command, std::vector<uint32_t> params) {
    std::vector<uint32_t> words = {DEBUG_PACKET_MAGIC, DEBUG_PACKET_HEADER_WORD, 0, command};
    words.insert(words.end(), params.begin(), params.end());
    words[2] = uint32_t(words.size() * 4);
    std::vector<uint8_t> bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

class DebugServerTest : public testing::Test {
protected:
    void SetUp() override { Debug_ResetState(); }
    void TearDown() override {
        if (m_client != NET_NONE) Net_Close(m_client);
        Debug_CloseServer();
        Debug_ResetState();
    }

    void Connect() {
        ASSERT_TRUE(Debug_OpenServer(0));
        ASSERT_NE(Debug_ServerPort(), 0);
        m_client = Net_OpenStream();
        NetAddress to;
        ASSERT_TRUE(Net_ParseIPv4("127.0.0.1", &to.ip));
        to.port = Debug_ServerPort();
        ASSERT_EQ(Net_Connect(m_client, to), 0);
        for (int i = 0; i < 100 && !Debug_IsConnected(); ++i) {
            Debug_ServeClients();
            NetPollItem idle{m_client, true, false, false, false, false};
            Net_Poll(&idle, 1, 10);
        }
        ASSERT_TRUE(Debug_IsConnected());
    }

    // Serves until `want` reply bytes have arrived or the bounded number of rounds ends.
    std::vector<uint8_t> Exchange(const std::vector<uint8_t>& request, size_t want) {
        EXPECT_EQ(Net_Send(m_client, request.data(), request.size()), int32_t(request.size()));
        std::vector<uint8_t> got;
        for (int i = 0; i < 200 && got.size() < want; ++i) {
            Debug_ServeClients();
            NetPollItem item{m_client, true, false, false, false, false};
            if (Net_Poll(&item, 1, 10) > 0) {
                uint8_t chunk[4096];
                int32_t n = Net_Recv(m_client, chunk, sizeof chunk);
                if (n <= 0) break;
                got.insert(got.end(), chunk, chunk + n);
            }
        }
        return got;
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
    std::vector<uint8_t> reply = Exchange(both, 41);
    ASSERT_EQ(reply.size(), 41u);
    uint32_t words[5];
    std::memcpy(words, reply.data(), sizeof words);
    EXPECT_EQ(words[0], DEBUG_PACKET_MAGIC);
    EXPECT_EQ(words[1], 41u);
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

}  // namespace
