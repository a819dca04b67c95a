#include "IO/File_Program.h"

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>
#include <cstring>
#include <strings.h>
#include <thread>

#include "Main/Main_Messages.h"

extern char** environ;

namespace {

constexpr long WAIT_STEP_NS = 50L * 1000 * 1000;

// A program the game does not wait for is reaped when it ends, so no
// finished process lingers for the rest of the run.
void ReapLater(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

bool Spawn(const char* program, const std::vector<std::string>& arguments, bool wait) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    bool searched = std::strchr(program, '/') == nullptr;
    int error = searched ? posix_spawnp(&pid, program, nullptr, nullptr, argv.data(), environ)
                         : posix_spawn(&pid, program, nullptr, nullptr, argv.data(), environ);
    if (error != 0) return false;
    if (!wait) {
        ReapLater(pid);
        return true;
    }
    int status = 0;
    for (;;) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        ProcessMessages();
        timespec step{0, WAIT_STEP_NS};
        nanosleep(&step, nullptr);
    }
    return true;
}

bool HasScheme(const char* target, const char* scheme) {
    size_t n = std::strlen(scheme);
    return strncasecmp(target, scheme, n) == 0;
}

}  // namespace

std::vector<std::string> Program_SplitArguments(const char* text) {
    std::vector<std::string> out;
    if (!text) return out;
    std::string current;
    bool inWord = false, quoted = false;
    for (const char* p = text; *p; ++p) {
        char c = *p;
        if (c == '\\' && p[1] == '"') {
            current += '"';
            inWord = true;
            ++p;
        } else if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) out.push_back(current);
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (inWord) out.push_back(current);
    return out;
}

bool Program_Start(const char* program, const std::vector<std::string>& arguments, bool wait) {
    if (!program || !*program) return false;
    return Spawn(program, arguments, wait);
}

bool Program_OpenWithDesktop(const char* target) {
    if (!target || !*target) return false;
    // Anything that is not an absolute path is read by the opener as an
    // address, whatever its form ("file:/x", "smb:x"), so only the three
    // schemes pass.
    bool file = target[0] == '/';
    if (!file && !HasScheme(target, "http://") && !HasScheme(target, "https://") && !HasScheme(target, "mailto:"))
        return false;
    return Spawn("xdg-open", {target}, false);
}
