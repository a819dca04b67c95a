#include "Code/Code_Link.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Main/Main_Exit.h"
#include "Platform/MemoryManager.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Error.h"

StackTraceFrame* StackTraceHead = nullptr;

bool g_ErrorCapture = false;
bool g_ErrorMark = false;
bool g_ReturnGameOnError = false;

namespace {

char g_lastErrorText[VM_ERROR_MESSAGE_SIZE];

// Formats into a fixed buffer; a message that does not fit is cut at a
// character boundary so the report never ends in half a UTF-8 sequence.
void FormatMessage(char (&buffer)[VM_ERROR_MESSAGE_SIZE], const char* format, va_list args) {
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < int(sizeof buffer)) return;
    size_t end = sizeof buffer - 1;
    while (end > 0 && (static_cast<unsigned char>(buffer[end]) & 0xC0) == 0x80) --end;
    buffer[end] = '\0';
}

// The message becomes the last error's text, through a copy: arguments
// may point into that text.
void KeepMessage(const char* format, va_list args) {
    char message[VM_ERROR_MESSAGE_SIZE];
    FormatMessage(message, format, args);
    std::memcpy(g_lastErrorText, message, sizeof message);
}

// A captured error is only marked, with its text kept unless an earlier one
// marked the run already: the first error is the one that failed it, and
// what code does after that error may raise more. Any other error is
// reported and ends the process, unless the return-game flag lets the
// caller go on.
void RaiseError(const char* format, va_list args, int exitCode) {
    if (g_ErrorCapture) {
        if (!g_ErrorMark) KeepMessage(format, args);
        g_ErrorMark = true;
        return;
    }
    KeepMessage(format, args);
    ReportRuntimeError(g_lastErrorText, true);
    if (g_ReturnGameOnError)
        Game_End_Direct();
    else
        Runner_Exit(exitCode);
}

}  // namespace

const char* VM_LastErrorText() { return g_lastErrorText; }
void VM_ClearLastError() { g_lastErrorText[0] = '\0'; }

void VM_SetLastErrorText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    KeepMessage(format, args);
    va_end(args);
}

void VMErrorV(const char* format, va_list args) { RaiseError(format, args, 1); }

void VMError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    RaiseError(format, args, 1);
    va_end(args);
}

void VM_ExecError(VMExecContext*, const char* format, ...) {
    va_list args;
    va_start(args, format);
    RaiseError(format, args, -1);
    va_end(args);
}

namespace {
constexpr int32_t ERR_STREAM_INITIAL_CAPACITY = 102400;
constexpr size_t ERR_STREAM_FORMAT_SIZE = 16384;
char g_errStreamFormat[ERR_STREAM_FORMAT_SIZE];
}  // namespace

TErrStreamConsole::TErrStreamConsole()
    : m_capacity(ERR_STREAM_INITIAL_CAPACITY),
      m_text(static_cast<char*>(MemoryManager_Alloc(ERR_STREAM_INITIAL_CAPACITY, "Files/Code/VM_Exec", __LINE__, false))) {
    m_text[0] = '\0';
}

TErrStreamConsole::~TErrStreamConsole() { MemoryManager_Free(m_text); }

void TErrStreamConsole::Output(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(g_errStreamFormat, sizeof g_errStreamFormat, format, args);
    va_end(args);
    if (n < 0) return;
    size_t m = std::min(size_t(n), sizeof g_errStreamFormat - 1);
    size_t t = std::strlen(m_text);
    if (m + t + 2 >= size_t(m_capacity)) {
        m_capacity = int32_t(m + m_capacity + 1024);
        m_text = static_cast<char*>(MemoryManager_Realloc(m_text, m_capacity, "Files/Code/VM_Exec", __LINE__));
    }
    std::memcpy(m_text + t, g_errStreamFormat, m + 1);
}
