// Message boxes of start-up and preparation. Until a dialog layer installs
// its box, the text goes to standard error so the user still learns why the
// runner stopped. Headless runs show none.
#pragma once

using MessageBoxFunction = void (*)(const char* text);
extern MessageBoxFunction g_ShowMessageBox;

void ShowMessageBox(const char* text);
