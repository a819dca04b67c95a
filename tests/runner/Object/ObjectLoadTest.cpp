// OBJT and TMLN chunks written by the container writer and read back, and
// damaged records refused with a load error.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Code/Code_Object.h"
#include "ContainerRecords_Objects.h"
#include "ContainerRecords_Sprites.h"
#include "Object/Object_Class.h"
#include "Object/Object_Event.h"
#include "Object/Object_Find.h"
#include "Run/Run_Event.h"
#include "Sprite/Sprite_Main.h"
#include "Timeline/Timeline_Class.h"
#include "Timeline/Timeline_Main.h"
#include "runner/Object/TestWorld.h"
#include "runner/Runner/LoadTestFixture.h"

namespace {

class ObjectLoad : public LoadTest {
protected:
    void TearDown() override {
        Object_FreeAll();
        TimeLine_Shutdown();
        Sprite_Clear();
        LoadTest::TearDown();
    }

    static std::vector<uint8_t> Game(const std::vector<std::optional<container::ObjectDesc>>& objects,
                                     const std::vector<std::optional<container::TimeLineDesc>>& timeLines = {},
                                     int version = 15) {
        container::ContainerWriter writer;
        container::HeaderDesc header;
        header.bytecodeVersion = uint8_t(version);
        WriteGame(writer, header);
        container::WriteObjects(writer, objects, version);
        container::WriteTimeLines(writer, timeLines);
        return writer.Build();
    }

    static int32_t CodeId(const CEvent* event) { return event && event->code ? event->code->index : -999; }
};

container::ObjectDesc Physical() {
    container::ObjectDesc o;
    o.name = "phys";
    o.sprite = 0x80000005;
    o.visible = false;
    o.solid = true;
    o.depth = -30;
    o.persistent = true;
    o.parent = 0;
    o.mask = 9;
    o.usesPhysics = true;
    o.isSensor = true;
    o.collisionShape = 2;
    o.density = 0.75f;
    o.restitution = 0.25f;
    o.collisionGroup = 4;
    o.linearDamping = 0.5f;
    o.angularDamping = 0.125f;
    o.friction = 0.875f;
    o.awake = false;
    o.kinematic = true;
    o.shapePoints = {{1.5f, 2.5f}, {-3.0f, 4.0f}};
    o.events = {{EVENT_STEP, 2, {41}}, {EVENT_OTHER, 13, {42, 43}}, {EVENT_KEY_PRESS, 65, {44}}};
    return o;
}

TEST_F(ObjectLoad, RecordsOfEveryLayoutReadBack) {
    struct Case {
        int version;
        bool physics;
        bool friction;
    };
    for (const Case& c : {Case{5, false, false}, Case{8, true, false}, Case{15, true, true}}) {
        SCOPED_TRACE(c.version);
        container::ObjectDesc base;
        base.name = "base";
        ASSERT_TRUE(Load(Game({base, std::nullopt, Physical()}, {}, c.version)));
        EXPECT_EQ(Object_Count(), 3);
        EXPECT_FALSE(Object_Exists(1));
        const CObject* o = Object_FindByIndex(2);
        ASSERT_NE(o, nullptr);
        EXPECT_STREQ(o->name, "phys");
        EXPECT_EQ(o->sprite_index, 5);
        EXPECT_EQ(o->flags, OBJECT_FLAG_SOLID | OBJECT_FLAG_PERSISTENT | OBJECT_FLAG_COLLISIONS);
        EXPECT_EQ(o->depth, -30);
        EXPECT_EQ(o->parent_index, 0);
        EXPECT_EQ(o->parent, Object_FindByIndex(0));
        EXPECT_EQ(o->mask_index, 9);
        EXPECT_EQ(o->uses_physics, c.physics);
        EXPECT_EQ(o->is_sensor, c.physics);
        EXPECT_EQ(o->density, c.physics ? 0.75f : 0.0f);
        EXPECT_EQ(o->angular_damping, c.physics ? 0.125f : 0.0f);
        EXPECT_EQ(o->shape_point_count, c.physics ? 2 : 0);
        if (c.physics) {
            EXPECT_EQ(o->shape_points[1].x, -3.0f);
        }
        EXPECT_EQ(o->friction, c.friction ? 0.875f : 0.2f);
        EXPECT_EQ(o->awake, !c.friction);
        EXPECT_EQ(o->kinematic, c.friction);
        EXPECT_EQ(CodeId(o->GetOwnEvent(EVENT_STEP, 2)), 41);
        EXPECT_EQ(CodeId(o->GetOwnEvent(EVENT_OTHER, 13)), 42);
        EXPECT_EQ(CodeId(o->GetOwnEvent(EVENT_KEY_PRESS, 65)), 44);
        EXPECT_EQ(o->GetOwnEvent(EVENT_STEP, 0), nullptr);
        EXPECT_EQ(o->GetOwnEvent(EVENT_STEP, 3), nullptr);
        const CObject* b = Object_FindByIndex(0);
        EXPECT_EQ(b->parent_index, IFF_Object::PARENT_NONE);
        EXPECT_EQ(b->parent, nullptr);
        EXPECT_EQ(b->sprite_index, -1);
        EXPECT_EQ(b->flags, OBJECT_FLAGS_DEFAULT);
        Runner_FreeGameData();
    }
}

TEST_F(ObjectLoad, SpriteWordsKeepTheirTopBitOnlyWithBitsTwentyEightToThirty) {
    struct Case {
        uint32_t word;
        int32_t sprite;
    };
    for (const Case& c : {Case{0x80000005, 5}, Case{0xFFFFFFFF, -1}, Case{0x90000001, int32_t(0x90000001)},
                          Case{12, 12}}) {
        container::ObjectDesc o;
        o.sprite = c.word;
        ASSERT_TRUE(Load(Game({o})));
        EXPECT_EQ(Object_FindByIndex(0)->sprite_index, c.sprite) << std::hex << c.word;
        Runner_FreeGameData();
    }
}

TEST_F(ObjectLoad, ASecondEntryWithTheSameNumberLoadsIntoTheSameEvent) {
    container::ObjectDesc o;
    o.events = {{EVENT_ALARM, 3, {7}}, {EVENT_ALARM, 3, {8}}, {EVENT_ALARM, 1, {}}};
    ASSERT_TRUE(Load(Game({o})));
    const CObject* object = Object_FindByIndex(0);
    EXPECT_EQ(object->events[EVENT_ALARM].count, 4);
    EXPECT_EQ(CodeId(object->GetOwnEvent(EVENT_ALARM, 3)), 8);
    // An event without actions has no code and counts as absent.
    EXPECT_EQ(object->GetOwnEvent(EVENT_ALARM, 1), nullptr);
    EXPECT_NE(object->events[EVENT_ALARM].events[1], nullptr);
}

TEST_F(ObjectLoad, TimeLinesReadBackWithTheirNamesAndMoments) {
    container::TimeLineDesc a{"intro", {{0, {3}}, {15, {4}}, {40, {5}}}};
    ASSERT_TRUE(Load(Game({}, {a, std::nullopt, container::TimeLineDesc{"empty", {}}})));
    EXPECT_EQ(TimeLine_Count(), 3);
    EXPECT_STREQ(TimeLine_GetName(0), "intro");
    EXPECT_STREQ(TimeLine_GetName(1), "<undefined>");
    EXPECT_EQ(TimeLine_Find("empty"), 2);
    const CTimeLine* intro = TimeLine_Get(0);
    ASSERT_EQ(intro->GetCount(), 3);
    EXPECT_EQ(intro->GetMomentTime(1), 15);
    EXPECT_EQ(CodeId(CTimeLine::EventOfEntry(intro->GetMomentEvent(2))), 5);
    EXPECT_EQ(TimeLine_Get(2)->GetCount(), 0);
}

// Damaged chunks: each edit of the built bytes must fail the load with a
// line naming the chunk, leave the table empty and crash nothing.
TEST_F(ObjectLoad, DamagedRecordsAreLoadErrors) {
    struct Case {
        const char* what;
        const char* logged;
        std::function<std::vector<uint8_t>()> bytes;
    };
    auto edited = [this](std::vector<std::optional<container::ObjectDesc>> objects, size_t wordInRecord,
                         uint32_t value) {
        std::vector<uint8_t> bytes = Game(objects);
        size_t objt = ChunkData(bytes, IFF_TAG_OBJT);
        uint32_t record = Word(bytes, objt + IFF_List::OFFSETS);
        SetWord(bytes, record + wordInRecord, value);
        return bytes;
    };
    // The event block of a version-15 record without shape points.
    const size_t events = IFF_Object::SHAPE_POINTS;
    container::ObjectDesc stepper;
    stepper.events = {{EVENT_STEP, 0, {1}}};
    auto firstEntry = [](const std::vector<uint8_t>& bytes, size_t record) {
        uint32_t stepList = Word(bytes, record + events + IFF_List::OFFSETS + 4 * EVENT_STEP);
        return Word(bytes, stepList + IFF_List::OFFSETS);
    };
    const Case cases[] = {
        {"record offset past the end", "Bad OBJT chunk: object 0 has a record outside the game data",
         [&] {
             std::vector<uint8_t> bytes = Game({container::ObjectDesc{}});
             SetWord(bytes, ChunkData(bytes, IFF_TAG_OBJT) + IFF_List::OFFSETS, uint32_t(bytes.size() - 8));
             return bytes;
         }},
        {"object count past the chunk", "Bad OBJT chunk: the object count runs past the end of the chunk",
         [&] {
             std::vector<uint8_t> bytes = Game({container::ObjectDesc{}});
             SetWord(bytes, ChunkData(bytes, IFF_TAG_OBJT), 0x10000000);
             return bytes;
         }},
        {"negative shape points", "has shape points outside the game data",
         [&] { return edited({container::ObjectDesc{}}, IFF_Object::SHAPE_POINT_COUNT, 0xFFFFFFFF); }},
        {"huge shape points", "has shape points outside the game data",
         [&] { return edited({container::ObjectDesc{}}, IFF_Object::SHAPE_POINT_COUNT, 0x7FFFFFFF); }},
        {"name offset inside no string", "has a name that is no string of the game data",
         [&] { return edited({container::ObjectDesc{}}, IFF_Object::NAME, 6); }},
        {"event list outside", "has an event list outside the game data",
         [&] { return edited({container::ObjectDesc{}}, events + IFF_List::OFFSETS, 0xFFFFFFF0); }},
        {"event number out of range", "has an event number out of range",
         [&] {
             std::vector<uint8_t> bytes = Game({stepper});
             uint32_t record = Word(bytes, ChunkData(bytes, IFF_TAG_OBJT) + IFF_List::OFFSETS);
             SetWord(bytes, firstEntry(bytes, record) + IFF_Object::EVENT_NUMBER, 256);
             return bytes;
         }},
        {"collision with an object past the count", "has an event number out of range",
         [&] {
             container::ObjectDesc o;
             o.events = {{EVENT_COLLISION, 1, {1}}};
             return Game({o});
         }},
        {"action count past the end", "has an action list outside the game data",
         [&] {
             std::vector<uint8_t> bytes = Game({stepper});
             uint32_t record = Word(bytes, ChunkData(bytes, IFF_TAG_OBJT) + IFF_List::OFFSETS);
             SetWord(bytes, firstEntry(bytes, record) + IFF_Object::EVENT_ACTIONS, 0x40000000);
             return bytes;
         }},
        {"action record outside", "has an action record outside the game data",
         [&] {
             std::vector<uint8_t> bytes = Game({stepper});
             uint32_t record = Word(bytes, ChunkData(bytes, IFF_TAG_OBJT) + IFF_List::OFFSETS);
             uint32_t actions = firstEntry(bytes, record) + IFF_Object::EVENT_ACTIONS;
             SetWord(bytes, actions + IFF_Action::OFFSETS, uint32_t(bytes.size() - 4));
             return bytes;
         }},
        {"parents in a cycle", "Bad OBJT chunk: object 0 is its own ancestor",
         [&] {
             container::ObjectDesc a, b, c;
             a.parent = 1;
             b.parent = 0;
             c.parent = 1;
             return Game({a, b, c});
         }},
        {"its own parent", "Bad OBJT chunk: object 1 is its own ancestor",
         [&] {
             container::ObjectDesc a, b;
             b.parent = 1;
             return Game({a, b});
         }},
        {"time line moments out of order", "Bad TMLN chunk: time line 0 has moments whose times do not ascend",
         [&] { return Game({}, {container::TimeLineDesc{"t", {{5, {1}}, {5, {2}}}}}); }},
        {"time line moment count past the end", "Bad TMLN chunk: time line 0 has a record outside the game data",
         [&] {
             std::vector<uint8_t> bytes = Game({}, {container::TimeLineDesc{"t", {{5, {1}}}}});
             uint32_t record = Word(bytes, ChunkData(bytes, IFF_TAG_TMLN) + IFF_List::OFFSETS);
             SetWord(bytes, record + IFF_TimeLine::MOMENT_COUNT, 0x20000000);
             return bytes;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Load(c.bytes()));
        EXPECT_TRUE(Logged(c.logged)) << Log();
        EXPECT_EQ(Object_TableSize(), 0);
        EXPECT_EQ(TimeLine_Count(), 0);
        Runner_FreeGameData();
    }
}

TEST_F(ObjectLoad, ParentsOutOfRangeLoadAndLeadNowhere) {
    container::ObjectDesc a, b;
    a.parent = 5000;
    a.events = {{EVENT_STEP, 0, {1}}};
    b.parent = 123456789;
    ASSERT_TRUE(Load(Game({a, b})));
    EXPECT_EQ(Object_FindByIndex(0)->parent, nullptr);
    EXPECT_EQ(Object_FindByIndex(1)->parent, nullptr);
    int32_t owner = -1;
    EXPECT_NE(FindEvent(0, EVENT_STEP, 0, &owner), nullptr);
    EXPECT_EQ(FindEvent(1, EVENT_STEP, 0, &owner), nullptr);
    EXPECT_FALSE(Object_FindByIndex(1)->IsDescendantOf(0));
}

TEST_F(ObjectLoad, ASpriteChangeKeepsTheImageIndexOnlyWhileItIsAFrameOfTheNewSprite) {
    container::ContainerWriter writer;
    WriteGame(writer);
    std::vector<size_t> pages = container::WriteTexturePageEntries(writer, {{}, {}, {}});
    container::SpriteDesc three;
    three.name = "three";
    three.frames = {pages[0], pages[1], pages[2]};
    container::SpriteDesc two;
    two.name = "two";
    two.frames = {pages[0], pages[1]};
    container::WriteSprites(writer, {three, two}, false);
    ASSERT_TRUE(Load(writer.Build()));

    TestWorld world;
    CInstance* instance = world.Add(world.AddObject());
    struct Case {
        float before;
        int32_t sprite;
        float after;
        int32_t frames;
    };
    const Case cases[] = {
        {2.7f, 0, 2.7f, 3}, {2.7f, 1, 0.0f, 2}, {1.9f, 1, 1.9f, 2}, {-1.5f, 7, -1.5f, 0}, {-0.5f, 7, 0.0f, 0},
    };
    for (const Case& c : cases) {
        instance->image_index = c.before;
        instance->SetSpriteIndex(c.sprite);
        EXPECT_EQ(instance->image_index, c.after) << c.before << " to sprite " << c.sprite;
        EXPECT_EQ(instance->sprite_index, c.sprite);
        EXPECT_EQ(instance->GetImageNumber(), c.frames);
    }
}

}  // namespace
