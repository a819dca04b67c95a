// Test support for script calls: a script's code-table entry replaced by a
// stand-in for a scope, and the log of scripts that are not built yet.
#pragma once

#include <cstdint>

#include "Code/Code_Link.h"
#include "runtime/Vocabulary.h"

namespace rt {

// Puts `function` in the script's code-table entry while it lives; the entry
// must exist in the loaded link.
class ScriptFake {
public:
    ScriptFake(const Script& script, CompiledScriptFunction function);
    ~ScriptFake();
    ScriptFake(const ScriptFake&) = delete;
    ScriptFake& operator=(const ScriptFake&) = delete;

private:
    CompiledCodeEntry* m_entry;
    void* m_previous;
};

// Forgets which scripts were reported as not built, so the next call of each
// reports again.
void Script_ResetNotBuiltLog() noexcept;

}  // namespace rt
