// Steam start-up, binding, the per-step pump and the shared handler plumbing.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "Function/Function_Steam.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "IO/LoadSave.h"
#include "Main/Main_Paths.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadState.h"
#include "host/steam/SteamLib.h"

bool g_bSteamInitialised = false;
SteamInterfaces g_SteamInterfaces;
SteamEntryPoints g_SteamApi;

namespace {

constexpr int32_t STEAM_ASYNC_EVENT = 69;

bool g_startFailed = false;
bool g_bindFailed = false;
void* g_library = nullptr;
const char* g_failReason = nullptr;
std::string g_libraryFolderOverride;
std::set<SteamCallResult*>* g_waiting = nullptr;

std::set<SteamCallResult*>& Waiting() {
    if (!g_waiting) g_waiting = new std::set<SteamCallResult*>();
    return *g_waiting;
}

std::string LibraryFolder() {
    if (!g_libraryFolderOverride.empty()) return g_libraryFolderOverride;
    std::string path = GetExecutablePath() ? GetExecutablePath() : "";
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void UnloadLibrary() {
    SteamLib_Close(g_library);
    g_library = nullptr;
    g_SteamApi = SteamEntryPoints{};
    g_SteamInterfaces = SteamInterfaces{};
}

// The client hands the game a file naming its app id. It lives in the save
// folder: the game never writes beside its own program.
void WriteAppIdFile(int32_t appId) {
    const char* save = SaveArea_GetSaveRoot();
    if (!save || !*save) return;
    char path[1024];
    const size_t saveLength = std::strlen(save);
    const char* separator = save[saveLength - 1] == '/' ? "" : "/";
    const int length = std::snprintf(path, sizeof path, "%s%ssteam_appid.txt", save, separator);
    if (length < 0 || size_t(length) >= sizeof path) return;
    g_RunnerConsole->Output("steamfile:%s\n", path);
    CreateDirectoryForFile(path);
    FILE* file = std::fopen(path, "wb");
    if (!file) {
        g_RunnerConsole->Output("Failed to open %s\n", path);
        return;
    }
    std::fprintf(file, "%d", appId);
    std::fclose(file);
}

template <class T>
void Bind(T& slot, const char* name) {
    slot = reinterpret_cast<T>(SteamLib_Find(g_library, name));
    if (!slot) {
        g_RunnerConsole->Output("ERROR: Failed to find function %s error %d\n", name, ENOENT);
        g_bindFailed = true;
    }
}

template <class T>
bool Acquire(T*& slot, ISteamClient* client, HSteamUser user, HSteamPipe pipe, const char* version) {
    slot = static_cast<T*>(client->GetInterface(user, pipe, version));
    return slot != nullptr;
}

void ObtainInterfaces(ISteamClient* client) {
    const HSteamUser user = g_SteamApi.GetHSteamUser();
    const HSteamPipe pipe = g_SteamApi.GetHSteamPipe();
    SteamInterfaces& s = g_SteamInterfaces;
    Acquire(s.user, client, user, pipe, "SteamUser018") &&
        Acquire(s.friends, client, user, pipe, "SteamFriends015") &&
        Acquire(s.utils, client, user, pipe, "SteamUtils007") &&
        Acquire(s.userStats, client, user, pipe, "STEAMUSERSTATS_INTERFACE_VERSION011") &&
        Acquire(s.apps, client, user, pipe, "STEAMAPPS_INTERFACE_VERSION007") &&
        Acquire(s.remoteStorage, client, user, pipe, "STEAMREMOTESTORAGE_INTERFACE_VERSION013") &&
        Acquire(s.screenshots, client, user, pipe, "STEAMSCREENSHOTS_INTERFACE_VERSION002") &&
        Acquire(s.ugc, client, user, pipe, "STEAMUGC_INTERFACE_VERSION007");
}

bool StartSteamApi() {
    g_RunnerConsole->Output("Steam - SteamAPI_InitSafe\n");
    if (!g_SteamApi.InitSafe()) {
        g_RunnerConsole->Output("SteamAPI_InitSafe() failed\n");
        g_failReason = "SteamAPI_InitSafe failed";
        return false;
    }
    ISteamClient* client = g_SteamApi.Client();
    if (client) ObtainInterfaces(client);
    g_RunnerConsole->Output("Steam - SteamClient()->SetWarningMessageHook()\n");
    if (client) client->SetWarningMessageHook(Steam_WarningHook);
    g_RunnerConsole->Output("Steam - Steam_UserStats_Init()\n");
    Steam_UserStats_Init();
    g_RunnerConsole->Output("Steam - Steam_RemoteStorage_Init()\n");
    Steam_RemoteStorage_Init();
    g_RunnerConsole->Output("Steam - Steam_Screenshots_Init()\n");
    Steam_Screenshots_Init();
    g_RunnerConsole->Output("Steam - Steam_Friends_Init()\n");
    Steam_Friends_Init();
    g_RunnerConsole->Output("Steam - Steam_UGC_Init()\n");
    Steam_UGC_Init();
    g_bSteamInitialised = true;
    g_RunnerConsole->Output("g_bSteamInitialised being set to true");
    return true;
}

}  // namespace

void Steam_SetLibraryFolder(const char* folder) { g_libraryFolderOverride = folder ? folder : ""; }

void Steam_ResetForTests() {
    Steam_Shutdown();
    UnloadLibrary();
    g_startFailed = false;
    g_failReason = nullptr;
}

void Steam_Init() { Steam_InitWithAppId(g_GameHeader.steamAppId); }

void Steam_InitWithAppId(int32_t appId) {
    if (g_bSteamInitialised || g_startFailed) {
        g_RunnerConsole->Output("Steam already initialised\n");
        return;
    }
    if (appId == 0) return;
    if (appId < 0) {
        appId = appId == INT32_MIN ? INT32_MAX : -appId;
        g_RunnerConsole->Output("Steam being initialised with appId %d\n", appId);
    } else {
        WriteAppIdFile(appId);
    }
    g_failReason = nullptr;
    g_RunnerConsole->Output("Steam_Init\n");
    bool ok = LoadSteamLib();
    if (!ok) {
        g_RunnerConsole->Output("Failed LoadSteamLib() call: %s\n", g_failReason ? g_failReason : "");
    } else {
        ok = StartSteamApi();
        g_RunnerConsole->Output("Steam_Init\n");
    }
    if (ok) {
        g_RunnerConsole->Output("LoadSteamLib and _steamInit both ok\n");
        return;
    }
    g_startFailed = true;
    if (g_failReason)
        g_RunnerConsole->Output("SteamInit failed: %s\n", g_failReason);
    else
        g_RunnerConsole->Output("SteamInit failed with no msg\n");
    UnloadLibrary();
}

bool LoadSteamLib() {
    int error = 0;
    const std::string folder = LibraryFolder();
    g_library = SteamLib_Open(folder.c_str(), &error);
    if (!g_library) {
        g_RunnerConsole->Output("ERROR: Failed to load steam_api.dll error %d\n", error);
        g_failReason = "Error loading steam_api.dll";
        return false;
    }
    if (!Steam_BindFunctions()) {
        g_failReason = "Failed to find steam api functions";
        return false;
    }
    return true;
}

bool Steam_BindFunctions() {
    g_bindFailed = false;
    SteamEntryPoints& e = g_SteamApi;
    Bind(e.Init, "SteamAPI_Init");
    Bind(e.InitSafe, "SteamAPI_InitSafe");
    Bind(e.Client, "SteamClient");
    Bind(e.RunCallbacks, "SteamAPI_RunCallbacks");
    Bind(e.Shutdown, "SteamAPI_Shutdown");
    Bind(e.GetHSteamUser, "SteamAPI_GetHSteamUser");
    Bind(e.GetHSteamPipe, "SteamAPI_GetHSteamPipe");
    Bind(e.RegisterCallback, "SteamAPI_RegisterCallback");
    Bind(e.UnregisterCallback, "SteamAPI_UnregisterCallback");
    Bind(e.RegisterCallResult, "SteamAPI_RegisterCallResult");
    Bind(e.UnregisterCallResult, "SteamAPI_UnregisterCallResult");
    return !g_bindFailed;
}

void Steam_WarningHook(int, const char* text) { g_RunnerConsole->Output("%s", text ? text : ""); }

void Steam_Process() {
    if (!g_bSteamInitialised) return;
    g_SteamApi.RunCallbacks();
    if (SteamStats_ReadyAndChanged()) SteamStats_Store();
}

void Steam_Shutdown() {
    if (!g_bSteamInitialised) return;
    g_RunnerConsole->Output("Steam_Shutdown\n");
    Steam_UserStats_Release();
    Steam_RemoteStorage_Release();
    Steam_Screenshots_Release();
    Steam_Friends_Release();
    Steam_UGC_Release();
    Steam_DeleteWaitingCallResults();
    g_SteamApi.Shutdown();
    g_bSteamInitialised = false;
    UnloadLibrary();
}

// ---- handler plumbing ----------------------------------------------------------------------

SteamCallResult::SteamCallResult() = default;

SteamCallResult::~SteamCallResult() {
    Disarm();
    if (g_waiting) g_waiting->erase(this);
}

void SteamCallResult::Arm(SteamAPICall_t call) {
    Disarm();
    if (call == 0) {
        // Inside its own result the handler is deleted by Run once it returns.
        if (m_running)
            m_keep = false;
        else if (!m_owned)
            delete this;
        return;
    }
    if (m_running) m_keep = true;
    m_call = call;
    if (!m_owned) Waiting().insert(this);
    if (g_SteamApi.RegisterCallResult) g_SteamApi.RegisterCallResult(this, call);
}

void SteamCallResult::Disarm() {
    if (m_call == 0) return;
    if (g_SteamApi.UnregisterCallResult) g_SteamApi.UnregisterCallResult(this, m_call);
    m_call = 0;
}

void SteamCallResult::Run(void* param, bool ioFailure, SteamAPICall_t call) {
    if (m_call == 0 || call != m_call) return;
    Disarm();
    m_keep = false;
    m_running = true;
    OnResult(param, ioFailure);
    m_running = false;
    if (!m_keep && !m_owned) delete this;
}

void Steam_DeleteWaitingCallResults() {
    if (!g_waiting) return;
    std::set<SteamCallResult*> waiting;
    waiting.swap(*g_waiting);
    for (SteamCallResult* handler : waiting) delete handler;
}

void Steam_PostEvent(int32_t mapId) { CreateAsyncEventWithDsMap(mapId, STEAM_ASYNC_EVENT); }

int32_t Steam_NextRequestId() { return g_HttpRequestCount++; }

AppId_t Steam_OwnAppId() { return g_SteamInterfaces.utils ? g_SteamInterfaces.utils->GetAppID() : 0; }
