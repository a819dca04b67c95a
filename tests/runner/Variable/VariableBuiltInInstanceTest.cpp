#include <gtest/gtest.h>

#include <cmath>

#include "Object/Instance.h"
#include "Variable/Variable_BuiltIn.h"
#include "runner/Object/TestWorld.h"
#include "support/ErrorCapture.h"
#include "support/Values.h"

namespace {

class InstanceVariableTest : public testing::Test {
protected:
    void SetUp() override {
        Variable_BuiltIn_Init();
        m_object = m_world.AddObject();
        m_self = m_world.Add(m_object);
        DepthChangedList.Clear();
    }
    void TearDown() override { Variable_BuiltIn_Free(); }

    static int32_t Id(const char* name) {
        int32_t id = Variable_BuiltIn_Find(name);
        EXPECT_GE(id, 0) << name;
        return id;
    }

    bool Set(const char* name, DynValue value, int32_t index = ARRAY_INDEX_NONE) {
        bool done = Variable_BuiltIn_Set(Id(name), m_self, index, &value);
        Value_Release(&value);
        return done;
    }
    bool Set(const char* name, double value, int32_t index = ARRAY_INDEX_NONE) {
        return Set(name, Value_Real(value), index);
    }
    double Get(const char* name, int32_t index = ARRAY_INDEX_NONE) {
        DynValue out = Value_Undefined();
        EXPECT_TRUE(Variable_BuiltIn_Get(Id(name), m_self, index, &out)) << name;
        EXPECT_EQ(Value_Kind(&out), VALUE_REAL) << name;
        return out.real;
    }

    TestWorld m_world;
    int32_t m_object = -1;
    CInstance* m_self = nullptr;
};

// Every single-precision field keeps what was assigned in single precision,
// in its own field, whatever kind of number the value was.
TEST_F(InstanceVariableTest, SinglePrecisionFieldsReadBackTheirSingleValue) {
    const struct {
        const char* name;
        float CInstance::*field;
    } cases[] = {
        {"x", &CInstance::x},
        {"y", &CInstance::y},
        {"xprevious", &CInstance::xprevious},
        {"yprevious", &CInstance::yprevious},
        {"xstart", &CInstance::xstart},
        {"ystart", &CInstance::ystart},
        {"hspeed", &CInstance::hspeed},
        {"vspeed", &CInstance::vspeed},
        {"direction", &CInstance::direction},
        {"speed", &CInstance::speed},
        {"friction", &CInstance::friction},
        {"gravity", &CInstance::gravity},
        {"gravity_direction", &CInstance::gravity_direction},
        {"depth", &CInstance::depth},
        {"image_index", &CInstance::image_index},
        {"image_speed", &CInstance::image_speed},
        {"image_xscale", &CInstance::image_xscale},
        {"image_yscale", &CInstance::image_yscale},
        {"image_angle", &CInstance::image_angle},
        {"image_alpha", &CInstance::image_alpha},
        {"path_position", &CInstance::path_position},
        {"path_positionprevious", &CInstance::path_positionprevious},
        {"path_speed", &CInstance::path_speed},
        {"path_scale", &CInstance::path_scale},
        {"path_orientation", &CInstance::path_orientation},
        {"timeline_position", &CInstance::timeline_position},
        {"timeline_speed", &CInstance::timeline_speed},
    };
    const double single = double(0.1f);
    ASSERT_NE(single, 0.1);
    for (const auto& c : cases) {
        ASSERT_TRUE(Set(c.name, 0.1)) << c.name;
        EXPECT_EQ(m_self->*c.field, 0.1f) << c.name;
        EXPECT_EQ(Get(c.name), single) << c.name;
        // Other kinds go through the real conversion.
        ASSERT_TRUE(Set(c.name, MakeString("0.25"))) << c.name;
        EXPECT_EQ(Get(c.name), 0.25) << c.name;
        ASSERT_TRUE(Set(c.name, MakeInt32(0))) << c.name;
        EXPECT_EQ(Get(c.name), 0.0) << c.name;
        ASSERT_TRUE(Set(c.name, MakeInt64(1))) << c.name;
        EXPECT_EQ(Get(c.name), 1.0) << c.name;
    }
}

// The conversions of the integer and flag variables: single-rounded,
// rounded, truncated and the setters' own rules.
TEST_F(InstanceVariableTest, AssignedValuesAreConvertedAsEachVariableSays) {
    const struct {
        const char* name;
        double assigned;
        double reads;
    } cases[] = {
        {"visible", -1, 1},           {"visible", 0.4, 0},          {"visible", 0.6, 1},
        {"solid", 0.6, 1},            {"solid", 0.5, 0},            {"persistent", 1.5, 1},
        {"persistent", -0.5, 0},      {"timeline_running", 0.5, 0}, {"timeline_running", 1.5, 1},
        {"timeline_running", -3, 0},  {"timeline_loop", 0.6, 1},    {"timeline_loop", 0.5, 0},
        {"path_endaction", 2.5, 2},   {"path_endaction", 3.5, 4},   {"timeline_index", 1.5, 2},
        {"mask_index", 2.7, 3},       {"mask_index", -1, -1},       {"image_blend", 255.5, 256},
        {"image_blend", 16777215, 16777215},                        {"sprite_index", 3.9, 3},
        {"sprite_index", -2.9, -2},   {"direction", -90, 270},      {"direction", 360, 0},
        {"direction", 720.5, 0.5},    {"direction", -720, 0},       {"gravity_direction", 400, 400},
        {"path_position", 1.7, 1},    {"path_position", -2, 0},     {"path_positionprevious", 3, 1},
        {"alarm", 2.5, 2},            {"alarm", 3.5, 4},            {"image_index", 7.5, 7.5},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Set(c.name, c.assigned)) << c.name << " = " << c.assigned;
        EXPECT_EQ(Get(c.name), c.reads) << c.name << " = " << c.assigned;
    }
}

TEST_F(InstanceVariableTest, MotionSettersKeepBothFormsInStep) {
    ASSERT_TRUE(Set("speed", 2));
    ASSERT_TRUE(Set("direction", -90));
    EXPECT_EQ(Get("direction"), 270.0);
    EXPECT_EQ(Get("hspeed"), 0.0);
    EXPECT_EQ(Get("vspeed"), 2.0);
    ASSERT_TRUE(Set("hspeed", -3));
    ASSERT_TRUE(Set("vspeed", 0));
    EXPECT_EQ(Get("direction"), 180.0);
    EXPECT_EQ(Get("speed"), 3.0);
}

TEST_F(InstanceVariableTest, AlarmIndexOutsideTheTwelveAddressesAlarmZero) {
    const struct {
        int32_t writeIndex;
        int32_t alarm;
    } cases[] = {
        {5, 5}, {11, 11}, {12, 0}, {15, 0}, {-1, 0}, {ARRAY_INDEX_NONE, 0},
    };
    int value = 1;
    for (const auto& c : cases) {
        for (int32_t& a : m_self->alarm) a = -1;
        ASSERT_TRUE(Set("alarm", value, c.writeIndex)) << c.writeIndex;
        for (int32_t i = 0; i < INSTANCE_ALARM_COUNT; ++i)
            EXPECT_EQ(m_self->alarm[i], i == c.alarm ? value : -1) << c.writeIndex << " alarm " << i;
        EXPECT_EQ(Get("alarm", c.writeIndex), value) << c.writeIndex;
        ++value;
    }
    m_self->alarm[0] = 42;
    EXPECT_EQ(Get("alarm"), 42.0);
}

// The box follows the instance: a move only marks it, the next read of an
// edge recomputes it.
TEST_F(InstanceVariableTest, BoundingBoxIsRecomputedWhenRead) {
    ASSERT_TRUE(Set("x", 10));
    ASSERT_TRUE(Set("y", 20));
    EXPECT_EQ(Get("bbox_left"), 10.0);
    EXPECT_EQ(m_self->bbox_dirty, 0);
    ASSERT_TRUE(Set("x", 20));
    ASSERT_TRUE(Set("y", 35));
    EXPECT_EQ(m_self->bbox_dirty, 1);
    EXPECT_EQ(Get("bbox_left"), 20.0);
    EXPECT_EQ(Get("bbox_right"), 20.0);
    EXPECT_EQ(Get("bbox_top"), 35.0);
    EXPECT_EQ(Get("bbox_bottom"), 35.0);
    EXPECT_EQ(m_self->bbox_dirty, 0);
    // Assigning the position it has does not mark the box.
    ASSERT_TRUE(Set("x", 20));
    EXPECT_EQ(m_self->bbox_dirty, 0);
}

TEST_F(InstanceVariableTest, DepthChangeIsQueuedOnceAndOnlyForANewDepth) {
    float depth = m_self->depth;
    ASSERT_TRUE(Set("depth", depth));
    EXPECT_EQ(DepthChangedList.count, 0);
    ASSERT_TRUE(Set("depth", 5));
    ASSERT_TRUE(Set("depth", -7));
    EXPECT_EQ(DepthChangedList.count, 1);
    EXPECT_EQ(Get("depth"), -7.0);
    // The room still orders by the old depth until the queue is drained.
    EXPECT_EQ(m_self->sort_depth, depth);
}

TEST_F(InstanceVariableTest, ImageSingleStopsOrRestartsTheAnimation) {
    m_self->image_index = 2.0f;
    m_self->image_speed = 0.5f;
    EXPECT_EQ(Get("image_single"), -1.0);
    ASSERT_TRUE(Set("image_single", 3));
    EXPECT_EQ(m_self->image_speed, 0.0f);
    EXPECT_EQ(Get("image_single"), 3.0);
    ASSERT_TRUE(Set("image_single", -1));
    EXPECT_EQ(m_self->image_speed, 1.0f);
    EXPECT_EQ(m_self->image_index, 3.0f);
    m_self->image_speed = std::nanf("");
    EXPECT_EQ(Get("image_single"), -1.0);
}

TEST_F(InstanceVariableTest, SpriteMeasuresWithoutASpriteAreZero) {
    m_self->sprite_index = 99;
    for (const char* name : {"sprite_width", "sprite_height", "sprite_xoffset", "sprite_yoffset", "image_number"})
        EXPECT_EQ(Get(name), 0.0) << name;
    EXPECT_EQ(Get("id"), double(m_self->id));
    EXPECT_EQ(Get("object_index"), double(m_object));
}

// No instance: every instance variable refuses, reading and writing nothing.
TEST_F(InstanceVariableTest, WithoutAnInstanceNothingIsReadOrWritten) {
    for (const char* name :
         {"x", "hspeed", "direction", "speed", "alarm", "visible", "depth", "bbox_left", "sprite_index",
          "image_single", "sprite_width", "image_blend", "mask_index", "path_position", "timeline_running", "id"}) {
        DynValue out = Value_Real(7);
        EXPECT_FALSE(Variable_BuiltIn_Get(Id(name), nullptr, ARRAY_INDEX_NONE, &out)) << name;
        EXPECT_EQ(out.real, 7.0) << name;
        DynValue value = Value_Real(1);
        if (g_BuiltinVariables[Id(name)].setter) {
            EXPECT_FALSE(Variable_BuiltIn_Set(Id(name), nullptr, ARRAY_INDEX_NONE, &value)) << name;
        }
    }
}

// A value no number can be made of raises the conversion's error.
TEST_F(InstanceVariableTest, UnconvertibleValuesRaiseTheConversionError) {
    ErrorCapture errors;
    for (const char* name : {"x", "visible", "alarm", "timeline_running", "image_blend", "image_single"}) {
        DynValue pointer = Value_Undefined();
        pointer.kind = VALUE_PTR;
        pointer.ptr = &pointer;
        Set(name, pointer);
        EXPECT_TRUE(errors.Raised()) << name;
        DynValue unset = Value_Undefined();
        unset.kind = VALUE_UNSET;
        Set(name, unset);
        EXPECT_TRUE(errors.Raised()) << name;
    }
}

}  // namespace
