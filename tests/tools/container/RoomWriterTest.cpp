// The byte layout of ROOM records: the record's length by byte-code version
// and record format, the packed flag words, and the entry words the runner
// does not read.
#include <gtest/gtest.h>

#include <vector>

#include "ContainerRecords_Rooms.h"
#include "Runner/Container_Format.h"
#include "support/ContainerBytes.h"

namespace {

using namespace container;

using containerbytes::ChunkData;
using containerbytes::Word;

TEST(RoomWriter, RecordLengthFollowsVersionAndFormat) {
    struct Case {
        int version;
        int16_t format;
        size_t recordSize;
    };
    const Case cases[] = {
        {5, 0, IFF_Room::OLD_RECORD_SIZE},
        {5, 2, IFF_Room::OLD_RECORD_SIZE},
        {15, 0, IFF_Room::RECORD_SIZE},
        {15, 2, IFF_Room::LAYER_RECORD_SIZE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version * 10 + c.format);
        RoomDesc room;
        room.recordFormat = c.format;
        room.flags = IFF_Room::FLAG_VIEWS_ENABLED | IFF_Room::FLAG_KEEP_DISPLAY;
        ContainerWriter writer;
        WriteRooms(writer, {std::nullopt, room}, c.version);
        std::vector<uint8_t> bytes = writer.Build();
        const size_t chunk = ChunkData(bytes, IFF_TAG_ROOM);
        ASSERT_EQ(Word(bytes, chunk), 2u);
        EXPECT_EQ(Word(bytes, chunk + 4), 0u);
        const uint32_t record = Word(bytes, chunk + 8);
        // The background list is the first thing after the record.
        EXPECT_EQ(Word(bytes, record + IFF_Room::BACKGROUNDS), record + c.recordSize);
        EXPECT_EQ(Word(bytes, record + IFF_Room::FLAGS), uint32_t(c.format) << 16 | 0x5u);
        EXPECT_EQ(Word(bytes, record + c.recordSize), IFF_Room::SLOT_LISTS);
    }
}

TEST(RoomWriter, BackgroundEntriesCarryTheStretchWord) {
    RoomDesc room;
    room.backgrounds = {{true, false, 2, 1, 2, true, false, 3, 4, true}};
    room.views.clear();
    ContainerWriter writer;
    WriteRooms(writer, {room}, 15);
    std::vector<uint8_t> bytes = writer.Build();
    const uint32_t record = Word(bytes, ChunkData(bytes, IFF_TAG_ROOM) + 4);
    const uint32_t list = Word(bytes, record + IFF_Room::BACKGROUNDS);
    ASSERT_EQ(Word(bytes, list), 1u);
    const uint32_t entry = Word(bytes, list + 4);
    const uint32_t expected[] = {1, 0, 2, 1, 2, 1, 0, 3, 4, 1};
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(Word(bytes, entry + 4 * i), expected[i]) << i;
    EXPECT_EQ(Word(bytes, Word(bytes, record + IFF_Room::VIEWS)), 0u);
}

}  // namespace
