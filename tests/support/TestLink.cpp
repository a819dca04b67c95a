#include "support/TestLink.h"

TestLink::TestLink() { Record(); }

int32_t TestLink::AddEvent(const char* name, CompiledEventFunction function) {
    m_names.emplace_back(name);
    m_code.push_back({m_names.back().c_str(), reinterpret_cast<void*>(function)});
    return int32_t(m_code.size() - 1);
}

int32_t TestLink::AddScript(const char* name, CompiledScriptFunction function) {
    m_names.emplace_back(name);
    m_code.push_back({m_names.back().c_str(), reinterpret_cast<void*>(function)});
    return int32_t(m_code.size() - 1);
}

CompiledVariableRef* TestLink::AddVariableRef(const char* name) {
    m_names.emplace_back(name);
    CompiledVariableRef* ref = &m_ownVariables.emplace_back(CompiledVariableRef{m_names.back().c_str(), -1});
    m_variables.push_back(ref);
    return ref;
}

CompiledFunctionRef* TestLink::AddFunctionRef(const char* name) {
    m_names.emplace_back(name);
    CompiledFunctionRef* ref = &m_ownFunctions.emplace_back(CompiledFunctionRef{m_names.back().c_str(), -1});
    m_functions.push_back(ref);
    return ref;
}

void TestLink::SetSlots(int32_t globalSlots, int32_t instanceSlots) {
    m_link.globalSlots = globalSlots;
    m_link.instanceSlots = instanceSlots;
}

void TestLink::SetContainer(std::vector<uint8_t> bytes) { m_container = std::move(bytes); }

CompiledGameLink* TestLink::Record() {
    m_variableList = m_variables;
    m_variableList.push_back(nullptr);
    m_functionList = m_functions;
    m_functionList.push_back(nullptr);

    m_link.container = m_container.empty() ? nullptr : m_container.data();
    m_link.containerSize = m_container.size();
    m_link.codeCount = int32_t(m_code.size());
    m_link.variableRefs = m_variableList.data();
    m_link.functionRefs = m_functionList.data();
    m_link.codeTable = m_code.empty() ? nullptr : m_code.data();
    m_link.stackTraceHead = &StackTraceHead;
    return &m_link;
}
