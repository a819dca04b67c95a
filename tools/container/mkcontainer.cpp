// mkcontainer [--manifest MANIFEST] DESCRIPTION OUTPUT: builds a game-data
// container from a description file and, when given, the game's manifest.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <stdexcept>

#include "ContainerDescription.h"
#include "ContainerRecords_Manifest.h"

namespace {

bool ReadFile(const char* path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "mkcontainer: cannot read " << path << "\n";
        return false;
    }
    std::stringstream contents;
    contents << in.rdbuf();
    *text = contents.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const char* manifestPath = nullptr;
    if (argc == 5 && std::string(argv[1]) == "--manifest") {
        manifestPath = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc != 3) {
        std::cerr << "usage: mkcontainer [--manifest MANIFEST] DESCRIPTION OUTPUT\n\n"
                     "Writes the game-data container that DESCRIPTION describes to OUTPUT; with\n"
                     "MANIFEST (the game's merged manifest) it holds the game's variables and assets.\n\n"
                  << container::DESCRIPTION_FORMAT;
        return 2;
    }
    std::string text;
    std::string manifestText;
    if (!ReadFile(argv[1], &text) || (manifestPath && !ReadFile(manifestPath, &manifestText))) return 1;
    container::Manifest manifest;
    if (manifestPath) {
        try {
            manifest = container::ReadManifest(manifestText);
        } catch (const std::exception& error) {
            std::cerr << "mkcontainer: " << manifestPath << ": " << error.what() << "\n";
            return 1;
        }
    }
    try {
        std::vector<uint8_t> bytes =
            manifestPath ? container::BuildFromDescription(text, manifest) : container::BuildFromDescription(text);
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
