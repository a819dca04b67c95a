// The main of every test program: each process writes its save files into
// a fresh folder of its own, so tests can run in parallel, and runs without
// a display or a sound device. The environment is set here rather than by
// CTest so that a test program run by hand, a death test's child and a
// runner started as a subprocess all see the same one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "Platform/MemoryManager.h"
#include "Runner/Runner_Error.h"
#include "support/SanitizerOptions.h"

namespace {
constexpr const char* kMesaEglVendor = "/usr/share/glvnd/egl_vendor.d/50_mesa.json";

// The runner shows one fatal error a run; a test that raised one must not
// silence the errors of the tests after it in the same process.
class FreshErrorLatch : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { g_FatalErrorShown = false; }
};
}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Pixel tests expect the software rasteriser's results; a machine with a
    // GPU would otherwise hand the context to its driver.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    // That variable speaks only to Mesa: where the GL dispatch library also
    // knows a vendor driver (a GPU machine's), contexts would go to that
    // driver. Mesa is named as the only vendor.
    if (access(kMesaEglVendor, R_OK) == 0) setenv("__EGL_VENDOR_LIBRARY_FILENAMES", kMesaEglVendor, 0);
    setenv("__GLX_VENDOR_LIBRARY_NAME", "mesa", 0);
    // Mesa writes compiled shaders to a disk cache from a thread of its own;
    // one still writing at exit crashes the leak checker's stop-the-world,
    // and tests should leave nothing in the user's cache anyway.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    // The software rasteriser draws on the calling thread: its worker
    // threads, parked at exit, could crash the leak checker's stop-the-world,
    // and the tests' small targets gain nothing from them.
    setenv("LP_NUM_THREADS", "0", 0);
    SanitizerOptions_Export();
    // Death tests re-run the program and start threads (audio, Mesa).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshErrorLatch);

    // A death test's child and a runner started by a test inherit the
    // folder; only the process that made it removes it, since the others can
    // end without returning from main.
    const bool own = getenv("KT4V_TEST_FOLDER") == nullptr;
    std::string dir;
    if (own) {
        dir = (std::filesystem::temp_directory_path() / "kt4v-test-XXXXXX").string();
        if (!mkdtemp(dir.data())) return 2;
        setenv("KT4V_TEST_FOLDER", dir.c_str(), 1);
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
    }
    MemoryManager_SetThreadTagging(true);

    int rc = RUN_ALL_TESTS();

    std::error_code ec;
    if (own) std::filesystem::remove_all(dir, ec);
    return rc;
}
