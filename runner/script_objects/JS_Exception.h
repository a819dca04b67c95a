// Script exceptions: the state a throw leaves, the hooks compiled code and
// byte code reach try, catch, finally and throw through, the dispatch of a
// thrown value to a handler of the byte-code interpreter, and the small
// operator hooks for delete, this, other and the global scope.
#pragma once

#include <cstdint>

#include "Code/Value.h"

class CInstance;
class ZqObjectBase;
struct VMExecContext;
struct VMCallFrame;

// The value being thrown.
extern DynValue JS_ExceptionValue;
// A throw is in progress and no catch has finished it yet.
extern uint8_t JS_ExceptionThrown;
// The dispatcher has routed an exception; native code between the throw and
// the handler passes status 2 up while it is set.
extern uint8_t JS_ExceptionPending;
// The call frame the unwinding stopped at.
extern VMCallFrame* JS_ExceptionFrame;
// The interpreter context whose handler takes the exception.
extern VMExecContext* JS_CatchContext;

// The head of the global scope chain: the global instance once the game
// data is read, null before.
extern ZqObjectBase* JS_GlobalScope;

// One try block of a byte-code call, innermost first; -1 marks an absent
// catch or finally position.
struct VMTryRecord {
    VMTryRecord* previous;
    int32_t catchPosition;
    int32_t finallyPosition;
};

// Frees a chain of try records (a returning call's).
void VM_FreeTryRecords(VMTryRecord* record);

// What the exception mechanism needs of the byte-code interpreter's
// execution contexts (innermost first) and call frames. The interpreter
// installs its routines; while `innermost` is null no context exists, as in
// a game that runs compiled.
struct JSInterpreterAccess {
    VMExecContext* (*innermost)();
    VMExecContext* (*outer)(VMExecContext* context);  // null past the outermost
    VMCallFrame* (*currentFrame)(VMExecContext* context);  // null when none
    int32_t (*callDepth)(VMExecContext* context);
    // The frame's innermost try record, as a slot the hooks push onto.
    VMTryRecord** (*tryRecords)(VMCallFrame* frame);
    // Returns from the innermost byte-code call of the context.
    void (*popCallFrame)(VMExecContext* context);
    void (*setResumePosition)(VMExecContext* context, int32_t position);
};
extern JSInterpreterAccess JS_Interpreter;

// Routes JS_ExceptionValue to the innermost handler; with none anywhere the
// runtime error "Unable to find a handler for exception %s" names it.
void JS_DispatchException();
// Makes `value` the thrown value and dispatches it (what "@@throw@@" does
// with its argument).
void JS_ThrowValue(const DynValue* value);

// "@@try_hook@@" (catch position, finally position).
void JS_TryHook(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// "@@try_unhook@@".
void JS_TryUnhook(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// "@@throw@@" (value).
void JS_Throw(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// "@@finish_catch@@".
void JS_FinishCatch(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// "@@finish_finally@@": a throw no catch finished goes on outwards.
void JS_FinishFinally(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// "$ERROR", "ERROR" and "testFailed" (message): a runtime error showing the
// text as it stands.
void JS_RaiseError(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// "@@delete@@" (value).
void JS_Delete(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// "@@This@@", "@@Other@@", "@@GlobalScope@@".
void JS_This(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_Other(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_GetGlobalScope(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
