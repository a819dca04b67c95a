// The Steam services: start-up and binding of the client library, the
// per-step pump, the handler plumbing the modules share, and each module's
// operations. Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/steam/SteamApi.h"

// ---- state and life ------------------------------------------------------------------------

struct SteamInterfaces {
    ISteamUser* user = nullptr;
    ISteamFriends* friends = nullptr;
    ISteamUtils* utils = nullptr;
    ISteamUserStats* userStats = nullptr;
    ISteamApps* apps = nullptr;
    ISteamRemoteStorage* remoteStorage = nullptr;
    ISteamScreenshots* screenshots = nullptr;
    ISteamUGC* ugc = nullptr;
};

struct SteamEntryPoints {
    SteamAPI_Init_t Init = nullptr;
    SteamAPI_InitSafe_t InitSafe = nullptr;
    SteamClient_t Client = nullptr;
    SteamAPI_RunCallbacks_t RunCallbacks = nullptr;
    SteamAPI_Shutdown_t Shutdown = nullptr;
    SteamAPI_GetHSteamUser_t GetHSteamUser = nullptr;
    SteamAPI_GetHSteamPipe_t GetHSteamPipe = nullptr;
    SteamAPI_RegisterCallback_t RegisterCallback = nullptr;
    SteamAPI_UnregisterCallback_t UnregisterCallback = nullptr;
    SteamAPI_RegisterCallResult_t RegisterCallResult = nullptr;
    SteamAPI_UnregisterCallResult_t UnregisterCallResult = nullptr;
};

extern bool g_bSteamInitialised;
extern SteamInterfaces g_SteamInterfaces;
extern SteamEntryPoints g_SteamApi;

// Starts Steam when the game header carries an app id; once per run.
void Steam_Init();
// Starts Steam for this app id (0: stays off); Steam_Init's body.
void Steam_InitWithAppId(int32_t appId);
bool LoadSteamLib();
bool Steam_BindFunctions();
void Steam_WarningHook(int severity, const char* text);
// The per-step pump.
void Steam_Process();
void Steam_Shutdown();

// The folder the client library is loaded from: the executable's folder,
// unless a test named another (null restores the executable's folder).
void Steam_SetLibraryFolder(const char* folder);
// Forgets a failed start-up so that a test can start again.
void Steam_ResetForTests();

// ---- handler plumbing ----------------------------------------------------------------------

// A broadcast handler, a member of a module object: registered for its
// record's callback id while it lives.
template <class Record, class Owner>
class SteamCallback final : public CCallbackBase {
public:
    using Method = void (Owner::*)(Record*);
    SteamCallback(Owner* owner, Method method) : m_owner(owner), m_method(method) {
        m_iCallback = Record::k_iCallback;
        if (g_SteamApi.RegisterCallback) {
            g_SteamApi.RegisterCallback(this, Record::k_iCallback);
            m_registered = true;
        }
    }
    ~SteamCallback() {
        if (m_registered && g_SteamApi.UnregisterCallback) g_SteamApi.UnregisterCallback(this);
    }
    SteamCallback(const SteamCallback&) = delete;
    SteamCallback& operator=(const SteamCallback&) = delete;

    void Run(void* param, bool, SteamAPICall_t) override { (m_owner->*m_method)(static_cast<Record*>(param)); }
    void Run(void* param) override { (m_owner->*m_method)(static_cast<Record*>(param)); }
    int GetCallbackSizeBytes() override { return int(sizeof(Record)); }

private:
    Owner* m_owner;
    Method m_method;
    bool m_registered = false;
};

// A call-result handler: runs once for its own call's result, then
// unregisters and deletes itself unless it asked to be kept (Rearm).
class SteamCallResult : public CCallbackBase {
public:
    SteamCallResult();
    virtual ~SteamCallResult();
    SteamCallResult(const SteamCallResult&) = delete;
    SteamCallResult& operator=(const SteamCallResult&) = delete;

    void Run(void* param, bool ioFailure, SteamAPICall_t call) override;
    void Run(void* param) override { Run(param, false, m_call); }

    // Registers for this call; a zero call means no result will come, so
    // the handler is deleted at once (unless it is kept by its owner).
    void Arm(SteamAPICall_t call);
    // Unregisters from the current call, if any.
    void Disarm();
    SteamAPICall_t Call() const { return m_call; }

protected:
    virtual void OnResult(void* record, bool ioFailure) = 0;
    // Set when OnResult re-armed the handler for a new call.
    bool m_keep = false;
    bool m_running = false;
    // Owned by a module object rather than by its own call.
    bool m_owned = false;

private:
    SteamAPICall_t m_call = 0;
};

template <class Record>
class SteamCallResultOf : public SteamCallResult {
public:
    int GetCallbackSizeBytes() override { return int(sizeof(Record)); }

protected:
    SteamCallResultOf() { m_iCallback = Record::k_iCallback; }
    void OnResult(void* record, bool ioFailure) override { OnRecord(static_cast<Record*>(record), ioFailure); }
    virtual void OnRecord(Record* record, bool ioFailure) = 0;
};

// Deletes every call-result handler still waiting (at shutdown).
void Steam_DeleteWaitingCallResults();

// Queues a Steam event carrying this map (destroyed after the event).
void Steam_PostEvent(int32_t mapId);
// Takes the next id of the shared asynchronous request counter.
int32_t Steam_NextRequestId();
// This game's app id as Steam knows it, 0 without the utils interface.
AppId_t Steam_OwnAppId();

// ---- modules -------------------------------------------------------------------------------

void Steam_UserStats_Init();
void Steam_UserStats_Release();
void Steam_RemoteStorage_Init();
void Steam_RemoteStorage_Release();
void Steam_Screenshots_Init();
void Steam_Screenshots_Release();
void Steam_Friends_Init();
void Steam_Friends_Release();
void Steam_UGC_Init();
void Steam_UGC_Release();

// Statistics: called by the pump.
bool SteamStats_ReadyAndChanged();
void SteamStats_Store();

double SteamStats_SetAchievement(const char* name);
double SteamStats_GetAchievement(const char* name);
double SteamStats_ClearAchievement(const char* name);
double SteamStats_SetStatInt(const char* name, double value);
double SteamStats_SetStatFloat(const char* name, double value);
double SteamStats_UpdateAvgRateStat(const char* name, double count, double length);
double SteamStats_GetStatInt(const char* name);
double SteamStats_GetStatFloat(const char* name);
double SteamStats_GetStatAvgRate(const char* name);
double SteamStats_ResetAll(bool achievementsToo);
double SteamStats_IsReady();

// Friends, overlay, screenshots.
double SteamOverlay_Activate(int32_t index);
double SteamOverlay_ActivateWebPage(const char* url);
double SteamOverlay_ActivateUser(const char* dialog, uint64_t steamId);
double SteamOverlay_ActivateStore(uint32_t appId);
double SteamOverlay_IsEnabled();
double SteamOverlay_IsActivated();
const char* SteamFriends_GetPersonaName();
double SteamFriends_RequestPersonaName(uint64_t steamId);
double SteamScreenshots_IsRequested();
double SteamScreenshots_Send(const char* file, int32_t width, int32_t height);

// Cloud files and publishing.
double SteamCloud_IsEnabledForApp();
double SteamCloud_IsEnabledForAccount();
double SteamCloud_FilePersisted(const char* name);
double SteamCloud_GetQuotaTotal();
double SteamCloud_GetQuotaFree();
double SteamCloud_FileWrite(const char* name, const void* data, int32_t size);
double SteamCloud_FileWriteFile(const char* name, const char* localName);
// The file's content as text; false when nothing could be read.
bool SteamCloud_FileRead(const char* name, std::string* text);
double SteamCloud_FileDelete(const char* name);
double SteamCloud_FileExists(const char* name);
double SteamCloud_FileSize(const char* name);
double SteamCloud_FileShare(const char* name);
double SteamCloud_PublishWorkshopFile(const char* file, const char* preview, const char* title,
                                      const char* description);

// Workshop items.
double SteamUGC_Download(UGCHandle_t handle, const char* name);
double SteamUGC_CreateItem(AppId_t app, int32_t type);
double SteamUGC_SubmitItemUpdate(UGCUpdateHandle_t handle, const char* note);
double SteamUGC_SubscribeItem(PublishedFileId_t item);
double SteamUGC_UnsubscribeItem(PublishedFileId_t item);
double SteamUGC_RequestItemDetails(PublishedFileId_t item, uint32_t maxAge);
double SteamUGC_SendQuery(UGCQueryHandle_t query);
double SteamUGC_NumSubscribedItems();
double SteamUGC_GetSubscribedItems(int32_t listId);
double SteamUGC_GetItemInstallInfo(PublishedFileId_t item, int32_t mapId);
double SteamUGC_GetItemUpdateInfo(PublishedFileId_t item, int32_t mapId);
UGCUpdateHandle_t SteamUGC_StartItemUpdate(AppId_t app, PublishedFileId_t item);
double SteamUGC_SetItemTitle(UGCUpdateHandle_t handle, const char* title);
double SteamUGC_SetItemDescription(UGCUpdateHandle_t handle, const char* text);
double SteamUGC_SetItemVisibility(UGCUpdateHandle_t handle, int32_t visibility);
double SteamUGC_SetItemTags(UGCUpdateHandle_t handle, const std::vector<const char*>& tags);
double SteamUGC_SetItemContent(UGCUpdateHandle_t handle, const char* folder);
double SteamUGC_SetItemPreview(UGCUpdateHandle_t handle, const char* file);
double SteamUGC_GetItemUpdateProgress(UGCUpdateHandle_t handle, int32_t mapId);
UGCQueryHandle_t SteamUGC_CreateQueryUser(int32_t list, int32_t matching, int32_t sort, uint32_t page);
UGCQueryHandle_t SteamUGC_CreateQueryUserEx(int32_t list, int32_t matching, int32_t sort, uint32_t page,
                                            uint32_t account, AppId_t creator, AppId_t consumer);
UGCQueryHandle_t SteamUGC_CreateQueryAll(int32_t query, int32_t matching, uint32_t page);
UGCQueryHandle_t SteamUGC_CreateQueryAllEx(int32_t query, int32_t matching, uint32_t page, AppId_t creator,
                                           AppId_t consumer);

// Leaderboards (part of the statistics module's life).
void Steam_Leaderboards_Init();
void Steam_Leaderboards_Release();
double SteamLeaderboard_Create(const char* name, int32_t sort, int32_t display);
// Gives the post id, -1 when the user is not logged on; buffer id -1: no details.
double SteamLeaderboard_Upload(const char* name, int32_t score, int32_t bufferId, bool force);
// Gives the request id, -1 when the user is not logged on.
double SteamLeaderboard_Download(const char* name, int32_t type, int32_t start, int32_t end);
