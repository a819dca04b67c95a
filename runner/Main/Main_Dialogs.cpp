#include "Main/Main_Dialogs.h"

#include <cstdio>

#include "Runner/Runner_Console.h"

MessageBoxFunction g_ShowMessageBox = nullptr;

void ShowMessageBox(const char* text) {
    if (g_Headless || !text) return;
    if (g_ShowMessageBox) {
        g_ShowMessageBox(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
}
