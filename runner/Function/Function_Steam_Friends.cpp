// The friends, overlay and screenshots modules.

#include "Function/Function_Steam.h"
#include "Runner/Runner_Console.h"
#include "Support/Support_DS_Runner.h"
#include "Support/Support_Data_Structures.h"

namespace {

class CSteamFriendsCallbacks {
public:
    CSteamFriendsCallbacks() : m_overlay(this, &CSteamFriendsCallbacks::OnOverlay) {}
    bool overlayActive = false;

private:
    void OnOverlay(GameOverlayActivated_t* record) {
        overlayActive = record->m_bActive != 0;
        g_RunnerConsole->Output(overlayActive ? "Steam overlay now active\n" : "Steam overlay now inactive\n");
    }
    SteamCallback<GameOverlayActivated_t, CSteamFriendsCallbacks> m_overlay;
};

class ScreenshotCallbacks {
public:
    ScreenshotCallbacks() : m_requested(this, &ScreenshotCallbacks::OnRequested) {}
    bool requested = false;

private:
    void OnRequested(ScreenshotRequested_t*) { requested = true; }
    SteamCallback<ScreenshotRequested_t, ScreenshotCallbacks> m_requested;
};

CSteamFriendsCallbacks* g_friends = nullptr;
ScreenshotCallbacks* g_screenshots = nullptr;

constexpr const char* OVERLAY_PAGES[] = {"Friends",  "Community",         "Players",
                                         "Settings", "OfficialGameGroup", "Achievements"};

}  // namespace

void Steam_Friends_Init() {
    Steam_Friends_Release();
    g_friends = new CSteamFriendsCallbacks();
}

void Steam_Friends_Release() {
    delete g_friends;
    g_friends = nullptr;
}

void Steam_Screenshots_Init() {
    Steam_Screenshots_Release();
    g_screenshots = new ScreenshotCallbacks();
    if (g_SteamInterfaces.screenshots) g_SteamInterfaces.screenshots->HookScreenshots(true);
}

void Steam_Screenshots_Release() {
    delete g_screenshots;
    g_screenshots = nullptr;
}

double SteamScreenshots_IsRequested() {
    if (!g_screenshots || !g_screenshots->requested) return 0;
    g_screenshots->requested = false;
    return 1;
}

double SteamOverlay_Activate(int32_t index) {
    if (!g_SteamInterfaces.friends || index < 0 || index > 5) return 0;
    g_SteamInterfaces.friends->ActivateGameOverlay(OVERLAY_PAGES[index]);
    return 1;
}

double SteamOverlay_ActivateWebPage(const char* url) {
    if (g_SteamInterfaces.friends) g_SteamInterfaces.friends->ActivateGameOverlayToWebPage(url);
    return 1;
}

double SteamOverlay_ActivateUser(const char* dialog, uint64_t steamId) {
    if (g_SteamInterfaces.friends) g_SteamInterfaces.friends->ActivateGameOverlayToUser(dialog, steamId);
    return 1;
}

double SteamOverlay_ActivateStore(uint32_t appId) {
    if (g_SteamInterfaces.friends) g_SteamInterfaces.friends->ActivateGameOverlayToStore(appId, 0);
    return 1;
}

double SteamOverlay_IsEnabled() {
    return g_SteamInterfaces.utils && g_SteamInterfaces.utils->IsOverlayEnabled() ? 1 : 0;
}

double SteamOverlay_IsActivated() { return g_friends && g_friends->overlayActive ? 1 : 0; }

const char* SteamFriends_GetPersonaName() {
    if (!g_SteamInterfaces.friends) return "Unknown";
    const char* name = g_SteamInterfaces.friends->GetPersonaName();
    return name ? name : "";
}

double SteamFriends_RequestPersonaName(uint64_t steamId) {
    const int32_t id = Steam_NextRequestId();
    ISteamFriends* friends = g_SteamInterfaces.friends;
    if (!friends || friends->RequestUserInformation(steamId, true)) return id;
    const char* name = friends->GetFriendPersonaName(steamId);
    const int32_t map = CreateDsMap(0);
    DsMap_AddReal(map, "id", id);
    DsMap_AddString(map, "event_type", "user_persona_name");
    DsMap_AddString(map, "persona_name", name ? name : "");
    DsMap_AddInt64(map, "steamid", int64_t(steamId));
    Steam_PostEvent(map);
    return id;
}
