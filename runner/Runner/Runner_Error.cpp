#include "Runner/Runner_Error.h"

#include <cstdio>
#include <string>

#include "Code/Code_Link.h"
#include "Code/Value.h"
#include "Object/Object_Find.h"
#include "Run/Run_Event.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Console.h"

bool g_ErrorOccurred = false;
bool g_FatalErrorShown = false;

namespace {

DynValue g_lastError = Value_Undefined();

constexpr size_t HEADLINE_LIMIT = 32767;

std::string Format(const char* format, auto... args) {
    int n = std::snprintf(nullptr, 0, format, args...);
    std::string out(n > 0 ? size_t(n) : 0, '\0');
    std::snprintf(out.data(), out.size() + 1, format, args...);
    return out;
}

}  // namespace

void ShowErrorMessage(const char* text, bool fatal) {
    if (g_FatalErrorShown) return;
    Value_SetString(&g_lastError, text);
    if (!g_ErrorCapture) g_GameConsole->Output("ERROR!!! :: %s\n", text);
    g_ErrorOccurred = true;
    if (fatal) {
        g_FatalErrorShown = true;
        Run_NewRoom = ROOM_CHANGE_QUIT;
    }
}

void ReportRuntimeError(const char* message, bool fatal) {
    const char* start = fatal ? "FATAL " : "";
    int action = g_EventActionNumber + 1;

    std::string stack(92, '-');
    stack += '\n';
    for (const StackTraceFrame* f = StackTraceHead; f; f = f->previous) {
        stack += f->line < 0 ? Format("called from - %s\n", f->name)
                             : Format("called from - %s (line %d)\n", f->name, f->line);
    }

    std::string headline =
        g_EventType == EVENT_TYPE_TIMELINE
            ? Format("%sERROR in\naction number %d\nat time step%d\nof time line %s:\n\n\n%s", start, action,
                     g_EventNumber, "<undefined>", message)
            : Format("%sERROR in\naction number %d\nof %s\nfor object %s:\n\n\n%s", start, action,
                     GetEventName(g_EventType, g_EventNumber), Object_GetName(g_EventObject), message);
    if (headline.size() > HEADLINE_LIMIT) headline.resize(HEADLINE_LIMIT);

    std::string rule(92, '#');
    std::string report = rule + "\n" + headline + "\n" + rule + "\n" + stack;
    if (!g_FatalErrorShown) ShowErrorMessage(report.c_str(), fatal);
}
