// libFuzzer target: any bytes as a game-data container through both load
// passes. A load may fail; it must never read or write outside its data.
#include <cstddef>
#include <cstdint>

#include "Code/Code_Function.h"
#include "Main/Main_Exit.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_Load.h"
#include "Script/Script_Main.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        g_Headless = true;
        // A name nothing resolves ends the process in a real run.
        Runner_SetExitHandler([](int) {});
        return true;
    }();
    (void)ready;

    RunnerLoadGameFromMemory(data, size);
    GetResolution();
    LoadGameData();
    Runner_FreeGameData();
    Script_FreeAll();
    // Every header pass registers the built-ins anew.
    Code_Function_Free();
    g_FatalErrorShown = false;
    return 0;
}
