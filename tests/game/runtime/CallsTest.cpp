#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Object/Instance.h"
#include "game/runtime/RuntimeWorld.h"
#include "support/ErrorCapture.h"

namespace {

using rt::Ctx;
using rt::Val;

constexpr rt::IVar HP{3};

// A built-in that records what it was given and answers the joined texts.
struct Seen {
    CInstance* self;
    CInstance* other;
    std::vector<std::string> args;
} g_seen;

void RecordingBuiltin(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    g_seen = {self, other, {}};
    std::string joined;
    for (int i = 0; i < argc; ++i) {
        char* text = Value_ToNewText(&args[i]);
        g_seen.args.push_back(text);
        joined += text;
        Code_Free(text);
    }
    Value_SetString(result, joined.c_str());
}

class CallsTest : public ::testing::Test {
protected:
    CallsTest() : kind(w.world.AddObject()) {
        int32_t id = -1;
        if (!Code_Function_Find("rt_test_record", &id)) Code_Function_Add("rt_test_record", RecordingBuiltin, -1, false);
        Code_Function_Find("rt_test_record", &id);
        record = rt::Builtin{{"rt_test_record", id}};
        self = w.world.Add(kind);
        other = w.world.Add(kind);
    }

    RuntimeWorld w;
    int32_t kind;
    rt::Builtin record{{"rt_test_record", -1}};
    CInstance* self;
    CInstance* other;
};

TEST_F(CallsTest, BuiltinsByIdGetTheirArgumentsInOrder) {
    Ctx c{self, other, "qvl_Object_oKind_Step_0"};
    c[HP] = 4;
    Val result = record(c, 1, "two", c[HP], c[HP] + 1, Val(2.25));
    EXPECT_STREQ(result.text(), "1two452.25");
    EXPECT_EQ(g_seen.args, (std::vector<std::string>{"1", "two", "4", "5", "2.25"}));
    EXPECT_EQ(g_seen.self, self);
    EXPECT_EQ(g_seen.other, other);
    EXPECT_STREQ(record(c).text(), "");

    // Inside a with-loop the built-in sees the visited instance.
    WITH(c, Val(double(other->id))) { record(c); }
    EXPECT_EQ(g_seen.self, other);
    EXPECT_EQ(g_seen.other, self);
}

TEST_F(CallsTest, AnUnresolvedBuiltinRaisesAnErrorAndGivesUndefined) {
    rt::Builtin missing{{"no_such_builtin", -1}};
    ErrorCapture errors;
    Ctx c{self, other, "qvl_Object_oKind_Step_0"};
    EXPECT_TRUE(missing(c, 1).undefined());
    EXPECT_TRUE(errors.Raised());
}

TEST_F(CallsTest, DirectEntriesTakePlainNumbers) {
    Ctx c{self, other, "qvl_Object_oKind_Step_0"};
    struct Case {
        const char* what;
        Val result;
        double expected;
    };
    const Case cases[] = {
        {"abs", bi::abs(c, -2.5), 2.5},
        {"sign", bi::sign(c, Val(-7.0)), -1.0},
        {"degtorad", bi::degtorad(c, 90), double(1.5707963267948966f)},
        {"point_direction", bi::point_direction(c, 0, 0, 1, -1), 45.0},
        {"point_direction straight down", bi::point_direction(c, 0, 0, 0, 5), 270.0},
        {"lengthdir_x", bi::lengthdir_x(c, 10, 90), 0.0},
        {"lengthdir_y", bi::lengthdir_y(c, 10, 90), -10.0},
        {"max", bi::max(c, 1, Val(5.0), 3), 5.0},
        {"min", bi::min(c, 4, -1, 3), -1.0},
        {"ord", bi::ord(c, "A"), 65.0},
        {"make_colour_rgb", bi::make_colour_rgb(c, 1, 2, 3), double(1 | 2 << 8 | 3 << 16)},
        {"instance_number", bi::instance_number(c, kind), 2.0},
        {"instance_exists", bi::instance_exists(c, other->id), 1.0},
        {"instance_exists of noone", bi::instance_exists(c, rt::NOONE), 0.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_NEAR(k.result.real(), k.expected, 1e-12);
    }
    Val range = bi::irandom_range(c, 3, 5);
    EXPECT_GE(range.real(), 3.0);
    EXPECT_LE(range.real(), 5.0);
    Val picked = bi::choose(c, "a", "b");
    EXPECT_TRUE(picked == Val("a") || picked == Val("b"));
}

TEST_F(CallsTest, InstancesMadeInAWithLoopAreNotVisitedByIt) {
    Ctx c{self, other, "qvl_Object_oKind_Step_0"};
    rt::Asset object{{"oKind", rt::ASSET_OBJECT, kind}};
    int passes = 0;
    WITH(c, object) {
        Val made = bi::instance_create(c, c[RuntimeWorld::Builtin("x")] + 16, 8, object);
        EXPECT_GE(made.real(), 100000.0);
        c.of(made)[HP] = passes++;
    }
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(bi::instance_number(c, object).real(), 4.0);
    EXPECT_EQ(c.self, self);
}

}  // namespace
