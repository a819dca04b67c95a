// mkdemo MANIFEST OUTPUT: writes the demo container from the game's merged
// manifest, and its music track beside it.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ContainerRecords_Manifest.h"
#include "DemoContainer.h"

namespace {

// Written beside the target first, so a failed write leaves no half file.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string partial = path + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out.flush()) {
            std::cerr << "mkdemo: cannot write " << partial << "\n";
            return false;
        }
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::cerr << "mkdemo: cannot write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace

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
    // The music goes beside the container, where the runner streams it from.
    const std::string output = argv[2];
    const size_t slash = output.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : output.substr(0, slash + 1);
    return WriteFile(folder + demo::MUSIC_FILE, demo::Music()) && WriteFile(output, bytes) ? 0 : 1;
}
