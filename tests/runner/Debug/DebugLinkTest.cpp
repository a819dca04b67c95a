#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Buffer/Buffer_Manager.h"
#include "Buffer/Buffer_Types.h"
#include "Code/ValueArray.h"
#include "Debug/Debug_Handles.h"
#include "Debug/Debug_Link.h"
#include "DebugPackets.h"
#include "Debug/Debug_Server.h"
#include "Debug/Debug_Value.h"
#include "Support/Support_Data_Structures.h"
#include "Support/Support_DS_Runner.h"

namespace {



class DebugLinkTest : public testing::Test {
protected:
    void SetUp() override {
        Ds_DestroyAll();
        Debug_ResetState();
    }
    void TearDown() override {
        for (int32_t id : m_buffers) Buffer_Free(id);
        Ds_DestroyAll();
        Debug_CloseServer();
        Debug_ResetState();
    }
    int32_t MakeBuffer(int32_t size) {
        int32_t id = Buffer_Create(size, buffer_fixed, 1);
        m_buffers.push_back(id);
        IBuffer* b = Buffer_Get(id);
        for (int32_t i = 0; i < size; ++i) b->GetData()[i] = uint8_t(i * 7);
        return id;
    }
    static std::vector<uint8_t> Send(std::vector<uint8_t> packet, bool expectReply = true) {
        std::vector<uint8_t> reply;
        EXPECT_EQ(ProcessDebugPacket(packet.data(), int32_t(packet.size()), &reply), expectReply);
        if (expectReply) {
            DebugReply r{reply};
            EXPECT_EQ(r.U32(), DEBUG_PACKET_MAGIC);
            EXPECT_EQ(r.U32(), reply.size()) << "the length field counts the whole reply";
        }
        return reply;
    }
    template <typename T>
    static int32_t Make(DsIdTable<T>& table) {
        int32_t id = table.Allocate();
        table.objects[id] = new T();
        return id;
    }
    std::vector<int32_t> m_buffers;
};

TEST_F(DebugLinkTest, ValueDumpsWriteKindWordAndPayload) {
    Buffer_Standard out(64, buffer_grow, 1);
    DynValue r = Value_Undefined(), i32 = Value_Undefined(), i64 = Value_Undefined(), s, u;
    Value_SetReal(&r, 2.5);
    Value_SetInt32(&i32, -7);
    Value_SetInt64(&i64, -2);
    Value_SetUndefined(&s);
    Value_SetString(&s, "hi");
    Value_SetUndefined(&u);
    for (const DynValue* v : {&r, &i32, &i64, &s, &u}) Debug_WriteValue(&out, v);
    std::vector<uint8_t> bytes(out.GetData(), out.GetData() + out.GetPosition());
    DebugReply rd{bytes};
    EXPECT_DOUBLE_EQ(rd.RealValue(), 2.5);
    EXPECT_EQ(rd.U32(), uint32_t(VALUE_INT32));
    EXPECT_EQ(int32_t(rd.U32()), -7);
    EXPECT_EQ(rd.U32(), uint32_t(VALUE_INT64));
    EXPECT_EQ(int64_t(rd.U64()), -2);
    EXPECT_EQ(rd.U32(), uint32_t(VALUE_STRING));
    EXPECT_EQ(rd.Text(), "hi");
    EXPECT_EQ(rd.U32(), uint32_t(VALUE_UNDEFINED)) << "kinds without payload write only the kind word";
    EXPECT_EQ(rd.at, bytes.size());
    Value_Release(&s);
}

TEST_F(DebugLinkTest, WindowCountsFollowStartAndLimit) {
    struct Case { int32_t size, start, n; } cases[] = {
        {10, -1, 10}, {50, -1, 50}, {51, -1, 0}, {100, 0, 50}, {100, 80, 20}, {10, 12, 0}, {0, -1, 0},
    };
    for (const Case& c : cases) {
        Buffer_Standard out(16, buffer_grow, 1);
        EXPECT_EQ(Debug_WriteWindow(&out, c.size, c.start), c.n) << c.size << " from " << c.start;
        std::vector<uint8_t> bytes(out.GetData(), out.GetData() + out.GetPosition());
        DebugReply rd{bytes};
        EXPECT_EQ(rd.U32(), uint32_t(c.size));
        EXPECT_EQ(rd.U32(), uint32_t(c.n));
    }
}

TEST_F(DebugLinkTest, BuffersAreSentInParts) {
    struct Case { int32_t size; uint32_t part, offset, length; } cases[] = {
        {2500, 3, 2048, 452}, {2500, 1, 1024, 1024}, {2500, 0, 0, 1024}, {0, 0, 0, 0}, {2048, 9, 1024, 1024},
    };
    for (const Case& c : cases) {
        int32_t id = MakeBuffer(c.size);
        std::vector<uint8_t> reply = Send(DebugRequest(16).U32(1).U32(uint32_t(id)).U32(c.part).Done());
        DebugReply rd{reply, 8};
        EXPECT_EQ(rd.U32(), 16u);
        EXPECT_EQ(rd.U32(), 1u);
        EXPECT_EQ(rd.U32(), uint32_t(id));
        EXPECT_EQ(rd.U32(), uint32_t(c.size));
        EXPECT_EQ(rd.U32(), uint32_t(buffer_fixed));
        EXPECT_EQ(rd.U32(), 1u);
        EXPECT_EQ(rd.U32(), 0u);
        EXPECT_EQ(rd.U32(), c.offset) << c.size << " part " << c.part;
        EXPECT_EQ(rd.U32(), c.length) << c.size << " part " << c.part;
        ASSERT_EQ(reply.size(), rd.at + c.length);
        for (uint32_t i = 0; i < c.length; ++i) ASSERT_EQ(reply[rd.at + i], uint8_t((c.offset + i) * 7));
    }
    std::vector<uint8_t> missing = Send(DebugRequest(16).U32(1).U32(999).U32(0).Done());
    DebugReply rd{missing, 16};
    EXPECT_EQ(rd.U32(), 999u);
    EXPECT_EQ(rd.U32(), 0xFFFFFFFFu);
}

TEST_F(DebugLinkTest, MalformedHeadersAndShortRequestsGetNoReply) {
    std::vector<uint8_t> good = DebugRequest(16).U32(1).U32(0).U32(0).Done();
    std::vector<std::vector<uint8_t>> bad = {
        {},
        std::vector<uint8_t>(good.begin(), good.begin() + 12),
        DebugRequest(16).U32(5).U32(0).Done(),  // count says 5, one half-item follows
    };
    std::vector<uint8_t> wrongMagic = good;
    wrongMagic[0] ^= 1;
    bad.push_back(wrongMagic);
    std::vector<uint8_t> overstated = good;
    overstated[8] += 4;  // claims more bytes than arrived
    bad.push_back(overstated);
    for (auto& packet : bad) {
        std::vector<uint8_t> reply;
        EXPECT_FALSE(ProcessDebugPacket(packet.data(), int32_t(packet.size()), &reply));
        EXPECT_TRUE(reply.empty());
    }
}

TEST_F(DebugLinkTest, PauseResumeStepAndStatus) {
    ASSERT_TRUE(Debug_OpenServer(0));
    Debug_State().connected = true;
    Debug_Update(30.0);
    Debug_Update(60.0);
    Send(DebugRequest(3).Done(), false);
    EXPECT_TRUE(Debug_State().paused);
    EXPECT_TRUE(Debug_Update(1000.0)) << "a paused game is held and its frames are not counted";
    std::vector<uint8_t> status = Send(DebugRequest(1).U32(77).U32(2).Done());
    DebugReply rd{status, 8};
    EXPECT_EQ(rd.U32(), 1u);
    EXPECT_EQ(rd.U32(), 1u) << "paused";
    EXPECT_EQ(rd.U32(), 77u) << "token";
    EXPECT_EQ(rd.U32(), 45u) << "average of the running frames";
    EXPECT_FALSE(Debug_State().framePacing);
    Send(DebugRequest(6).U32(2).Done(), false);
    EXPECT_FALSE(Debug_State().paused);
    EXPECT_EQ(Debug_State().stepRequest, 2);
    Send(DebugRequest(3).Done(), false);
    Send(DebugRequest(4).Done(), false);
    EXPECT_FALSE(Debug_State().paused);

    Debug_State().selectedInstance = 100007;
    std::vector<uint8_t> selected = Send(DebugRequest(15).Done());
    ASSERT_EQ(selected.size(), 16u);
    EXPECT_EQ(DebugReply({selected, 8}).U32(), 15u);
    EXPECT_EQ(DebugReply({selected, 12}).U32(), 100007u);
}

TEST_F(DebugLinkTest, DataStructureViewsAndSetValue) {
    int32_t stack = DsStack_CreateNew();
    CDS_Stack* s = g_DsStackTable.Find(stack);
    for (int i = 0; i < 60; ++i) {
        DynValue v = Value_Undefined();
        Value_SetReal(&v, i);
        s->Push(&v);
    }
    // Stack kind 2, from position 5: the top is 59, so 54 comes first; 50 at most.
    std::vector<uint8_t> reply = Send(DebugRequest(13).U32(1).U32(2).U32(uint32_t(stack)).U32(5).Done());
    DebugReply rd{reply, 12};
    EXPECT_EQ(rd.U32(), 1u);
    EXPECT_EQ(rd.U32(), 2u);
    EXPECT_EQ(rd.U32(), uint32_t(stack));
    EXPECT_EQ(rd.U32(), 5u);
    EXPECT_EQ(rd.U32(), 60u);
    EXPECT_EQ(rd.U32(), 50u);
    for (int i = 0; i < 50; ++i) ASSERT_DOUBLE_EQ(rd.RealValue(), 54 - i);
    EXPECT_EQ(rd.at, reply.size());

    // A grid cell set by the client, then one outside the grid refused.
    int32_t grid = DsGrid_CreateNew(3, 2);
    std::vector<uint8_t> set = Send(DebugRequest(17).U32(5).U32(uint32_t(grid)).U32(2).U32(1).U32(0).F64(9.5).Done());
    EXPECT_EQ(DebugReply({set, 12}).U32(), 1u);
    EXPECT_DOUBLE_EQ(g_DsGridTable.Find(grid)->Cell(2, 1)->real, 9.5);
    std::vector<uint8_t> refused = Send(DebugRequest(17).U32(5).U32(uint32_t(grid)).U32(3).U32(0).U32(0).F64(1).Done());
    EXPECT_EQ(DebugReply({refused, 12}).U32(), 0u);
    // A grid column past the edge reads nothing.
    std::vector<uint8_t> column = Send(DebugRequest(13).U32(1).U32(5).U32(uint32_t(grid)).U32(7).Done());
    DebugReply cr{column, 28};
    EXPECT_EQ(cr.U32(), 3u);
    EXPECT_EQ(cr.U32(), 2u);
    EXPECT_EQ(cr.U32(), 0u);
    EXPECT_EQ(cr.at, column.size());
}

TEST_F(DebugLinkTest, EachKindOfStructureIsViewedAndEditedByPosition) {
    DynValue v = Value_Undefined();
    int32_t list = DsList_CreateNew();
    int32_t queue = Make(g_DsQueueTable);
    int32_t map = DsMap_CreateNew();
    int32_t priority = Make(g_DsPriorityTable);
    for (int i = 0; i < 3; ++i) {
        Value_SetReal(&v, 10 + i);
        g_DsListTable.Find(list)->Add(&v);
        g_DsQueueTable.Find(queue)->Enqueue(&v);
        DynValue p = Value_Undefined();
        Value_SetReal(&p, 100 + i);
        g_DsPriorityTable.Find(priority)->Add(&v, &p);
    }
    DynValue key = Value_Undefined();
    Value_SetReal(&key, 1);
    Value_SetReal(&v, 11);
    g_DsMapTable.Find(map)->Add(&key, &v);
    // kind, id, start -> the reals expected after the window (pairs for map and priority).
    struct Case { uint32_t kind; int32_t id, start; std::vector<double> values; } cases[] = {
        {0, list, 1, {11, 12}}, {3, queue, 1, {11, 12}}, {1, map, -1, {1, 11}},
        {4, priority, 2, {12, 102}}, {0, list, 3, {}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> reply =
            Send(DebugRequest(13).U32(1).U32(c.kind).U32(uint32_t(c.id)).U32(uint32_t(c.start)).Done());
        DebugReply rd{reply, 32};
        uint32_t n = rd.U32();
        bool pairs = c.kind == 1 || c.kind == 4;
        ASSERT_EQ(n * (pairs ? 2 : 1), c.values.size()) << "kind " << c.kind;
        for (size_t i = 0; i < c.values.size(); ++i) {
            double got = (c.kind == 4 && i % 2 == 1) ? rd.F64() : rd.RealValue();
            EXPECT_DOUBLE_EQ(got, c.values[i]) << "kind " << c.kind << " entry " << i;
        }
        EXPECT_EQ(rd.at, reply.size());
    }
    // Edits by position, then one past the end refused for each kind.
    struct Edit { uint32_t kind; int32_t id; uint32_t index; uint32_t set; } edits[] = {
        {0, list, 2, 1}, {3, queue, 0, 1}, {1, map, 0, 1}, {2, 999, 0, 0}, {4, priority, 1, 1},
        {0, list, 3, 0}, {3, queue, 3, 0}, {1, map, 1, 0}, {4, priority, 3, 0}, {9, list, 0, 0},
    };
    for (const Edit& e : edits) {
        std::vector<uint8_t> reply =
            Send(DebugRequest(17).U32(e.kind).U32(uint32_t(e.id)).U32(e.index).U32(0).F64(-5).Done());
        EXPECT_EQ(DebugReply({reply, 12}).U32(), e.set) << "kind " << e.kind << " index " << e.index;
    }
    EXPECT_DOUBLE_EQ(g_DsListTable.Find(list)->GetElement(2)->real, -5);
    EXPECT_DOUBLE_EQ(g_DsQueueTable.Find(queue)->Head()->real, -5);
    EXPECT_DOUBLE_EQ(g_DsMapTable.Find(map)->Find(&key)->value.real, -5);
    // A text value replaces an element and is owned by the structure.
    std::string text = "hello";
    DebugRequest r(17);
    r.U32(0).U32(uint32_t(list)).U32(0).U32(1).U32(uint32_t(text.size() + 1));
    r.bytes.insert(r.bytes.end(), text.c_str(), text.c_str() + text.size() + 1);
    std::vector<uint8_t> reply = Send(r.Done());
    EXPECT_EQ(DebugReply({reply, 12}).U32(), 1u);
    EXPECT_STREQ(Value_GetStringText(g_DsListTable.Find(list)->GetElement(0)), "hello");
}

TEST_F(DebugLinkTest, BatchAnswersEachCommandInOrder) {
    int32_t id = MakeBuffer(10);
    std::vector<uint8_t> reply =
        Send(DebugRequest(19).U32(2).U32(16).U32(1).U32(uint32_t(id)).U32(0).U32(1).U32(5).U32(0).Done());
    DebugReply rd{reply, 8};
    EXPECT_EQ(rd.U32(), 19u);
    EXPECT_EQ(rd.U32(), 2u);
    EXPECT_EQ(rd.U32(), 16u);
    EXPECT_EQ(rd.U32(), 1u);
    EXPECT_EQ(rd.U32(), uint32_t(id));
    EXPECT_EQ(rd.U32(), 10u);
    rd.at += 16;
    EXPECT_EQ(rd.U32(), 10u);
    rd.at += 10;
    EXPECT_EQ(rd.U32(), 1u) << "second sub-command";
    EXPECT_EQ(rd.U32(), 0u) << "not paused";
    EXPECT_EQ(rd.U32(), 5u) << "token";
    rd.at += 8;
    EXPECT_EQ(rd.U64(), 0u);
    EXPECT_EQ(rd.Text(), "");
    EXPECT_EQ(int32_t(rd.U32()), 0) << "no profile: no frame was measured";
    EXPECT_EQ(rd.at, reply.size());
}

TEST_F(DebugLinkTest, ArraysAreReadOnlyThroughLiveHandles) {
    // A list holding an array of 12 rows, row r holding r + 1 elements.
    DynValue holder = Value_Undefined();
    Value_SetUndefined(&holder);
    for (int32_t r = 0; r < 12; ++r)
        for (int32_t e = 0; e <= r; ++e) Value_SetReal(Value_ArrayElementForWrite(&holder, r * ARRAY_ROW_STRIDE + e), r);
    int32_t list = DsList_CreateNew();
    g_DsListTable.Find(list)->Add(&holder);
    Value_Release(&holder);
    uint64_t handle = uint64_t(reinterpret_cast<uintptr_t>(g_DsListTable.Find(list)->GetElement(0)->arr));
    ASSERT_NE(Debug_FindLiveArray(handle), nullptr);

    struct Case { uint64_t handle; int32_t first; uint32_t rows, sentFirst, sent; } cases[] = {
        {handle, -1, 12, 0, 0}, {handle, 5, 12, 5, 7}, {handle, 0, 12, 0, 10}, {handle, 20, 12, 20, 0},
        {handle + 8, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> reply = Send(DebugRequest(12).U32(1).U64(c.handle).U32(uint32_t(c.first)).Done());
        DebugReply rd{reply, 12};
        EXPECT_EQ(rd.U32(), 1u);
        EXPECT_EQ(rd.U64(), c.handle);
        EXPECT_EQ(rd.U32(), c.rows);
        EXPECT_EQ(rd.U32(), c.sentFirst);
        ASSERT_EQ(rd.U32(), c.sent) << "first row " << c.first;
        for (uint32_t r = c.sentFirst; r < c.sentFirst + c.sent; ++r) {
            ASSERT_EQ(rd.U32(), r + 1);
            for (uint32_t e = 0; e <= r; ++e) ASSERT_DOUBLE_EQ(rd.RealValue(), r);
        }
        EXPECT_EQ(rd.at, reply.size());
    }
    // Once the list is gone its array is no longer reachable and its handle reads nothing.
    Ds_DestroyAll();
    EXPECT_EQ(Debug_FindLiveArray(handle), nullptr);
}

TEST_F(DebugLinkTest, ConsoleLinesReachStatusOnceAndOverflowIsDropped) {
    Debug_AppendConsoleOutput("one\n");
    Debug_AppendConsoleOutput(std::string(DEBUG_CONSOLE_CAPACITY, 'x').c_str());
    Debug_AppendConsoleOutput("two\n");
    for (const char* expected : {"one\ntwo\n", ""}) {
        std::vector<uint8_t> status = Send(DebugRequest(1).U32(0).U32(0).Done());
        DebugReply rd{status, 36};
        EXPECT_EQ(rd.Text(), expected);
        EXPECT_EQ(int32_t(rd.U32()), 0) << "no profile";
        EXPECT_EQ(rd.at, status.size());
    }
}

}  // namespace
