// Runs a piece of a test with runtime errors captured: an error only marks
// itself, so a test can see that one was raised without the process ending.
#pragma once

#include "Code/Code_Link.h"

class ErrorCapture {
public:
    ErrorCapture() : m_previous(g_ErrorCapture) {
        g_ErrorCapture = true;
        g_ErrorMark = false;
    }
    ~ErrorCapture() {
        g_ErrorCapture = m_previous;
        g_ErrorMark = false;
    }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    // Whether an error was raised since the last call; clears the mark.
    bool Raised() {
        bool raised = g_ErrorMark;
        g_ErrorMark = false;
        return raised;
    }

private:
    bool m_previous;
};
