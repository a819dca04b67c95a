// Our own declarations of the Steam client library's interface: the exported
// entry points the runner binds by name, the interfaces it asks the client
// for, the callback handler base and the result records it reads. Only what
// the runner calls is declared. Interface methods carry harmless defaults so
// that a partial client (or a test stand-in) answers "nothing" rather than
// jumping through an empty slot.
#pragma once

#include <cstdint>

using HSteamUser = int32_t;
using HSteamPipe = int32_t;
using SteamAPICall_t = uint64_t;
using SteamLeaderboard_t = uint64_t;
using SteamLeaderboardEntries_t = uint64_t;
using UGCHandle_t = uint64_t;
using UGCQueryHandle_t = uint64_t;
using UGCUpdateHandle_t = uint64_t;
using PublishedFileId_t = uint64_t;
using AppId_t = uint32_t;
using ScreenshotHandle = uint32_t;
using SteamWarningHook_t = void (*)(int severity, const char* text);

constexpr int STEAM_RESULT_OK = 1;

// ---- callback handlers ---------------------------------------------------------------------

// A handler the client runs when a broadcast callback or a call result for
// it arrives. The three operations keep this order: the client relies on it.
class CCallbackBase {
public:
    virtual void Run(void* param, bool ioFailure, SteamAPICall_t call) = 0;
    virtual void Run(void* param) = 0;
    virtual int GetCallbackSizeBytes() = 0;

    uint8_t m_nCallbackFlags = 0;
    int m_iCallback = 0;

protected:
    ~CCallbackBase() = default;
};

// ---- records ---------------------------------------------------------------------------------

struct SteamParamStringArray_t {
    const char** m_ppStrings;
    int32_t m_nNumStrings;
};

struct LeaderboardEntry_t {
    uint64_t m_steamIDUser;
    int32_t m_nGlobalRank;
    int32_t m_nScore;
    int32_t m_cDetails;
    UGCHandle_t m_hUGC;
};

struct SteamUGCDetails_t {
    PublishedFileId_t m_nPublishedFileId;
    int32_t m_eResult;
    int32_t m_eFileType;
    AppId_t m_nCreatorAppID;
    AppId_t m_nConsumerAppID;
    char m_rgchTitle[129];
    char m_rgchDescription[8000];
    uint64_t m_ulSteamIDOwner;
    uint32_t m_rtimeCreated;
    uint32_t m_rtimeUpdated;
    uint32_t m_rtimeAddedToUserList;
    int32_t m_eVisibility;
    bool m_bBanned;
    bool m_bAcceptedForUse;
    bool m_bTagsTruncated;
    char m_rgchTags[1025];
    UGCHandle_t m_hFile;
    UGCHandle_t m_hPreviewFile;
    char m_pchFileName[260];
    int32_t m_nFileSize;
    int32_t m_nPreviewFileSize;
    char m_rgchURL[256];
    uint32_t m_unVotesUp;
    uint32_t m_unVotesDown;
    float m_flScore;
    uint32_t m_unNumChildren;
};

// Broadcast callbacks and call results; each record names its callback id.
struct UserStatsReceived_t {
    static constexpr int k_iCallback = 1101;
    uint64_t m_nGameID;
    int32_t m_eResult;
};
struct UserStatsStored_t {
    static constexpr int k_iCallback = 1102;
    uint64_t m_nGameID;
    int32_t m_eResult;
};
struct UserAchievementStored_t {
    static constexpr int k_iCallback = 1103;
    uint64_t m_nGameID;
};
struct LeaderboardFindResult_t {
    static constexpr int k_iCallback = 1104;
    SteamLeaderboard_t m_hSteamLeaderboard;
    uint8_t m_bLeaderboardFound;
};
struct LeaderboardScoresDownloaded_t {
    static constexpr int k_iCallback = 1105;
    SteamLeaderboard_t m_hSteamLeaderboard;
    SteamLeaderboardEntries_t m_hSteamLeaderboardEntries;
    int32_t m_cEntryCount;
};
struct LeaderboardScoreUploaded_t {
    static constexpr int k_iCallback = 1106;
    uint8_t m_bSuccess;
    SteamLeaderboard_t m_hSteamLeaderboard;
    int32_t m_nScore;
    uint8_t m_bScoreChanged;
};
struct GameOverlayActivated_t {
    static constexpr int k_iCallback = 331;
    uint8_t m_bActive;
};
struct ScreenshotRequested_t {
    static constexpr int k_iCallback = 2302;
};
struct RemoteStorageFileShareResult_t {
    static constexpr int k_iCallback = 1307;
    int32_t m_eResult;
    UGCHandle_t m_hFile;
};
struct RemoteStoragePublishFileResult_t {
    static constexpr int k_iCallback = 1309;
    int32_t m_eResult;
    PublishedFileId_t m_nPublishedFileId;
};
struct RemoteStoragePublishedFileSubscribed_t {
    static constexpr int k_iCallback = 1321;
    PublishedFileId_t m_nPublishedFileId;
    AppId_t m_nAppID;
};
struct RemoteStoragePublishedFileUnsubscribed_t {
    static constexpr int k_iCallback = 1322;
    PublishedFileId_t m_nPublishedFileId;
    AppId_t m_nAppID;
};
struct RemoteStorageDownloadUGCResult_t {
    static constexpr int k_iCallback = 1317;
    int32_t m_eResult;
    UGCHandle_t m_hFile;
    AppId_t m_nAppID;
    int32_t m_nSizeInBytes;
    char m_pchFileName[260];
    uint64_t m_ulSteamIDOwner;
};
struct RemoteStorageSubscribePublishedFileResult_t {
    static constexpr int k_iCallback = 1313;
    int32_t m_eResult;
    PublishedFileId_t m_nPublishedFileId;
};
struct RemoteStorageUnsubscribePublishedFileResult_t {
    static constexpr int k_iCallback = 1315;
    int32_t m_eResult;
    PublishedFileId_t m_nPublishedFileId;
};
struct ItemInstalled_t {
    static constexpr int k_iCallback = 3405;
    AppId_t m_unAppID;
    PublishedFileId_t m_nPublishedFileId;
};
struct CreateItemResult_t {
    static constexpr int k_iCallback = 3403;
    int32_t m_eResult;
    PublishedFileId_t m_nPublishedFileId;
    uint8_t m_bUserNeedsToAcceptWorkshopLegalAgreement;
};
struct SubmitItemUpdateResult_t {
    static constexpr int k_iCallback = 3404;
    int32_t m_eResult;
    uint8_t m_bUserNeedsToAcceptWorkshopLegalAgreement;
};
struct SteamUGCRequestUGCDetailsResult_t {
    static constexpr int k_iCallback = 3402;
    SteamUGCDetails_t m_details;
    uint8_t m_bCachedData;
};
struct SteamUGCQueryCompleted_t {
    static constexpr int k_iCallback = 3401;
    UGCQueryHandle_t m_handle;
    int32_t m_eResult;
    uint32_t m_unNumResultsReturned;
    uint32_t m_unTotalMatchingResults;
    uint8_t m_bCachedData;
};

// ---- interfaces ------------------------------------------------------------------------------

class ISteamClient {
public:
    virtual void* GetInterface(HSteamUser, HSteamPipe, const char* /*version*/) { return nullptr; }
    virtual void SetWarningMessageHook(SteamWarningHook_t) {}
};

class ISteamUser {
public:
    virtual bool BLoggedOn() { return false; }
    virtual uint64_t GetSteamID() { return 0; }
};

class ISteamFriends {
public:
    virtual const char* GetPersonaName() { return ""; }
    virtual const char* GetFriendPersonaName(uint64_t) { return ""; }
    virtual bool RequestUserInformation(uint64_t, bool /*nameOnly*/) { return false; }
    virtual void ActivateGameOverlay(const char*) {}
    virtual void ActivateGameOverlayToWebPage(const char*) {}
    virtual void ActivateGameOverlayToUser(const char*, uint64_t) {}
    virtual void ActivateGameOverlayToStore(AppId_t, int /*flag*/) {}
};

class ISteamUtils {
public:
    virtual AppId_t GetAppID() { return 0; }
    virtual bool IsOverlayEnabled() { return false; }
};

class ISteamUserStats {
public:
    virtual bool RequestCurrentStats() { return false; }
    virtual bool GetStatInt(const char*, int32_t*) { return false; }
    virtual bool GetStatFloat(const char*, float*) { return false; }
    virtual bool SetStatInt(const char*, int32_t) { return false; }
    virtual bool SetStatFloat(const char*, float) { return false; }
    virtual bool UpdateAvgRateStat(const char*, float, double) { return false; }
    virtual bool GetAchievement(const char*, bool*) { return false; }
    virtual bool SetAchievement(const char*) { return false; }
    virtual bool ClearAchievement(const char*) { return false; }
    virtual bool StoreStats() { return false; }
    virtual bool ResetAllStats(bool) { return false; }
    virtual SteamAPICall_t FindOrCreateLeaderboard(const char*, int /*sort*/, int /*display*/) { return 0; }
    virtual SteamAPICall_t FindLeaderboard(const char*) { return 0; }
    virtual const char* GetLeaderboardName(SteamLeaderboard_t) { return ""; }
    virtual SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t, int /*method*/, int32_t, const int32_t*, int) {
        return 0;
    }
    virtual SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t, int, int, int) { return 0; }
    virtual bool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t, int, LeaderboardEntry_t*, int32_t*, int) {
        return false;
    }
};

class ISteamApps {
public:
    virtual const char* GetCurrentGameLanguage() { return ""; }
    virtual const char* GetAvailableGameLanguages() { return ""; }
};

class ISteamRemoteStorage {
public:
    virtual bool FileWrite(const char*, const void*, int32_t) { return false; }
    virtual int32_t FileRead(const char*, void*, int32_t) { return 0; }
    virtual bool FileForget(const char*) { return false; }
    virtual bool FileDelete(const char*) { return false; }
    virtual SteamAPICall_t FileShare(const char*) { return 0; }
    virtual bool SetSyncPlatforms(const char*, int) { return false; }
    virtual bool FileExists(const char*) { return false; }
    virtual bool FilePersisted(const char*) { return false; }
    virtual int32_t GetFileSize(const char*) { return 0; }
    virtual bool GetQuota(uint64_t* total, uint64_t* available) {
        *total = *available = 0;
        return false;
    }
    virtual bool IsCloudEnabledForAccount() { return false; }
    virtual bool IsCloudEnabledForApp() { return false; }
    virtual SteamAPICall_t UGCDownloadToLocation(UGCHandle_t, const char*, uint32_t) { return 0; }
    virtual SteamAPICall_t PublishWorkshopFile(const char*, const char*, AppId_t, const char*, const char*, int,
                                               const SteamParamStringArray_t*, int) {
        return 0;
    }
};

class ISteamScreenshots {
public:
    virtual ScreenshotHandle AddScreenshotToLibrary(const char*, const char*, int, int) { return 0; }
    virtual void HookScreenshots(bool) {}
};

class ISteamUGC {
public:
    virtual UGCQueryHandle_t CreateQueryUserUGCRequest(uint32_t, int, int, int, AppId_t, AppId_t, uint32_t) {
        return ~uint64_t(0);
    }
    virtual UGCQueryHandle_t CreateQueryAllUGCRequest(int, int, AppId_t, AppId_t, uint32_t) { return ~uint64_t(0); }
    virtual SteamAPICall_t SendQueryUGCRequest(UGCQueryHandle_t) { return 0; }
    virtual bool GetQueryUGCResult(UGCQueryHandle_t, uint32_t, SteamUGCDetails_t*) { return false; }
    virtual bool ReleaseQueryUGCRequest(UGCQueryHandle_t) { return false; }
    virtual bool AddRequiredTag(UGCQueryHandle_t, const char*) { return false; }
    virtual bool AddExcludedTag(UGCQueryHandle_t, const char*) { return false; }
    virtual bool SetReturnLongDescription(UGCQueryHandle_t, bool) { return false; }
    virtual bool SetReturnTotalOnly(UGCQueryHandle_t, bool) { return false; }
    virtual bool SetAllowCachedResponse(UGCQueryHandle_t, uint32_t) { return false; }
    virtual bool SetCloudFileNameFilter(UGCQueryHandle_t, const char*) { return false; }
    virtual bool SetMatchAnyTag(UGCQueryHandle_t, bool) { return false; }
    virtual bool SetSearchText(UGCQueryHandle_t, const char*) { return false; }
    virtual bool SetRankedByTrendDays(UGCQueryHandle_t, uint32_t) { return false; }
    virtual SteamAPICall_t RequestUGCDetails(PublishedFileId_t, uint32_t) { return 0; }
    virtual SteamAPICall_t CreateItem(AppId_t, int) { return 0; }
    virtual UGCUpdateHandle_t StartItemUpdate(AppId_t, PublishedFileId_t) { return ~uint64_t(0); }
    virtual bool SetItemTitle(UGCUpdateHandle_t, const char*) { return false; }
    virtual bool SetItemDescription(UGCUpdateHandle_t, const char*) { return false; }
    virtual bool SetItemVisibility(UGCUpdateHandle_t, int) { return false; }
    virtual bool SetItemTags(UGCUpdateHandle_t, const SteamParamStringArray_t*) { return false; }
    virtual bool SetItemContent(UGCUpdateHandle_t, const char*) { return false; }
    virtual bool SetItemPreview(UGCUpdateHandle_t, const char*) { return false; }
    virtual SteamAPICall_t SubmitItemUpdate(UGCUpdateHandle_t, const char*) { return 0; }
    virtual int GetItemUpdateProgress(UGCUpdateHandle_t, uint64_t* processed, uint64_t* total) {
        *processed = *total = 0;
        return 0;
    }
    virtual SteamAPICall_t SubscribeItem(PublishedFileId_t) { return 0; }
    virtual SteamAPICall_t UnsubscribeItem(PublishedFileId_t) { return 0; }
    virtual uint32_t GetNumSubscribedItems() { return 0; }
    virtual uint32_t GetSubscribedItems(PublishedFileId_t*, uint32_t) { return 0; }
    virtual uint32_t GetItemState(PublishedFileId_t) { return 0; }
    virtual bool GetItemInstallInfo(PublishedFileId_t, uint64_t*, char*, uint32_t, uint32_t*) { return false; }
    virtual bool GetItemDownloadInfo(PublishedFileId_t, uint64_t*, uint64_t*) { return false; }
};

// ---- exported entry points -------------------------------------------------------------------

extern "C" {
using SteamAPI_Init_t = bool (*)();
using SteamAPI_InitSafe_t = bool (*)();
using SteamClient_t = ISteamClient* (*)();
using SteamAPI_RunCallbacks_t = void (*)();
using SteamAPI_Shutdown_t = void (*)();
using SteamAPI_GetHSteamUser_t = HSteamUser (*)();
using SteamAPI_GetHSteamPipe_t = HSteamPipe (*)();
using SteamAPI_RegisterCallback_t = void (*)(CCallbackBase*, int);
using SteamAPI_UnregisterCallback_t = void (*)(CCallbackBase*);
using SteamAPI_RegisterCallResult_t = void (*)(CCallbackBase*, SteamAPICall_t);
using SteamAPI_UnregisterCallResult_t = void (*)(CCallbackBase*, SteamAPICall_t);
}
