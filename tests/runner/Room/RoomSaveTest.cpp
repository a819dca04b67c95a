// A room's record in a saved game written and read back, and damaged or
// cut-off records refused without harm.
#include <gtest/gtest.h>

#include <memory>

#include "Buffer/Buffer_Types.h"
#include "Buffer/IBuffer.h"
#include "Code/Value.h"
#include "Object/Instance.h"
#include "Room/Room_Class.h"
#include "Runner/Runner_LoadReader.h"
#include "runner/Object/TestWorld.h"

namespace {

struct BufferDeleter {
    void operator()(IBuffer* buffer) const { delete buffer; }
};
using Buffer = std::unique_ptr<IBuffer, BufferDeleter>;

class RoomSave : public testing::Test {
protected:
    // The room of the test world, furnished, saved into a new buffer that is
    // left at its start.
    Buffer Saved() {
        const int32_t kind = world.AddObject(-1, 4);
        CRoom& room = *world.room;
        room.caption = String_Duplicate("Caves");
        room.width = 2000;
        room.speed = 60;
        room.persistent = 1;
        room.colour = 0xABCDEF;
        room.creation_code_text = String_Duplicate("code");
        room.backgrounds[7] = RoomBackground{1, 1, 12, 1.5f, -2.5f, 0, 1, 0.25f, 4.0f, 2.0f, 3.0f, 0x00FF00, 0.5f};
        room.views_enabled = 1;
        room.views[3] = RoomView{1, 10.75f, -20.25f, 320.0f, 240.0f, 1, 2, 640, 480, 30.0f, 8, 9, 10, 11, kind, 5, 77};
        RoomTile tile = {4.0f, 8.0f, 2, 16, 32, 8, 8, 100.0f, 0, 1.0f, 2.0f, 0x0000FF, 0.75f, 1};
        room.AddTile(tile);
        room.tiles[0].id = 4242;
        CInstance* a = world.Add(kind);
        a->SetPosition(12.0f, 34.0f);
        world.Add(kind);
        world.Deactivate(world.Add(kind));
        world.FinishPass();

        Buffer buffer(new IBuffer(64, buffer_grow, 1));
        room.SaveRecord(buffer.get());
        buffer->Seek(0, 0);
        return buffer;
    }

    TestWorld world;
};

TEST_F(RoomSave, RecordReadsBackIntoANewRoom) {
    Buffer buffer = Saved();
    const CRoom& saved = *world.room;
    const int32_t tileCounter = LastTileID;
    CRoom loaded;
    ASSERT_TRUE(loaded.LoadRecord(buffer.get(), false));
    EXPECT_STREQ(loaded.caption, "Caves");
    EXPECT_EQ(loaded.width, 2000);
    EXPECT_EQ(loaded.speed, 60);
    EXPECT_EQ(loaded.persistent, 1);
    EXPECT_EQ(loaded.colour, 0xABCDEFu);
    EXPECT_STREQ(loaded.creation_code_text, "code");
    const RoomBackground& b = loaded.backgrounds[7];
    EXPECT_EQ(b.index, 12);
    EXPECT_EQ(b.y, -2.5f);
    EXPECT_EQ(b.htiled, 0);
    EXPECT_EQ(b.vspeed, 4.0f);
    EXPECT_EQ(b.yscale, 3.0f);
    EXPECT_EQ(b.blend, 0x00FF00u);
    EXPECT_EQ(b.alpha, 0.5f);
    EXPECT_EQ(loaded.views_enabled, 1);
    const RoomView& v = loaded.views[3];
    EXPECT_EQ(v.xview, 10.0f);  // saved as whole numbers
    EXPECT_EQ(v.yview, -20.0f);
    EXPECT_EQ(v.hport, 480);
    EXPECT_EQ(v.angle, 30.0f);
    EXPECT_EQ(v.vspeed, 11);
    EXPECT_EQ(v.view_surface_id, 5);
    EXPECT_EQ(v.camera_id, -1);  // cameras are not saved
    ASSERT_EQ(loaded.tile_count, 1);
    EXPECT_EQ(loaded.tiles[0].id, 4242);
    EXPECT_EQ(loaded.tiles[0].depth, 100.0f);
    EXPECT_EQ(loaded.tiles[0].alpha, 0.75f);
    EXPECT_EQ(LastTileID, tileCounter);  // the counter is not moved by reading

    ASSERT_EQ(loaded.active.count, 2);
    ASSERT_EQ(loaded.deactivated.count, 1);
    EXPECT_EQ(loaded.active.first->id, saved.active.first->id);
    EXPECT_EQ(loaded.active.first->x, 12.0f);
    EXPECT_EQ(loaded.active.first->sort_depth, 4.0f);
    EXPECT_EQ(loaded.deactivated.first->id, saved.deactivated.first->id);
    EXPECT_EQ(loaded.deactivated.first->deactivated, 1);
    // Without registering, the id map still holds only the saved room's instances.
    EXPECT_EQ(InstanceHash_Count(), 3);
    EXPECT_EQ(Instance_FindById(saved.active.first->id), saved.active.first);
}

TEST_F(RoomSave, CutOffOrLyingRecordsAreRefused) {
    Buffer full = Saved();
    const int32_t size = full->GetUsedSize();
    struct Case {
        const char* what;
        int32_t keep;       // bytes of the record kept
        int32_t countAt;    // -1, or the offset of a count to replace
        int32_t count;
    };
    // The tile count follows the caption ("Caves" and its 0), 6 words, the
    // code text ("code" and its 0), 8 x 13 background words, a flag and
    // 8 x 16 view words.
    const int32_t tileCountAt = 6 + 6 * 4 + 5 + 8 * 13 * 4 + 4 + 8 * 16 * 4;
    const Case cases[] = {
        {"nothing", 0, -1, 0},
        {"cut inside the views", tileCountAt - 10, -1, 0},
        {"cut inside the instances", size - 20, -1, 0},
        {"negative tile count", size, tileCountAt, -1},
        {"tile count beyond the data", size, tileCountAt, 0x10000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Buffer copy(new IBuffer(c.keep > 0 ? c.keep : 1, buffer_fixed, 1));
        full->CopyTo(0, c.keep, copy.get(), 0);
        copy->usedSize = c.keep;
        if (c.countAt >= 0) {
            ASSERT_EQ(int32_t(IFF_ReadU32(copy->data + c.countAt)), 1) << "tile count not where expected";
            DynValue count = Value_Real(c.count);
            copy->Poke(c.countAt, buffer_s32, &count);
        }
        copy->Seek(0, 0);
        CRoom loaded;
        EXPECT_FALSE(loaded.LoadRecord(copy.get(), true));
    }
    EXPECT_EQ(InstanceHash_Count(), 3);
}

}  // namespace
