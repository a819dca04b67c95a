// Rooms of a writer-built container in a booted game: the first room's
// placed instances exist with their stored ids, their creation codes bound;
// a container whose room record lies is refused at load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContainerRecords.h"
#include "ContainerRecords_Objects.h"
#include "ContainerRecords_Rooms.h"
#include "Object/Instance.h"
#include "Room/Room_Class.h"
#include "Room/Room_Main.h"
#include "Runner/Runner_LoadReader.h"
#include "support/RunnerHarness.h"

namespace {

std::vector<int32_t> g_codeRuns;

void CreationCode(CInstance* self, CInstance*) { g_codeRuns.push_back(self ? self->id : -1); }

class RoomHarness : public testing::Test {
protected:
    void TearDown() override {
        m_harness.End();
        g_codeRuns.clear();
    }

    std::vector<uint8_t> Game(const container::RoomDesc& first) {
        const int32_t code = m_link.AddEvent("room_instance_code", CreationCode);
        container::ContainerWriter writer;
        container::HeaderDesc header;
        header.roomOrder = {0, 1};
        container::WriteHeader(writer, header);
        container::WriteOptions(writer, {});
        container::ObjectDesc front;
        front.name = "oFront";
        front.depth = -10;
        container::ObjectDesc back;
        back.name = "oBack";
        back.depth = 10;
        container::WriteObjects(writer, {front, back}, header.bytecodeVersion);
        container::RoomDesc room = first;
        for (container::RoomInstanceDesc& placed : room.instances)
            if (placed.code == 0) placed.code = code;
        container::RoomDesc second;
        second.name = "rm_second";
        container::WriteRooms(writer, {room, second}, header.bytecodeVersion);
        return writer.Build();
    }

    RunnerHarness m_harness;
    TestLink m_link;
};

TEST_F(RoomHarness, FirstRoomHoldsItsPlacedInstances) {
    container::RoomDesc room;
    room.name = "rm_first";
    room.instances = {{8, 9, 1, 100100, 0}, {0, 0, -1, 100101}, {1, 2, 0, 100102, 0}, {3, 4, 1, 100103}};
    m_harness.Boot(Game(room), m_link);
    ASSERT_TRUE(m_harness.Running()) << m_harness.RunnerConsole();
    EXPECT_EQ(Room_Count(), 2);
    EXPECT_EQ(Room_Find("rm_second"), 1);
    ASSERT_NE(Run_CurrentRoom, nullptr);
    std::vector<int32_t> ids;
    for (CInstance* i = Run_CurrentRoom->active.first; i; i = i->next) ids.push_back(i->id);
    EXPECT_EQ(ids, (std::vector<int32_t>{100102, 100100, 100103}));
    const CInstance* placed = Instance_FindById(100100);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->x, 8.0f);
    EXPECT_EQ(placed->object_index, 1);
    EXPECT_EQ(g_codeRuns, (std::vector<int32_t>{100100, 100102}));
    EXPECT_EQ(Instance_FindById(100101), nullptr);
}

TEST_F(RoomHarness, RoomWhoseInstanceListPointsNowhereIsALoadError) {
    container::RoomDesc room;
    room.instances = {{0, 0, 0, 100100}};
    std::vector<uint8_t> bytes = Game(room);
    // The first room's placed-instance list offset is sent past the end.
    for (size_t at = IFF_Form::FIRST_CHUNK; at + 8 <= bytes.size(); at += 8 + IFF_ReadU32(bytes.data() + at + 4)) {
        if (IFF_ReadU32(bytes.data() + at) != IFF_TAG_ROOM) continue;
        const uint32_t record = IFF_ReadU32(bytes.data() + at + 8 + IFF_List::OFFSETS);
        IFF_WriteU32(bytes.data() + record + IFF_Room::INSTANCES, uint32_t(bytes.size() + 64));
    }
    m_harness.Boot(bytes, m_link);
    EXPECT_FALSE(m_harness.Running());
    EXPECT_NE(m_harness.RunnerConsole().find("Bad ROOM chunk: room 0 has a placed-instance list"), std::string::npos)
        << m_harness.RunnerConsole();
    EXPECT_EQ(Room_Count(), 0);
}

}  // namespace
