// Modal and asynchronous dialogs: a line of text, a yes-or-no question, a
// plain message and a user name with password. Asynchronous requests wait
// in one queue and are shown one at a time, the oldest first; each answer
// reaches the game as a "Dialog" event (63) in the game step after it.
#pragma once

#include <cstdint>

#include "IO/LoadSaveFOpen_Async.h"

constexpr int32_t DIALOG_EVENT = 63;
constexpr int32_t DIALOG_ENTRY_SIZE = 8194;  // the default or answer, terminator included

enum DialogKind : int32_t { DIALOG_INPUT = 0, DIALOG_QUESTION = 1, DIALOG_MESSAGE = 2, DIALOG_LOGIN = 3 };

class DIALOG_REQ_CONTEXT final : public HTTP_REQ_CONTEXT {
public:
    DIALOG_REQ_CONTEXT(DialogKind kind, const char* caption, const char* text, const char* defaultText);
    // Wipes the answer bytes (a login's holds the password) before freeing.
    ~DIALOG_REQ_CONTEXT() override;

    char* caption = nullptr;      // login: the default user name
    char* text = nullptr;         // login: the default password
    char* defaultText = nullptr;  // input only
    DialogKind kind;
    DIALOG_REQ_CONTEXT* queueNext = nullptr;
};

// The caption of every dialog; set when the interaction built-ins register.
void Dialog_SetCaption(const char* caption);
const char* Dialog_Caption();

namespace dialogs {
struct Request;
struct Answer;
}  // namespace dialogs

// Shows a modal dialog; while a remote debugger is connected a thread keeps
// serving it, since the dialog holds the main thread.
dialogs::Answer Dialog_ShowModal(const dialogs::Request& request);

// Modal dialogs. The answer of InputQuery_ShowModal replaces *answer (a
// Code_Alloc text the caller frees) only on OK.
bool InputQuery_ShowModal(const char* caption, const char* prompt, const char* defaultText, char** answer);
bool ShowQuestionDialog(const char* caption, const char* text);
void Dialog_ShowMessageBox(const char* text);

// Asynchronous requests; each gives its request id.
int32_t DialogRequest_InputQuery(const char* caption, const char* prompt, const char* defaultText);
int32_t DialogRequest_Question(const char* caption, const char* text);
int32_t DialogRequest_Message(const char* caption, const char* text);
int32_t DialogRequest_Login(const char* userName, const char* password);

// Records the answer of request id; nothing happens when it is gone.
void Dialog_SetResult(int32_t id, int32_t status, const char* text);
// The login form of the above: text is the user name, a separator byte and
// the password; status becomes the name length plus one (0 for no name).
void Dialog_SetResultData(int32_t id, int32_t nameLength, const char* text, int32_t textLength);

// Requests waiting in the dialog queue, the one shown included.
int32_t DialogQueue_Count();
// Game end: forgets the queue (the requests themselves go with the async list).
void DialogQueue_Reset();
