#include "Runner/Runner_Error.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Code/Code_Link.h"
#include "Code/VM_Exec.h"
#include "Code/Value.h"
#include "Debug/Debug_Link.h"
#include "Debug/Debug_Snapshot.h"
#include "Function/Function_Interaction.h"
#include "Main/Main_Messages.h"
#include "Object/Object_Find.h"
#include "Platform/MemoryManager.h"
#include "Run/Run_Event.h"
#include "Run/Run_State.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Options.h"

bool g_ErrorOccurred = false;
bool g_FatalErrorShown = false;
ErrorForm g_ErrorForm = {nullptr, false};
ErrorDialogFunction g_ShowErrorDialog = Interaction_ShowErrorDialog;

namespace {

DynValue g_lastError = Value_Undefined();

constexpr size_t HEADLINE_LIMIT = 32767;
constexpr const char* TAG_ERROR_FORM = "Files/Runner/Runner_Error";

std::string Format(const char* format, auto... args) {
    int n = std::snprintf(nullptr, 0, format, args...);
    std::string out(n > 0 ? size_t(n) : 0, '\0');
    std::snprintf(out.data(), out.size() + 1, format, args...);
    return out;
}

// The box text: a rule of 43 underscores, then the message line by line. A
// CR LF pair (or LF LF) is one break and a tab shows as seven blanks.
std::string BoxText(const char* text) {
    std::string out = "\r\n" + std::string(43, '_') + "\r\n";
    std::string line;
    for (const char* p = text; *p; ++p) {
        if (*p == '\r' || *p == '\n') {
            out += line + "\r\n";
            line.clear();
            if (p[1] == '\r' || p[1] == '\n') ++p;
        } else if (*p == '\t') {
            line += "       ";
        } else {
            line += *p;
        }
    }
    return out + line;
}

}  // namespace

bool ErrorForm_Show(const char* text, bool mayContinue) {
    std::string box = BoxText(text ? text : "");
    char* copy = static_cast<char*>(MemoryManager_Alloc(box.size() + 1, TAG_ERROR_FORM, __LINE__, false));
    std::memcpy(copy, box.c_str(), box.size() + 1);
    MemoryManager_Free(g_ErrorForm.text);
    g_ErrorForm.text = copy;
    g_ErrorForm.mayContinue = mayContinue;
    return g_ShowErrorDialog && g_ShowErrorDialog(g_ErrorForm) == 1;
}

void ErrorForm_Free() {
    MemoryManager_Free(g_ErrorForm.text);
    g_ErrorForm.text = nullptr;
}

const char* Error_LastText() {
    const char* text = Value_GetStringText(&g_lastError);
    return text ? text : "";
}

void Error_SetLast(ValueString* text) { Value_SetValueString(&g_lastError, text); }

void ShowErrorMessage(const char* text, bool fatal) {
    if (g_FatalErrorShown) return;
    if (!text) text = "";
    if (g_GameOptions.everyErrorFatal) fatal = true;
    if (Debug_IsConnected()) {
        // The debugger shows the error instead of the box, and the game waits
        // for it to step or resume.
        Debug_SetErrorMessage(BoxText(text).c_str());
        Debug_PausedLoop();
        Debug_SetErrorMessage(nullptr);
    } else if (!g_Headless && g_CommandLine.errorBoxes) {
        bool abort = ErrorForm_Show(text, !fatal);
        if (!fatal) fatal = abort;
    }
    Value_SetString(&g_lastError, text);
    if (!g_ErrorCapture) g_GameConsole->Output("ERROR!!! :: %s\n", text);
    g_ErrorOccurred = true;
    if (fatal) {
        g_FatalErrorShown = true;
        Run_NewRoom = ROOM_CHANGE_QUIT;
        PostQuitToMainWindow();
    }
}

void ReportRuntimeError(const char* message, bool fatal) {
    if (!message) message = "";
    const char* start = fatal ? "FATAL " : "";
    int action = g_EventActionNumber + 1;

    std::string stack(92, '-');
    stack += '\n';
    auto calledFrom = [&stack](const char* name, int32_t line) {
        stack += line < 0 ? Format("called from - %s\n", name) : Format("called from - %s (line %d)\n", name, line);
    };
    for (const StackTraceFrame* f = StackTraceHead; f; f = f->previous) calledFrom(f->name, f->line);
    const char* name = nullptr;
    int32_t line = -1;
    for (int32_t level = 0; VM_StackPosition(level, &name, &line); ++level) calledFrom(name, line);

    std::string headline;
    if (g_EventType == EVENT_TYPE_SHADER) {
        const char* prefix = g_EventShaderFragment
                                 ? "FATAL ERROR in Fragment Shader compilation\n\nShaderName: "
                                 : "FATAL ERROR in Vertex Shader compilation\n\nShaderName: ";
        headline = Format("%s%s\n\n\n%s\n", prefix, g_EventShaderName ? g_EventShaderName : "", message);
    } else if (g_EventType == EVENT_TYPE_TIMELINE) {
        headline = Format("%sERROR in\naction number %d\nat time step%d\nof time line %s:\n\n\n%s", start, action,
                          g_EventNumber, g_EventTimeLineName ? g_EventTimeLineName : "<undefined>", message);
    } else {
        headline = Format("%sERROR in\naction number %d\nof %s\nfor object %s:\n\n\n%s", start, action,
                          GetEventName(g_EventType, g_EventNumber), Object_GetName(g_EventObject), message);
    }
    if (headline.size() > HEADLINE_LIMIT) headline.resize(HEADLINE_LIMIT);

    std::string rule(92, '#');
    std::string report = rule + "\n" + headline + "\n" + rule + "\n" + stack;
    if (!g_FatalErrorShown) ShowErrorMessage(report.c_str(), fatal);
}
