#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Construct.h"
#include "script_objects/JS_Exception.h"
#include "script_objects/JS_Object.h"
#include "support/ErrorCapture.h"
#include "support/Values.h"

namespace {

// Stand-ins for the byte-code interpreter's contexts: a stack of frames
// (the outermost first) per context, and a chain of contexts.
struct FakeFrame {
    VMTryRecord* records = nullptr;
};

struct FakeContext {
    FakeContext* outer = nullptr;
    std::vector<FakeFrame*> frames;
    int32_t resume = -1;
    int32_t pops = 0;
};

FakeContext* g_innermost = nullptr;

FakeContext* Fake(VMExecContext* context) { return reinterpret_cast<FakeContext*>(context); }
VMExecContext* Real(FakeContext* context) { return reinterpret_cast<VMExecContext*>(context); }
VMCallFrame* Real(FakeFrame* frame) { return reinterpret_cast<VMCallFrame*>(frame); }

const JSInterpreterAccess FAKE_INTERPRETER = {
    [] { return Real(g_innermost); },
    [](VMExecContext* c) { return Real(Fake(c)->outer); },
    [](VMExecContext* c) { return Fake(c)->frames.empty() ? nullptr : Real(Fake(c)->frames.back()); },
    [](VMExecContext* c) { return int32_t(Fake(c)->frames.size()) - 1; },
    [](VMCallFrame* f) { return &reinterpret_cast<FakeFrame*>(f)->records; },
    [](VMExecContext* c) {
        FakeContext* context = Fake(c);
        VM_FreeTryRecords(context->frames.back()->records);
        context->frames.back()->records = nullptr;
        context->frames.pop_back();
        ++context->pops;
    },
    [](VMExecContext* c, int32_t position) { Fake(c)->resume = position; },
};

void Call(BuiltinFunction hook, std::vector<DynValue> args = {}, DynValue* result = nullptr) {
    DynValue scratch = Value_Undefined();
    hook(result ? result : &scratch, nullptr, nullptr, int(args.size()), args.data());
    Value_Release(&scratch);
    for (DynValue& a : args) Value_Release(&a);
}

void TryHook(int32_t catchPosition, int32_t finallyPosition) {
    Call(JS_TryHook, {Value_Real(catchPosition), Value_Real(finallyPosition)});
}

void ThrowText(const char* text) { Call(JS_Throw, {MakeString(text)}); }

class ExceptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_interpreter = JS_Interpreter;
        JS_Interpreter = FAKE_INTERPRETER;
        g_innermost = nullptr;
    }

    void TearDown() override {
        for (FakeContext* context : m_contexts) {
            for (FakeFrame* frame : context->frames) VM_FreeTryRecords(frame->records);
            delete context;
        }
        for (FakeFrame* frame : m_frames) delete frame;
        g_innermost = nullptr;
        JS_Interpreter = m_interpreter;
        Value_Release(&JS_ExceptionValue);
        JS_ExceptionThrown = 0;
        JS_ExceptionPending = 0;
        JS_ExceptionFrame = nullptr;
        JS_CatchContext = nullptr;
    }

    // A new innermost context with `depth` calls above its outermost frame.
    FakeContext* Enter(int depth) {
        auto* context = new FakeContext();
        context->outer = g_innermost;
        for (int i = 0; i <= depth; ++i) {
            m_frames.push_back(new FakeFrame());
            context->frames.push_back(m_frames.back());
        }
        m_contexts.push_back(context);
        g_innermost = context;
        return context;
    }

    static std::string ThrownText() { return Value_GetStringText(&JS_ExceptionValue); }

private:
    JSInterpreterAccess m_interpreter{};
    std::vector<FakeContext*> m_contexts;
    std::vector<FakeFrame*> m_frames;
};

TEST_F(ExceptionTest, CatchUnwindsCallsAndResumesAtTheCatch) {
    FakeContext* context = Enter(0);
    TryHook(10, 20);
    FakeFrame* handlerFrame = context->frames.back();
    context->frames.push_back(new FakeFrame());  // two calls without a try block
    context->frames.push_back(new FakeFrame());
    FakeFrame* a = context->frames[1];
    FakeFrame* b = context->frames[2];

    ThrowText("boom");

    EXPECT_EQ(context->pops, 2);
    EXPECT_EQ(context->resume, 10);
    EXPECT_EQ(JS_CatchContext, Real(context));
    EXPECT_EQ(JS_ExceptionFrame, Real(handlerFrame));
    EXPECT_EQ(JS_ExceptionPending, 1);
    EXPECT_EQ(ThrownText(), "boom");
    EXPECT_EQ(JS_ExceptionThrown, 1);

    Call(JS_FinishCatch);
    EXPECT_EQ(JS_ExceptionThrown, 0);
    EXPECT_EQ(JS_CatchContext, nullptr);
    delete a;
    delete b;
}

TEST_F(ExceptionTest, FinallyWithoutCatchPassesTheValueOutwards) {
    FakeContext* outer = Enter(0);
    TryHook(40, -1);
    FakeContext* inner = Enter(0);
    TryHook(-1, 30);

    ThrowText("up");
    EXPECT_EQ(inner->resume, 30);
    EXPECT_EQ(outer->resume, -1);
    EXPECT_EQ(JS_CatchContext, Real(inner));

    // The finally block leaves its try block, then ends.
    Call(JS_TryUnhook);
    DynValue result = Value_Undefined();
    Call(JS_FinishFinally, {}, &result);
    EXPECT_EQ(outer->resume, 40);
    EXPECT_EQ(JS_CatchContext, Real(outer));
    EXPECT_STREQ(Value_GetStringText(&result), "up");
    Value_Release(&result);

    // Once caught, a finally has nothing to pass on.
    Call(JS_FinishCatch);
    outer->resume = -1;
    Call(JS_FinishFinally);
    EXPECT_EQ(outer->resume, -1);
}

TEST_F(ExceptionTest, RecordWithoutPositionsLeavesTheContext) {
    FakeContext* outer = Enter(0);
    TryHook(7, -1);
    FakeContext* inner = Enter(0);
    TryHook(-1, -1);

    ThrowText("x");
    EXPECT_EQ(inner->resume, -1);
    EXPECT_EQ(outer->resume, 7);
}

TEST_F(ExceptionTest, HooksNeedARunningFrame) {
    TryHook(1, 2);  // no context: nothing to push onto
    Call(JS_TryUnhook);

    FakeContext* context = Enter(0);
    TryHook(1, 2);
    TryHook(3, -1);
    ASSERT_NE(context->frames[0]->records, nullptr);
    EXPECT_EQ(context->frames[0]->records->catchPosition, 3);
    Call(JS_TryUnhook);
    EXPECT_EQ(context->frames[0]->records->catchPosition, 1);
    EXPECT_EQ(context->frames[0]->records->finallyPosition, 2);
    Call(JS_TryUnhook);
    Call(JS_TryUnhook);
    EXPECT_EQ(context->frames[0]->records, nullptr);
}

TEST_F(ExceptionTest, UnhandledThrowIsARuntimeErrorAndClearsPending) {
    Enter(2);  // frames without try blocks
    ErrorCapture capture;
    ThrowText("lost");
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(JS_ExceptionPending, 0);
    EXPECT_EQ(JS_CatchContext, nullptr);
}

void AppendName(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    DynValue name, message;
    JS_Object_Get(JS_AsObject(self), &name, "name");
    JS_Object_Get(JS_AsObject(self), &message, "message");
    std::string text = std::string(Value_GetStringText(&name)) + ": " + Value_GetStringText(&message);
    Value_SetString(result, text.c_str());
}

void ThrowSelf(DynValue*, CInstance* self, CInstance*, int, DynValue*) {
    DynValue me;
    me.obj = JS_AsObject(self);
    me.flags = 0;
    me.kind = VALUE_OBJECT;
    JS_ThrowValue(&me);
}

// An error object whose prototype's "toString" is the native.
DynValue ErrorWithToString(BuiltinFunction toString) {
    DynValue function = Value_Undefined(), prototype = Value_Undefined(), error = Value_Undefined();
    JS_NewObject(&function, nullptr, nullptr, 0, nullptr);
    function.obj->AddPtrProperty("[[Call_Cpp]]", reinterpret_cast<void*>(toString), 0);
    JS_NewObject(&prototype, nullptr, nullptr, 0, nullptr);
    prototype.obj->AddObjectProperty("toString", function.obj, 0);
    DynValue message = MakeString("bad value");
    JS_NewError("TypeError", prototype.obj, &error, nullptr, nullptr, 1, &message);
    Value_Release(&message);
    return error;
}

class ExceptionDeathTest : public ExceptionTest {
protected:
    void SetUp() override {
        ExceptionTest::SetUp();
        m_layer = g_ObjectLayerEnabled;
        g_ObjectLayerEnabled = true;
    }
    void TearDown() override {
        g_ObjectLayerEnabled = m_layer;
        ExceptionTest::TearDown();
    }

private:
    bool m_layer = false;
};

TEST_F(ExceptionDeathTest, UnhandledErrorNamesTheValueByItsText) {
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Call(JS_Throw, {Value_Real(2.5)});
        },
        testing::ExitedWithCode(1), "Unable to find a handler for exception 2.5");
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            DynValue error = ErrorWithToString(AppendName);
            JS_ThrowValue(&error);
        },
        testing::ExitedWithCode(1), "Unable to find a handler for exception TypeError: bad value");
}

// A toString that throws again must not describe its own exception without
// end.
TEST_F(ExceptionDeathTest, UnhandledErrorWhoseToStringThrows) {
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            DynValue error = ErrorWithToString(ThrowSelf);
            JS_ThrowValue(&error);
        },
        testing::ExitedWithCode(1), "Unable to find a handler for exception \\[object Error\\]");
}

TEST_F(ExceptionDeathTest, ErrorHookShowsItsTextLiterally) {
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Call(JS_RaiseError, {MakeString("100%s %d done")});
        },
        testing::ExitedWithCode(1), "100%s %d done");
}

TEST_F(ExceptionTest, SmallHooks) {
    DynValue text = MakeString("held");
    DynValue argument;
    Value_CopyConstruct(&argument, &text);
    DynValue result = Value_Real(3.0);
    JS_Delete(&result, nullptr, nullptr, 1, &argument);
    EXPECT_EQ(Value_Kind(&argument), VALUE_UNDEFINED);
    EXPECT_EQ(Value_Kind(&result), VALUE_UNDEFINED);
    EXPECT_EQ(text.str->refCount, 1);
    Value_Release(&text);

    ZqObjectBase* self = ZqObjectBase_Allocate(1, VALUE_UNSET, false);
    ZqObjectBase* other = ZqObjectBase_Allocate(1, VALUE_UNSET, false);
    ZqObjectBase* scope = JS_GlobalScope;
    JS_GlobalScope = other;
    struct {
        BuiltinFunction hook;
        ZqObjectBase* expected;
    } const cases[] = {{JS_This, self}, {JS_Other, other}, {JS_GetGlobalScope, other}};
    for (const auto& c : cases) {
        c.hook(&result, JS_AsInstance(self), JS_AsInstance(other), 0, nullptr);
        EXPECT_EQ(Value_Kind(&result), VALUE_OBJECT);
        EXPECT_EQ(result.obj, c.expected);
    }
    JS_GlobalScope = scope;
    ZqObjectBase_Free(self);
    ZqObjectBase_Free(other);
}

}  // namespace
