// A console that keeps every line it is given, installed into a console slot
// (g_RunnerConsole, g_GameConsole) for its lifetime; the slot's previous
// console comes back when it goes.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include "Code/Code_Link.h"
#include "Runner/Runner_Console.h"

class CapturedConsole final : public tagIConsole {
public:
    explicit CapturedConsole(tagIConsole*& slot) : m_slot(slot), m_previous(slot) { slot = this; }
    ~CapturedConsole() override { m_slot = m_previous; }
    CapturedConsole(const CapturedConsole&) = delete;
    CapturedConsole& operator=(const CapturedConsole&) = delete;

    bool Query() override { return true; }
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3))) {
        char line[CONSOLE_LINE_SIZE];
        va_list args;
        va_start(args, format);
        std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        text += line;
    }

    std::string text;

private:
    tagIConsole*& m_slot;
    tagIConsole* m_previous;
};
