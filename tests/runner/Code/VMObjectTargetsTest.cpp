// The variable targets of the script object layer: the global scope chain
// (Variable_Scope*), and "push" and "pop" on an object value, on a property
// by key, on the global and the locals' scope chains and on the argument
// store of an enclosing call, with their delete and declare forms.
#include <gtest/gtest.h>

#include <memory>

#include "Code/Code_Variable.h"
#include "Code/VM_ObjectTargets.h"
#include "Variable/Variable_Access.h"
#include "Variable/Variable_List.h"
#include "runner/Code/VMFixture.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Object.h"

using namespace vmasm;

namespace {

constexpr uint32_t TYPE_DELETE = 8;
constexpr uint32_t TYPE_DECLARE = 9;

void ScopeBuiltin(DynValue*, CInstance*, CInstance*, int, DynValue*) {}

CInstance* g_getterSelf = nullptr;
bool CountingGetter(CInstance* self, int32_t, DynValue* out) {
    g_getterSelf = self;
    Value_SetReal(out, 42.0);
    return true;
}

DynValue ObjectValue(ZqObjectBase* object) {
    DynValue v = Value_Undefined();
    v.obj = object;
    v.kind = VALUE_OBJECT;
    return v;
}

void PutReal(ZqObjectBase* object, int32_t slot, double value, uint32_t flags = JS_PROP_ALL) {
    DynValue* at = object->GetSlotRefDirect(slot);
    Value_SetReal(at, value);
    at->flags = flags;
}

double Real(DynValue v) {
    EXPECT_TRUE(Value_Kind(&v) == VALUE_REAL || Value_Kind(&v) == VALUE_BOOL) << Value_Kind(&v);
    double r = v.real;
    Value_Release(&v);
    return r;
}

class VMObjectTargets : public VMFixture {
protected:
    // Variable names come from the one list of older byte code, which
    // Code_Variable_Find fills.
    VMObjectTargets() : m_version(g_BytecodeVersion) { g_BytecodeVersion = 0; }
    ~VMObjectTargets() override {
        GlobalInstance->NextScope = nullptr;
        for (ZqObjectBase* object : m_objects) ZqObjectBase_Free(object);
        g_BytecodeVersion = m_version;
    }

    ZqObjectBase* New(int32_t slots, bool flat = false) {
        m_objects.push_back(ZqObjectBase_Allocate(slots, VALUE_UNSET, flat));
        return m_objects.back();
    }

    // A variable id whose name the scope chain looks up.
    static int32_t Named(const char* name) {
        int32_t id = Code_Variable_Find(name);
        EXPECT_STREQ(Code_Variable_GetName(nullptr, TARGET_GLOBAL_SCOPE, id), name);
        return id;
    }

    // The code run with `locals` as its locals object.
    DynValue RunWith(const Assembler& code, ZqObjectBase* locals) {
        std::unique_ptr<VMBuffer> buffer(code.Build());
        DynValue result = Value_Undefined();
        VM_ExecBuffer(buffer.get(), "test", nullptr, nullptr, &result, locals, 0, nullptr, nullptr);
        return result;
    }

    std::vector<ZqObjectBase*> m_objects;
    int32_t m_version;
};

TEST_F(VMObjectTargets, TheScopeChainUsesItsFirstHolder) {
    ZqObjectBase* near = New(4);
    ZqObjectBase* far = New(4);
    GlobalInstance->NextScope = near;
    near->NextScope = far;
    const int32_t hp = Named("scope_hp");
    DynValue out = Value_Undefined();

    far->AddRealProperty("scope_hp", 7, JS_PROP_ALL);
    ASSERT_TRUE(Variable_ScopeGet(hp, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(Real(out), 7.0);

    near->AddRealProperty("scope_hp", 3, JS_PROP_ENUMERABLE);
    ASSERT_TRUE(Variable_ScopeGet(hp, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(Real(out), 3.0) << "the nearer holder hides the farther";
    DynValue nine = Value_Real(9);
    Variable_ScopeSet(hp, ARRAY_INDEX_NONE, &nine);
    EXPECT_EQ(near->named->Find("scope_hp")->value.real, 9.0);
    EXPECT_EQ(near->named->Find("scope_hp")->value.flags, JS_PROP_ENUMERABLE) << "a written property keeps its flags";
    EXPECT_EQ(far->named->Find("scope_hp")->value.real, 7.0);
    EXPECT_FALSE(Variable_ScopeDelete(hp, ARRAY_INDEX_NONE)) << "not configurable";
    ASSERT_TRUE(Variable_ScopeGet(hp, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(Real(out), 9.0);

    // Held nowhere: the head takes it, configurable, and a delete removes it.
    const int32_t fresh = Named("scope_fresh");
    EXPECT_FALSE(Variable_ScopeGet(fresh, ARRAY_INDEX_NONE, &out));
    EXPECT_TRUE(Variable_ScopeDelete(fresh, ARRAY_INDEX_NONE)) << "nothing to delete";
    DynValue five = Value_Real(5);
    Variable_ScopeSet(fresh, ARRAY_INDEX_NONE, &five);
    ASSERT_TRUE(Variable_ScopeGet(fresh, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(Real(out), 5.0);
    EXPECT_EQ(near->named->Find("scope_fresh"), nullptr);
    EXPECT_TRUE(Variable_ScopeDelete(fresh, ARRAY_INDEX_NONE));
    EXPECT_FALSE(Variable_ScopeGet(fresh, ARRAY_INDEX_NONE, &out));
}

TEST_F(VMObjectTargets, TheScopeChainCallsGettersAndMakesBuiltinFunctions) {
    ZqObjectBase* holder = New(4);
    GlobalInstance->NextScope = holder;
    const int32_t computed = Named("scope_computed");
    holder->AddObjectProperty("scope_computed", JS_NewAccessorPair(CountingGetter, nullptr), JS_PROP_ALL);
    DynValue out = Value_Undefined();
    g_getterSelf = nullptr;
    ASSERT_TRUE(Variable_ScopeGet(computed, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(Real(out), 42.0);
    EXPECT_EQ(g_getterSelf, JS_AsInstance(holder)) << "the getter runs on the object holding it";

    Code_Function_Add("scope_builtin", ScopeBuiltin, 0, false);
    ASSERT_TRUE(Variable_ScopeGet(Named("scope_builtin"), ARRAY_INDEX_NONE, &out));
    ASSERT_EQ(Value_Kind(&out), uint32_t(VALUE_OBJECT));
    const DynValue* call = JS_Object_FindOwnEntry(out.obj, "[[Call_Cpp]]");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->ptr, reinterpret_cast<void*>(&ScopeBuiltin));
}

TEST_F(VMObjectTargets, ObjectValuesOnTheStackAreReadWrittenAndDeleted) {
    DynValue made = Value_Undefined();
    JS_NewObject(&made, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* object = made.obj;
    ZqObjectBase* prototype = New(2);
    prototype->AddRealProperty("obj_inherited", 4, JS_PROP_ALL);
    object->AddObjectProperty("[[Prototype]]", prototype, 0);
    DynValue held = ObjectValue(object);
    Variable_SetGlobalById(USER + 0, ARRAY_INDEX_NONE, &held);
    const int32_t field = Named("obj_field");
    const int32_t inherited = Named("obj_inherited");

    // object.obj_field = 2.5; return object.obj_field
    Assembler write;
    write.PushD(2.5), write.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), write.PushVar(TARGET_GLOBAL, USER + 0);
    write.Pop(TARGET_OBJECT, field);
    write.PushVar(TARGET_GLOBAL, USER + 0), write.PushVar(TARGET_OBJECT, field), write.Ret(VM_TYPE_VALUE);
    EXPECT_EQ(Real(Run(write)), 2.5);
    ASSERT_NE(object->named->Find("obj_field"), nullptr);
    EXPECT_EQ(object->named->Find("obj_field")->value.flags, JS_PROP_ALL) << "a new property";

    Assembler read;
    read.PushVar(TARGET_GLOBAL, USER + 0), read.PushVar(TARGET_OBJECT, inherited), read.Ret(VM_TYPE_VALUE);
    EXPECT_EQ(Real(Run(read)), 4.0) << "read through the prototype";

    // object[7] = 1; return object[7]: the key as a text names the property.
    Assembler keyed;
    keyed.PushD(1), keyed.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), keyed.PushD(7), keyed.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE);
    keyed.PushVar(TARGET_GLOBAL, USER + 0), keyed.Pop(TARGET_OBJECT_KEY, field);
    keyed.PushD(7), keyed.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), keyed.PushVar(TARGET_GLOBAL, USER + 0);
    keyed.PushVar(TARGET_OBJECT_KEY, field), keyed.Ret(VM_TYPE_VALUE);
    EXPECT_EQ(Real(Run(keyed)), 1.0);
    EXPECT_NE(object->named->Find("7"), nullptr);

    // delete object.obj_field
    Assembler erase;
    erase.PushVar(TARGET_GLOBAL, USER + 0), erase.Pop(TARGET_OBJECT, field, TYPE_DELETE), erase.Ret(VM_TYPE_VALUE);
    ZqObjectBase* locals = New(4, true);
    DynValue deleted = RunWith(erase, locals);
    EXPECT_EQ(Value_Kind(&deleted), uint32_t(VALUE_BOOL));
    EXPECT_EQ(Real(deleted), 1.0);
    EXPECT_EQ(object->named->Find("obj_field"), nullptr);
    ZqObjectBase_Free(object);
}

TEST_F(VMObjectTargets, TheGlobalScopeChainIsATarget) {
    const int32_t score = Named("vm_scope_score");
    Assembler code;
    code.PushD(6), code.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), code.Pop(TARGET_GLOBAL_SCOPE, score);
    code.PushVar(TARGET_GLOBAL_SCOPE, score), code.Ret(VM_TYPE_VALUE);
    EXPECT_EQ(Real(Run(code)), 6.0);

    Assembler erase;
    erase.Pop(TARGET_GLOBAL_SCOPE, score, TYPE_DELETE), erase.Ret(VM_TYPE_VALUE);
    EXPECT_EQ(Real(RunWith(erase, New(4, true))), 1.0);
    DynValue out = Value_Undefined();
    EXPECT_FALSE(Variable_ScopeGet(score, ARRAY_INDEX_NONE, &out));
}

TEST_F(VMObjectTargets, TheLocalsScopeChainAndItsDeclarations) {
    const int32_t id = USER + 2;
    ZqObjectBase* locals = New(4, true);
    ZqObjectBase* outer = New(4);
    locals->NextScope = outer;
    if (!outer->named) outer->named = new CVariableList();
    DynValue eleven = Value_Real(11);
    outer->named->SetById(id, ARRAY_INDEX_NONE, &eleven);

    Assembler read;
    read.PushVar(TARGET_LOCAL_SCOPE, id), read.Ret(VM_TYPE_VALUE);
    EXPECT_EQ(Real(RunWith(read, locals)), 11.0) << "found along the chain";

    Assembler write;
    write.PushD(12), write.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), write.Pop(TARGET_LOCAL_SCOPE, id), write.PushI(0);
    write.Ret(VM_TYPE_INT32);
    RunWith(write, locals);
    EXPECT_EQ(outer->named->FindById(id)->value.real, 12.0) << "the holder takes the value";
    EXPECT_EQ(Value_Kind(&locals->slots[2]), uint32_t(VALUE_UNSET));

    Assembler erase;
    erase.Pop(TARGET_LOCAL_SCOPE, id, TYPE_DELETE), erase.Ret(VM_TYPE_VALUE);
    EXPECT_EQ(Real(RunWith(erase, locals)), 0.0) << "a listed variable deletes only when undefined";

    Assembler declare;
    declare.Pop(TARGET_LOCAL_SCOPE, id, TYPE_DECLARE), declare.PushVar(TARGET_LOCAL_SCOPE, id), declare.Ret(VM_TYPE_VALUE);
    DynValue declared = RunWith(declare, locals);
    EXPECT_EQ(Value_Kind(&declared), uint32_t(VALUE_UNDEFINED)) << "the locals object's own variable hides the outer";

    PutReal(locals, 2, 3, JS_PROP_CONFIGURABLE);
    EXPECT_EQ(Real(RunWith(erase, locals)), 1.0);
    EXPECT_EQ(Value_Kind(&locals->slots[2]), uint32_t(VALUE_UNDEFINED));
    PutReal(locals, 2, 3, JS_PROP_WRITABLE);
    EXPECT_EQ(Real(RunWith(erase, locals)), 0.0) << "not configurable";
    EXPECT_EQ(locals->slots[2].real, 3.0);
}

TEST_F(VMObjectTargets, TheArgumentStoreOfAnEnclosingCall) {
    // locals -> enclosing; the enclosing call's slot 0 holds its arguments
    // object, whose slot 1 holds the store.
    ZqObjectBase* locals = New(4, true);
    ZqObjectBase* enclosing = New(4, true);
    ZqObjectBase* arguments = New(2, true);
    ZqObjectBase* store = New(4, true);
    locals->NextScope = enclosing;
    DynValue v = ObjectValue(arguments);
    Value_Assign(enclosing->GetSlotRefDirect(0), &v);
    v = ObjectValue(store);
    Value_Assign(arguments->GetSlotRefDirect(1), &v);
    PutReal(store, 1, 8);
    const int32_t secondOfEnclosing = (1 << 8) | 1;

    Assembler code;
    code.PushVar(TARGET_ARGUMENT_SCOPE, secondOfEnclosing), code.Conv(VM_TYPE_VALUE, VM_TYPE_DOUBLE);
    code.PushD(1), code.Binary(0x0C, VM_TYPE_DOUBLE, VM_TYPE_DOUBLE), code.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE);
    code.Pop(TARGET_ARGUMENT_SCOPE, secondOfEnclosing);
    code.PushVar(TARGET_ARGUMENT_SCOPE, secondOfEnclosing), code.Ret(VM_TYPE_VALUE);
    EXPECT_EQ(Real(RunWith(code, locals)), 9.0);
    EXPECT_EQ(store->slots[1].real, 9.0);

    ErrorCapture capture;
    Assembler missing;
    missing.PushD(1), missing.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), missing.Pop(TARGET_ARGUMENT_SCOPE, (5 << 8) | 1);
    missing.PushI(0), missing.Ret(VM_TYPE_INT32);
    VM_ClearLastError();
    RunWith(missing, locals);
    EXPECT_TRUE(capture.Raised());
    EXPECT_STREQ(VM_LastErrorText(), "Unable to find any instance for argument scope '1 / 5'");
}

}  // namespace
