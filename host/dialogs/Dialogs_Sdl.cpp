// The windowed back-end: system message boxes for messages, questions and
// the error box, and a small entry window of our own for text and login
// (the message boxes take no typed text). The entry window draws its prompt,
// fields and buttons (Dialogs_Entry); Enter or OK answers, Escape, Cancel or
// closing the window refuses, Tab or a click moves between user name and
// password.

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "host/dialogs/Dialogs.h"
#include "host/dialogs/Dialogs_Entry.h"

namespace dialogs {
namespace {

// Our dialogs break lines at a carriage return; message boxes want line feeds.
std::string Lines(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == '\r') c = '\n';
    return out;
}

bool VideoReady() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// Drops the last UTF-8 character of the text.
void EraseLast(std::string& text) {
    while (!text.empty()) {
        unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

Answer RunEntryWindow(const Request& request) {
    Answer answer;
    const bool login = request.kind == Kind::Login;
    std::string first = request.defaultText;
    // A file name is offered inside the start folder.
    if ((request.kind == Kind::OpenFile || request.kind == Kind::SaveFile) && !request.folder.empty() &&
        (first.empty() || first[0] != '/'))
        first = request.folder + (request.folder.back() == '/' ? "" : "/") + first;
    std::string fields[2] = {first, login ? request.defaultPassword : std::string()};
    const entry::Layout layout = entry::LayoutFor(request.kind);
    SDL_Window* window = SDL_CreateWindow(request.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          layout.width, layout.height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALWAYS_ON_TOP);
    if (!window) {
        Wipe(fields[1]);
        return answer;
    }
    const Uint32 windowId = SDL_GetWindowID(window);
    entry::Font font;
    SDL_RaiseWindow(window);
    SDL_StartTextInput();
    int field = 0;
    bool open = true;
    bool dirty = true;
    while (open) {
        if (dirty) {
            if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
                entry::Draw(surface, font, layout, request, fields, field);
                SDL_UpdateWindowSurface(window);
            }
            dirty = false;
        }
        SDL_Event e;
        if (!SDL_WaitEvent(&e)) break;
        if (e.type == SDL_TEXTINPUT) {
            fields[field] += e.text.text;
            dirty = true;
        } else if (e.type == SDL_KEYDOWN) {
            switch (e.key.keysym.sym) {
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    answer.ok = true;
                    open = false;
                    break;
                case SDLK_ESCAPE: open = false; break;
                case SDLK_BACKSPACE:
                    EraseLast(fields[field]);
                    dirty = true;
                    break;
                case SDLK_TAB:
                    if (login) field = 1 - field;
                    dirty = true;
                    break;
                default: break;
            }
        } else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.windowID == windowId && e.button.button == SDL_BUTTON_LEFT) {
            switch (entry::HitTest(layout, e.button.x, e.button.y)) {
                case entry::Hit::FirstField: field = 0; break;
                case entry::Hit::SecondField: field = 1; break;
                case entry::Hit::Ok:
                    answer.ok = true;
                    open = false;
                    break;
                case entry::Hit::Cancel: open = false; break;
                case entry::Hit::None: break;
            }
            dirty = true;
        } else if (e.type == SDL_WINDOWEVENT && e.window.windowID == windowId) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            dirty = true;
        } else if (e.type == SDL_QUIT) {
            open = false;
        }
    }
    SDL_StopTextInput();
    SDL_DestroyWindow(window);
    if (answer.ok) {
        answer.text = fields[0];
        answer.password = fields[1];
    }
    Wipe(fields[1]);
    return answer;
}

int ButtonBox(const char* caption, const std::string& text, const SDL_MessageBoxButtonData* buttons, int count,
              Uint32 flags) {
    SDL_MessageBoxData data{};
    data.flags = flags;
    data.title = caption;
    std::string lines = Lines(text);
    data.message = lines.c_str();
    data.numbuttons = count;
    data.buttons = buttons;
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) return -1;
    return chosen;
}

class WindowedBackend final : public Backend {
public:
    Answer ShowModal(const Request& request) override {
        Answer answer;
        if (!VideoReady()) return answer;
        switch (request.kind) {
            case Kind::Message: {
                const SDL_MessageBoxButtonData ok[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"}};
                answer.ok = ButtonBox(request.caption.c_str(), request.text, ok, 1, SDL_MESSAGEBOX_INFORMATION) == 1;
                break;
            }
            case Kind::Question: {
                const SDL_MessageBoxButtonData yesNo[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
                                                          {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"}};
                answer.ok = ButtonBox(request.caption.c_str(), request.text, yesNo, 2, SDL_MESSAGEBOX_INFORMATION) == 1;
                break;
            }
            case Kind::Input:
            case Kind::Login:
            case Kind::OpenFile:
            case Kind::SaveFile: answer = RunEntryWindow(request); break;
        }
        return answer;
    }

    // Message boxes cannot stay open beside the game: the dialog is shown
    // modally and answered before this returns.
    void OpenAsync(const Request& request, AnswerSink sink, void* context) override {
        if (!VideoReady()) return;
        Answer answer = ShowModal(request);
        if (sink) sink(answer, context);
    }

    ErrorButton ErrorBoxPress(const char* caption, const char* text, bool canIgnore) override {
        if (!VideoReady()) return ErrorButton::None;
        SDL_MessageBoxButtonData buttons[4];
        int n = 0;
        buttons[n++] = {0, int(ErrorButton::Copy), "Copy"};
        buttons[n++] = {0, int(ErrorButton::Clear), "Clear"};
        buttons[n++] = {canIgnore ? 0u : Uint32(SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT), int(ErrorButton::Abort), "Abort"};
        if (canIgnore) buttons[n++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, int(ErrorButton::Ignore), "Ignore"};
        int chosen = ButtonBox(caption, text ? text : "", buttons, n, SDL_MESSAGEBOX_ERROR);
        switch (chosen) {
            case int(ErrorButton::Copy): return ErrorButton::Copy;
            case int(ErrorButton::Clear): return ErrorButton::Clear;
            case int(ErrorButton::Abort): return ErrorButton::Abort;
            case int(ErrorButton::Ignore): return ErrorButton::Ignore;
            default: return ErrorButton::None;
        }
    }

    bool ClipboardHasText() override {
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        return SDL_HasClipboardText() == SDL_TRUE;
    }
    std::string ClipboardGetText() override {
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
    void ClipboardSetText(const std::string& text) override {
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_SetClipboardText(text.c_str());
    }
};

}  // namespace

Backend& Windowed() {
    static WindowedBackend backend;
    return backend;
}

}  // namespace dialogs
