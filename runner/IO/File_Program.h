// Starting other programs for the execute_* built-ins. Programs get an
// argument vector and never pass through a shell, so nothing in the texts a
// game hands over is read as shell syntax.
#pragma once

#include <string>
#include <vector>

// Splits an argument text the way a command line is read: white space
// separates, double quotes group (and are dropped), and \" is a quote.
std::vector<std::string> Program_SplitArguments(const char* text);

// Starts the program (searched on the PATH when it has no separator) with
// the arguments, in the working directory. With `wait`, pumps the window
// messages every 50 ms until it has ended. False when it could not start.
bool Program_Start(const char* program, const std::vector<std::string>& arguments, bool wait);

// Hands a file (an absolute path) or an http, https or mailto address to
// the desktop's opener. Everything else is refused. False when it could not
// start.
bool Program_OpenWithDesktop(const char* target);
