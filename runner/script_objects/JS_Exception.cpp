#include "script_objects/JS_Exception.h"

#include <cstdio>

#include "Code/Code_Function.h"
#include "Code/Code_Link.h"
#include "Object/ZqObjectBase.h"
#include "Platform/MemoryManager.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"

constinit DynValue JS_ExceptionValue = {{0.0}, 0, VALUE_UNDEFINED};
uint8_t JS_ExceptionThrown = 0;
uint8_t JS_ExceptionPending = 0;
VMCallFrame* JS_ExceptionFrame = nullptr;
VMExecContext* JS_CatchContext = nullptr;
ZqObjectBase* JS_GlobalScope = nullptr;

JSInterpreterAccess JS_Interpreter = {};

namespace {

constexpr const char* TAG_VM_EXEC = "Files/Code/VM_Exec";

// Set while an exception no handler took is turned into text: a toString
// that throws in turn must not start another description.
bool g_describingUnhandled = false;

VMTryRecord** TryRecordsOf(VMCallFrame* frame) {
    return frame ? JS_Interpreter.tryRecords(frame) : nullptr;
}

bool HasTryRecord(VMCallFrame* frame) {
    VMTryRecord** records = TryRecordsOf(frame);
    return records && *records;
}

// The current frame's try-record slot; null when no context or frame runs.
VMTryRecord** CurrentTryRecords() {
    if (!JS_Interpreter.innermost) return nullptr;
    VMExecContext* context = JS_Interpreter.innermost();
    if (!context) return nullptr;
    return TryRecordsOf(JS_Interpreter.currentFrame(context));
}

int32_t PositionArgument(int argc, DynValue* args, int index) { return index < argc ? Arg_GetInt32(args, index) : -1; }

// Takes the exception in this context when its current frame has a try
// record with a catch or a finally position.
bool RouteInContext(VMExecContext* context) {
    const JSInterpreterAccess& vm = JS_Interpreter;
    while (vm.callDepth(context) > 0) {
        VMCallFrame* frame = vm.currentFrame(context);
        if (!frame || HasTryRecord(frame)) break;
        vm.popCallFrame(context);
    }
    VMCallFrame* frame = vm.currentFrame(context);
    JS_ExceptionPending = 1;
    JS_ExceptionFrame = frame;

    VMTryRecord** records = TryRecordsOf(frame);
    VMTryRecord* record = records ? *records : nullptr;
    if (!record) return false;
    int32_t position = record->catchPosition != -1 ? record->catchPosition : record->finallyPosition;
    if (position == -1) return false;
    vm.setResumePosition(context, position);
    JS_CatchContext = context;
    return true;
}

void ReportUnhandled() {
    if (g_describingUnhandled) {
        // Leave the exception pending, so that the description under way
        // gives up on the value's own text.
        JS_ExceptionPending = 1;
        return;
    }
    JS_ExceptionPending = 0;

    // A copy: a toString that throws replaces the thrown value.
    DynValue thrown;
    Value_CopyConstruct(&thrown, &JS_ExceptionValue);
    DynValue text;
    Value_SetUndefined(&text);
    g_describingUnhandled = true;
    int status = F_JS_ToString(&text, &thrown);
    g_describingUnhandled = false;
    JS_ExceptionPending = 0;

    const char* shown = status == JS_STATUS_OK && Value_Kind(&text) == VALUE_STRING
                            ? Value_GetStringText(&text)
                            : nullptr;
    char fallback[160];
    if (!shown) {
        const char* className = Value_Kind(&thrown) == VALUE_OBJECT && thrown.obj ? JS_Object_GetClass(thrown.obj) : "";
        std::snprintf(fallback, sizeof fallback, "[object %s]", *className ? className : "Object");
        shown = fallback;
    }
    VMError("Unable to find a handler for exception %s", shown);
    Value_Release(&text);
    Value_Release(&thrown);
}

}  // namespace

void VM_FreeTryRecords(VMTryRecord* record) {
    while (record) {
        VMTryRecord* previous = record->previous;
        MemoryManager_Free(record);
        record = previous;
    }
}

// ---- dispatch ----------------------------------------------------------------------

void JS_DispatchException() {
    if (JS_Interpreter.innermost) {
        for (VMExecContext* context = JS_Interpreter.innermost(); context; context = JS_Interpreter.outer(context))
            if (RouteInContext(context)) return;
    }
    ReportUnhandled();
}

void JS_ThrowValue(const DynValue* value) {
    Value_Assign(&JS_ExceptionValue, value);
    JS_ExceptionThrown = 1;
    JS_DispatchException();
}

// ---- try, catch, finally, throw --------------------------------------------------------

void JS_TryHook(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    VMTryRecord** records = CurrentTryRecords();
    if (!records) return;
    auto* record = static_cast<VMTryRecord*>(MemoryManager_Alloc(sizeof(VMTryRecord), TAG_VM_EXEC, __LINE__, false));
    if (!record) OutOfMemoryHandler(sizeof(VMTryRecord));
    record->previous = *records;
    record->catchPosition = PositionArgument(argc, args, 0);
    record->finallyPosition = PositionArgument(argc, args, 1);
    *records = record;
}

void JS_TryUnhook(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    VMTryRecord** records = CurrentTryRecords();
    if (!records || !*records) return;
    VMTryRecord* record = *records;
    *records = record->previous;
    MemoryManager_Free(record);
}

void JS_Throw(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    DynValue undefined;
    Value_SetUndefined(&undefined);
    JS_ThrowValue(argc > 0 ? &args[0] : &undefined);
}

void JS_FinishCatch(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    JS_ExceptionThrown = 0;
    JS_CatchContext = nullptr;
}

void JS_FinishFinally(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (!JS_ExceptionThrown) return;
    JS_DispatchException();
    Value_Assign(result, &JS_ExceptionValue);
}

// ---- small hooks -------------------------------------------------------------------

void JS_RaiseError(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    const char* text = argc > 0 ? Arg_GetString(args, 0) : nullptr;
    VMError("%s", text ? text : "");
}

void JS_Delete(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc > 0) Value_Release(&args[0]);
    Value_Release(result);
}

void JS_This(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    Value_Release(result);
    result->obj = JS_AsObject(self);
    result->kind = VALUE_OBJECT;
}

void JS_Other(DynValue* result, CInstance*, CInstance* other, int, DynValue*) {
    Value_Release(result);
    result->obj = JS_AsObject(other);
    result->kind = VALUE_OBJECT;
}

void JS_GetGlobalScope(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_Release(result);
    result->obj = JS_GlobalScope;
    result->kind = VALUE_OBJECT;
}
