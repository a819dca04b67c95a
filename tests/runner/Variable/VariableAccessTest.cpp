#include <gtest/gtest.h>

#include <vector>

#include "Code/Code_Link.h"
#include "Code/Code_Link_Resolve.h"
#include "Code/Code_Variable.h"
#include "Code/Code_With.h"
#include "Code/ValueArray.h"
#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Variable/Variable_Access.h"
#include "Variable/Variable_BuiltIn.h"
#include "runner/Object/TestWorld.h"
#include "support/ErrorCapture.h"
#include "support/MemoryBuffer.h"
#include "support/Values.h"

namespace {

constexpr int32_t HP = VARIABLE_ID_USER_BASE + 3;  // user variable in slot 3

double ReadReal(bool (*read)(int32_t, int32_t, int32_t, DynValue*), int32_t target, int32_t idOrSlot) {
    DynValue out = Value_Real(-1.0);
    if (!read(target, idOrSlot, ARRAY_INDEX_NONE, &out)) return -999.0;
    double d = Value_Kind(&out) == VALUE_REAL ? out.real : -998.0;
    Value_Release(&out);
    return d;
}

void WriteReal(CInstance* instance, int32_t slot, double d) {
    DynValue v = Value_Real(d);
    Variable_WriteSlot(instance->GetSlotRef(slot), &v, ARRAY_INDEX_NONE);
}

double SlotReal(CInstance* instance, int32_t slot) {
    DynValue* v = instance->GetSlotRef(slot);
    return Value_Kind(v) == VALUE_REAL ? v->real : -998.0;
}

// A room of a parent object, a child object and an unrelated one.
class TargetTest : public ::testing::Test {
protected:
    TargetTest() : parent(world.AddObject()), child(world.AddObject(parent)), unrelated(world.AddObject()) {}

    TestWorld world;
    int32_t parent;
    int32_t child;
    int32_t unrelated;
};

TEST_F(TargetTest, UserVariablesByIdLiveInTheInstanceSlots) {
    CInstance* a = world.Add(parent);
    DynValue v = Value_Real(12.5);
    EXPECT_TRUE(Variable_SetById(a, HP, ARRAY_INDEX_NONE, &v));
    EXPECT_EQ(SlotReal(a, 3), 12.5);
    DynValue out = Value_Undefined();
    EXPECT_TRUE(Variable_GetById(a, HP, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out.real, 12.5);

    // A slot never written reads as unset.
    EXPECT_TRUE(Variable_GetById(a, HP + 1, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(Value_Kind(&out), VALUE_UNSET);

    // Element [1][2] of an array variable.
    DynValue element = Value_Real(7.0);
    EXPECT_TRUE(Variable_SetById(a, HP + 2, 1 * ARRAY_ROW_STRIDE + 2, &element));
    EXPECT_TRUE(Variable_GetById(a, HP + 2, 1 * ARRAY_ROW_STRIDE + 2, &out));
    EXPECT_EQ(out.real, 7.0);
    Value_Release(&out);
}

TEST_F(TargetTest, BuiltInVariablesGoThroughTheirGetterAndSetter) {
    Variable_BuiltIn_Init();
    CInstance* a = world.Add(parent);
    int32_t imageNumber = Variable_BuiltIn_Find("image_number");
    int32_t pointerNull = Variable_BuiltIn_Find("pointer_null");
    ASSERT_GE(imageNumber, 0);
    ASSERT_GE(pointerNull, 0);
    DynValue v = Value_Real(3.0);
    EXPECT_FALSE(Variable_SetById(a, imageNumber, ARRAY_INDEX_NONE, &v));
    DynValue out = Value_Real(1.0);
    EXPECT_TRUE(Variable_GetById(a, pointerNull, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(Value_Kind(&out), VALUE_PTR);
    EXPECT_EQ(out.ptr, nullptr);
    Variable_BuiltIn_Free();
}

TEST_F(TargetTest, ReadsFindTheFirstUsableInstanceOfEachTargetForm) {
    CInstance* doomed = world.Add(parent);
    CInstance* first = world.Add(child);
    CInstance* second = world.Add(parent);
    CInstance* asleep = world.Add(unrelated);
    doomed->marked = 1;
    world.Deactivate(asleep);
    world.FinishPass();
    WriteReal(doomed, 3, 1.0);
    WriteReal(first, 3, 2.0);
    WriteReal(second, 3, 3.0);
    WriteReal(asleep, 3, 4.0);

    struct Case {
        int32_t target;
        double byId;    // Variable_GetTargetById of HP
        double bySlot;  // Variable_GetTargetSlot of slot 3
        bool notFound;
    };
    const Case cases[] = {
        {TARGET_ALL, 2.0, 2.0, false},
        {parent, 2.0, 2.0, false},    // through the child
        {child, 2.0, 2.0, false},
        {unrelated, -999, -999, true},  // only deactivated
        {first->id, 2.0, 2.0, false},
        {asleep->id, 4.0, 4.0, false},  // by id even when deactivated
        {doomed->id, -999, -999, true},
        {TARGET_SELF, -999, -999, true},
        {TARGET_OTHER, -999, -999, true},
        {TARGET_NOONE, -999, -999, true},
        {TARGET_GLOBAL, -999, -999, true},
        {77, -999, -999, true},  // no such object
    };
    for (const Case& c : cases) {
        g_VariableNotFound = !c.notFound;
        EXPECT_EQ(ReadReal(Variable_GetTargetById, c.target, HP), c.byId) << c.target;
        EXPECT_EQ(g_VariableNotFound, c.notFound) << c.target;
        EXPECT_EQ(ReadReal(Variable_GetTargetSlot, c.target, 3), c.bySlot) << c.target;
    }
    EXPECT_EQ(ReadReal(Variable_GetObjectSlot, child, 3), 2.0);
    EXPECT_EQ(ReadReal(Variable_GetInstanceSlot, second->id, 3), 3.0);
}

TEST_F(TargetTest, WritesReachEveryUsableInstanceOfTheTarget) {
    CInstance* a = world.Add(parent);
    CInstance* b = world.Add(child);
    CInstance* c = world.Add(unrelated);
    CInstance* doomed = world.Add(parent);
    doomed->marked = 1;

    DynValue v = Value_Real(5.0);
    EXPECT_TRUE(Variable_SetTargetById(parent, HP, ARRAY_INDEX_NONE, &v));
    EXPECT_EQ(SlotReal(a, 3), 5.0);
    EXPECT_EQ(SlotReal(b, 3), 5.0);
    EXPECT_EQ(Value_Kind(c->GetSlotRef(3)), VALUE_UNSET);
    EXPECT_EQ(Value_Kind(doomed->GetSlotRef(3)), VALUE_UNSET);

    v = Value_Real(6.0);
    EXPECT_TRUE(Variable_SetTargetSlot(TARGET_ALL, 4, ARRAY_INDEX_NONE, &v));
    for (CInstance* i : {a, b, c}) EXPECT_EQ(SlotReal(i, 4), 6.0);
    EXPECT_EQ(Value_Kind(doomed->GetSlotRef(4)), VALUE_UNSET);

    v = Value_Real(7.0);
    EXPECT_TRUE(Variable_SetTargetById(c->id, HP, ARRAY_INDEX_NONE, &v));
    EXPECT_EQ(SlotReal(c, 3), 7.0);
    EXPECT_TRUE(Variable_SetTargetSlot(child, 5, ARRAY_INDEX_NONE, &v));
    EXPECT_EQ(SlotReal(b, 5), 7.0);
    EXPECT_EQ(Value_Kind(a->GetSlotRef(5)), VALUE_UNSET);

    EXPECT_FALSE(Variable_SetTargetById(TARGET_SELF, HP, ARRAY_INDEX_NONE, &v));
    EXPECT_FALSE(Variable_SetTargetSlot(TARGET_OTHER, 3, ARRAY_INDEX_NONE, &v));
}

TEST_F(TargetTest, AWriteWithNoInstanceIsAnErrorNamingTheObject) {
    CInstance* marked = world.Add(unrelated);
    Room_MarkForDeletion(marked);
    ErrorCapture capture;
    DynValue v = Value_Real(1.0);
    const int32_t targets[] = {unrelated, 50, TARGET_ALL, 123456};
    for (int32_t target : targets) {
        if (target == TARGET_ALL) world.room->RemoveMarkedInstances();
        EXPECT_FALSE(Variable_SetTargetById(target, HP, ARRAY_INDEX_NONE, &v)) << target;
        EXPECT_TRUE(capture.Raised()) << target;
    }
    // The slot form writes nothing and says so with no error.
    EXPECT_TRUE(Variable_SetTargetSlot(unrelated, 3, ARRAY_INDEX_NONE, &v));
    EXPECT_FALSE(capture.Raised());
    EXPECT_FALSE(Variable_SetTargetById(TARGET_NOONE, HP, ARRAY_INDEX_NONE, &v));
    EXPECT_FALSE(capture.Raised());
}

TEST_F(TargetTest, InstancesChangedDuringTheStepAreReachedByTheByIdForms) {
    // Changed into the child of `parent` this step: the lists move later.
    CInstance* changed = world.Add(unrelated);
    changed->object_index = child;
    ObjectChangedList.AddUnique(changed);
    // Activated this step: still in the deactivated list.
    CInstance* woken = world.Add(parent);
    world.Deactivate(woken);
    world.FinishPass();
    woken->deactivated = 0;
    ActivationChangedList.AddUnique(woken);

    ErrorCapture capture;
    DynValue v = Value_Real(8.0);
    EXPECT_TRUE(Variable_SetTargetById(parent, HP, ARRAY_INDEX_NONE, &v));
    EXPECT_FALSE(capture.Raised());
    EXPECT_EQ(SlotReal(changed, 3), 8.0);
    EXPECT_EQ(SlotReal(woken, 3), 8.0);

    v = Value_Real(9.0);
    EXPECT_TRUE(Variable_SetTargetSlot(parent, 4, ARRAY_INDEX_NONE, &v));
    EXPECT_EQ(Value_Kind(changed->GetSlotRef(4)), VALUE_UNSET);  // a child, not the object itself
    EXPECT_EQ(Value_Kind(woken->GetSlotRef(4)), VALUE_UNSET);    // the activated list is not written
    EXPECT_EQ(ReadReal(Variable_GetTargetById, parent, HP), 8.0);
    EXPECT_EQ(ReadReal(Variable_GetTargetSlot, parent, 3), 8.0);   // woken: its index is parent exactly
    EXPECT_EQ(ReadReal(Variable_GetTargetSlot, child, 3), 8.0);    // changed: its index is child exactly
}

TEST_F(TargetTest, TargetNamesForErrorTexts) {
    EXPECT_STREQ(Variable_GetTargetName(TARGET_ALL), "<unknown_object>");
    EXPECT_TRUE(g_VariableNotFound);
    CInstance* a = world.Add(child);
    Object_FindByIndex(child)->SetName("oChild");
    EXPECT_STREQ(Variable_GetTargetName(TARGET_ALL), "oChild");
    EXPECT_STREQ(Variable_GetTargetName(a->id), "oChild");
    EXPECT_STREQ(Variable_GetTargetName(child), "oChild");
    EXPECT_STREQ(Variable_GetTargetName(500), "<undefined>");
    EXPECT_STREQ(Variable_GetTargetName(a->id + 1), "<unknown_object>");
    EXPECT_STREQ(Variable_GetTargetName(TARGET_SELF), "<unknown_object>");
}

// ---- globals ----------------------------------------------------------------------------

class GlobalsTest : public ::testing::Test {
protected:
    static constexpr int32_t GLOBAL_SLOTS = 4;

    GlobalsTest() {
        link.globalSlots = GLOBAL_SLOTS;
        link.instanceSlots = 2;
        g_CompiledGameLink = &link;
        GlobalInstance = ZqObjectBase_Allocate(GLOBAL_SLOTS, VALUE_UNSET, false);
        Variable_InitGlobalFlags();
    }
    ~GlobalsTest() override {
        ZqObjectBase_Free(GlobalInstance);
        GlobalInstance = nullptr;
        g_CompiledGameLink = nullptr;
        Variable_FreeGlobalFlags();
    }

    static void SetGlobal(int32_t slot, DynValue v) {
        Variable_SetGlobalById(VARIABLE_ID_USER_BASE + slot, ARRAY_INDEX_NONE, &v);
        Value_Release(&v);
    }

    CompiledGameLink link{};
};

TEST_F(GlobalsTest, AGlobalWrittenFirstGetsFlagsSevenAndKeepsItsFlagsLater) {
    DynValue out = Value_Undefined();
    EXPECT_TRUE(Variable_GetGlobalById(VARIABLE_ID_USER_BASE + 1, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(Value_Kind(&out), VALUE_UNSET);

    SetGlobal(1, Value_Real(2.0));
    DynValue* slot = GlobalInstance->GetSlotRef(1);
    EXPECT_EQ(slot->flags, 7u);
    slot->flags = 1;
    SetGlobal(1, MakeString("two"));
    EXPECT_EQ(slot->flags, 1u);
    EXPECT_STREQ(Value_GetStringText(slot), "two");
    SetGlobal(1, Value_Real(5.0));  // element write turns it into an array
    DynValue element = Value_Real(9.0);
    Variable_SetGlobalById(VARIABLE_ID_USER_BASE + 1, 3, &element);
    EXPECT_EQ(slot->flags, 1u);
    EXPECT_TRUE(Variable_GetGlobalById(VARIABLE_ID_USER_BASE + 1, 3, &out));
    EXPECT_EQ(out.real, 9.0);

    // Ids below the user base name no global.
    EXPECT_FALSE(Variable_GetGlobalById(12, ARRAY_INDEX_NONE, &out));
    Variable_SetGlobalById(12, ARRAY_INDEX_NONE, &element);
    Value_Release(&out);
}

TEST_F(GlobalsTest, GlobalsAndTheirFlagsSurviveASaveAndLoad) {
    SetGlobal(0, Value_Real(1.25));
    SetGlobal(1, MakeString("name"));
    DynValue array = Value_Real(3.0);
    Variable_SetGlobalById(VARIABLE_ID_USER_BASE + 2, ARRAY_ROW_STRIDE + 1, &array);
    MemoryBuffer buffer;
    Variable_SaveGlobals(&buffer);
    EXPECT_FALSE(Variable_IsGlobalDefined(VARIABLE_ID_USER_BASE));

    SetGlobal(0, Value_Real(-1.0));
    SetGlobal(1, Value_Real(-1.0));
    SetGlobal(3, Value_Real(-1.0));
    Variable_FreeGlobalFlags();
    buffer.Seek(0, 0);
    ASSERT_TRUE(Variable_LoadGlobals(&buffer));
    EXPECT_EQ(GlobalInstance->GetSlotRef(0)->real, 1.25);
    EXPECT_STREQ(Value_GetStringText(GlobalInstance->GetSlotRef(1)), "name");
    DynValue out = Value_Undefined();
    EXPECT_TRUE(Variable_GetGlobalById(VARIABLE_ID_USER_BASE + 2, ARRAY_ROW_STRIDE + 1, &out));
    EXPECT_EQ(out.real, 3.0);
    Value_Release(&out);
    EXPECT_EQ(Value_Kind(GlobalInstance->GetSlotRef(3)), VALUE_UNSET);
    EXPECT_EQ(buffer.GetPosition(), buffer.size);
    // The flag table came back at its saved length.
    EXPECT_FALSE(Variable_IsGlobalDefined(VARIABLE_ID_USER_BASE + GLOBAL_FLAG_COUNT - 1));
}

TEST_F(GlobalsTest, ASavedFlagIsReadBack) {
    MemoryBuffer buffer;
    auto put = [&buffer](double d) {
        DynValue v = Value_Real(d);
        buffer.Write(buffer_s32, &v);
    };
    put(GLOBAL_SLOTS);
    for (int i = 0; i < GLOBAL_SLOTS; ++i) put(VALUE_UNDEFINED);  // kind word alone
    put(3);
    put(0);
    put(5);
    put(0);
    buffer.Seek(0, 0);
    ASSERT_TRUE(Variable_LoadGlobals(&buffer));
    EXPECT_FALSE(Variable_IsGlobalDefined(VARIABLE_ID_USER_BASE));
    EXPECT_TRUE(Variable_IsGlobalDefined(VARIABLE_ID_USER_BASE + 1));
    EXPECT_FALSE(Variable_IsGlobalDefined(VARIABLE_ID_USER_BASE + 3));
    EXPECT_FALSE(Variable_IsGlobalDefined(VARIABLE_ID_USER_BASE - 1));
    EXPECT_EQ(Value_Kind(GlobalInstance->GetSlotRef(2)), VALUE_UNDEFINED);
}

TEST_F(GlobalsTest, ABadSaveIsReportedAndNothingPastTheFaultIsRead) {
    struct Case {
        const char* what;
        std::vector<double> numbers;  // 32-bit numbers of the save
        int32_t readUpTo;             // bytes read before the fault was seen
    };
    const Case cases[] = {
        {"changed slot count", {GLOBAL_SLOTS + 1, 0, 1.0, 0, 1.0}, 4},
        {"empty save", {}, 0},
        {"flag count past the end", {GLOBAL_SLOTS, 5, 5, 5, 5, 1000000}, 24},
        {"negative flag count", {GLOBAL_SLOTS, 5, 5, 5, 5, -2}, 24},
        {"impossible array rows", {GLOBAL_SLOTS, 2, 1e9}, 12},
    };
    for (const Case& c : cases) {
        SetGlobal(0, Value_Real(42.0));
        MemoryBuffer buffer;
        for (double d : c.numbers) {
            DynValue v = Value_Real(d);
            buffer.Write(buffer_s32, &v);
        }
        buffer.Seek(0, 0);
        ErrorCapture capture;
        EXPECT_FALSE(Variable_LoadGlobals(&buffer)) << c.what;
        EXPECT_TRUE(capture.Raised()) << c.what;
        EXPECT_EQ(buffer.GetPosition(), c.readUpTo) << c.what;
        EXPECT_FALSE(Variable_IsGlobalDefined(VARIABLE_ID_USER_BASE)) << c.what;
        if (c.numbers.size() > 0 && c.numbers[0] != GLOBAL_SLOTS) {
            EXPECT_EQ(GlobalInstance->GetSlotRef(0)->real, 42.0) << c.what;
        }
    }
}

}  // namespace
