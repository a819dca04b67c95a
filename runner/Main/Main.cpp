// The program's entry point: the arguments become one command line, as the
// runner's tokenizer reads it, and the runner runs the compiled game.
#include <cstring>
#include <string>

#include "Code/Code_Link.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Main/Main_Entry.h"
#include "Main/Main_Exit.h"
#include "Main/Main_Terminate.h"
#include "Platform/MemoryManager.h"

namespace {

// Arguments holding blanks (or none at all) are quoted so they stay one
// token. The tokenizer has no escape for a double quote: one inside an
// argument only switches quoting and is dropped.
std::string JoinArguments(int argc, char** argv) {
    std::string line;
    for (int i = 0; i < argc; ++i) {
        const char* arg = argv[i];
        bool quote = !*arg;
        for (const char* p = arg; *p; ++p)
            if (static_cast<unsigned char>(*p) <= 32) quote = true;
        if (i) line += ' ';
        if (quote) line += '"';
        line += arg;
        if (quote) line += '"';
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    std::string commandLine = JoinArguments(argc, argv);
    MemoryManager_Init(commandLine.c_str());
    MemoryManager_SetThreadTagging(true);
    static CompiledGameLink link;
    CompiledGameLink_Init(&link);
    GR_GraphicsEnabled = true;
    Main_InstallTerminationHandlers();
    Runner_Exit(WinMain(commandLine.c_str(), &link));
}
