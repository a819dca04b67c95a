#include "Function/Pellux_Platform.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <strings.h>

#include "Code/Value.h"
#include "IO/File_Program.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "host/window/Window.h"

namespace {

constexpr const char* TAG = "Files/Function/Pellux_Platform";

// Where the system keeps the identifier it gives this machine for good.
constexpr const char* MACHINE_ID_FILES[] = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
// The identifier is one short line; anything longer is not one.
constexpr size_t MACHINE_ID_LIMIT = 1024;

char* ReadMachineId(const char* path) {
    size_t size = 0;
    uint8_t* bytes = LoadSave_ReadFile(path, &size);
    if (!bytes) return nullptr;
    size_t n = 0;
    while (n < size && n < MACHINE_ID_LIMIT && bytes[n] != '\n' && bytes[n] != '\r' && bytes[n] != '\0') ++n;
    char* text = nullptr;
    if (n > 0 && n < MACHINE_ID_LIMIT) {
        text = static_cast<char*>(MemoryManager_Alloc(n + 1, TAG, __LINE__, false));
        std::memcpy(text, bytes, n);
        text[n] = '\0';
    }
    MemoryManager_Free(bytes);
    return text;
}

bool LaunchWithDesktop(const char* url) { return Program_Start("xdg-open", {url}, false); }

bool HasScheme(const char* url, const char* scheme) { return strncasecmp(url, scheme, std::strlen(scheme)) == 0; }

// The user's locale name as the C library reads it: LC_ALL, then
// LC_MESSAGES, then LANG.
const char* LocaleName() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

void OpenFailed(const char* message) {
    if (g_RunnerConsole) g_RunnerConsole->Output("%s\n", message);
    ReportRuntimeError("Could not launch openUrl", false);
}

}  // namespace

PlatformLauncher g_PlatformLauncher = LaunchWithDesktop;

void GetMachineGUID(char** text) {
    for (const char* path : MACHINE_ID_FILES) {
        *text = ReadMachineId(path);
        if (*text) return;
    }
    *text = String_Duplicate("NOT SUPPORTED");
}

char* Platform_NormaliseURL(const char* url) {
    const size_t length = std::strlen(url);
    char* out = static_cast<char*>(MemoryManager_Alloc(length + 1, TAG, __LINE__, false));
    size_t n = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = url[i] == '\\' ? '/' : url[i];
        // A slash after a slash goes unless that pair follows a colon.
        if (c == '/' && n > 0 && out[n - 1] == '/' && !(n >= 2 && out[n - 2] == ':')) continue;
        out[n++] = c;
    }
    out[n] = '\0';
    return out;
}

int32_t Platform_OpenURL(const char* url) {
    char* normal = Platform_NormaliseURL(url ? url : "");
    const bool allowed = HasScheme(normal, "http://") || HasScheme(normal, "https://") || HasScheme(normal, "mailto:");
    bool started = false;
    if (!allowed)
        OpenFailed("OpenURL: only http, https and mailto addresses are opened.");
    else if (!(started = g_PlatformLauncher(normal)))
        OpenFailed("OpenURL: the desktop's opener could not be started.");
    MemoryManager_Free(normal);
    return started ? 0 : 1;
}

double Platform_GetOSVersion() {
    utsname name{};
    int major = 0, minor = 0;
    if (uname(&name) != 0 || std::sscanf(name.release, "%d.%d", &major, &minor) != 2) return -1.0;
    return double(major) * 65536.0 + double(minor);
}

const char* Platform_GetLanguage() {
    static char code[8];
    const char* locale = LocaleName();
    size_t n = 0;
    while (n < sizeof code - 1 && std::isalpha(static_cast<unsigned char>(locale[n])))
        code[n] = char(std::tolower(static_cast<unsigned char>(locale[n]))), ++n;
    code[n] = '\0';
    const char end = locale[n];
    // "C" and "POSIX" name no language.
    if (n < 2 || n > 3 || (end != '\0' && end != '_' && end != '.' && end != '@')) return "--";
    return code;
}

char* Platform_GetRegion() {
    const char* locale = LocaleName();
    const char* underscore = std::strchr(locale, '_');
    char region[10] = "";
    if (underscore) {
        size_t n = 0;
        for (const char* p = underscore + 1; std::isalpha(static_cast<unsigned char>(*p)) && n < sizeof region - 1; ++p)
            region[n++] = char(std::toupper(static_cast<unsigned char>(*p)));
        region[n] = '\0';
    }
    return String_Duplicate(region);
}

bool Platform_IsNetworkConnected() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", ec)) {
        if (entry.path().filename() == "lo") continue;
        size_t size = 0;
        uint8_t* state = LoadSave_ReadFile((entry.path() / "operstate").c_str(), &size);
        const bool up = state && size >= 2 && std::memcmp(state, "up", 2) == 0;
        MemoryManager_Free(state);
        if (up) return true;
    }
    return false;
}

double Platform_GetWindowWidth() {
    int width = 0, height = 0;
    if (window::Exists()) window::GetClientSize(&width, &height);
    return width;
}

double Platform_GetWindowHeight() {
    int width = 0, height = 0;
    if (window::Exists()) window::GetClientSize(&width, &height);
    return height;
}

void Platform_AchievementsInit() {}
void Platform_Update() {}
void Platform_InitOSConstants() {}
bool Platform_PostCachedAchievement(int32_t, const char*, float) { return false; }
bool Platform_PostCachedScore(int32_t, const char*, float) { return false; }
const char* Platform_GetPlayerId() { return "player"; }
int32_t Platform_AchievementLoginStatus() { return 0; }
int32_t Platform_GetOSType() { return 0; }
int32_t Platform_GetDevice() { return -1; }
int32_t Platform_GetCPUDetails() { return 0; }
void Platform_LockOrientation(bool, bool, bool, bool) {}
void Platform_SetPowerSave(bool) {}
