#include "Function/Function_Dialog.h"

#include <cstring>
#include <string>

#include "Code/Code_NumberParse.h"
#include "Code/Value.h"
#include "Debug/Debug_Link.h"
#include "Debug/Debug_Server.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Main/Main_Messages.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadState.h"
#include "Support/Support_Data_Structures.h"
#include "host/dialogs/Dialogs.h"

namespace {

constexpr const char* TAG_DIALOG = "Files/Debug/InputQuery";
constexpr const char* NO_TEXT = nullptr;

char* g_caption = nullptr;
DIALOG_REQ_CONTEXT* g_queue = nullptr;  // newest first; the oldest is shown

void WipeBytes(void* bytes, size_t n) {
    volatile uint8_t* p = static_cast<volatile uint8_t*>(bytes);
    for (size_t i = 0; i < n; ++i) p[i] = 0;
}

// The default answer as the entry field holds it: at most the field's size
// less its terminator, never ending inside a character.
std::string EntryText(const char* text) {
    std::string out = text ? text : "";
    const size_t limit = size_t(DIALOG_ENTRY_SIZE - 1);
    if (out.size() > limit) {
        size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    return out;
}

DIALOG_REQ_CONTEXT* FindRequest(int32_t id) {
    for (HTTP_REQ_CONTEXT* r = g_pHttpHead; r; r = r->m_pNext)
        if (r->m_id == id) return dynamic_cast<DIALOG_REQ_CONTEXT*>(r);
    return nullptr;
}

void StoreResult(DIALOG_REQ_CONTEXT* request, int32_t status, const char* text, int32_t length) {
    if (request->m_data) WipeBytes(request->m_data, size_t(request->m_dataSize));
    MemoryManager_Free(request->m_data);
    request->m_data = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(length) + 1, TAG_DIALOG, __LINE__, false));
    if (length > 0) std::memcpy(request->m_data, text, size_t(length));
    request->m_data[length] = 0;
    request->m_dataSize = length + 1;
    request->m_downloaded = length + 1;
    request->m_httpStatus = status;
    request->m_status = ASYNC_STATUS_COMPLETE;
}

void Unqueue(DIALOG_REQ_CONTEXT* request) {
    for (DIALOG_REQ_CONTEXT** link = &g_queue; *link; link = &(*link)->queueNext) {
        if (*link == request) {
            *link = request->queueNext;
            request->queueNext = nullptr;
            return;
        }
    }
}

DIALOG_REQ_CONTEXT* Oldest() {
    DIALOG_REQ_CONTEXT* r = g_queue;
    while (r && r->queueNext) r = r->queueNext;
    return r;
}

// The answer of the open asynchronous dialog, for the request whose id the
// context carries.
void OnAnswer(const dialogs::Answer& answer, void* context) {
    const int32_t id = int32_t(reinterpret_cast<intptr_t>(context));
    DIALOG_REQ_CONTEXT* request = FindRequest(id);
    if (!request) return;
    switch (request->kind) {
        case DIALOG_INPUT: {
            std::string text = answer.ok ? EntryText(answer.text.c_str()) : std::string();
            Dialog_SetResult(id, answer.ok ? 1 : 0, text.c_str());
            break;
        }
        case DIALOG_QUESTION:
            g_RunnerConsole->Output(answer.ok ? "Finished dialog - IDOK\n" : "Finished dialog - IDCANCEL\n");
            Dialog_SetResult(id, answer.ok ? 1 : 0, answer.ok ? "1" : "");
            break;
        case DIALOG_MESSAGE: Dialog_SetResult(id, 1, "OK"); break;
        case DIALOG_LOGIN: {
            if (!answer.ok) {
                Dialog_SetResultData(id, 0, "", 0);
                break;
            }
            std::string name = EntryText(answer.text.c_str());
            std::string joined = name + '#' + EntryText(answer.password.c_str());
            Dialog_SetResultData(id, int32_t(name.size()), joined.c_str(), int32_t(joined.size()));
            dialogs::Wipe(joined);
            break;
        }
    }
}

void ShowNext() {
    DIALOG_REQ_CONTEXT* request = Oldest();
    if (!request) return;
    dialogs::Request shown;
    shown.kind = dialogs::Kind(request->kind);
    if (request->kind == DIALOG_LOGIN) {
        shown.caption = "Login";
        shown.defaultText = EntryText(request->caption);
        shown.defaultPassword = EntryText(request->text);
    } else {
        if (request->kind == DIALOG_QUESTION) ProcessMessages();
        shown.caption = request->caption ? request->caption : "";
        shown.text = request->text ? request->text : "";
        if (request->kind == DIALOG_INPUT) shown.defaultText = EntryText(request->defaultText);
    }
    dialogs::Current().OpenAsync(shown, OnAnswer, reinterpret_cast<void*>(intptr_t(request->m_id)));
    dialogs::Wipe(shown.defaultPassword);
}

int32_t Enqueue(DIALOG_REQ_CONTEXT* request) {
    const bool wasEmpty = g_queue == nullptr;
    const int32_t id = request->m_id;
    request->queueNext = g_queue;
    g_queue = request;
    if (wasEmpty) ShowNext();
    return id;
}

// Completion: builds the event map, takes the request out of the queue and
// opens the next one.
int Complete(HTTP_REQ_CONTEXT* base, void*, int32_t* mapId) {
    auto* request = static_cast<DIALOG_REQ_CONTEXT*>(base);
    const double id = double(request->m_id);
    const double status = double(request->m_httpStatus);
    const char* text = request->m_data ? reinterpret_cast<const char*>(request->m_data) : "";
    switch (request->kind) {
        case DIALOG_INPUT:
        case DIALOG_QUESTION:
            *mapId = CreateDsMap(4, "id", id, NO_TEXT, "result", 0.0, text, "value", Number_ParseReal(text), NO_TEXT,
                                 "status", status, NO_TEXT);
            break;
        case DIALOG_MESSAGE: *mapId = CreateDsMap(2, "id", id, NO_TEXT, "status", status, NO_TEXT); break;
        case DIALOG_LOGIN: {
            // The name is the bytes before the separator; the password follows it.
            const int32_t nameLength = request->m_downloaded;
            std::string name(text, size_t(nameLength));
            const char* password = nameLength + 1 < request->m_dataSize ? text + nameLength + 1 : "";
            *mapId = CreateDsMap(4, "id", id, NO_TEXT, "username", 0.0, name.c_str(), "password", 0.0, password,
                                 "status", status, NO_TEXT);
            dialogs::Wipe(name);
            break;
        }
    }
    Unqueue(request);
    ShowNext();
    return DIALOG_EVENT;
}

int32_t MakeRequest(DialogKind kind, const char* caption, const char* text, const char* defaultText) {
    GR_D3D_ApplyPendingReset();
    auto* request = new DIALOG_REQ_CONTEXT(kind, caption, text, defaultText);
    return Enqueue(request);
}

}  // namespace

DIALOG_REQ_CONTEXT::DIALOG_REQ_CONTEXT(DialogKind k, const char* c, const char* t, const char* d)
    : HTTP_REQ_CONTEXT(nullptr, 0, Complete, nullptr, nullptr, true), kind(k) {
    caption = String_Duplicate(c ? c : "");
    text = String_Duplicate(t ? t : "");
    if (d) defaultText = String_Duplicate(d);
}

DIALOG_REQ_CONTEXT::~DIALOG_REQ_CONTEXT() {
    Unqueue(this);
    if (m_data) WipeBytes(m_data, size_t(m_dataSize));
    if (kind == DIALOG_LOGIN && text) WipeBytes(text, std::strlen(text));
    MemoryManager_Free(caption);
    MemoryManager_Free(text);
    MemoryManager_Free(defaultText);
}

void Dialog_SetCaption(const char* caption) {
    MemoryManager_Free(g_caption);
    g_caption = caption ? String_Duplicate(caption) : nullptr;
}

const char* Dialog_Caption() { return g_caption ? g_caption : GameHeader_DisplayName(); }

dialogs::Answer Dialog_ShowModal(const dialogs::Request& request) {
    const bool debugger = Debug_IsConnected();
    if (debugger) Debug_StartDialogThread();
    dialogs::Answer answer = dialogs::Current().ShowModal(request);
    if (debugger) Debug_StopDialogThread();
    return answer;
}

bool InputQuery_ShowModal(const char* caption, const char* prompt, const char* defaultText, char** answer) {
    GR_D3D_ApplyPendingReset();
    dialogs::Request request;
    request.kind = dialogs::Kind::Input;
    request.caption = caption ? caption : "";
    request.text = prompt ? prompt : "";
    request.defaultText = EntryText(defaultText);
    dialogs::Answer got = Dialog_ShowModal(request);
    if (!got.ok) return false;
    std::string text = EntryText(got.text.c_str());
    char* copy = static_cast<char*>(Code_Alloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    if (answer) {
        if (*answer) Code_Free(*answer);
        *answer = copy;
    } else {
        Code_Free(copy);
    }
    return true;
}

bool ShowQuestionDialog(const char* caption, const char* text) {
    GR_D3D_ApplyPendingReset();
    dialogs::Request request;
    request.kind = dialogs::Kind::Question;
    request.caption = caption ? caption : "";
    request.text = text ? text : "";
    return Dialog_ShowModal(request).ok;
}

void Dialog_ShowMessageBox(const char* text) {
    GR_D3D_ApplyPendingReset();
    dialogs::Request request;
    request.kind = dialogs::Kind::Message;
    request.caption = Dialog_Caption();
    request.text = text ? text : "";
    Dialog_ShowModal(request);
}

int32_t DialogRequest_InputQuery(const char* caption, const char* prompt, const char* defaultText) {
    return MakeRequest(DIALOG_INPUT, caption, prompt, defaultText ? defaultText : "");
}
int32_t DialogRequest_Question(const char* caption, const char* text) {
    return MakeRequest(DIALOG_QUESTION, caption, text, nullptr);
}
int32_t DialogRequest_Message(const char* caption, const char* text) {
    return MakeRequest(DIALOG_MESSAGE, caption, text, nullptr);
}
int32_t DialogRequest_Login(const char* userName, const char* password) {
    return MakeRequest(DIALOG_LOGIN, userName, password, nullptr);
}

void Dialog_SetResult(int32_t id, int32_t status, const char* text) {
    DIALOG_REQ_CONTEXT* request = FindRequest(id);
    if (!request) return;
    if (!text) text = "";
    StoreResult(request, status, text, int32_t(std::strlen(text)));
}

void Dialog_SetResultData(int32_t id, int32_t nameLength, const char* text, int32_t textLength) {
    DIALOG_REQ_CONTEXT* request = FindRequest(id);
    if (!request) return;
    if (nameLength < 0 || nameLength > textLength) nameLength = 0;
    StoreResult(request, nameLength > 0 ? nameLength + 1 : 0, text ? text : "", text ? textLength : 0);
    if (nameLength > 0) request->m_data[nameLength] = 0;
    request->m_downloaded = nameLength;
}

int32_t DialogQueue_Count() {
    int32_t n = 0;
    for (DIALOG_REQ_CONTEXT* r = g_queue; r; r = r->queueNext) ++n;
    return n;
}

void DialogQueue_Reset() { g_queue = nullptr; }
