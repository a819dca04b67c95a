// kt4v on a real X display: a game that keeps running draws its window in
// the room's colour over the server's white root window, and the
// screen, read from the server's frame-buffer file, shows exactly that.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ContainerDescription.h"
#include "ContainerRecords_Manifest.h"
#include "support/BuildPaths.h"

extern char** environ;

namespace {

constexpr int SCREEN_W = 640, SCREEN_H = 480;
constexpr int GAME_W = 320, GAME_H = 240;  // the game's window size
constexpr uint32_t WHITE = 0xFFFFFFu;
constexpr uint32_t ROOM_COLOUR = 0xC0C0C0u;  // every frame clears to the room's colour, grey by default

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Waits for a file with a bound of about ten seconds.
bool WaitFor(const std::string& path) {
    for (int i = 0; i < 1000 && !Exists(path); ++i) usleep(10000);
    return Exists(path);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t Be32(const std::string& d, size_t at) {
    return uint32_t(uint8_t(d[at])) << 24 | uint32_t(uint8_t(d[at + 1])) << 16 | uint32_t(uint8_t(d[at + 2])) << 8 | uint8_t(d[at + 3]);
}

// The screen as 0xRRGGBB words from the server's window-dump file.
struct Screen {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool Load(const std::string& data) {
        if (data.size() < 100) return false;
        uint32_t header = Be32(data, 0), bits = Be32(data, 44), stride = Be32(data, 48), colours = Be32(data, 76);
        bool lsbFirst = Be32(data, 28) == 0;
        width = int(Be32(data, 16));
        height = int(Be32(data, 20));
        size_t at = size_t(header) + size_t(colours) * 12;
        if (bits != 32 || at + size_t(stride) * size_t(height) > data.size()) return false;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                size_t p = at + size_t(y) * stride + size_t(x) * 4;
                uint32_t v = lsbFirst ? uint32_t(uint8_t(data[p])) | uint32_t(uint8_t(data[p + 1])) << 8 | uint32_t(uint8_t(data[p + 2])) << 16
                                      : uint32_t(uint8_t(data[p + 1])) << 16 | uint32_t(uint8_t(data[p + 2])) << 8 | uint8_t(data[p + 3]);
                pixels.push_back(v & 0xFFFFFFu);
            }
        return true;
    }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// How many pixels match the picture of the window over the white root.
struct Match {
    int inside = 0, outside = 0;
};

Match Compare(const Screen& screen) {
    Match m;
    int left = (SCREEN_W - GAME_W) / 2, top = (SCREEN_H - GAME_H) / 2;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            bool in = x >= left && x < left + GAME_W && y >= top && y < top + GAME_H;
            if (screen.At(x, y) == (in ? ROOM_COLOUR : WHITE)) (in ? m.inside : m.outside)++;
        }
    return m;
}

TEST(DeviceOnScreen, GameWindowShowsTheRoomColour) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    char folder[] = "/tmp/kt4v-screen-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    // A room in the room order keeps the game running until it is stopped;
    // kt4v carries the compiled game, so the container holds its manifest,
    // whose first room takes the window's size and the default colour.
    std::vector<uint8_t> game = container::BuildFromDescription(
        "header name=screen display=screen width=320 height=240\noptions format=new\nroom_order 0\n",
        container::ReadManifest(ReadAll(kGameLinkManifest)));
    std::ofstream(dir + "/game.win", std::ios::binary).write(reinterpret_cast<const char*>(game.data()), std::streamsize(game.size()));
    std::ofstream(dir + "/hold.sh") << "echo \"$DISPLAY\" > \"$1/display.tmp\" && mv \"$1/display.tmp\" \"$1/display\"\n"
                                       "i=0; while [ ! -e \"$1/done\" ] && [ $i -lt 6000 ]; do sleep 0.01; i=$((i+1)); done\n";
    std::string server = "-screen 0 " + std::to_string(SCREEN_W) + "x" + std::to_string(SCREEN_H) + "x24 -fbdir " + dir + " -wr -ac";
    std::string script = dir + "/hold.sh";
    const char* xvfbArgs[] = {"xvfb-run", "-a", "-s", server.c_str(), "sh", script.c_str(), dir.c_str(), nullptr};
    pid_t xvfb = 0;
    ASSERT_EQ(posix_spawnp(&xvfb, "xvfb-run", nullptr, nullptr, const_cast<char**>(xvfbArgs), environ), 0);

    bool ready = WaitFor(dir + "/display");
    std::string display = ready ? ReadAll(dir + "/display") : "";
    while (!display.empty() && (display.back() == '\n' || display.back() == ' ')) display.pop_back();
    pid_t runner = 0;
    Match best;
    if (ready) {
        std::string command = "DISPLAY=" + display + " SDL_VIDEODRIVER=x11 exec " + kKt4vBinary + " -game " + dir + "/game.win > " + dir + "/kt4v.txt 2>&1";
        const char* shellArgs[] = {"sh", "-c", command.c_str(), nullptr};
        if (posix_spawnp(&runner, "sh", nullptr, nullptr, const_cast<char**>(shellArgs), environ) != 0) runner = 0;
        // Read the screen until the window shows, for about thirty seconds at most.
        for (int i = 0; runner && i < 3000; ++i) {
            Screen screen;
            if (screen.Load(ReadAll(dir + "/Xvfb_screen0")) && screen.width == SCREEN_W) {
                best = Compare(screen);
                if (best.inside == GAME_W * GAME_H && best.outside == SCREEN_W * SCREEN_H - GAME_W * GAME_H) break;
            }
            if (waitpid(runner, nullptr, WNOHANG) == runner) {
                runner = 0;
                break;
            }
            usleep(10000);
        }
    }
    bool stillRunning = runner != 0;
    if (runner) {
        kill(runner, SIGTERM);
        waitpid(runner, nullptr, 0);
    }
    std::ofstream(dir + "/done").put('\n');
    waitpid(xvfb, nullptr, 0);
    std::string log = ReadAll(dir + "/kt4v.txt");
    std::system(("rm -rf " + dir).c_str());
    ASSERT_TRUE(ready) << "no display came up";
    EXPECT_TRUE(stillRunning) << log;
    EXPECT_EQ(best.inside, GAME_W * GAME_H) << log;
    EXPECT_EQ(best.outside, SCREEN_W * SCREEN_H - GAME_W * GAME_H) << log;
}

}  // namespace
