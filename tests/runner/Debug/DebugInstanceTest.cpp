#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Debug/Debug_Link.h"
#include "DebugPackets.h"
#include "Object/Instance.h"
#include "Support/Support_Data_Structures.h"
#include "Timeline/Timeline_Main.h"
#include "runner/Object/TestWorld.h"

namespace {

uint32_t Word(const std::vector<uint8_t>& bytes, size_t index) {
    uint32_t v = 0;
    if ((index + 1) * 4 <= bytes.size()) std::memcpy(&v, bytes.data() + index * 4, 4);
    return v;
}
float Float(const std::vector<uint8_t>& bytes, size_t index) {
    uint32_t w = Word(bytes, index);
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}

TEST(DebugInstance, BuiltinBlockFieldsSitWhereTheClientReadsThem) {
    TestWorld world;
    int32_t object = world.AddObject();
    CInstance* in = world.room->AddInstance(12.5f, -7.25f, object);
    in->sprite_index = -1;
    in->alarm[3] = 44;
    in->depth = -40;
    in->solid = 1;
    in->timeline_index = 4;
    in->timeline_speed = 0.5f;
    in->timeline_loop = 1;
    Debug_ResetState();
    std::vector<uint8_t> reply;
    std::vector<uint8_t> request = Packet(7, {2, uint32_t(in->id), 999999u});
    ASSERT_TRUE(ProcessDebugPacket(request.data(), int32_t(request.size()), &reply));
    ASSERT_EQ(Word(reply, 1), reply.size());
    EXPECT_EQ(Word(reply, 3), 2u);
    const size_t b = 6;  // after the echoed id and the found flag
    EXPECT_EQ(Word(reply, 4), uint32_t(in->id));
    EXPECT_EQ(Word(reply, 5), 1u);
    struct Field { size_t word; float value; } floats[] = {
        {2, 12.5f}, {3, -7.25f}, {44, -40.0f}, {76, 0.5f},
    };
    for (const Field& f : floats) EXPECT_EQ(Float(reply, b + f.word), f.value) << "word " << f.word;
    struct Int { size_t word; uint32_t value; } ints[] = {
        {0, uint32_t(in->id)}, {1, uint32_t(object)}, {13, 0xFFFFFFFFu}, {25, 44u}, {47, 1u},
        {52, 0u}, {74, 4u}, {78, 1u},
    };
    for (const Int& i : ints) EXPECT_EQ(Word(reply, b + i.word), i.value) << "word " << i.word;
    // The unknown id closes the reply with its id and a 0.
    size_t words = reply.size() / 4;
    EXPECT_EQ(Word(reply, words - 2), 999999u);
    EXPECT_EQ(Word(reply, words - 1), 0u);
}

}  // namespace

#include "Code/VM_CodeTable.h"
#include "Code/VM_Exec.h"
#include "Script/Script_Main.h"
#include "Buffer/Buffer_Types.h"
#include "Debug/Debug_Value.h"

namespace {

int32_t BreakpointCount() {
    int32_t n = 0;
    for (const VMBreakpoint& b : g_VMBreakpoints) n += b.address != nullptr;
    return n;
}

TEST(DebugBreakpoints, OnlyInstructionWordsOfLoadedCodeArePatched) {
    VMBreakpoint_Reset();
    std::vector<uint8_t> bytes(32, 0);
    VM_CodeTable_Set(0, new VMBuffer(bytes.data(), int32_t(bytes.size()), 0), nullptr);
    uint64_t base = uint64_t(reinterpret_cast<uintptr_t>(VM_CodeTable_Get(0)->code));
    struct Case { uint64_t handle; uint32_t on; int32_t count; } cases[] = {
        {base + 8, 1, 1},  {base + 8, 1, 1}, {base + 2, 1, 1}, {base + 32, 1, 1},
        {base - 4, 1, 1},  {0, 1, 1},        {base + 28, 1, 2}, {base + 8, 0, 1},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> params = {1, uint32_t(c.handle), uint32_t(c.handle >> 32), c.on};
        std::vector<uint8_t> packet = Packet(9, params), reply;
        EXPECT_FALSE(ProcessDebugPacket(packet.data(), int32_t(packet.size()), &reply));
        EXPECT_EQ(BreakpointCount(), c.count) << "offset " << int64_t(c.handle - base);
    }
    VMBreakpoint_Reset();
    VM_CodeTable_Reset();
}

}  // namespace

#include "Debug/Debug_Snapshot.h"

namespace {

TEST(DebugBreakState, BatchOfInstanceAndBreakStateAnswersBothInOrder) {
    Ds_DestroyAll();  // the reply lists the data structures: none
    TestWorld world;
    int32_t object = world.AddObject();
    CInstance* in = world.room->AddInstance(1.0f, 2.0f, object);
    Debug_ResetState();
    const uint32_t flags = DEBUG_FLAG_INSTANCES;
    for (bool paused : {false, true}) {
        Debug_State().paused = paused;
        Debug_SetErrorMessage("boom");
        std::vector<uint8_t> request = Packet(19, {2, 7, 1, 424242u, 11, flags}), reply;
        ASSERT_TRUE(ProcessDebugPacket(request.data(), int32_t(request.size()), &reply));
        std::vector<uint8_t> expected;
        auto u32 = [&](uint32_t v) { expected.insert(expected.end(), (uint8_t*)&v, (uint8_t*)&v + 4); };
        auto text = [&](const char* t) {
            u32(uint32_t(std::strlen(t) + 1));
            expected.insert(expected.end(), t, t + std::strlen(t) + 1);
        };
        for (uint32_t w : {DEBUG_PACKET_MAGIC, uint32_t(reply.size()), 19u, 2u, 7u, 1u, 424242u, 0u, 11u}) u32(w);
        u32(paused ? 1u : 0u);
        if (paused) {
            uint32_t heap;  // what the memory manager holds: read back, the rest is fixed
            std::memcpy(&heap, reply.data() + expected.size(), 4);
            for (uint32_t w : {heap, 0u, 0u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0u}) u32(w);  // heap, u64 0, no code, globals off
            text("");                                                          // console
        } else {
            u32(0);  // globals off
        }
        for (int i = 0; i < 6; ++i) u32(0);  // no data structures
        for (uint32_t w : {1u, uint32_t(in->id), uint32_t(object)}) u32(w);
        if (paused) {
            u32(0);  // draw state off
            u32(0);  // surfaces
            text("boom");
        }
        EXPECT_EQ(reply, expected) << "paused " << paused;
    }
    Debug_SetErrorMessage(nullptr);
    Debug_ResetState();
}

}  // namespace

namespace {

TEST(DebugGameStructure, SectionsFollowInOrderWithCodePaddedToWords) {
    VM_CodeTable_Reset();
    Script_FreeAll();
    std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8};
    VM_CodeTable_Set(0, new VMBuffer(bytes.data(), int32_t(bytes.size()), 0), "scr_one");
    std::vector<uint8_t> packet = Packet(2, {}), reply;
    ASSERT_TRUE(ProcessDebugPacket(packet.data(), int32_t(packet.size()), &reply));
    EXPECT_EQ(Word(reply, 0), DEBUG_PACKET_MAGIC);
    EXPECT_EQ(Word(reply, 1), reply.size());
    EXPECT_EQ(Word(reply, 2), 2u);
    EXPECT_EQ(Word(reply, 3), 0x5645525Fu);
    EXPECT_EQ(Word(reply, 4), 4u);
    EXPECT_EQ(Word(reply, 6), 0x434F4445u);
    EXPECT_EQ(Word(reply, 7), 1u);
    EXPECT_EQ(Word(reply, 8), 0u);
    EXPECT_EQ(Word(reply, 9), 8u);  // "scr_one" and its NUL
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply.data()) + 40), "scr_one");
    EXPECT_EQ(Word(reply, 12), 8u);
    EXPECT_EQ(std::vector<uint8_t>(reply.begin() + 52, reply.begin() + 60), bytes);
    // The object, name, room and time-line sections follow; what they hold
    // depends on the game loaded (a booted game's are read in DebugGameTest).
    EXPECT_EQ(Word(reply, 15), 0x4F424A5Fu);
    const uint8_t timeLines[8] = {0x4E, 0x4C, 0x4D, 0x54, uint8_t(TimeLine_Count()), 0, 0, 0};
    if (TimeLine_Count() == 0) {
        ASSERT_GE(reply.size(), 68u);
        EXPECT_EQ(std::memcmp(reply.data() + reply.size() - 8, timeLines, 8), 0) << "the time lines come last";
    }
    VM_CodeTable_Reset();

    // Byte blocks end on a word boundary.
    Buffer_Standard out(16, buffer_grow, 1);
    DebugBuffer_WriteBytes(&out, bytes.data(), 6);
    EXPECT_EQ(std::vector<uint8_t>(out.GetData(), out.GetData() + out.GetPosition()),
              (std::vector<uint8_t>{6, 0, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0}));
}

}  // namespace
