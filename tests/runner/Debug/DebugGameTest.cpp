// A booted game under the debug option: it waits for a debugger on the
// loopback interface, describes itself to it, and starts its first room
// once the debugger resumes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ContainerRecords.h"
#include "ContainerRecords_Objects.h"
#include "ContainerRecords_Rooms.h"
#include "Debug/Debug_Link.h"
#include "Debug/Debug_Server.h"
#include "DebugPackets.h"
#include "Networking/zqSocket.h"
#include "Object/Instance.h"
#include "Profiler/Profiler.h"
#include "Room/Room_Class.h"
#include "Room/Room_Main.h"
#include "Run/Run_State.h"
#include "host/net/Net.h"
#include "support/RunnerHarness.h"

namespace {

void CreationCode(CInstance*, CInstance*) {}

class DebugGame : public testing::Test {
protected:
    void TearDown() override {
        if (m_client != NET_NONE) Net_Close(m_client);
        m_harness.End();
    }

    std::vector<uint8_t> Game() {
        const int32_t code = m_link.AddEvent("debug_game_instance_code", CreationCode);
        container::ContainerWriter writer;
        container::HeaderDesc header;
        header.roomOrder = {0, 1};
        container::WriteHeader(writer, header);
        container::WriteOptions(writer, {});
        container::WriteVariables(writer, {2, 1, 0}, {{"g_score", -5, 0, {}}, {"g_level", -5, 1, {}}, {"hp", -1, 0, {}}},
                                  header.bytecodeVersion);
        container::ObjectDesc front;
        front.name = "oFront";
        front.depth = -10;
        container::ObjectDesc back;
        back.name = "oBack";
        back.depth = 10;
        back.parent = 0;
        container::WriteObjects(writer, {front, back}, header.bytecodeVersion);
        container::RoomDesc first;
        first.name = "rm_first";
        first.instances = {{8, 9, 1, 100100, code}, {1, 2, 0, 100101}};
        container::RoomDesc second;
        second.name = "rm_second";
        container::WriteRooms(writer, {first, second}, header.bytecodeVersion);
        return writer.Build();
    }

    // Frames run while the client waits for `want` bytes.
    std::vector<uint8_t> Receive(size_t want) {
        std::vector<uint8_t> got;
        for (int i = 0; i < 300 && got.size() < want; ++i) {
            m_harness.Step(1);
            NetPollItem item{m_client, true, false, false, false, false};
            if (Net_Poll(&item, 1, 5) > 0) {
                std::vector<uint8_t> chunk(std::min<size_t>(65536, want - got.size()));
                int32_t n = Net_Recv(m_client, chunk.data(), chunk.size());
                if (n <= 0) break;
                got.insert(got.end(), chunk.begin(), chunk.begin() + n);
            }
        }
        return got;
    }
    void Send(const std::vector<uint8_t>& bytes) {
        ASSERT_EQ(Net_Send(m_client, bytes.data(), bytes.size()), int32_t(bytes.size()));
    }
    // One whole reply: its header first, then the rest it announces.
    std::vector<uint8_t> Reply() {
        std::vector<uint8_t> head = Receive(8);
        if (head.size() < 8) return head;
        uint32_t length;
        std::memcpy(&length, head.data() + 4, 4);
        std::vector<uint8_t> rest = Receive(length - 8);
        head.insert(head.end(), rest.begin(), rest.end());
        return head;
    }

    void Connect() {
        m_client = Net_OpenStream();
        NetAddress to;
        ASSERT_TRUE(Net_ParseIPv4("127.0.0.1", &to.ip));
        to.port = DEBUG_SERVER_PORT;
        ASSERT_EQ(Net_Connect(m_client, to), 0);
        ASSERT_EQ(Receive(NET_GREETING_SIZE).size(), size_t(NET_GREETING_SIZE));
        uint8_t reply[NET_GREETING_REPLY_SIZE];
        Net_PutGreetingReply(reply);
        Send(std::vector<uint8_t>(reply, reply + sizeof reply));
        ASSERT_EQ(Receive(NET_GREETING_ANSWER_SIZE).size(), size_t(NET_GREETING_ANSWER_SIZE));
        ASSERT_TRUE(Debug_IsConnected());
    }

    RunnerHarness m_harness;
    TestLink m_link;
    NetHandle m_client = NET_NONE;
};

TEST_F(DebugGame, WaitsForTheDebuggerDescribesItselfAndStartsWhenResumed) {
    m_harness.Boot(Game(), m_link, "kt4v -debug");
    ASSERT_TRUE(m_harness.Running()) << m_harness.RunnerConsole();
    if (!Debug_HasServer()) GTEST_SKIP() << "the debugger port is taken on this machine";
    EXPECT_NE(m_harness.RunnerConsole().find("...Waiting for debugger to connect...\n"), std::string::npos);
    EXPECT_TRUE(Profiler::State().recordingMode);
    m_harness.Step(3);
    EXPECT_EQ(Run_CurrentRoom, nullptr) << "no room before the debugger lets the game go";
    Connect();

    Send(Packet(2));
    std::vector<uint8_t> structure = Reply();
    DebugReply r{structure, 12};
    ASSERT_EQ(r.U32(), 0x5645525Fu);
    r.at += 8;
    ASSERT_EQ(r.U32(), 0x434F4445u);
    for (uint32_t n = r.U32(), i = 0; i < n && r.ok; ++i) r.U32(), r.Text(), r.SkipBytes();
    ASSERT_EQ(r.U32(), 0x4F424A5Fu);
    std::map<std::string, std::vector<uint32_t>> objects;
    for (uint32_t n = r.U32(), i = 0; i < n && r.ok; ++i) {
        std::vector<uint32_t> fields;
        for (int f = 0; f < 6; ++f) fields.push_back(r.U32());
        std::string name = r.Text();
        for (int type = 0; type < 11; ++type)
            for (uint32_t events = r.U32(), e = 0; e < events && r.ok; ++e) r.U32(), r.U32(), r.U64(), r.Text();
        objects[name] = fields;
    }
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects["oFront"][0], 0u) << "index";
    EXPECT_EQ(int32_t(objects["oFront"][4]), -10) << "depth";
    EXPECT_EQ(objects["oBack"][0], 1u);
    EXPECT_EQ(objects["oBack"][5], 0u) << "parent";
    ASSERT_EQ(r.U32(), 0x53435254u);
    for (uint32_t n = r.U32(), i = 0; i < n && r.ok; ++i)
        if (int32_t(r.U32()) >= 0) r.U64(), r.Text();
        else r.Text();
    ASSERT_EQ(r.U32(), 0x46554E43u);
    for (uint32_t n = r.U32(), i = 0; i < n && r.ok; ++i) r.Text();
    uint32_t builtinVariables = r.U32();
    EXPECT_GT(builtinVariables, 0u);
    for (uint32_t i = 0; i < builtinVariables && r.ok; ++i) r.Text();
    std::vector<std::pair<int32_t, std::string>> variables;
    for (int list = 0; list < 2; ++list)  // global, then instance variable names
        for (uint32_t n = r.U32(), i = 0; i < n && r.ok; ++i) {
            int32_t id = int32_t(r.U32());
            variables.emplace_back(id, r.Text());
        }
    EXPECT_EQ(variables, (std::vector<std::pair<int32_t, std::string>>{{0, "g_score"}, {1, "g_level"}, {100000, "hp"}}));
    std::vector<std::string> codeLocals;  // "code: id name ..."
    for (uint32_t n = r.U32(), i = 0; i < n && r.ok; ++i) {
        std::string line = r.Text() + ":";
        for (uint32_t locals = r.U32(), k = 0; k < locals && r.ok; ++k) {
            line += " " + std::to_string(r.U32());
            line += " " + r.Text();
        }
        codeLocals.push_back(line);
    }
    EXPECT_EQ(codeLocals, std::vector<std::string>{}) << "the code locals";
    r.U64();
    for (uint32_t n = r.U32(), i = 0; i < n && r.ok; ++i) r.Text();
    ASSERT_EQ(r.U32(), 0x43434F44u);
    ASSERT_EQ(r.U32(), 2u) << "rooms";
    EXPECT_EQ(r.Text(), "rm_first");
    EXPECT_EQ(r.U32(), 0xFFFFFFFFu) << "no room creation code";
    ASSERT_EQ(r.U32(), 1u) << "one placed instance has creation code";
    r.U32(), r.U64(), r.Text();
    EXPECT_EQ(r.U32(), 100100u);
    EXPECT_EQ(r.Text(), "rm_second");
    EXPECT_EQ(r.U32(), 0xFFFFFFFFu);
    EXPECT_EQ(r.U32(), 0u);
    ASSERT_EQ(r.U32(), 0x544D4C4Eu);
    EXPECT_EQ(r.U32(), 0u) << "no time lines";
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.at, structure.size());

    Send(Packet(4));
    m_harness.Step(2);
    ASSERT_NE(Run_CurrentRoom, nullptr) << "resuming starts the first room";
    EXPECT_EQ(Room_GetName(Room_First()), std::string("rm_first"));
    EXPECT_FALSE(Debug_WaitingForDebugger());
    EXPECT_NE(Instance_FindById(100100), nullptr);

    // The status reply carries the recorded profile once frames ran.
    Send(Packet(1, {5, 1}));
    std::vector<uint8_t> status = Reply();
    ASSERT_GE(status.size(), 36u);
    m_harness.Step(2);
    Send(Packet(1, {6, 1}));
    status = Reply();
    DebugReply s{status, 12};
    EXPECT_EQ(s.U32(), 0u) << "running";
    EXPECT_EQ(s.U32(), 6u);
    s.U32(), s.U32(), s.U64(), s.Text();
    EXPECT_GT(int32_t(s.U32()), 0) << "frames profiled since the last fetch";
}

}  // namespace
