// A link record for tests: a code table of C++ functions standing in for
// the compiled game, its variable and function references, slot counts, and
// optionally an embedded container (the runner then loads no file).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Code/Code_Link.h"

class TestLink {
public:
    TestLink();
    TestLink(const TestLink&) = delete;
    TestLink& operator=(const TestLink&) = delete;

    // Appends a code-table entry; returns its code id.
    int32_t AddEvent(const char* name, CompiledEventFunction function);
    int32_t AddScript(const char* name, CompiledScriptFunction function);
    // A reference the runner resolves when the game loads; its id is read
    // from the returned record afterwards.
    CompiledVariableRef* AddVariableRef(const char* name);
    CompiledFunctionRef* AddFunctionRef(const char* name);
    // References the caller keeps (the records game code is written with);
    // they must outlive the link.
    void AddVariableRef(CompiledVariableRef* ref) { m_variables.push_back(ref); }
    void AddFunctionRef(CompiledFunctionRef* ref) { m_functions.push_back(ref); }
    void SetSlots(int32_t globalSlots, int32_t instanceSlots);
    // The container the runner loads in place of a file; the bytes are kept.
    void SetContainer(std::vector<uint8_t> bytes);

    // The record, rebuilt from what was added.
    CompiledGameLink* Record();

private:
    std::deque<std::string> m_names;
    std::vector<CompiledCodeEntry> m_code;
    std::deque<CompiledVariableRef> m_ownVariables;
    std::deque<CompiledFunctionRef> m_ownFunctions;
    std::vector<CompiledVariableRef*> m_variables;
    std::vector<CompiledFunctionRef*> m_functions;
    std::vector<CompiledVariableRef*> m_variableList;
    std::vector<CompiledFunctionRef*> m_functionList;
    std::vector<uint8_t> m_container;
    CompiledGameLink m_link{};
};
