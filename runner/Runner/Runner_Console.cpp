#include "Runner/Runner_Console.h"

#include <cstdarg>
#include <cstdio>

bool g_Headless = false;

void TConsole::Output(const char* format, ...) {
    if (!format) return;
    char line[CONSOLE_LINE_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (!g_Headless) {
        std::fputs(line, stdout);
        std::fflush(stdout);
    }
}

namespace {
TConsole g_runnerConsole(1);
TConsole g_gameConsole(0);
}  // namespace

tagIConsole* g_RunnerConsole = &g_runnerConsole;
tagIConsole* g_GameConsole = &g_gameConsole;
