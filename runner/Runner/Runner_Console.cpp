#include "Runner/Runner_Console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Debug/Debug_Handles.h"
#include "Debug/Debug_Link.h"
#include "IO/LoadSave.h"
#include "Runner/Runner_CommandLine.h"

bool g_Headless = false;

void Console_FormatLine(char* line, size_t size, const char* format, va_list args) {
    int n = std::vsnprintf(line, size, format, args);
    if (n < 0) {
        line[0] = '\0';
        return;
    }
    if (size_t(n) < size) return;
    size_t end = size - 1;
    // line[end] is the terminator; back over a sequence the cut split.
    size_t p = end;
    while (p > 0 && (static_cast<unsigned char>(line[p - 1]) & 0xC0) == 0x80) --p;
    if (p > 0 && static_cast<unsigned char>(line[p - 1]) >= 0xC0) {
        unsigned char lead = static_cast<unsigned char>(line[p - 1]);
        size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (end - (p - 1) < need) end = p - 1;
    }
    line[end] = '\0';
}

void TConsole::Output(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    if (!g_Headless) {
        va_list copy;
        va_copy(copy, args);
        std::vfprintf(stdout, format, copy);
        va_end(copy);
    }
    char line[CONSOLE_LINE_SIZE];
    Console_FormatLine(line, sizeof line, format, args);
    va_end(args);
    // A connected debugger is handed every line.
    if (Debug_IsConnected()) Debug_AppendConsoleOutput(line);

    const char* file = m_logFileChoice == 1 ? g_CommandLine.debugOutputFile : g_CommandLine.outputFile;
    // Opened for each line, so the file holds every line even if the process
    // dies, and another program may read or move it between lines.
    if (file && *file) {
        if (FILE* f = LoadSave_fopenUTF8(file, "a")) {
            std::fputs(line, f);
            std::fclose(f);
        }
    }
    if (!g_Headless) std::fflush(stdout);
}

namespace {
TConsole g_runnerConsole(1);
TConsole g_gameConsole(0);
}  // namespace

tagIConsole* g_RunnerConsole = &g_runnerConsole;
tagIConsole* g_GameConsole = &g_gameConsole;
