#include <gtest/gtest.h>

#include <functional>

#include "Code/ValueArray.h"
#include "game/runtime/RuntimeWorld.h"
#include "support/ErrorCapture.h"

namespace {

using rt::Ctx;
using rt::Ref;
using rt::Val;

constexpr rt::IVar HP{3};
constexpr rt::IVar LIST{4};
constexpr rt::IVar SPARE{5};
constexpr rt::GVar SCORE{2};

class VariablesTest : public ::testing::Test {
protected:
    VariablesTest()
        : kind(w.world.AddObject()), empty(w.world.AddObject()), x(RuntimeWorld::Builtin("x")),
          y(RuntimeWorld::Builtin("y")) {
        self = w.world.Add(kind);
        other = w.world.Add(kind);
        kindAsset.id = kind;
        emptyAsset.id = empty;
    }

    RuntimeWorld w;
    int32_t kind;
    int32_t empty;
    rt::BVar x;
    rt::BVar y;
    rt::Asset kindAsset{{"oKind", rt::ASSET_OBJECT, -1}};
    rt::Asset emptyAsset{{"oEmpty", rt::ASSET_OBJECT, -1}};
    CInstance* self;
    CInstance* other;
};

// Every kind of variable takes the same statements through its own runner
// routine and ends with the same value.
TEST_F(VariablesTest, EveryKindOfVariableReadsWritesAndUpdates) {
    struct Case {
        const char* what;
        std::function<Ref(Ctx&)> variable;
        std::function<double()> stored;  // read straight from where it lives
    };
    const Case cases[] = {
        {"own slot", [](Ctx& c) { return c[HP]; }, [&] { return self->GetSlotRef(HP.slot)->real; }},
        {"global slot", [](Ctx& c) { return c[SCORE]; }, [] { return GlobalInstance->GetSlotRef(SCORE.slot)->real; }},
        {"other instance by id", [&](Ctx& c) { return c.of(Val(double(other->id)))[HP]; },
         [&] { return other->GetSlotRef(HP.slot)->real; }},
        {"the other instance", [](Ctx& c) { return c.of(rt::OTHER)[HP]; }, [&] { return other->GetSlotRef(HP.slot)->real; }},
        {"built-in of self", [&](Ctx& c) { return c[x]; }, [&] { return double(self->x); }},
        {"built-in by instance id", [&](Ctx& c) { return c.of(Val(double(other->id)))[y]; }, [&] { return double(other->y); }},
    };
    ErrorCapture errors;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Ctx c{self, other, "qvl_Object_oKind_Step_0"};
        k.variable(c) = 3;
        k.variable(c) += 2;         // 5
        k.variable(c) *= Val(4.0);  // 20
        k.variable(c) -= 1;         // 19
        k.variable(c) /= 2;         // 9.5
        Val before = k.variable(c)++;
        EXPECT_EQ(before.real(), 9.5);
        --k.variable(c);
        k.variable(c)--;  // 8.5
        EXPECT_EQ(k.stored(), 8.5);
        EXPECT_EQ(Val(k.variable(c)).real(), 8.5);
        EXPECT_TRUE(k.variable(c) == 8.5);
    }
    EXPECT_FALSE(errors.Raised());
}

TEST_F(VariablesTest, ValueRulesHoldThroughVariables) {
    ErrorCapture errors;
    Ctx c{self, other, "qvl_Object_oKind_Step_0"};
    c[HP] = Val();
    c[HP] += 1;
    EXPECT_FALSE(errors.Raised());
    c[HP] -= 1;
    EXPECT_TRUE(errors.Raised());
    EXPECT_TRUE(Val(c[HP]).undefined());

    c[SPARE] = "text";
    c[SPARE] += 1;
    EXPECT_TRUE(errors.Raised());
    c[SPARE] += "more";
    EXPECT_STREQ(Val(c[SPARE]).text(), "textmore");
    EXPECT_FALSE(errors.Raised());

    c[HP] = 0;
    EXPECT_TRUE(c[HP] == 0);
    EXPECT_EQ(Value_Kind(self->GetSlotRef(HP.slot)), VALUE_REAL);

    // The two truth tests read a variable as they read a value, in place or
    // through the runner's routine.
    struct Truth {
        double value;
        bool set;
        bool tr;
    };
    for (const Truth& t : {Truth{0.5, false, false}, Truth{0.6, true, false}, Truth{1.0, true, true},
                           Truth{-1.0, false, true}}) {
        SCOPED_TRACE(t.value);
        c[HP] = t.value;
        c.of(kindAsset)[SPARE] = t.value;
        EXPECT_EQ(rt::set(c[HP]), t.set);
        EXPECT_EQ(rt::tr(c[HP]), t.tr);
        EXPECT_EQ(rt::set(c.of(kindAsset)[SPARE]), t.set);
        EXPECT_EQ(rt::tr(c.of(kindAsset)[SPARE]), t.tr);
    }
    EXPECT_FALSE(errors.Raised());

    // A variable on the right is read before the write.
    c[HP] = 4;
    c[SPARE] = c[HP];
    c[HP] = 5;
    EXPECT_EQ(Val(c[SPARE]).real(), 4.0);
    c[HP] = c[HP] * 2 + c[SPARE];
    EXPECT_EQ(Val(c[HP]).real(), 14.0);
}

TEST_F(VariablesTest, ArrayElementsOfSlotsGlobalsAndBuiltins) {
    Ctx c{self, other, "qvl_Object_oKind_Step_0"};
    c[LIST][3] = 7;
    c[LIST](2, 5) = "cell";
    c[LIST][3] += 1;
    EXPECT_EQ(Val(c[LIST][3]).real(), 8.0);
    EXPECT_STREQ(Val(c[LIST](2, 5)).text(), "cell");
    EXPECT_EQ(Value_Kind(self->GetSlotRef(LIST.slot)), VALUE_ARRAY);
    // Row 2 element 5 is the single index 2 * 32000 + 5.
    EXPECT_STREQ(Val(c[LIST][2 * ARRAY_ROW_STRIDE + 5]).text(), "cell");

    c[SCORE][12] = 1;
    c[SCORE][12]++;
    EXPECT_EQ(Val(c[SCORE][12]).real(), 2.0);

    rt::BVar alarm = RuntimeWorld::Builtin("alarm");
    c[alarm][4] = 30;
    EXPECT_EQ(Val(c[alarm][4]).real(), 30.0);
    EXPECT_EQ(self->alarm[4], 30);

    // A copy of an array variable is its own once written.
    c[SPARE] = c[LIST];
    c[SPARE][3] = 100;
    EXPECT_EQ(Val(c[LIST][3]).real(), 8.0);
}

TEST_F(VariablesTest, PositionWritesRoundToSinglePrecision) {
    Ctx c{self, other, "qvl_Object_oKind_Step_0"};
    c[x] = 0.1;
    EXPECT_EQ(Val(c[x]).real(), double(0.1f));
    EXPECT_NE(Val(c[x]).real(), 0.1);
    c[x] += 0.1;
    EXPECT_EQ(Val(c[x]).real(), double(float(double(0.1f) + 0.1)));
    c.of(kindAsset)[y] = 1.3;
    EXPECT_EQ(Val(c.of(Val(double(other->id)))[y]).real(), double(1.3f));
    EXPECT_EQ(Val(c[y]).real(), double(1.3f));
}

TEST_F(VariablesTest, OtherInstancesThroughObjectsAndMissingTargets) {
    Ctx c{self, other, "qvl_Object_oKind_Step_0"};
    // Writing through an object reaches every instance; reading, the first.
    c.of(kindAsset)[HP] = 9;
    EXPECT_EQ(self->GetSlotRef(HP.slot)->real, 9.0);
    EXPECT_EQ(other->GetSlotRef(HP.slot)->real, 9.0);
    other->GetSlotRef(HP.slot)->real = 10.0;
    EXPECT_EQ(Val(c.of(kindAsset)[HP]).real(), 9.0);

    // Without an instance, only a built-in variable's write is an error;
    // reads give undefined quietly.
    struct Case {
        const char* what;
        std::function<void(Ctx&)> statement;
        bool raisesError;
    };
    const Case cases[] = {
        {"user variable write", [&](Ctx& k) { k.of(emptyAsset)[HP] = 1; }, false},
        {"user variable update", [&](Ctx& k) { k.of(emptyAsset)[HP] += 1; }, false},
        {"user variable read", [&](Ctx& k) { EXPECT_TRUE(Val(k.of(emptyAsset)[HP]).undefined()); }, false},
        {"built-in write", [&](Ctx& k) { k.of(emptyAsset)[x] = 1; }, true},
        {"built-in read", [&](Ctx& k) { EXPECT_TRUE(Val(k.of(emptyAsset)[x]).undefined()); }, false},
        {"noone", [&](Ctx& k) { k.of(rt::NOONE)[HP] = 1; }, false},
        {"a missing other instance", [&](Ctx& k) { k.of(rt::OTHER)[x] = 1; }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ErrorCapture errors;
        Ctx inner{self, nullptr, "qvl_Object_oKind_Step_0"};
        k.statement(inner);
        EXPECT_EQ(errors.Raised(), k.raisesError);
    }
}

TEST_F(VariablesTest, UnresolvedBuiltinVariableIsAnError) {
    rt::BVar missing{{"no_such_variable", -1}};
    struct Case {
        const char* what;
        std::function<Ref(Ctx&)> variable;
    };
    const Case cases[] = {
        {"of self", [&](Ctx& c) { return c[missing]; }},
        {"of an object's instances", [&](Ctx& c) { return c.of(kindAsset)[missing]; }},
        {"of an instance by id", [&](Ctx& c) { return c.of(Val(double(other->id)))[missing]; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ErrorCapture errors;
        Ctx c{self, other, "qvl_Object_oKind_Step_0"};
        k.variable(c) = 1;
        EXPECT_TRUE(errors.Raised());
        k.variable(c) += 1;
        EXPECT_TRUE(errors.Raised());
        EXPECT_TRUE(Val(k.variable(c)).undefined());
        EXPECT_TRUE(errors.Raised());
    }
}

}  // namespace
