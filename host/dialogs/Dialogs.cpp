#include "host/dialogs/Dialogs.h"

#include <cstdlib>
#include <cstring>

#include "Runner/Runner_Console.h"
#include "host/window/Window.h"

namespace dialogs {

void Wipe(std::string& text) {
    volatile char* bytes = text.data();
    for (size_t i = 0; i < text.size(); ++i) bytes[i] = 0;
    text.clear();
}

Answer::~Answer() { Wipe(password); }

namespace {

// Shows nothing. Modal questions read as refused so a display-less run
// never waits for a player who cannot see them.
class SilentBackend final : public Backend {
public:
    Answer ShowModal(const Request&) override { return Answer{}; }
    void OpenAsync(const Request&, AnswerSink, void*) override {}
    ErrorButton ErrorBoxPress(const char*, const char*, bool) override { return ErrorButton::None; }
    bool ClipboardHasText() override { return !m_clipboard.empty(); }
    std::string ClipboardGetText() override { return m_clipboard; }
    void ClipboardSetText(const std::string& text) override { m_clipboard = text; }

private:
    std::string m_clipboard;  // kept in-process: there is no desktop to share it with
};

Backend* g_installed = nullptr;

// Display-less: the off-screen or dummy video driver, asked for or in use.
bool DisplayLess() {
    if (window::IsOffscreen()) return true;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

Backend& Silent() {
    static SilentBackend backend;
    return backend;
}

Backend& Current() {
    if (g_installed) return *g_installed;
    if (g_Headless || DisplayLess()) return Silent();
    return Windowed();
}

void Install(Backend* backend) { g_installed = backend; }

bool ShowErrorBox(const char* caption, const char* text, bool canIgnore) {
    Backend& backend = Current();
    std::string kept = text ? text : "";
    bool haveText = text != nullptr;
    for (;;) {
        switch (backend.ErrorBoxPress(caption, haveText ? kept.c_str() : " ", canIgnore)) {
            case ErrorButton::Copy:
                if (haveText) backend.ClipboardSetText(kept);
                break;
            case ErrorButton::Clear: haveText = false; break;
            case ErrorButton::Abort: return true;
            case ErrorButton::Ignore:
                if (canIgnore) return false;
                break;
            case ErrorButton::None: return !canIgnore;
        }
    }
}

}  // namespace dialogs
