// The runner's two consoles: the runner console (start-up and loading logs,
// also written to the "-debugoutput" file) and the game console (game
// messages and error lines, also written to the "-output" file).
#pragma once

#include <cstdarg>
#include <cstddef>

#include "Code/Code_Link.h"

class TConsole final : public tagIConsole {
public:
    explicit TConsole(int logFileChoice) : m_logFileChoice(logFileChoice) {}
    bool Query() override { return true; }
    // Writes the text to standard output (unless headless) and appends the
    // line, cut to CONSOLE_LINE_SIZE - 1 bytes, to the console's file.
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3)));

private:
    int m_logFileChoice;  // 1: the "-debugoutput" file, 0: the "-output" file
};

constexpr size_t CONSOLE_LINE_SIZE = 4096;

extern tagIConsole* g_RunnerConsole;
extern tagIConsole* g_GameConsole;

// Set by "-headless": nothing goes to standard output.
extern bool g_Headless;

// Formats into a line of `size` bytes; a text that does not fit is cut at a
// character boundary, so a line never ends in half a UTF-8 sequence.
void Console_FormatLine(char* line, size_t size, const char* format, va_list args);
