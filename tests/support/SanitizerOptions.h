// The sanitizers' options of every test program and of the programs the
// tests start.
#pragma once

// Puts the options into the environment, where a variable is not already
// set, so that child processes run with them too.
void SanitizerOptions_Export();
