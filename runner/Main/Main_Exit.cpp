#include "Main/Main_Exit.h"

#include <cstdio>
#include <cstdlib>

namespace {

void DefaultExit(int code) {
    std::fflush(nullptr);
    std::exit(code);
}

ExitHandler g_exitHandler = DefaultExit;

}  // namespace

void Runner_Exit(int code) { g_exitHandler(code); }

void Runner_SetExitHandler(ExitHandler handler) { g_exitHandler = handler ? handler : DefaultExit; }
