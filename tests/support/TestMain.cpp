// The main of every test program: each process writes its save files into
// a fresh folder of its own, so tests can run in parallel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "Platform/MemoryManager.h"

int main(int argc, char** argv) {
    // Death tests re-run the program and start threads (audio, Mesa).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::InitGoogleTest(&argc, argv);

    std::string dir = (std::filesystem::temp_directory_path() / "kt4v-test-XXXXXX").string();
    if (!mkdtemp(dir.data())) return 2;
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    MemoryManager_SetThreadTagging(true);

    int rc = RUN_ALL_TESTS();

    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
