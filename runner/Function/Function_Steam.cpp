// The steam_* built-ins: each tests that Steam is running first and, when it
// is not, gives its not-running result without touching Steam.

#include "Function/Function_Steam_Builtins.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Code/Value.h"
#include "Code/ValueArray.h"
#include "Function/Function_Steam.h"

namespace {

void Off(DynValue* result) { Value_SetReal(result, -1); }
void OffZero(DynValue* result) { Value_SetReal(result, 0); }
void OffText(DynValue* result) { Value_SetString(result, ""); }
void OffInt64(DynValue* result) { Value_SetInt64(result, -1); }
void SetText(DynValue* result, const char* text) { Value_SetString(result, text ? text : ""); }

// The string elements of an array's first row, in order; others skipped.
std::vector<const char*> StringsOfFirstRow(const DynValue* value) {
    std::vector<const char*> texts;
    if (value->kind != VALUE_ARRAY || !value->arr || value->arr->rowCount < 1 || !value->arr->rows) return texts;
    const ValueArrayRow& row = value->arr->rows[0];
    for (int32_t i = 0; i < row.count; ++i)
        if (row.elements[i].kind == VALUE_STRING) texts.push_back(Value_GetStringText(&row.elements[i]));
    return texts;
}

}  // namespace

void F_SteamActivateOverlay(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamOverlay_Activate(Arg_GetInt32(args, 0)));
}

void F_SteamIsOverlayEnabled(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamOverlay_IsEnabled());
}

void F_SteamIsOverlayActivated(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamOverlay_IsActivated());
}

void F_SteamGetPersonaName(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (!g_bSteamInitialised) return OffText(result);
    Value_SetString(result, SteamFriends_GetPersonaName());
}

void F_SteamInitialised(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, g_bSteamInitialised ? 1 : 0);
}

void F_SteamIsCloudEnabledForApp(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamCloud_IsEnabledForApp());
}

void F_SteamIsCloudEnabledForAccount(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamCloud_IsEnabledForAccount());
}

void F_SteamFilePersisted(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamCloud_FilePersisted(Arg_GetString(args, 0)));
}

void F_SteamGetQuotaTotal(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamCloud_GetQuotaTotal());
}

void F_SteamGetQuotaFree(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamCloud_GetQuotaFree());
}

void F_SteamFileWrite(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const char* name = Arg_GetString(args, 0);
    const char* data = Arg_GetString(args, 1);
    const int32_t size = Arg_GetInt32(args, 2);
    // Never more than the text holds, whatever size the script names.
    const size_t length = std::strlen(data);
    const int32_t bounded = size < 0 ? size : int32_t(std::min<size_t>(size_t(size), length));
    Value_SetReal(result, SteamCloud_FileWrite(name, data, bounded));
}

void F_SteamFileWriteFile(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const char* name = Arg_GetString(args, 0);
    Value_SetReal(result, SteamCloud_FileWriteFile(name, Arg_GetString(args, 1)));
}

void F_SteamFileRead(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return OffText(result);
    std::string text;
    if (!SteamCloud_FileRead(Arg_GetString(args, 0), &text)) text.clear();
    Value_SetString(result, text.c_str());
}

void F_SteamFileDelete(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamCloud_FileDelete(Arg_GetString(args, 0)));
}

void F_SteamFileExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamCloud_FileExists(Arg_GetString(args, 0)));
}

void F_SteamFileSize(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamCloud_FileSize(Arg_GetString(args, 0)));
}

void F_SteamFileShare(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamCloud_FileShare(Arg_GetString(args, 0)));
}

void F_SteamPublishWorkshopFile(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const char* file = Arg_GetString(args, 0);
    const char* preview = Arg_GetString(args, 1);
    const char* title = Arg_GetString(args, 2);
    Value_SetReal(result, SteamCloud_PublishWorkshopFile(file, preview, title, Arg_GetString(args, 3)));
}

void F_SteamIsScreenshotRequested(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamScreenshots_IsRequested());
}

void F_SteamSendScreenshot(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const char* file = Arg_GetString(args, 0);
    const int32_t width = Arg_GetInt32(args, 1);
    Value_SetReal(result, SteamScreenshots_Send(file, width, Arg_GetInt32(args, 2)));
}

void F_SteamIsUserLoggedOn(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (!g_bSteamInitialised) return Off(result);
    if (!g_SteamInterfaces.user) return Off(result);
    Value_SetReal(result, g_SteamInterfaces.user->BLoggedOn() ? 1 : 0);
}

void F_SteamGetUserSteamId(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (!g_bSteamInitialised) return OffInt64(result);
    if (!g_SteamInterfaces.user) return OffInt64(result);
    Value_SetInt64(result, int64_t(g_SteamInterfaces.user->GetSteamID()));
}

void F_SteamCurrentGameLanguage(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (!g_bSteamInitialised) return OffText(result);
    if (!g_SteamInterfaces.apps) return OffText(result);
    SetText(result, g_SteamInterfaces.apps->GetCurrentGameLanguage());
}

void F_SteamAvailableLanguages(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (!g_bSteamInitialised) return OffText(result);
    if (!g_SteamInterfaces.apps) return OffText(result);
    SetText(result, g_SteamInterfaces.apps->GetAvailableGameLanguages());
}

void F_SteamActivateOverlayBrowser(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return OffZero(result);
    Value_SetReal(result, SteamOverlay_ActivateWebPage(Arg_GetString(args, 0)));
}

void F_SteamActivateOverlayUser(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return OffZero(result);
    const char* dialog = Arg_GetString(args, 0);
    Value_SetReal(result, SteamOverlay_ActivateUser(dialog, uint64_t(Arg_GetInt64(args, 1))));
}

void F_SteamActivateOverlayStore(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return OffZero(result);
    Value_SetReal(result, SteamOverlay_ActivateStore(uint32_t(Arg_GetInt32(args, 0))));
}

void F_SteamGetUserPersonaName(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return OffZero(result);
    Value_SetReal(result, SteamFriends_RequestPersonaName(uint64_t(Arg_GetInt64(args, 0))));
}

void F_SteamSetAchievement(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamStats_SetAchievement(Arg_GetString(args, 0)));
}

void F_SteamGetAchievement(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamStats_GetAchievement(Arg_GetString(args, 0)));
}

void F_SteamClearAchievement(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamStats_ClearAchievement(Arg_GetString(args, 0)));
}

void F_SteamSetStatInt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const char* name = Arg_GetString(args, 0);
    Value_SetReal(result, SteamStats_SetStatInt(name, Arg_GetInt32(args, 1)));
}

void F_SteamSetStatFloat(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const char* name = Arg_GetString(args, 0);
    Value_SetReal(result, SteamStats_SetStatFloat(name, Arg_GetReal(args, 1)));
}

void F_SteamSetStatAvgRate(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const char* name = Arg_GetString(args, 0);
    const double count = Arg_GetReal(args, 1);
    Value_SetReal(result, SteamStats_UpdateAvgRateStat(name, count, Arg_GetReal(args, 2)));
}

void F_SteamGetStatInt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamStats_GetStatInt(Arg_GetString(args, 0)));
}

void F_SteamGetStatFloat(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamStats_GetStatFloat(Arg_GetString(args, 0)));
}

void F_SteamGetStatAvgRate(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamStats_GetStatAvgRate(Arg_GetString(args, 0)));
}

void F_SteamResetAllStats(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    if (!g_bSteamInitialised) return;
    SteamStats_ResetAll(false);
}

void F_SteamResetAllStatsAchievements(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    if (!g_bSteamInitialised) return;
    SteamStats_ResetAll(true);
}

void F_SteamStatsReady(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamStats_IsReady());
}

void F_SteamCreateLeaderboard(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const char* name = Arg_GetString(args, 0);
    const int32_t sort = Arg_GetInt32(args, 1);
    Value_SetReal(result, SteamLeaderboard_Create(name, sort, Arg_GetInt32(args, 2)));
}

void F_SteamUploadScore(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const char* name = Arg_GetString(args, 0);
    Value_SetReal(result, SteamLeaderboard_Upload(name, Arg_GetInt32(args, 1), -1, false));
}

void F_SteamDownloadScoresAroundUser(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const char* name = Arg_GetString(args, 0);
    const int32_t start = Arg_GetInt32(args, 1);
    Value_SetReal(result, SteamLeaderboard_Download(name, 1, start, Arg_GetInt32(args, 2)));
}

void F_SteamDownloadScores(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const char* name = Arg_GetString(args, 0);
    const int32_t start = Arg_GetInt32(args, 1);
    Value_SetReal(result, SteamLeaderboard_Download(name, 0, start, Arg_GetInt32(args, 2)));
}

void F_SteamDownloadFriendsScores(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamLeaderboard_Download(Arg_GetString(args, 0), 2, 0, 0));
}

void F_SteamUploadScoreBuffer(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const char* name = Arg_GetString(args, 0);
    const int32_t score = Arg_GetInt32(args, 1);
    Value_SetReal(result, SteamLeaderboard_Upload(name, score, Arg_GetInt32(args, 2), false));
}

void F_SteamUploadScoreExt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const char* name = Arg_GetString(args, 0);
    const int32_t score = Arg_GetInt32(args, 1);
    Value_SetReal(result, SteamLeaderboard_Upload(name, score, -1, Arg_GetBool(args, 2)));
}

void F_SteamUploadScoreBufferExt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const char* name = Arg_GetString(args, 0);
    const int32_t score = Arg_GetInt32(args, 1);
    const int32_t buffer = Arg_GetInt32(args, 2);
    Value_SetReal(result, SteamLeaderboard_Upload(name, score, buffer, Arg_GetBool(args, 3)));
}

void F_SteamGetAppId(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (!g_bSteamInitialised) return Off(result);
    if (!g_SteamInterfaces.utils) return Off(result);
    Value_SetReal(result, double(g_SteamInterfaces.utils->GetAppID()));
}

void F_SteamGetUserAccountId(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (!g_bSteamInitialised) return Off(result);
    if (!g_SteamInterfaces.user) return Off(result);
    Value_SetReal(result, double(uint32_t(g_SteamInterfaces.user->GetSteamID())));
}

void F_SteamUgcDownload(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const UGCHandle_t handle = UGCHandle_t(Arg_GetInt64(args, 0));
    Value_SetReal(result, SteamUGC_Download(handle, Arg_GetString(args, 1)));
}

void F_SteamUgcCreateItem(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const AppId_t app = AppId_t(Arg_GetInt32(args, 0));
    Value_SetReal(result, SteamUGC_CreateItem(app, Arg_GetInt32(args, 1)));
}

void F_SteamUgcStartItemUpdate(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return;
    const AppId_t app = AppId_t(Arg_GetInt32(args, 0));
    const PublishedFileId_t item = PublishedFileId_t(Arg_GetInt64(args, 1));
    Value_SetInt64(result, int64_t(SteamUGC_StartItemUpdate(app, item)));
}

void F_SteamUgcSetItemTitle(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const UGCUpdateHandle_t handle = UGCUpdateHandle_t(Arg_GetInt64(args, 0));
    Value_SetReal(result, SteamUGC_SetItemTitle(handle, Arg_GetString(args, 1)));
}

void F_SteamUgcSetItemDescription(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const UGCUpdateHandle_t handle = UGCUpdateHandle_t(Arg_GetInt64(args, 0));
    Value_SetReal(result, SteamUGC_SetItemDescription(handle, Arg_GetString(args, 1)));
}

void F_SteamUgcSetItemVisibility(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const UGCUpdateHandle_t handle = UGCUpdateHandle_t(Arg_GetInt64(args, 0));
    Value_SetReal(result, SteamUGC_SetItemVisibility(handle, Arg_GetInt32(args, 1)));
}

void F_SteamUgcSetItemTags(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const UGCUpdateHandle_t handle = UGCUpdateHandle_t(Arg_GetInt64(args, 0));
    Value_SetReal(result, SteamUGC_SetItemTags(handle, StringsOfFirstRow(&args[1])));
}

void F_SteamUgcSetItemContent(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const UGCUpdateHandle_t handle = UGCUpdateHandle_t(Arg_GetInt64(args, 0));
    Value_SetReal(result, SteamUGC_SetItemContent(handle, Arg_GetString(args, 1)));
}

void F_SteamUgcSetItemPreview(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const UGCUpdateHandle_t handle = UGCUpdateHandle_t(Arg_GetInt64(args, 0));
    Value_SetReal(result, SteamUGC_SetItemPreview(handle, Arg_GetString(args, 1)));
}

void F_SteamUgcSubmitItemUpdate(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const UGCUpdateHandle_t handle = UGCUpdateHandle_t(Arg_GetInt64(args, 0));
    Value_SetReal(result, SteamUGC_SubmitItemUpdate(handle, Arg_GetString(args, 1)));
}

void F_SteamUgcGetItemUpdateProgress(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const UGCUpdateHandle_t handle = UGCUpdateHandle_t(Arg_GetInt64(args, 0));
    Value_SetReal(result, SteamUGC_GetItemUpdateProgress(handle, Arg_GetInt32(args, 1)));
}

void F_SteamUgcSubscribeItem(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamUGC_SubscribeItem(PublishedFileId_t(Arg_GetInt64(args, 0))));
}

void F_SteamUgcUnsubscribeItem(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamUGC_UnsubscribeItem(PublishedFileId_t(Arg_GetInt64(args, 0))));
}

void F_SteamUgcNumSubscribedItems(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamUGC_NumSubscribedItems());
}

void F_SteamUgcGetSubscribedItems(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamUGC_GetSubscribedItems(Arg_GetInt32(args, 0)));
}

void F_SteamUgcGetItemInstallInfo(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const PublishedFileId_t item = PublishedFileId_t(Arg_GetInt64(args, 0));
    Value_SetReal(result, SteamUGC_GetItemInstallInfo(item, Arg_GetInt32(args, 1)));
}

void F_SteamUgcGetItemUpdateInfo(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const PublishedFileId_t item = PublishedFileId_t(Arg_GetInt64(args, 0));
    Value_SetReal(result, SteamUGC_GetItemUpdateInfo(item, Arg_GetInt32(args, 1)));
}

void F_SteamUgcRequestItemDetails(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const PublishedFileId_t item = PublishedFileId_t(Arg_GetInt64(args, 0));
    Value_SetReal(result, SteamUGC_RequestItemDetails(item, uint32_t(Arg_GetInt32(args, 1))));
}

void F_SteamUgcCreateQueryUser(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return OffInt64(result);
    const int32_t list = Arg_GetInt32(args, 0), matching = Arg_GetInt32(args, 1);
    const int32_t sort = Arg_GetInt32(args, 2), page = Arg_GetInt32(args, 3);
    Value_SetInt64(result, int64_t(SteamUGC_CreateQueryUser(list, matching, sort, uint32_t(page))));
}

void F_SteamUgcCreateQueryUserEx(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return OffInt64(result);
    const int32_t list = Arg_GetInt32(args, 0), matching = Arg_GetInt32(args, 1);
    const int32_t sort = Arg_GetInt32(args, 2), page = Arg_GetInt32(args, 3);
    const int32_t account = Arg_GetInt32(args, 4), creator = Arg_GetInt32(args, 5);
    const int32_t consumer = Arg_GetInt32(args, 6);
    Value_SetInt64(result, int64_t(SteamUGC_CreateQueryUserEx(list, matching, sort, uint32_t(page), uint32_t(account),
                                                              AppId_t(creator), AppId_t(consumer))));
}

void F_SteamUgcCreateQueryAll(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return OffInt64(result);
    const int32_t query = Arg_GetInt32(args, 0), matching = Arg_GetInt32(args, 1);
    const int32_t page = Arg_GetInt32(args, 2);
    Value_SetInt64(result, int64_t(SteamUGC_CreateQueryAll(query, matching, uint32_t(page))));
}

void F_SteamUgcCreateQueryAllEx(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return OffInt64(result);
    const int32_t query = Arg_GetInt32(args, 0), matching = Arg_GetInt32(args, 1);
    const int32_t page = Arg_GetInt32(args, 2), creator = Arg_GetInt32(args, 3);
    const int32_t consumer = Arg_GetInt32(args, 4);
    Value_SetInt64(result, int64_t(SteamUGC_CreateQueryAllEx(query, matching, uint32_t(page), AppId_t(creator),
                                                             AppId_t(consumer))));
}

void F_SteamUgcQuerySetCloudFilenameFilter(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const UGCQueryHandle_t query = UGCQueryHandle_t(Arg_GetInt64(args, 0));
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    Value_SetReal(result, ugc && ugc->SetCloudFileNameFilter(query, Arg_GetString(args, 1)) ? 1 : 0);
}

void F_SteamUgcQuerySetMatchAnyTag(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const UGCQueryHandle_t query = UGCQueryHandle_t(Arg_GetInt64(args, 0));
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    Value_SetReal(result, ugc && ugc->SetMatchAnyTag(query, Arg_GetInt32(args, 1) != 0) ? 1 : 0);
}

void F_SteamUgcQuerySetSearchText(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const UGCQueryHandle_t query = UGCQueryHandle_t(Arg_GetInt64(args, 0));
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    Value_SetReal(result, ugc && ugc->SetSearchText(query, Arg_GetString(args, 1)) ? 1 : 0);
}

void F_SteamUgcQuerySetRankedByTrendDays(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const UGCQueryHandle_t query = UGCQueryHandle_t(Arg_GetInt64(args, 0));
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    Value_SetReal(result, ugc && ugc->SetRankedByTrendDays(query, uint32_t(Arg_GetInt32(args, 1))) ? 1 : 0);
}

void F_SteamUgcQueryAddRequiredTag(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const UGCQueryHandle_t query = UGCQueryHandle_t(Arg_GetInt64(args, 0));
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    Value_SetReal(result, ugc && ugc->AddRequiredTag(query, Arg_GetString(args, 1)) ? 1 : 0);
}

void F_SteamUgcQueryAddExcludedTag(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const UGCQueryHandle_t query = UGCQueryHandle_t(Arg_GetInt64(args, 0));
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    Value_SetReal(result, ugc && ugc->AddExcludedTag(query, Arg_GetString(args, 1)) ? 1 : 0);
}

void F_SteamUgcQuerySetReturnLongDescription(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const UGCQueryHandle_t query = UGCQueryHandle_t(Arg_GetInt64(args, 0));
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    Value_SetReal(result, ugc && ugc->SetReturnLongDescription(query, Arg_GetInt32(args, 1) != 0) ? 1 : 0);
}

void F_SteamUgcQuerySetReturnTotalOnly(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const UGCQueryHandle_t query = UGCQueryHandle_t(Arg_GetInt64(args, 0));
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    Value_SetReal(result, ugc && ugc->SetReturnTotalOnly(query, Arg_GetInt32(args, 1) != 0) ? 1 : 0);
}

void F_SteamUgcQuerySetAllowCachedResponse(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    const UGCQueryHandle_t query = UGCQueryHandle_t(Arg_GetInt64(args, 0));
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    Value_SetReal(result, ugc && ugc->SetAllowCachedResponse(query, uint32_t(Arg_GetInt32(args, 1))) ? 1 : 0);
}

void F_SteamUgcSendQuery(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!g_bSteamInitialised) return Off(result);
    Value_SetReal(result, SteamUGC_SendQuery(UGCQueryHandle_t(Arg_GetInt64(args, 0))));
}
