// ROOM chunks written by the container writer and read into the room table,
// damaged records refused with a load error, and the table's accessors.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ContainerRecords_Objects.h"
#include "ContainerRecords_Rooms.h"
#include "Graphics/Graphics_Camera.h"
#include "Object/Object_Class.h"
#include "Room/Room_Class.h"
#include "Room/Room_Main.h"
#include "runner/Runner/LoadTestFixture.h"

namespace {

class RoomLoad : public LoadTest {
protected:
    void TearDown() override {
        Room_Init();
        Object_FreeAll();
        LoadTest::TearDown();
    }

    // A game with `objects` plain objects and the rooms, in room order 0, 1, ...
    static std::vector<uint8_t> Game(const std::vector<std::optional<container::RoomDesc>>& rooms, int objects = 3,
                                     int version = 15, int32_t lastTileId = 10000000) {
        container::ContainerWriter writer;
        container::HeaderDesc header;
        header.bytecodeVersion = uint8_t(version);
        header.lastTileId = lastTileId;
        for (size_t i = 0; i < rooms.size(); ++i) header.roomOrder.push_back(int32_t(i));
        WriteGame(writer, header);
        std::vector<std::optional<container::ObjectDesc>> kinds(size_t(objects), container::ObjectDesc{});
        container::WriteObjects(writer, kinds, version);
        container::WriteRooms(writer, rooms, version);
        return writer.Build();
    }
};

container::RoomDesc Furnished() {
    container::RoomDesc r;
    r.name = "rm_lab";
    r.caption = "Lab";
    r.width = 1280;
    r.height = 720;
    r.speed = 60;
    r.persistent = true;
    r.colour = 0x123456;
    r.showColour = false;
    r.flags = IFF_Room::FLAG_VIEWS_ENABLED | IFF_Room::FLAG_KEEP_DISPLAY;
    r.physics = true;
    r.gravityX = -2.7f;
    r.gravityY = 9.8f;
    r.pixelsToMetres = 0.25f;
    r.backgrounds[2] = {true, true, 4, 10, -20, false, true, 3, -1, false};
    r.views[1] = {true, 16, 32, 320, 240, 0, 0, 640, 480, 100, 80, 5, 6, 2};
    r.instances = {{10, 20, 2, 100005, 77, 2.0f, -1.0f, 0x80FF0000, 45.0f}, {-5, 7, 0, 100002}};
    r.tiles = {{32, 48, 1, 16, 0, 16, 16, 1000, 10000100, 1.0f, 2.0f, 0x7F00FF00}};
    return r;
}

TEST_F(RoomLoad, RecordsReadBackIntoTheTable) {
    ASSERT_TRUE(Load(Game({Furnished(), std::nullopt, container::RoomDesc{}}))) << Log();
    ASSERT_EQ(Room_Count(), 3);
    EXPECT_FALSE(Room_Exists(1));
    const CRoom* room = Room_Get(0);
    ASSERT_NE(room, nullptr);
    EXPECT_STREQ(Room_GetName(0), "rm_lab");
    EXPECT_STREQ(room->caption, "Lab");
    EXPECT_EQ(room->width, 1280);
    EXPECT_EQ(room->height, 720);
    EXPECT_EQ(room->speed, 60);
    EXPECT_EQ(room->persistent, 1);
    EXPECT_EQ(room->colour, 0x123456u);
    EXPECT_EQ(room->show_colour, 0);
    EXPECT_EQ(room->views_enabled, 1);
    EXPECT_EQ(room->clear_window_for_views, 0);
    EXPECT_EQ(room->clear_display, 0);
    EXPECT_EQ(room->physics, 1);
    EXPECT_EQ(room->gravity_x, -2);  // truncated toward zero
    EXPECT_EQ(room->gravity_y, 9);
    EXPECT_FLOAT_EQ(room->pixels_to_metres, 0.25f);
    EXPECT_NE(room->physics_world, nullptr);  // the room's physics world, built by the reader
    ASSERT_NE(room->creation_code_text, nullptr);
    EXPECT_STREQ(room->creation_code_text, "");

    const RoomBackground& b = room->backgrounds[2];
    EXPECT_EQ(b.visible, 1);
    EXPECT_EQ(b.foreground, 1);
    EXPECT_EQ(b.index, 4);
    EXPECT_EQ(b.x, 10.0f);
    EXPECT_EQ(b.y, -20.0f);
    EXPECT_EQ(b.htiled, 0);
    EXPECT_EQ(b.vtiled, 1);
    EXPECT_EQ(b.hspeed, 3.0f);
    EXPECT_EQ(b.vspeed, -1.0f);
    EXPECT_EQ(b.blend, 0xFFFFFFu);
    EXPECT_EQ(room->backgrounds[0].index, -1);

    const RoomView& v = room->views[1];
    EXPECT_EQ(v.visible, 1);
    EXPECT_EQ(v.xview, 16.0f);
    EXPECT_EQ(v.hview, 240.0f);
    EXPECT_EQ(v.wport, 640);
    EXPECT_EQ(v.hborder, 100);
    EXPECT_EQ(v.vspeed, 6);
    EXPECT_EQ(v.object, 2);
    EXPECT_EQ(v.view_surface_id, -1);
    EXPECT_EQ(v.camera_id, -1);

    ASSERT_EQ(room->instance_defs.count, 2);
    const RoomInstanceDef& d = room->instance_defs.items[0];
    EXPECT_EQ(d.x, 10);
    EXPECT_EQ(d.y, 20);
    EXPECT_EQ(d.object_index, 2);
    EXPECT_EQ(d.id, 100005);
    EXPECT_EQ(d.xscale, 2.0f);
    EXPECT_EQ(d.yscale, -1.0f);
    EXPECT_EQ(d.colour, 0x80FF0000u);
    EXPECT_EQ(d.angle, 45.0f);
    // Each placed instance has its own entry in the code-object table.
    EXPECT_GE(d.code, 0);
    EXPECT_EQ(room->instance_defs.items[1].code, d.code + 1);

    ASSERT_EQ(room->tile_defs.count, 1);
    EXPECT_EQ(room->tile_defs.items[0].id, 10000100);
    EXPECT_EQ(room->tile_defs.items[0].yscale, 2.0f);
    // The table room holds definitions only.
    EXPECT_EQ(room->tile_count, 0);
    EXPECT_EQ(room->active.count, 0);

    const CRoom* plain = Room_Get(2);
    EXPECT_EQ(plain->instance_defs.count, 0);
    EXPECT_EQ(plain->clear_display, 1);
    EXPECT_EQ(Room_First(), 0);
    EXPECT_EQ(Room_Last(), 2);
}

// In the newer format every view read draws through a camera of its own, and
// a working copy of the room moves copies of them.
TEST_F(RoomLoad, NewFormatViewsGetCamerasAndCopiesGetTheirOwn) {
    container::ContainerWriter writer;
    container::HeaderDesc header;
    header.major = 2;
    header.roomOrder = {0};
    WriteGame(writer, header);
    container::WriteObjects(writer, {container::ObjectDesc{}, container::ObjectDesc{}, container::ObjectDesc{}}, 15);
    container::WriteRooms(writer, {Furnished()}, 15);
    ASSERT_TRUE(Load(writer.Build())) << Log();
    const CRoom* room = Room_Get(0);
    ASSERT_NE(room, nullptr);
    const CCamera* camera = g_CameraManager.GetCamera(room->views[1].camera_id);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->viewX, 16.0f);
    EXPECT_EQ(camera->viewY, 32.0f);
    EXPECT_EQ(camera->viewWidth, 320.0f);
    EXPECT_EQ(camera->viewHeight, 240.0f);
    EXPECT_EQ(camera->borderX, 100.0f);
    EXPECT_EQ(camera->speedY, 6.0f);
    EXPECT_EQ(camera->target, 2);
    EXPECT_FALSE(camera->IsPerspective());

    CRoom copy;
    copy.CopyFrom(room, false);
    const int32_t copied = copy.views[1].camera_id;
    ASSERT_NE(copied, room->views[1].camera_id);
    const CCamera* moved = g_CameraManager.GetCamera(copied);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->viewWidth, 320.0f);
    EXPECT_EQ(moved->target, 2);
    EXPECT_EQ(0, std::memcmp(moved->view.m, camera->view.m, sizeof camera->view.m));
}

TEST_F(RoomLoad, RecordsWithoutPhysicsBlockBelowVersionSix) {
    container::RoomDesc r = Furnished();
    ASSERT_TRUE(Load(Game({r}, 3, 5))) << Log();
    const CRoom* room = Room_Get(0);
    EXPECT_EQ(room->physics, 0);
    EXPECT_EQ(room->gravity_y, 0);
    EXPECT_EQ(room->instance_defs.count, 2);
    EXPECT_EQ(room->backgrounds[2].index, 4);
}

TEST_F(RoomLoad, DamagedRecordsAreRefused) {
    struct Case {
        const char* what;
        std::function<void(container::RoomDesc&)> edit;
        // Patches the built container: bytes, ROOM chunk data offset, record offset.
        std::function<void(std::vector<uint8_t>&, size_t, size_t)> patch;
        const char* message;
    };
    const auto recordWord = [](size_t field, uint32_t value) {
        return [field, value](std::vector<uint8_t>& bytes, size_t, size_t record) {
            SetWord(bytes, record + field, value);
        };
    };
    const auto none = [](container::RoomDesc&) {};
    const Case cases[] = {
        {"instance of an object beyond the table", [](container::RoomDesc& r) { r.instances = {{0, 0, 3, 100001}}; },
         nullptr, "beyond the object table"},
        {"two placed instances with one id",
         [](container::RoomDesc& r) { r.instances = {{0, 0, 1, 100001}, {5, 5, 2, 100001}}; }, nullptr,
         "two instances with one id"},
        {"nine background entries", [](container::RoomDesc& r) { r.backgrounds.resize(9); }, nullptr,
         "longer than 8"},
        {"instance list pointing past the end", none, recordWord(IFF_Room::INSTANCES, 0x7FFFFFF0),
         "placed-instance list"},
        {"instance entry offset 0", [](container::RoomDesc& r) { r.instances = {{0, 0, 1, 100001}}; },
         [](std::vector<uint8_t>& bytes, size_t, size_t record) {
             uint32_t list = Word(bytes, record + IFF_Room::INSTANCES);
             SetWord(bytes, list + IFF_List::OFFSETS, 0);
         },
         "placed-instance list"},
        {"instance count larger than the data", [](container::RoomDesc& r) { r.instances = {{0, 0, 1, 100001}}; },
         [](std::vector<uint8_t>& bytes, size_t, size_t record) {
             uint32_t list = Word(bytes, record + IFF_Room::INSTANCES);
             SetWord(bytes, list + IFF_List::COUNT, 0x40000000);
         },
         "placed-instance list"},
        {"tile list pointing past the end", none, recordWord(IFF_Room::TILES, 0xFFFFFFFF), "tile list"},
        {"view list pointing past the end", none, recordWord(IFF_Room::VIEWS, 0x7FFFFFF0), "view list"},
        {"name that is no string", none, recordWord(IFF_Room::NAME, 0x7FFFFFF0), "no string"},
        {"record past the end", none,
         [](std::vector<uint8_t>& bytes, size_t chunk, size_t) {
             SetWord(bytes, chunk + IFF_List::OFFSETS + 4, uint32_t(bytes.size() - 8));
         },
         "record outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        container::RoomDesc r;
        r.name = "rm_bad";
        c.edit(r);
        std::vector<uint8_t> bytes = Game({container::RoomDesc{}, r});
        if (c.patch) {
            size_t chunk = ChunkData(bytes, IFF_TAG_ROOM);
            size_t record = Word(bytes, chunk + IFF_List::OFFSETS + 4);
            c.patch(bytes, chunk, record);
        }
        EXPECT_FALSE(Load(bytes));
        EXPECT_TRUE(Logged("Bad ROOM chunk: room 1")) << Log();
        EXPECT_TRUE(Logged(c.message)) << Log();
        EXPECT_EQ(Room_Count(), 0);
        Runner_FreeGameData();
        Object_FreeAll();
    }
}

TEST_F(RoomLoad, NegativeObjectsAndHolesAreNoDamage) {
    container::RoomDesc r;
    r.instances = {{0, 0, -1, 100001}, {0, 0, -1, 100001}, {0, 0, 1, 100001}};
    ASSERT_TRUE(Load(Game({r, std::nullopt}))) << Log();
    EXPECT_EQ(Room_Get(0)->instance_defs.count, 3);
    EXPECT_EQ(Room_Get(1), nullptr);
}

TEST(RoomTable, NamesAndLookups) {
    Room_Init();
    EXPECT_EQ(Room_Add(), 0);
    EXPECT_EQ(Room_Add(), 1);
    EXPECT_STREQ(Room_GetName(0), "__newroom0");
    EXPECT_STREQ(Room_GetName(1), "__newroom1");
    for (int32_t missing : {-1, 2, 1000}) EXPECT_STREQ(Room_GetName(missing), "<undefined>");
    EXPECT_EQ(Room_Find("__newroom1"), 1);
    EXPECT_EQ(Room_Find("__newroom"), -1);
    EXPECT_EQ(Room_Find(nullptr), -1);
    RoomTable_Free();
    EXPECT_EQ(Room_Count(), 0);
}

TEST(RoomTable, OrderNeighbours) {
    struct Case {
        std::vector<int32_t> order;
        int32_t room;
        int32_t next;
        int32_t previous;
    };
    const Case cases[] = {
        {{5, 7, 9}, 5, 7, 7},  // no previous: the scan ends at the second-to-last entry
        {{5, 7, 9}, 7, 9, 5},
        {{5, 7, 9}, 9, 7, 7},  // no next: the scan ends at the second entry
        {{5, 7, 9}, 4, 7, 7},
        {{5, 7, 5, 9}, 5, 9, 7},  // next after the last occurrence, previous before the first after it
        {{5}, 5, -1, -1},
        {{}, 5, -1, -1},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> words(c.order.size() * 4);
        for (size_t i = 0; i < c.order.size(); ++i) IFF_WriteU32(words.data() + 4 * i, uint32_t(c.order[i]));
        Room_SetOrder(words.data(), int32_t(c.order.size()));
        EXPECT_EQ(Room_Next(c.room), c.next) << "room " << c.room << " of " << c.order.size();
        EXPECT_EQ(Room_Previous(c.room), c.previous) << "room " << c.room << " of " << c.order.size();
        EXPECT_EQ(Room_First(), c.order.empty() ? -1 : c.order.front());
        EXPECT_EQ(Room_Last(), c.order.empty() ? -1 : c.order.back());
    }
    Room_Init();
}

}  // namespace
