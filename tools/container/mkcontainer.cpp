// mkcontainer DESCRIPTION OUTPUT: builds a game-data container from a
// description file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "ContainerDescription.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mkcontainer DESCRIPTION OUTPUT\n\n"
                     "Writes the game-data container that DESCRIPTION describes to OUTPUT.\n\n"
                  << container::DESCRIPTION_FORMAT;
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "mkcontainer: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        std::vector<uint8_t> bytes = container::BuildFromDescription(text.str());
        // Written beside the target and renamed over it, so a failed build
        // never leaves half a container behind.
        std::string temporary = std::string(argv[2]) + ".part";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            if (!out.flush()) throw std::runtime_error("cannot write " + temporary);
        }
        if (std::rename(temporary.c_str(), argv[2]) != 0) throw std::runtime_error("cannot write " + std::string(argv[2]));
    } catch (const std::exception& error) {
        std::cerr << "mkcontainer: " << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
