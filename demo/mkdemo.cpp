// mkdemo MANIFEST OUTPUT: writes the demo container from the game's merged
// manifest.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ContainerRecords_Manifest.h"
#include "DemoContainer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mkdemo MANIFEST OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "mkdemo: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<uint8_t> bytes;
    try {
        bytes = demo::Build(container::ReadManifest(text.str()));
    } catch (const std::exception& e) {
        std::cerr << "mkdemo: " << e.what() << "\n";
        return 1;
    }
    // Written beside the target first, so a failed write leaves no half file.
    const std::string output = argv[2];
    const std::string partial = output + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out.flush()) {
            std::cerr << "mkdemo: cannot write " << partial << "\n";
            return 1;
        }
    }
    if (std::rename(partial.c_str(), output.c_str()) != 0) {
        std::cerr << "mkdemo: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
