#include "runtime/Calls.h"

#include <bitset>

#include "Code/Code_Function.h"
#include "Code/Code_Link_Resolve.h"
#include "Profiler/Profiler.h"
#include "Runner/Runner_Console.h"
#include "runtime/Ctx.h"

namespace rt {

namespace {

// Code ids run below 16,384; a script outside that range is reported on
// every call rather than once.
constexpr size_t LOGGED_IDS = 16384;
std::bitset<LOGGED_IDS> s_notBuiltLogged;

void ReportNotBuilt(int32_t codeId, const char* name) noexcept {
    if (codeId >= 0 && size_t(codeId) < LOGGED_IDS) {
        if (s_notBuiltLogged.test(size_t(codeId))) return;
        s_notBuiltLogged.set(size_t(codeId));
    }
    if (g_GameConsole) g_GameConsole->Output("script %s (code %d) is not built yet\n", name ? name : "", codeId);
}

}  // namespace

Val Builtin_Call(Ctx& c, const CompiledFunctionRef& ref, int argc, Val* args) noexcept {
    DynValue* pointers[MAX_CALL_ARGS];
    for (int i = 0; i < argc; ++i) pointers[i] = &args[i].v;
    Val result;
    Builtin_CallByRef(c.self, c.other, &result.v, argc, ref, pointers);
    return result;
}

Val Script_Call(Ctx& c, int32_t codeId, const char* name, int argc, Val* args) noexcept {
    Val result;
    CompiledCodeEntry* entry = Code_Link_GetEntry(codeId);
    if (!entry || !entry->function) {
        ReportNotBuilt(codeId, name);
        return result;
    }
    DynValue* pointers[MAX_CALL_ARGS];
    for (int i = 0; i < argc; ++i) pointers[i] = &args[i].v;
    const auto function = reinterpret_cast<CompiledScriptFunction>(entry->function);
    if (g_ProfilingActive) [[unlikely]]
        Profiler::Marked(PROFILE_KIND_CODE, codeId, [&] { function(c.self, c.other, &result.v, argc, pointers); });
    else
        function(c.self, c.other, &result.v, argc, pointers);
    return result;
}

ScriptFake::ScriptFake(const Script& script, CompiledScriptFunction function)
    : m_entry(Code_Link_GetEntry(script.codeId)), m_previous(nullptr) {
    if (!m_entry) {
        VMError("script %s (code %d) has no entry in the code table", script.name ? script.name : "", script.codeId);
        return;
    }
    m_previous = m_entry->function;
    m_entry->function = reinterpret_cast<void*>(function);
}

ScriptFake::~ScriptFake() {
    if (m_entry) m_entry->function = m_previous;
}

void Script_ResetNotBuiltLog() noexcept { s_notBuiltLogged.reset(); }

}  // namespace rt
