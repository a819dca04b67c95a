#include "host/dialogs/Dialogs_Scripted.h"

namespace dialogs {

ScriptedBackend::ScriptedBackend() { Install(this); }

ScriptedBackend::~ScriptedBackend() { Install(nullptr); }

Answer ScriptedBackend::ShowModal(const Request& request) {
    shown.push_back(request);
    if (m_modal.empty()) return Answer{};
    Answer answer = m_modal.front();
    m_modal.pop_front();
    return answer;
}

void ScriptedBackend::OpenAsync(const Request& request, AnswerSink sink, void* context) {
    shown.push_back(request);
    m_open = request;
    m_sink = sink;
    m_context = context;
}

bool ScriptedBackend::AnswerOpen(const Answer& answer) {
    if (!m_sink) return false;
    AnswerSink sink = m_sink;
    void* context = m_context;
    m_sink = nullptr;
    m_context = nullptr;
    // The sink may open the next dialog at once.
    sink(answer, context);
    return true;
}

ErrorButton ScriptedBackend::ErrorBoxPress(const char*, const char* text, bool canIgnore) {
    errors.push_back({text ? text : "", canIgnore});
    if (m_errors.empty()) return ErrorButton::None;
    ErrorButton button = m_errors.front();
    m_errors.pop_front();
    return button;
}

}  // namespace dialogs
