// The variable targets of the script object layer, as "push" and "pop"
// reach them: a property of an object value on the stack (-9), a property
// by a key value (-10), the global scope chain (-11), the locals' scope
// chain (-12) and the argument store of an enclosing call (-13).
#pragma once

#include <cstdint>

#include "Code/Value.h"

class ZqObjectBase;
struct VMExecContext;

constexpr int32_t TARGET_OBJECT = -9;
constexpr int32_t TARGET_OBJECT_KEY = -10;
constexpr int32_t TARGET_GLOBAL_SCOPE = -11;
constexpr int32_t TARGET_LOCAL_SCOPE = -12;
constexpr int32_t TARGET_ARGUMENT_SCOPE = -13;

inline bool VM_IsObjectTarget(int32_t target) { return target <= TARGET_OBJECT && target >= TARGET_ARGUMENT_SCOPE; }

// A variable of one of these targets: its id and array index, and the
// values -9 and -10 take from the stack (the object, then the key), which
// the access owns until it ends.
class VMObjectAccess {
public:
    // Every "push" and "pop" of a variable makes one; for the other targets
    // it does nothing, so it stays out of their way.
    VMObjectAccess(VMExecContext* context, int32_t target, int32_t id, int32_t arrayIndex)
        : m_context(context), m_target(target), m_id(id), m_index(arrayIndex) {}
    ~VMObjectAccess() {
        if (m_taken) ReleaseOperands();
    }
    VMObjectAccess(const VMObjectAccess&) = delete;
    VMObjectAccess& operator=(const VMObjectAccess&) = delete;

    // Pops what the target takes from the stack; false when it is not there.
    bool PopOperands(uint8_t*& sp) { return !VM_IsObjectTarget(m_target) || TakeOperands(sp); }
    // The variable's value into `out` (which holds nothing): false when the
    // target has no such variable to read. A failure of the object layer is
    // thrown there, `out` then holding undefined.
    bool Read(DynValue* out);
    // Stores the value (left as it was); false when the store failed.
    bool Write(DynValue* value);
    // The result a delete pushes; nothing to push when a throw is pending.
    DynValue Delete();

private:
    bool TakeOperands(uint8_t*& sp);
    void ReleaseOperands();
    const char* Name() const;
    // The object the object value names; null (after a throw, or for a value
    // that names none when `quiet`) otherwise.
    ZqObjectBase* Object(bool quiet);
    // The argument store slot of -13; null when a scope level is missing.
    DynValue* ArgumentSlot() const;

    VMExecContext* m_context;
    int32_t m_target;
    int32_t m_id;
    int32_t m_index;
    bool m_taken = false;
    DynValue m_object;
    DynValue m_key;
    DynValue m_converted;  // the object made from a value that is none
};

// "pop" of type 9 (declare): a variable of the locals object itself becomes
// undefined; other targets declare nothing.
void VM_DeclareVariable(VMExecContext* context, int32_t target, int32_t id);
