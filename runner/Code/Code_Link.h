// The record through which the compiled game tells the runner about its
// tables, the stack-trace chain of compiled functions, and runtime errors.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

class CInstance;
struct DynValue;

struct CompiledVariableRef {
    const char* name;
    int32_t id;
};

struct CompiledFunctionRef {
    const char* name;
    int32_t id;
};

using CompiledEventFunction = void (*)(CInstance* self, CInstance* other);
using CompiledScriptFunction = DynValue* (*)(CInstance* self, CInstance* other, DynValue* result, int argc,
                                             DynValue** args);

struct CompiledCodeEntry {
    const char* name;
    void* function;  // a CompiledEventFunction, or a CompiledScriptFunction for scripts
};

struct StackTraceFrame {
    StackTraceFrame* previous;
    const char* name;
    int32_t line;
};

struct CompiledGameLink {
    const uint8_t* container;
    size_t containerSize;
    int32_t globalSlots;
    int32_t instanceSlots;
    int32_t codeCount;
    CompiledVariableRef** variableRefs;  // null-terminated
    CompiledFunctionRef** functionRefs;  // null-terminated
    CompiledCodeEntry* codeTable;
    StackTraceFrame** stackTraceHead;
};

// The innermost frame of the running compiled code; null when none runs.
extern StackTraceFrame* StackTraceHead;

// Filled by the game library with its constants.
void CompiledGameLink_Init(CompiledGameLink* link);

// Error state.
extern bool g_ErrorCapture;         // while set, runtime errors are only marked
extern bool g_ErrorMark;            // set by a captured error
extern bool g_ReturnGameOnError;    // started by a game that asked to be returned to

// Messages longer than this are cut.
constexpr size_t VM_ERROR_MESSAGE_SIZE = 1024;

struct VMExecContext;

void VMError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void VMErrorV(const char* format, va_list args);
void VM_ExecError(VMExecContext* context, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The text of the last runtime error raised, a captured one included;
// empty when none. A failed script call rewrites it to name the script.
const char* VM_LastErrorText();
void VM_SetLastErrorText(const char* format, ...) __attribute__((format(printf, 1, 2)));
void VM_ClearLastError();

// The console interface.
class tagIConsole {
public:
    virtual ~tagIConsole() = default;
    virtual bool Query() = 0;
    virtual void Output(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
};

// Collects the text of an error report.
class TErrStreamConsole final : public tagIConsole {
public:
    TErrStreamConsole();
    ~TErrStreamConsole() override;
    bool Query() override { return true; }
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3)));

    const char* Text() const { return m_text; }
    int32_t Capacity() const { return m_capacity; }

private:
    int32_t m_capacity;
    char* m_text;
};
