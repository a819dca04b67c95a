// Network events reaching a running game's instances through the game step.
#include <gtest/gtest.h>

#include <vector>

#include "Function/Function_Network.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "Networking/Network.h"
#include "Networking/zqServer.h"
#include "Networking/zqSocketM.h"
#include "Support/Support_Data_Structures.h"
#include "host/net/Net.h"
#include "runner/Run/StepGame.h"
#include "support/Values.h"

namespace {

struct Seen {
    int32_t instance;
    int32_t type;
};
std::vector<Seen> g_seen;
int32_t g_destroyOnData = -1;

int32_t MapType(int32_t map) {
    CDS_Map* m = DsMap_Find(map);
    if (!m) return -1;
    DynValue key = MakeString("type");
    CDS_MapElement* e = m->Find(&key);
    Value_Release(&key);
    return e ? int32_t(e->value.real) : -1;
}

class NetworkEventGame : public StepGame {
protected:
    static void OnNetwork(CInstance* self, CInstance*) {
        g_seen.push_back({self->id, MapType(g_AsyncLoadMapId)});
        if (g_destroyOnData >= 0) Network_Destroy(g_destroyOnData);
    }
    void SetUp() override {
        StepGame::SetUp();
        g_seen.clear();
        g_destroyOnData = -1;
    }
    void TearDown() override {
        Network_DestroyAll();
        if (m_client != NET_NONE) Net_Close(m_client);
        StepGame::TearDown();
    }
    // Steps the game until `count` events were seen, within a bound.
    bool StepUntil(size_t count) {
        for (int i = 0; i < 400 && g_seen.size() < count; ++i) {
            m_harness.Step(1);
            NetPollItem none{NET_NONE, false, false, false, false, false};
            Net_Poll(&none, 1, 5);
        }
        return g_seen.size() >= count;
    }
    NetHandle m_client = NET_NONE;
};

TEST_F(NetworkEventGame, EveryInstanceWithTheEventSeesTheMapAndItGoesAwayAfterwards) {
    const int32_t code = Code("net", OnNetwork);
    BootRooms({Object("listener", {Event(EVENT_OTHER, NETWORK_EVENT_NUMBER, code)})},
              {Room("rm_a", {Placed(0, 10), Placed(0, 20)})});
    DynValue args[3] = {Value_Real(0), Value_Real(0), Value_Real(4)};
    DynValue result = Value_Undefined();
    F_NetworkCreateServerRaw(&result, nullptr, nullptr, 3, args);
    const int32_t server = int32_t(result.real);
    ASSERT_GE(server, 0);

    const uint16_t port = uint16_t(g_SocketTable[server].server->m_listener->m_port);
    m_client = Net_OpenStream();
    ASSERT_EQ(Net_Connect(m_client, NetAddress{0x7F000001u, port}), 0);
    ASSERT_TRUE(StepUntil(2));
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].instance, 10);
    EXPECT_EQ(g_seen[1].instance, 20);
    EXPECT_EQ(g_seen[0].type, 1);
    EXPECT_EQ(g_AsyncLoadMapId, -1);

    // Both instances destroy the client inside the same data event; the
    // second destroy finds the entry gone and the step goes on.
    g_seen.clear();
    g_destroyOnData = server + 1;
    const char bytes[3] = {1, 2, 3};
    Net_Send(m_client, bytes, sizeof bytes);
    ASSERT_TRUE(StepUntil(2));
    EXPECT_EQ(g_seen[0].type, 3);
    EXPECT_EQ(Socket_Entry(server + 1), nullptr);
    m_harness.Step(3);
    EXPECT_TRUE(m_harness.Running());
}

}  // namespace
