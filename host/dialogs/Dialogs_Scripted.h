// A back-end for tests: modal dialogs take their answers from a script
// queued beforehand, asynchronous dialogs stay open until the test answers
// them, and every dialog shown is recorded.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "host/dialogs/Dialogs.h"

namespace dialogs {

class ScriptedBackend final : public Backend {
public:
    // Installs itself for its lifetime.
    ScriptedBackend();
    ~ScriptedBackend() override;

    // Answers for the next modal dialogs, in order; with none left a modal
    // dialog reads as cancelled.
    void QueueModal(const Answer& answer) { m_modal.push_back(answer); }
    // Error-box buttons, pressed in order; with none left the box is
    // closed without a button.
    void QueueErrorPress(ErrorButton button) { m_errors.push_back(button); }

    // Closes the open asynchronous dialog with the answer; false when none is open.
    bool AnswerOpen(const Answer& answer);
    bool HasOpen() const { return m_sink != nullptr; }
    const Request& OpenRequest() const { return m_open; }

    // Every dialog shown, modal or not, in order.
    std::vector<Request> shown;
    // Every error box press: the text shown and whether Ignore was offered.
    struct ErrorShown {
        std::string text;
        bool canIgnore;
    };
    std::vector<ErrorShown> errors;

    Answer ShowModal(const Request& request) override;
    void OpenAsync(const Request& request, AnswerSink sink, void* context) override;
    ErrorButton ErrorBoxPress(const char* caption, const char* text, bool canIgnore) override;
    bool ClipboardHasText() override { return m_hasClipboard; }
    std::string ClipboardGetText() override { return m_clipboard; }
    void ClipboardSetText(const std::string& text) override {
        m_clipboard = text;
        m_hasClipboard = !text.empty();
    }

private:
    std::deque<Answer> m_modal;
    std::deque<ErrorButton> m_errors;
    Request m_open;
    AnswerSink m_sink = nullptr;
    void* m_context = nullptr;
    std::string m_clipboard;
    bool m_hasClipboard = false;
};

}  // namespace dialogs
