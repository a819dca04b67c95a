// Code objects: every event, script and piece of room code runs through one.
// In the compiled game a code object is bound to its entry of the link's
// code table; byte code runs through the interpreter.
#pragma once

#include <cstdint>

#include "Code/Value.h"

class CInstance;
class VMBuffer;
struct CompiledCodeEntry;

// Kinds of code object.
constexpr int32_t CODE_KIND_PLAIN = 1;
constexpr int32_t CODE_KIND_FLAGGED = 2;   // made with the flag set
constexpr int32_t CODE_KIND_CONSTANT = 3;  // yields the value it holds

constexpr int32_t CODE_STATE_WORDS = 11;

class CCode {
public:
    // Binds the object to code index `index` (-1 for none); objects with an
    // index join the process-wide list of code objects.
    CCode(int32_t index, bool flag);
    // Leaves the list unless the keep byte is set.
    virtual ~CCode();
    CCode(const CCode&) = delete;
    CCode& operator=(const CCode&) = delete;

    CCode* next = nullptr;
    int32_t kind = CODE_KIND_PLAIN;
    uint8_t active = 0;
    const char* text = nullptr;  // empty for compiled code; not owned
    int32_t state[CODE_STATE_WORDS] = {};
    DynValue value;              // the constant of a CODE_KIND_CONSTANT object
    VMBuffer* byteCode = nullptr;
    VMBuffer* locals = nullptr;
    const char* textAgain = nullptr;
    const char* name = nullptr;  // not owned
    int32_t index = -1;
    CompiledCodeEntry* compiledEntry = nullptr;
    uint8_t keep = 0;
    // Fields of the code record in its newer layout; 0 otherwise.
    int32_t recordValue = 0;
    int32_t recordField8 = 0;
    int32_t recordField10 = 0;
};

// The list of code objects that the profiler and the debugger enumerate.
extern CCode* g_CodeListHead;
extern int32_t g_CodeListCount;

// Whether the game data carries byte code (a non-empty CODE chunk); set by
// the chunk loader.
extern bool g_GameHasByteCode;
// Cleared by "-oldexec": Code_Execute then runs nothing.
extern bool g_CodeExecuteEnabled;

// The code-object table (entries may be null) lives until the process ends.
// Appends a code object for `index` (a null entry for -1, or when the game has
// neither byte code nor compiled code) and returns its position.
int32_t Code_AddEntry(int32_t index, bool flag);
inline int32_t Code_Add(int32_t index, bool flag) { return Code_AddEntry(index, flag); }
// The entry at a position; null outside 0 … count − 1.
CCode* Code_GetByIndex(int32_t position);

// Runs a code object for an instance: a compiled entry is called with self
// and other; a constant object copies its value into the result. False when
// the run raised a captured error (the error mark), with the result released;
// an error that is not captured has been reported, or has ended the process.
bool Code_Execute(CInstance* self, CInstance* other, CCode* code, DynValue* result, int argument);
// The same for a script's code: byte code reads the `argc` values at `args`
// as its arguments (an event's code gets none).
bool Code_ExecuteScript(CInstance* self, CInstance* other, CCode* code, DynValue* result, int argc, DynValue* args);
// The entries of the event dispatch and room start, and of script calls.
bool Code_Execute_Report(CInstance* self, CInstance* other, CCode* code, DynValue* result, int argument);
bool Code_Execute_Result(CInstance* self, CInstance* other, CCode* code, DynValue* result, int argument);

// The value runtime's shutdown step: it holds nothing to free.
void Code_Main_Shutdown();
