// Headless runs end with code 1 on a crash, with a line on standard error
// instead of a crash report.
#pragma once

void Main_InstallHeadlessHandlers();
