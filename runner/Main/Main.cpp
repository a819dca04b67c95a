// The program's entry point.
#include <string>

#include "Main/Main_Exit.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"



int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 0; i < argc; ++i) (commandLine += argv[i]) += ' ';
    MemoryManager_Init(commandLine.c_str());
    MemoryManager_SetThreadTagging(true);
    g_RunnerConsole->Output(
        "\n***************************************\n*     Pellux Games Runner v%d.%d(%d)[r%d]    *\n"
        "***************************************\t \n",
        1, 0, 999, 32908);
    Runner_Exit(0);
}
