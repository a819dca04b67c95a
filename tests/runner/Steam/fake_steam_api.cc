// A stand-in for the Steam client library: exports the names the runner
// binds and answers through the control surface of FakeSteam.h. Built a
// second time with FAKE_STEAM_DROP_UNREGISTER_CALL_RESULT to lack one name.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "FakeSteam.h"

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

FakeSteamState g_state;

struct Pending {
    bool callResult;
    int callbackId;
    SteamAPICall_t call;
    std::vector<unsigned char> record;
    bool ioFailure;
};
std::vector<Pending> g_pending;
std::multimap<int, CCallbackBase*> g_callbacks;
std::map<SteamAPICall_t, CCallbackBase*> g_callResults;

SteamAPICall_t NextCall() { return g_state.giveZeroCalls ? 0 : ++g_state.lastCall; }

class FakeUser final : public ISteamUser {
public:
    bool BLoggedOn() override { return g_state.loggedOn; }
    uint64_t GetSteamID() override { return g_state.steamId; }
};
class FakeFriends final : public ISteamFriends {
public:
    const char* GetPersonaName() override { return g_state.personaName; }
    const char* GetFriendPersonaName(uint64_t) override { return g_state.friendName; }
    bool RequestUserInformation(uint64_t, bool) override { return g_state.nameRequestPending; }
    void ActivateGameOverlay(const char* page) override {
        ++g_state.overlayOpened;
        std::strncpy(g_state.lastOverlayPage, page, sizeof g_state.lastOverlayPage - 1);
    }
};
class FakeUtils final : public ISteamUtils {
public:
    AppId_t GetAppID() override { return g_state.appId; }
    bool IsOverlayEnabled() override { return true; }
};
class FakeUserStats final : public ISteamUserStats {
public:
    bool RequestCurrentStats() override {
        ++g_state.requestCurrentStatsCalls;
        return true;
    }
    bool GetStatInt(const char*, int32_t* v) override {
        *v = g_state.statInt;
        return true;
    }
    bool GetStatFloat(const char*, float* v) override {
        *v = g_state.statFloat;
        return true;
    }
    bool SetStatInt(const char*, int32_t v) override {
        g_state.statInt = v;
        return g_state.setResult;
    }
    bool SetStatFloat(const char*, float v) override {
        g_state.statFloat = v;
        return g_state.setResult;
    }
    bool SetAchievement(const char*) override { return g_state.setResult; }
    SteamAPICall_t FindLeaderboard(const char*) override {
        ++g_state.findCalls;
        return NextCall();
    }
    SteamAPICall_t FindOrCreateLeaderboard(const char*, int, int) override {
        ++g_state.findOrCreateCalls;
        return NextCall();
    }
    const char* GetLeaderboardName(SteamLeaderboard_t) override { return "board"; }
    SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t, int method, int32_t score, const int32_t* details,
                                          int count) override {
        const int i = g_state.uploads++ % 8;
        g_state.uploadScores[i] = score;
        g_state.uploadMethods[i] = method;
        g_state.uploadDetailCounts[i] = count;
        g_state.uploadFirstWord[i] = count > 0 ? details[count - 1] : 0;
        return NextCall();
    }
    SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t, int, int, int) override { return NextCall(); }
    bool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t, int index, LeaderboardEntry_t* entry,
                                       int32_t* details, int max) override {
        entry->m_steamIDUser = uint64_t(index);
        entry->m_nGlobalRank = index + 1;
        entry->m_nScore = -10 * index;
        entry->m_cDetails = g_state.detailWords;
        for (int i = 0; i < std::min(max, g_state.detailWords); ++i) details[i] = 0x04030201;
        return true;
    }
    bool StoreStats() override {
        ++g_state.storeStatsCalls;
        return g_state.storeStatsResult;
    }
};
class FakeApps final : public ISteamApps {
public:
    const char* GetCurrentGameLanguage() override { return "english"; }
    const char* GetAvailableGameLanguages() override { return "english,german"; }
};
std::map<std::string, std::string> g_files;


class FakeRemoteStorage final : public ISteamRemoteStorage {
public:
    bool FileWrite(const char* name, const void* data, int32_t size) override {
        g_state.lastWriteSize = size;
        g_files[name].assign(static_cast<const char*>(data), size_t(size));
        return true;
    }
    int32_t FileRead(const char* name, void* out, int32_t size) override {
        auto it = g_files.find(name);
        if (it == g_files.end()) return 0;
        const int32_t n = std::min<int32_t>(size, int32_t(it->second.size()));
        std::memcpy(out, it->second.data(), size_t(n));
        return n;
    }
    bool FileForget(const char*) override { return true; }
    bool FileDelete(const char* name) override { return g_files.erase(name) > 0; }
    SteamAPICall_t FileShare(const char*) override {
        ++g_state.shareCalls;
        return NextCall();
    }
    bool SetSyncPlatforms(const char*, int) override {
        ++g_state.syncPlatformsCalls;
        return true;
    }
    bool FileExists(const char* name) override { return g_files.count(name) > 0; }
    int32_t GetFileSize(const char* name) override {
        auto it = g_files.find(name);
        return it == g_files.end() ? 0 : int32_t(it->second.size());
    }
    SteamAPICall_t UGCDownloadToLocation(UGCHandle_t, const char* location, uint32_t) override {
        ++g_state.downloadCalls;
        std::snprintf(g_state.lastDownloadLocation, sizeof g_state.lastDownloadLocation, "%s", location);
        return NextCall();
    }
    SteamAPICall_t PublishWorkshopFile(const char*, const char* preview, AppId_t, const char*, const char*, int,
                                       const SteamParamStringArray_t*, int) override {
        ++g_state.publishCalls;
        std::strncpy(g_state.lastPublishPreview, preview, sizeof g_state.lastPublishPreview - 1);
        return NextCall();
    }
};
class FakeScreenshots final : public ISteamScreenshots {};
class FakeUGC final : public ISteamUGC {
public:
    uint32_t GetNumSubscribedItems() override { return g_state.subscribedCount; }
    uint32_t GetSubscribedItems(PublishedFileId_t* out, uint32_t max) override {
        const uint32_t n = std::min(max, g_state.subscribedCount);
        for (uint32_t i = 0; i < n; ++i) out[i] = 100 + i;
        return n;
    }
    SteamAPICall_t SendQueryUGCRequest(UGCQueryHandle_t) override { return NextCall(); }
    bool GetQueryUGCResult(UGCQueryHandle_t, uint32_t index, SteamUGCDetails_t* details) override {
        if (index == g_state.unreadableResult) return false;
        details->m_nPublishedFileId = 500 + index;
        details->m_eResult = 1;
        std::snprintf(details->m_rgchTitle, sizeof details->m_rgchTitle, "T%u", index);
        return true;
    }
    bool ReleaseQueryUGCRequest(UGCQueryHandle_t) override {
        ++g_state.releasedQueries;
        return true;
    }
    uint32_t GetItemState(PublishedFileId_t) override { return g_state.itemState; }
    bool GetItemInstallInfo(PublishedFileId_t, uint64_t* size, char* folder, uint32_t folderSize,
                            uint32_t* stamp) override {
        if (!g_state.installFolder[0]) return false;
        *size = 1234;
        *stamp = 1;
        std::snprintf(folder, folderSize, "%s", g_state.installFolder);
        return true;
    }
};

FakeUser g_user;
FakeFriends g_friends;
FakeUtils g_utils;
FakeUserStats g_userStats;
FakeApps g_apps;
FakeRemoteStorage g_remoteStorage;
FakeScreenshots g_screenshots;
FakeUGC g_ugc;

class FakeClient final : public ISteamClient {
public:
    void* GetInterface(HSteamUser, HSteamPipe, const char* version) override {
        static const struct {
            const char* version;
            void* object;
        } known[] = {
            {"SteamUser018", static_cast<ISteamUser*>(&g_user)},
            {"SteamFriends015", static_cast<ISteamFriends*>(&g_friends)},
            {"SteamUtils007", static_cast<ISteamUtils*>(&g_utils)},
            {"STEAMUSERSTATS_INTERFACE_VERSION011", static_cast<ISteamUserStats*>(&g_userStats)},
            {"STEAMAPPS_INTERFACE_VERSION007", static_cast<ISteamApps*>(&g_apps)},
            {"STEAMREMOTESTORAGE_INTERFACE_VERSION013", static_cast<ISteamRemoteStorage*>(&g_remoteStorage)},
            {"STEAMSCREENSHOTS_INTERFACE_VERSION002", static_cast<ISteamScreenshots*>(&g_screenshots)},
            {"STEAMUGC_INTERFACE_VERSION007", static_cast<ISteamUGC*>(&g_ugc)},
        };
        for (int i = 0; i < g_state.interfacesSupplied && i < 8; ++i)
            if (std::strcmp(known[i].version, version) == 0) return known[i].object;
        return nullptr;
    }
};
FakeClient g_client;

}  // namespace

FAKE_EXPORT FakeSteamState* fake_steam_state() { return &g_state; }

FAKE_EXPORT void fake_steam_reset() {
    g_state = FakeSteamState{};
    g_pending.clear();
    g_callbacks.clear();
    g_callResults.clear();
    g_files.clear();
}

FAKE_EXPORT void fake_steam_post(int callbackId, const void* record, int size) {
    const auto* bytes = static_cast<const unsigned char*>(record);
    g_pending.push_back({false, callbackId, 0, std::vector<unsigned char>(bytes, bytes + size), false});
}

FAKE_EXPORT void fake_steam_complete(SteamAPICall_t call, const void* record, int size, bool ioFailure) {
    const auto* bytes = static_cast<const unsigned char*>(record);
    g_pending.push_back({true, 0, call, std::vector<unsigned char>(bytes, bytes + size), ioFailure});
}

FAKE_EXPORT bool SteamAPI_Init() { return g_state.initSafeResult; }
FAKE_EXPORT bool SteamAPI_InitSafe() { return g_state.initSafeResult; }
FAKE_EXPORT ISteamClient* SteamClient() { return &g_client; }
FAKE_EXPORT void SteamAPI_Shutdown() { ++g_state.shutdownCalls; }
FAKE_EXPORT HSteamUser SteamAPI_GetHSteamUser() { return 1; }
FAKE_EXPORT HSteamPipe SteamAPI_GetHSteamPipe() { return 2; }

FAKE_EXPORT void SteamAPI_RunCallbacks() {
    ++g_state.runCallbacksCalls;
    std::vector<Pending> now;
    now.swap(g_pending);
    for (Pending& p : now) {
        if (p.callResult) {
            auto it = g_callResults.find(p.call);
            if (it == g_callResults.end()) continue;
            CCallbackBase* handler = it->second;
            handler->Run(p.record.data(), p.ioFailure, p.call);
        } else {
            std::vector<CCallbackBase*> handlers;
            auto range = g_callbacks.equal_range(p.callbackId);
            for (auto it = range.first; it != range.second; ++it) handlers.push_back(it->second);
            for (CCallbackBase* handler : handlers) handler->Run(p.record.data());
        }
    }
}

FAKE_EXPORT void SteamAPI_RegisterCallback(CCallbackBase* handler, int callbackId) {
    g_callbacks.emplace(callbackId, handler);
    g_state.registeredCallbacks = int(g_callbacks.size());
}

FAKE_EXPORT void SteamAPI_UnregisterCallback(CCallbackBase* handler) {
    for (auto it = g_callbacks.begin(); it != g_callbacks.end();)
        it = it->second == handler ? g_callbacks.erase(it) : std::next(it);
    g_state.registeredCallbacks = int(g_callbacks.size());
}

FAKE_EXPORT void SteamAPI_RegisterCallResult(CCallbackBase* handler, SteamAPICall_t call) {
    g_callResults[call] = handler;
    g_state.registeredCallResults = int(g_callResults.size());
}

#ifndef FAKE_STEAM_DROP_UNREGISTER_CALL_RESULT
FAKE_EXPORT void SteamAPI_UnregisterCallResult(CCallbackBase* handler, SteamAPICall_t call) {
    auto it = g_callResults.find(call);
    if (it != g_callResults.end() && it->second == handler) g_callResults.erase(it);
    g_state.registeredCallResults = int(g_callResults.size());
}
#endif
