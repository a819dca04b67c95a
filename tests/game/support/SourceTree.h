// The project's source folder, for tests that read the sources themselves.
// Compilers may record this file's path relative to the build folder, and
// the tests run from inside the build folder, so the folder is found by
// walking up from both until one holds this very header.
#pragma once

#include <filesystem>

namespace gametest {

inline std::filesystem::path SourceTree() {
    namespace fs = std::filesystem;
    const fs::path self = fs::path("tests") / "game" / "support" / "SourceTree.h";
    for (fs::path start : {fs::path(__FILE__).parent_path(), fs::current_path()}) {
        std::error_code error;
        for (fs::path at = fs::absolute(start, error); !error; at = at.parent_path()) {
            if (fs::exists(at / self, error)) return at;
            if (at == at.parent_path()) break;
        }
    }
    return {};
}

}  // namespace gametest
