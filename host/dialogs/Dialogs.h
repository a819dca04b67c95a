// The dialogs the runner shows the player: a line of text, a yes-or-no
// question, a plain message, a user name and password, and the runtime-error
// box; also the text clipboard, which the dialogs and the clipboard built-ins
// share. One back-end answers at a time: the windowed one by default, a
// silent one for display-less and "-headless" runs (nothing is shown,
// modal questions read as refused, asynchronous ones stay unanswered), and
// whatever a test installs. Main thread only.
#pragma once

#include <string>

namespace dialogs {

enum class Kind : int { Input = 0, Question = 1, Message = 2, Login = 3, OpenFile = 4, SaveFile = 5 };

// What a dialog shows. Texts are UTF-8; a carriage return or a line feed
// breaks a line.
struct Request {
    Kind kind = Kind::Message;
    std::string caption;
    std::string text;         // prompt or message; unused by the login dialog
    std::string defaultText;  // input: the default answer; login: the default user name; files: the file name
    std::string defaultPassword;
    std::string filter;  // files: display names and masks, each separated from the next by "|"
    std::string folder;  // files: the folder to start in, or empty
};

// A closed dialog's answer: ok for OK or Yes. The password is wiped when
// the answer is destroyed.
struct Answer {
    bool ok = false;
    std::string text;  // input: the line typed; login: the user name; files: the path chosen
    std::string password;
    Answer() = default;
    Answer(const Answer&) = default;
    Answer& operator=(const Answer&) = default;
    ~Answer();
};

// Overwrites the text's bytes before it is dropped, so a secret does not
// linger in freed memory.
void Wipe(std::string& text);

// The error box's buttons; a box closed another way reads as Ignore when
// offered, else Abort.
enum class ErrorButton : int { None = 0, Abort = 3, Ignore = 4, Copy = 1063, Clear = 1064 };

// Called with the answer of an asynchronous dialog when the player closes it.
using AnswerSink = void (*)(const Answer& answer, void* context);

class Backend {
public:
    virtual ~Backend() = default;
    // Modal: returns when the dialog is closed. File choosers are modal only.
    virtual Answer ShowModal(const Request& request) = 0;
    // Modeless: shows the dialog and returns; the sink receives the answer
    // when the player closes it (a back-end that cannot show modeless
    // dialogs may call it before returning). Replaces any open one.
    virtual void OpenAsync(const Request& request, AnswerSink sink, void* context) = 0;
    // Shows the runtime-error box with Copy, Clear, Abort and, when
    // allowed, Ignore, until one is pressed; the button pressed.
    virtual ErrorButton ErrorBoxPress(const char* caption, const char* text, bool canIgnore) = 0;

    virtual bool ClipboardHasText() = 0;
    virtual std::string ClipboardGetText() = 0;
    // An empty text empties the clipboard.
    virtual void ClipboardSetText(const std::string& text) = 0;
};

// The back-end in use: the installed one, else the silent one when the run
// is display-less or "-headless", else the windowed one.
Backend& Current();
// Installs a back-end (tests); null returns to the automatic choice.
void Install(Backend* backend);

// The runtime-error box of the current back-end: Copy puts the error text
// on the clipboard and Clear forgets it (a later Copy does nothing), both
// keeping the box open; true for Abort. Ignore is taken only when offered.
bool ShowErrorBox(const char* caption, const char* text, bool canIgnore);

// The silent back-end and the windowed one, for callers that need them by
// name.
Backend& Silent();
Backend& Windowed();

}  // namespace dialogs
