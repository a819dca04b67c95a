// The statistics and achievements module: local reads and changes through
// the user-stats interface; the pump stores changes.

#include "Function/Function_Steam.h"
#include "Runner/Runner_Console.h"

namespace {

class UserStatCallbacks {
public:
    UserStatCallbacks()
        : m_stored(this, &UserStatCallbacks::OnStored), m_achievement(this, &UserStatCallbacks::OnAchievement),
          m_received(this, &UserStatCallbacks::OnReceived) {}

    bool ready = false;
    bool changed = false;

private:
    static bool ForThisGame(uint64_t gameId) { return gameId == uint64_t(Steam_OwnAppId()); }

    void OnStored(UserStatsStored_t* record) {
        if (!ForThisGame(record->m_nGameID)) return;
        if (record->m_eResult == STEAM_RESULT_OK)
            g_RunnerConsole->Output("StoreStats - success\n");
        else if (record->m_eResult == 8)
            g_RunnerConsole->Output("StoreStats - some failed to validate\n");
        else
            g_RunnerConsole->Output("Error storing stats\n");
    }
    void OnAchievement(UserAchievementStored_t* record) {
        if (!ForThisGame(record->m_nGameID)) return;
        g_RunnerConsole->Output("achievement store SUCCESS\n");
    }
    void OnReceived(UserStatsReceived_t* record) {
        if (!ForThisGame(record->m_nGameID)) return;
        if (record->m_eResult == STEAM_RESULT_OK) {
            g_RunnerConsole->Output("Received stats and achievements from Steam\n");
            ready = true;
        } else {
            g_RunnerConsole->Output("RequestStats - failed: %d\n", record->m_eResult);
        }
    }

    SteamCallback<UserStatsStored_t, UserStatCallbacks> m_stored;
    SteamCallback<UserAchievementStored_t, UserStatCallbacks> m_achievement;
    SteamCallback<UserStatsReceived_t, UserStatCallbacks> m_received;
};

UserStatCallbacks* g_stats = nullptr;

// The interface, when statistics can be used at all.
ISteamUserStats* ReadyStats() {
    return g_stats && g_stats->ready ? g_SteamInterfaces.userStats : nullptr;
}

double Changed(bool ok) {
    if (!ok) return 0;
    g_stats->changed = true;
    return 1;
}

// Out-of-range values saturate rather than being undefined.
int32_t TruncateToInt32(double value) {
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return int32_t(value);
}

}  // namespace

void Steam_UserStats_Init() {
    Steam_UserStats_Release();
    g_stats = new UserStatCallbacks();
    Steam_Leaderboards_Init();
    if (g_SteamInterfaces.userStats) g_SteamInterfaces.userStats->RequestCurrentStats();
}

void Steam_UserStats_Release() {
    Steam_Leaderboards_Release();
    delete g_stats;
    g_stats = nullptr;
}

bool SteamStats_ReadyAndChanged() { return g_stats && g_stats->ready && g_stats->changed; }

void SteamStats_Store() {
    if (!g_SteamInterfaces.userStats || !g_stats) return;
    g_RunnerConsole->Output("StoreStats called\n");
    g_stats->changed = !g_SteamInterfaces.userStats->StoreStats();
}

double SteamStats_SetAchievement(const char* name) {
    ISteamUserStats* stats = ReadyStats();
    return stats ? Changed(stats->SetAchievement(name)) : 0;
}

double SteamStats_GetAchievement(const char* name) {
    ISteamUserStats* stats = ReadyStats();
    bool achieved = false;
    return stats && stats->GetAchievement(name, &achieved) && achieved ? 1 : 0;
}

double SteamStats_ClearAchievement(const char* name) {
    ISteamUserStats* stats = ReadyStats();
    return stats ? Changed(stats->ClearAchievement(name)) : 0;
}

double SteamStats_SetStatInt(const char* name, double value) {
    ISteamUserStats* stats = ReadyStats();
    return stats ? Changed(stats->SetStatInt(name, TruncateToInt32(value))) : 0;
}

double SteamStats_SetStatFloat(const char* name, double value) {
    ISteamUserStats* stats = ReadyStats();
    return stats ? Changed(stats->SetStatFloat(name, float(value))) : 0;
}

double SteamStats_UpdateAvgRateStat(const char* name, double count, double length) {
    ISteamUserStats* stats = ReadyStats();
    return stats ? Changed(stats->UpdateAvgRateStat(name, float(count), length)) : 0;
}

double SteamStats_GetStatInt(const char* name) {
    ISteamUserStats* stats = ReadyStats();
    int32_t value = 0;
    return stats && stats->GetStatInt(name, &value) ? value : 0;
}

double SteamStats_GetStatFloat(const char* name) {
    ISteamUserStats* stats = ReadyStats();
    float value = 0;
    return stats && stats->GetStatFloat(name, &value) ? value : 0;
}

double SteamStats_GetStatAvgRate(const char* name) { return SteamStats_GetStatFloat(name); }

double SteamStats_ResetAll(bool achievementsToo) {
    ISteamUserStats* stats = ReadyStats();
    if (!stats) return 0;
    stats->ResetAllStats(achievementsToo);
    g_stats->changed = true;
    return 1;
}

double SteamStats_IsReady() { return g_stats && g_stats->ready ? 1 : 0; }
