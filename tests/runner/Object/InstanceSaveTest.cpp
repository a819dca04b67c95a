#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "Buffer/IBuffer.h"
#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "support/CapturedConsole.h"
#include "runner/Object/TestWorld.h"

namespace {

class InstanceSave : public testing::Test {
protected:
    void SetUp() override {
        world.AddObject();
        object = world.AddObject();
        source = world.room->AddInstance(12.5f, -7.25f, object);
        Fill(source);
    }
    void TearDown() override { g_InstanceSlotCount = TestWorld::SLOT_COUNT; }

    // Values unlike every default, so a field read into the wrong place shows.
    static void Fill(CInstance* i) {
        i->image_index = 2.5f;
        i->image_speed = 0.25f;
        i->image_xscale = -2;
        i->image_yscale = 3;
        i->image_angle = 45;
        i->image_alpha = 0.5f;
        i->image_blend = 0x123456;
        i->depth = -40;
        i->xstart = 1;
        i->ystart = 2;
        i->xprevious = 3;
        i->yprevious = 4;
        i->SetHSpeed(3);
        i->SetVSpeed(-4);
        i->friction = 0.125f;
        i->gravity_direction = 180;
        i->gravity = 0.75f;
        i->visible = 0;
        i->solid = 1;
        i->persistent = 1;
        for (int32_t a = 0; a < INSTANCE_ALARM_COUNT; ++a) i->alarm[a] = a * 10 - 1;
        i->path_index = 7;
        i->path_position = 0.5f;
        i->path_positionprevious = 0.25f;
        i->path_speed = -3;
        i->path_scale = 2;
        i->path_orientation = 90;
        i->path_endaction = 3;
        i->path_xstart = 11;
        i->path_ystart = 12;
        i->timeline_index = 4;
        i->timeline_prevposition = 5;
        i->timeline_position = 6;
        i->timeline_speed = -1;
        i->timeline_running = 1;
        i->timeline_loop = 1;
        i->outside_room = 1;
        Value_SetString(i->GetSlotRefDirect(3), "saved text");
        Value_SetReal(i->GetSlotRefDirect(15), 2.5);
    }

    std::vector<uint8_t> Save() {
        Buffer_Standard buffer(16, buffer_grow, 1);
        EXPECT_TRUE(source->SaveRecord(&buffer));
        return std::vector<uint8_t>(buffer.data, buffer.data + buffer.GetUsedSize());
    }

    // A blank instance reading the bytes.
    std::unique_ptr<CInstance> Load(const std::vector<uint8_t>& bytes, bool registerInstance, bool* ok) {
        auto* memory = static_cast<uint8_t*>(MemoryManager_Alloc(bytes.size() + 1, "test", __LINE__, false));
        if (!bytes.empty()) std::memcpy(memory, bytes.data(), bytes.size());
        Buffer_Standard buffer(memory, int32_t(bytes.size()), buffer_fixed, 1, true);
        std::unique_ptr<CInstance> loaded(new CInstance(0, 0, 0, 0, false));
        *ok = loaded->LoadRecord(&buffer, registerInstance);
        return loaded;
    }

    static int32_t WordAt(const std::vector<uint8_t>& bytes, size_t at) {
        return int32_t(uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
                       uint32_t(bytes[at + 3]) << 24);
    }

    TestWorld world;
    int32_t object = 0;
    CInstance* source = nullptr;
};

TEST_F(InstanceSave, TheRecordStartsWithLittleEndianIdentityWords) {
    source->deactivated = 1;
    source->sprite_index = -1;
    std::vector<uint8_t> bytes = Save();
    ASSERT_GE(bytes.size(), 20u);
    EXPECT_EQ(WordAt(bytes, 0), source->id);
    EXPECT_EQ(WordAt(bytes, 4), 1);
    EXPECT_EQ(WordAt(bytes, 8), object);
    EXPECT_EQ(WordAt(bytes, 12), -1);
    float frame;
    std::memcpy(&frame, bytes.data() + 16, 4);
    EXPECT_EQ(frame, 2.5f);
}

TEST_F(InstanceSave, ALoadedRecordRestoresEveryField) {
    std::vector<uint8_t> bytes = Save();
    // A record holding a NaN (timeline_speed, the 60th word) still loads.
    const float nan = std::nanf("");
    ASSERT_GT(bytes.size(), 240u);
    std::memcpy(bytes.data() + 236, &nan, 4);
    bool ok = false;
    std::unique_ptr<CInstance> copy = Load(bytes, true, &ok);
    ASSERT_TRUE(ok);
    const CInstance& a = *source;
    const CInstance& b = *copy;
    EXPECT_EQ(b.id, a.id);
    EXPECT_EQ(b.object_index, object);
    EXPECT_EQ(b.object, Object_FindByIndex(object));
    EXPECT_EQ(TestWorld::Ids(Object_FindByIndex(object)->own_instances), (std::vector<int32_t>{a.id, a.id}));
    const float reals[][2] = {
        {a.image_index, b.image_index}, {a.image_speed, b.image_speed}, {a.image_xscale, b.image_xscale},
        {a.image_yscale, b.image_yscale}, {a.image_angle, b.image_angle}, {a.image_alpha, b.image_alpha},
        {a.depth, b.depth}, {a.x, b.x}, {a.y, b.y}, {a.xstart, b.xstart}, {a.ystart, b.ystart},
        {a.xprevious, b.xprevious}, {a.yprevious, b.yprevious}, {a.direction, b.direction}, {a.speed, b.speed},
        {a.friction, b.friction}, {a.gravity_direction, b.gravity_direction}, {a.gravity, b.gravity},
        {a.hspeed, b.hspeed}, {a.vspeed, b.vspeed}, {a.path_position, b.path_position},
        {a.path_positionprevious, b.path_positionprevious}, {a.path_speed, b.path_speed},
        {a.path_scale, b.path_scale}, {a.path_orientation, b.path_orientation}, {a.path_xstart, b.path_xstart},
        {a.path_ystart, b.path_ystart}, {a.timeline_prevposition, b.timeline_prevposition},
        {a.timeline_position, b.timeline_position},
    };
    for (size_t n = 0; n < std::size(reals); ++n) EXPECT_EQ(reals[n][0], reals[n][1]) << "real " << n;
    EXPECT_TRUE(std::isnan(b.timeline_speed));
    const int32_t words[][2] = {
        {a.sprite_index, b.sprite_index}, {int32_t(a.image_blend), int32_t(b.image_blend)},
        {a.mask_index, b.mask_index}, {a.precise, b.precise}, {a.bbox_left, b.bbox_left},
        {a.bbox_top, b.bbox_top}, {a.bbox_right, b.bbox_right}, {a.bbox_bottom, b.bbox_bottom},
        {a.visible, b.visible}, {a.solid, b.solid}, {a.persistent, b.persistent}, {a.marked, b.marked},
        {a.path_index, b.path_index}, {a.path_endaction, b.path_endaction}, {a.timeline_index, b.timeline_index},
        {a.timeline_running, b.timeline_running}, {a.timeline_loop, b.timeline_loop},
        {a.outside_room, b.outside_room}, {a.deactivated, b.deactivated},
    };
    for (size_t n = 0; n < std::size(words); ++n) EXPECT_EQ(words[n][0], words[n][1]) << "word " << n;
    for (int32_t n = 0; n < INSTANCE_ALARM_COUNT; ++n) EXPECT_EQ(b.alarm[n], a.alarm[n]) << "alarm " << n;
    EXPECT_STREQ(Value_GetStringText(copy->GetSlotRefDirect(3)), "saved text");
    EXPECT_EQ(copy->GetSlotRefDirect(15)->real, 2.5);
}

TEST_F(InstanceSave, OnlyAnActiveRegisteredInstanceJoinsItsObject) {
    struct Case {
        const char* what;
        uint8_t deactivated;
        bool registerInstance;
        size_t listed;
    } cases[] = {
        {"active, registered", 0, true, 2},
        {"active, not registered", 0, false, 1},
        {"deactivated, registered", 1, true, 1},
    };
    for (const Case& c : cases) {
        source->deactivated = c.deactivated;
        bool ok = false;
        std::unique_ptr<CInstance> copy = Load(Save(), c.registerInstance, &ok);
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(copy->deactivated, c.deactivated) << c.what;
        EXPECT_EQ(size_t(Object_FindByIndex(object)->own_instances.count), c.listed) << c.what;
    }
}

TEST_F(InstanceSave, ASlotCountMismatchWarnsAndReadsWhatWasSaved) {
    std::vector<uint8_t> bytes = Save();
    g_InstanceSlotCount = TestWorld::SLOT_COUNT + 4;
    CapturedConsole console(g_RunnerConsole);
    bool ok = false;
    std::unique_ptr<CInstance> copy = Load(bytes, false, &ok);
    EXPECT_TRUE(ok);
    EXPECT_NE(console.text.find("WARNING! game_load variable mismatch - unpredictable results!"), std::string::npos);
    EXPECT_STREQ(Value_GetStringText(copy->GetSlotRefDirect(3)), "saved text");
    EXPECT_EQ(copy->GetSlotRefDirect(15)->real, 2.5);
}

TEST_F(InstanceSave, ACutRecordFailsWithoutReadingPastItsEnd) {
    std::vector<uint8_t> bytes = Save();
    for (size_t cut : {size_t(0), size_t(3), size_t(18), size_t(150), bytes.size() - 5, bytes.size() - 1}) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
        bool ok = true;
        Load(part, false, &ok);
        EXPECT_FALSE(ok) << cut;
    }
}

}  // namespace
