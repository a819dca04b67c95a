// The workshop module: the game's own workshop items, subscriptions, item
// state, detail requests, paged queries, and shared-file downloads. Every
// installed item's folder becomes readable by the file functions.

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "Function/Function_Steam.h"
#include "IO/LoadSave.h"
#include "Runner/Runner_Console.h"
#include "Support/Support_DS_Runner.h"
#include "Support/Support_Data_Structures.h"

namespace {

constexpr uint32_t ITEM_LEGACY = 2, ITEM_INSTALLED = 4, ITEM_NEEDS_UPDATE = 8, ITEM_DOWNLOADING = 16,
                   ITEM_DOWNLOAD_PENDING = 32;

int Bit(uint32_t state, uint32_t bit) { return (state & bit) != 0 ? 1 : 0; }

int32_t NewMap() { return CreateDsMap(0); }

// The result of a call: Steam's code, or 0 after an I/O failure.
int32_t ResultOf(int32_t eResult, bool ioFailure) { return ioFailure ? 0 : eResult; }

void AllowPath(const char* path, uint32_t state) {
    std::string folder = path;
    if (state & ITEM_LEGACY) {
        const size_t slash = folder.find_last_of("/\\");
        if (slash != std::string::npos) folder.resize(slash);
    }
    if (folder.empty() || LoadSave_PathHasPrefixInList(g_LoadSaveReadList, folder.c_str())) return;
    g_RunnerConsole->Output("Adding Workshop Item to whitelist: %s\n", folder.c_str());
    // Scripts may read what an item installed, never write into it.
    LoadSave_AddPathToList(&g_LoadSaveReadList, folder.c_str(), true);
}

void AllowItemFolder(PublishedFileId_t item) {
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    if (!ugc) return;
    const uint32_t state = ugc->GetItemState(item);
    uint64_t size = 0;
    uint32_t stamp = 0;
    char folder[1024] = {};
    if (ugc->GetItemInstallInfo(item, &size, folder, sizeof folder, &stamp)) {
        folder[sizeof folder - 1] = '\0';
        AllowPath(folder, state);
    }
}

class CUGCCallbacks {
public:
    CUGCCallbacks()
        : m_subscribed(this, &CUGCCallbacks::OnSubscribed), m_unsubscribed(this, &CUGCCallbacks::OnUnsubscribed),
          m_installed(this, &CUGCCallbacks::OnInstalled) {}

private:
    static void Post(const char* type, PublishedFileId_t item) {
        const int32_t map = NewMap();
        DsMap_AddString(map, "event_type", type);
        DsMap_AddInt64(map, "published_file_id", int64_t(item));
        Steam_PostEvent(map);
    }
    void OnSubscribed(RemoteStoragePublishedFileSubscribed_t* r) {
        if (r->m_nAppID != Steam_OwnAppId()) return;
        g_RunnerConsole->Output("Steam UGC - an item was subscribed (%ld)\n", long(r->m_nPublishedFileId));
        Post("ugc_item_subscribed", r->m_nPublishedFileId);
    }
    void OnUnsubscribed(RemoteStoragePublishedFileUnsubscribed_t* r) {
        if (r->m_nAppID != Steam_OwnAppId()) return;
        g_RunnerConsole->Output("Steam UGC - an item was unsubscribed (%ld)\n", long(r->m_nPublishedFileId));
        Post("ugc_item_unsubscribed", r->m_nPublishedFileId);
    }
    void OnInstalled(ItemInstalled_t* r) {
        if (r->m_unAppID != Steam_OwnAppId()) return;
        g_RunnerConsole->Output("SteamUGC - an item was installed (%x)\n", unsigned(r->m_nPublishedFileId));
        AllowItemFolder(r->m_nPublishedFileId);
        Post("ugc_item_installed", r->m_nPublishedFileId);
    }

    SteamCallback<RemoteStoragePublishedFileSubscribed_t, CUGCCallbacks> m_subscribed;
    SteamCallback<RemoteStoragePublishedFileUnsubscribed_t, CUGCCallbacks> m_unsubscribed;
    SteamCallback<ItemInstalled_t, CUGCCallbacks> m_installed;
};
CUGCCallbacks* g_ugcCallbacks = nullptr;

void FillDetailsMap(int32_t map, const SteamUGCDetails_t& d) {
    // Texts from the client are bounded here whatever it left in them.
    const auto text = [](const char* field, size_t size) { return std::string(field, strnlen(field, size)); };
    DsMap_AddInt64(map, "published_file_id", int64_t(d.m_nPublishedFileId));
    DsMap_AddReal(map, "result", d.m_eResult);
    DsMap_AddReal(map, "file_type", d.m_eFileType);
    DsMap_AddReal(map, "creator_app_id", d.m_nCreatorAppID);
    DsMap_AddReal(map, "consumer_app_id", d.m_nConsumerAppID);
    DsMap_AddString(map, "title", text(d.m_rgchTitle, sizeof d.m_rgchTitle).c_str());
    DsMap_AddString(map, "description", text(d.m_rgchDescription, sizeof d.m_rgchDescription).c_str());
    DsMap_AddInt64(map, "steam_id_owner", int64_t(d.m_ulSteamIDOwner));
    DsMap_AddReal(map, "time_created", d.m_rtimeCreated);
    DsMap_AddReal(map, "time_updated", d.m_rtimeUpdated);
    DsMap_AddReal(map, "time_added_to_user_list", d.m_rtimeAddedToUserList);
    DsMap_AddReal(map, "visibility", d.m_eVisibility);
    DsMap_AddReal(map, "banned", d.m_bBanned ? 1 : 0);
    DsMap_AddReal(map, "accepted_for_use", d.m_bAcceptedForUse ? 1 : 0);
    DsMap_AddReal(map, "tags_truncated", d.m_bTagsTruncated ? 1 : 0);
    DsMap_AddString(map, "tags", text(d.m_rgchTags, sizeof d.m_rgchTags).c_str());
    DsMap_AddInt64(map, "handle_file", int64_t(d.m_hFile));
    DsMap_AddInt64(map, "handle_preview_file", int64_t(d.m_hPreviewFile));
    DsMap_AddString(map, "filename", text(d.m_pchFileName, sizeof d.m_pchFileName).c_str());
    DsMap_AddReal(map, "file_size", d.m_nFileSize);
    DsMap_AddReal(map, "preview_file_size", d.m_nPreviewFileSize);
    DsMap_AddString(map, "url", text(d.m_rgchURL, sizeof d.m_rgchURL).c_str());
    DsMap_AddReal(map, "votes_up", d.m_unVotesUp);
    DsMap_AddReal(map, "votes_down", d.m_unVotesDown);
    DsMap_AddReal(map, "score", d.m_flScore);
    DsMap_AddReal(map, "num_children", d.m_unNumChildren);
    DsMap_AddInt(map, "account_id_owner", int32_t(uint32_t(d.m_ulSteamIDOwner)));
}

// A result map's first three keys.
int32_t ResultMap(int32_t requestId, const char* type, int32_t result) {
    const int32_t map = NewMap();
    DsMap_AddReal(map, "id", requestId);
    DsMap_AddString(map, "event_type", type);
    DsMap_AddReal(map, "result", result);
    return map;
}

template <class Record>
class RequestHandler : public SteamCallResultOf<Record> {
public:
    explicit RequestHandler(int32_t requestId) : m_requestId(requestId) {}

protected:
    int32_t m_requestId;
};

class CUGCDownloadResultHandler final : public RequestHandler<RemoteStorageDownloadUGCResult_t> {
public:
    CUGCDownloadResultHandler(int32_t id, const char* name) : RequestHandler(id), m_name(name) {
        if (m_name.size() > 1023) m_name.resize(1023);
    }

protected:
    void OnRecord(RemoteStorageDownloadUGCResult_t* r, bool io) override {
        const int32_t map = ResultMap(m_requestId, "ugc_download", ResultOf(r->m_eResult, io));
        DsMap_AddString(map, "original_filename", std::string(r->m_pchFileName, strnlen(r->m_pchFileName, 260)).c_str());
        DsMap_AddString(map, "dest_filename", m_name.c_str());
        DsMap_AddInt64(map, "ugc_handle", int64_t(r->m_hFile));
        Steam_PostEvent(map);
    }

private:
    std::string m_name;
};

class CCreateItemResultHandler final : public RequestHandler<CreateItemResult_t> {
public:
    using RequestHandler::RequestHandler;

protected:
    void OnRecord(CreateItemResult_t* r, bool io) override {
        const int32_t map = ResultMap(m_requestId, "ugc_create_item", ResultOf(r->m_eResult, io));
        DsMap_AddReal(map, "legal_agreement_required", r->m_bUserNeedsToAcceptWorkshopLegalAgreement ? 1 : 0);
        DsMap_AddInt64(map, "published_file_id", int64_t(r->m_nPublishedFileId));
        Steam_PostEvent(map);
    }
};

class CSubmitItemUpdateResultHandler final : public RequestHandler<SubmitItemUpdateResult_t> {
public:
    using RequestHandler::RequestHandler;

protected:
    void OnRecord(SubmitItemUpdateResult_t* r, bool io) override {
        const int32_t map = ResultMap(m_requestId, "ugc_update_item", ResultOf(r->m_eResult, io));
        DsMap_AddReal(map, "legal_agreement_required", r->m_bUserNeedsToAcceptWorkshopLegalAgreement ? 1 : 0);
        Steam_PostEvent(map);
    }
};

template <class Record>
class SubscriptionHandler final : public RequestHandler<Record> {
public:
    SubscriptionHandler(int32_t id, const char* type) : RequestHandler<Record>(id), m_type(type) {}

protected:
    void OnRecord(Record* r, bool io) override {
        const int32_t map = ResultMap(this->m_requestId, m_type, ResultOf(r->m_eResult, io));
        DsMap_AddInt64(map, "published_file_id", int64_t(r->m_nPublishedFileId));
        Steam_PostEvent(map);
    }

private:
    const char* m_type;
};

class CRequestUGCDetailsResultHandler final : public RequestHandler<SteamUGCRequestUGCDetailsResult_t> {
public:
    using RequestHandler::RequestHandler;

protected:
    void OnRecord(SteamUGCRequestUGCDetailsResult_t* r, bool io) override {
        const int32_t result = ResultOf(r->m_details.m_eResult, io);
        const int32_t map = ResultMap(m_requestId, "ugc_item_details", result);
        DsMap_AddReal(map, "cached_data", r->m_bCachedData ? 1 : 0);
        if (result == STEAM_RESULT_OK) FillDetailsMap(map, r->m_details);
        Steam_PostEvent(map);
    }
};

class CQueryUGCResultHandler final : public RequestHandler<SteamUGCQueryCompleted_t> {
public:
    using RequestHandler::RequestHandler;

protected:
    void OnRecord(SteamUGCQueryCompleted_t* r, bool io) override {
        const int32_t result = ResultOf(r->m_eResult, io);
        const int32_t map = ResultMap(m_requestId, "ugc_query", result);
        DsMap_AddReal(map, "num_results", r->m_unNumResultsReturned);
        DsMap_AddReal(map, "total_matching", r->m_unTotalMatchingResults);
        DsMap_AddInt64(map, "ugc_query_handle", int64_t(r->m_handle));
        DsMap_AddReal(map, "cached_data", r->m_bCachedData ? 1 : 0);
        ISteamUGC* ugc = g_SteamInterfaces.ugc;
        if (ugc && result == STEAM_RESULT_OK && r->m_unNumResultsReturned > 0) {
            const int32_t list = DsList_CreateNew();
            DsMap_AddList(map, "results_list", list);
            auto details = std::make_unique<SteamUGCDetails_t>();
            for (uint32_t i = 0; i < r->m_unNumResultsReturned; ++i) {
                std::memset(details.get(), 0, sizeof *details);
                if (!ugc->GetQueryUGCResult(r->m_handle, i, details.get())) continue;
                const int32_t item = NewMap();
                FillDetailsMap(item, *details);
                DsList_AddMap(list, item);
            }
        }
        if (ugc) ugc->ReleaseQueryUGCRequest(r->m_handle);
        Steam_PostEvent(map);
    }
};

// Starts an asynchronous call whose handler is made with the request id.
template <class Handler, class... Extra>
double Start(SteamAPICall_t call, int32_t requestId, Extra... extra) {
    (new Handler(requestId, extra...))->Arm(call);
    return requestId;
}

}  // namespace

void Steam_UGC_Init() {
    Steam_UGC_Release();
    g_ugcCallbacks = new CUGCCallbacks();
    if (g_SteamInterfaces.user && g_SteamInterfaces.user->BLoggedOn())
        g_RunnerConsole->Output("Logged in steam user id %ld\n", long(uint32_t(g_SteamInterfaces.user->GetSteamID())));
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    if (!ugc) {
        g_RunnerConsole->Output("SteamUGC is NULL, stopping init\n");
        return;
    }
    const uint32_t count = ugc->GetNumSubscribedItems();
    g_RunnerConsole->Output("Found %d subscribed items\n", int(count));
    if (count == 0) return;
    std::vector<PublishedFileId_t> items(count);
    const uint32_t got = std::min(count, ugc->GetSubscribedItems(items.data(), count));
    for (uint32_t i = 0; i < got; ++i) AllowItemFolder(items[i]);
}

void Steam_UGC_Release() {
    delete g_ugcCallbacks;
    g_ugcCallbacks = nullptr;
}

double SteamUGC_Download(UGCHandle_t handle, const char* name) {
    ISteamRemoteStorage* storage = g_SteamInterfaces.remoteStorage;
    // The destination is the name as any file function would write it: in
    // the save folder, or refused.
    char destination[2048];
    if (!storage || !LoadSave_TranslateSavePath(destination, sizeof destination, name)) return -1;
    CreateDirectoryForFile(destination);
    const int32_t id = Steam_NextRequestId();
    return Start<CUGCDownloadResultHandler>(storage->UGCDownloadToLocation(handle, destination, 0), id, name);
}

double SteamUGC_CreateItem(AppId_t app, int32_t type) {
    const int32_t id = Steam_NextRequestId();
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    return Start<CCreateItemResultHandler>(ugc ? ugc->CreateItem(app, type) : 0, id);
}

double SteamUGC_SubmitItemUpdate(UGCUpdateHandle_t handle, const char* note) {
    const int32_t id = Steam_NextRequestId();
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    return Start<CSubmitItemUpdateResultHandler>(ugc ? ugc->SubmitItemUpdate(handle, note) : 0, id);
}

double SteamUGC_SubscribeItem(PublishedFileId_t item) {
    const int32_t id = Steam_NextRequestId();
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    return Start<SubscriptionHandler<RemoteStorageSubscribePublishedFileResult_t>>(
        ugc ? ugc->SubscribeItem(item) : 0, id, "ugc_subscribe_item");
}

double SteamUGC_UnsubscribeItem(PublishedFileId_t item) {
    const int32_t id = Steam_NextRequestId();
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    return Start<SubscriptionHandler<RemoteStorageUnsubscribePublishedFileResult_t>>(
        ugc ? ugc->UnsubscribeItem(item) : 0, id, "ugc_unsubscribe_item");
}

double SteamUGC_RequestItemDetails(PublishedFileId_t item, uint32_t maxAge) {
    const int32_t id = Steam_NextRequestId();
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    return Start<CRequestUGCDetailsResultHandler>(ugc ? ugc->RequestUGCDetails(item, maxAge) : 0, id);
}

double SteamUGC_SendQuery(UGCQueryHandle_t query) {
    const int32_t id = Steam_NextRequestId();
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    return Start<CQueryUGCResultHandler>(ugc ? ugc->SendQueryUGCRequest(query) : 0, id);
}

double SteamUGC_GetSubscribedItems(int32_t listId) {
    if (listId < 0) return 0;
    DsList_ClearById(listId);
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    const uint32_t count = ugc ? ugc->GetNumSubscribedItems() : 0;
    if (count == 0) return 0;
    std::vector<PublishedFileId_t> items(count);
    const uint32_t got = std::min(count, ugc->GetSubscribedItems(items.data(), count));
    for (uint32_t i = 0; i < got; ++i) DsList_AddInt64(listId, int64_t(items[i]));
    return got;
}

double SteamUGC_GetItemInstallInfo(PublishedFileId_t item, int32_t mapId) {
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    const uint32_t state = ugc ? ugc->GetItemState(item) : 0;
    uint64_t size = 0;
    uint32_t stamp = 0;
    char folder[512] = {};
    const bool read = ugc && ugc->GetItemInstallInfo(item, &size, folder, sizeof folder, &stamp);
    folder[sizeof folder - 1] = '\0';
    if (mapId >= 0) {
        DsMap_ClearById(mapId);
        if (read) {
            DsMap_AddReal(mapId, "size_on_disk", double(size));
            DsMap_AddReal(mapId, "legacy_item", Bit(state, ITEM_LEGACY));
            DsMap_AddString(mapId, "folder", folder);
        }
    }
    if (read) AllowPath(folder, state);
    return read ? 1 : 0;
}

double SteamUGC_GetItemUpdateInfo(PublishedFileId_t item, int32_t mapId) {
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    uint64_t downloaded = 0, total = 0;
    const bool read = ugc && ugc->GetItemDownloadInfo(item, &downloaded, &total);
    const uint32_t state = ugc ? ugc->GetItemState(item) : 0;
    if (mapId >= 0) {
        DsMap_ClearById(mapId);
        if (read) {
            DsMap_AddReal(mapId, "needs_update", Bit(state, ITEM_NEEDS_UPDATE));
            DsMap_AddReal(mapId, "is_downloading", Bit(state, ITEM_DOWNLOADING));
            DsMap_AddReal(mapId, "bytes_downloaded", double(downloaded));
            DsMap_AddReal(mapId, "bytes_total", double(total));
            DsMap_AddReal(mapId, "is_legacy", Bit(state, ITEM_LEGACY));
            DsMap_AddReal(mapId, "is_download_pending", Bit(state, ITEM_DOWNLOAD_PENDING));
            DsMap_AddReal(mapId, "is_installed", Bit(state, ITEM_INSTALLED));
        }
    }
    return read ? 1 : 0;
}

double SteamUGC_NumSubscribedItems() {
    return g_SteamInterfaces.ugc ? g_SteamInterfaces.ugc->GetNumSubscribedItems() : 0;
}

UGCUpdateHandle_t SteamUGC_StartItemUpdate(AppId_t app, PublishedFileId_t item) {
    return g_SteamInterfaces.ugc ? g_SteamInterfaces.ugc->StartItemUpdate(app, item) : ~uint64_t(0);
}

double SteamUGC_SetItemTitle(UGCUpdateHandle_t handle, const char* title) {
    return g_SteamInterfaces.ugc && g_SteamInterfaces.ugc->SetItemTitle(handle, title) ? 1 : 0;
}

double SteamUGC_SetItemDescription(UGCUpdateHandle_t handle, const char* text) {
    return g_SteamInterfaces.ugc && g_SteamInterfaces.ugc->SetItemDescription(handle, text) ? 1 : 0;
}

double SteamUGC_SetItemVisibility(UGCUpdateHandle_t handle, int32_t visibility) {
    return g_SteamInterfaces.ugc && g_SteamInterfaces.ugc->SetItemVisibility(handle, visibility) ? 1 : 0;
}

double SteamUGC_SetItemTags(UGCUpdateHandle_t handle, const std::vector<const char*>& tags) {
    if (tags.empty() || !g_SteamInterfaces.ugc) return 0;
    SteamParamStringArray_t array{const_cast<const char**>(tags.data()), int32_t(tags.size())};
    return g_SteamInterfaces.ugc->SetItemTags(handle, &array) ? 1 : 0;
}

namespace {
bool IsFolder(const char* path) {
    struct stat info {};
    return *path && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}
}  // namespace

double SteamUGC_SetItemContent(UGCUpdateHandle_t handle, const char* folder) {
    char path[1024];
    const bool found = (LoadSave_TranslateSavePath(path, sizeof path, folder) && IsFolder(path)) ||
                       (LoadSave_TranslateBundlePath(path, sizeof path, folder) && IsFolder(path));
    if (!found) {
        g_RunnerConsole->Output("ERROR:failed to find content directory %s\n", folder);
        return 0;
    }
    g_RunnerConsole->Output("Found content directory: %s\n", path);
    const bool result = g_SteamInterfaces.ugc && g_SteamInterfaces.ugc->SetItemContent(handle, path);
    g_RunnerConsole->Output("SetItemContent result=%d\n", result ? 1 : 0);
    return result ? 1 : 0;
}

double SteamUGC_SetItemPreview(UGCUpdateHandle_t handle, const char* file) {
    char path[1024];
    const bool found = (LoadSave_SaveFileExists(file) && LoadSave_TranslateSavePath(path, sizeof path, file)) ||
                       (LoadSave_BundleFileExists(file) && LoadSave_TranslateBundlePath(path, sizeof path, file));
    if (!found) {
        g_RunnerConsole->Output("ERROR:failed to find preview file %s\n", file);
        return 0;
    }
    g_RunnerConsole->Output("found preview file: %s\n", path);
    const bool result = g_SteamInterfaces.ugc && g_SteamInterfaces.ugc->SetItemPreview(handle, path);
    g_RunnerConsole->Output("SetItemPreview result=%d\n", result ? 1 : 0);
    return result ? 1 : 0;
}

double SteamUGC_GetItemUpdateProgress(UGCUpdateHandle_t handle, int32_t mapId) {
    uint64_t processed = 0, total = 0;
    const int status = g_SteamInterfaces.ugc ? g_SteamInterfaces.ugc->GetItemUpdateProgress(handle, &processed, &total) : 0;
    if (mapId >= 0) {
        static const char* const NAMES[] = {"Invalid", "PreparingConfig", "PreparingContent", "UploadingContent",
                                            "UploadingPreviewFile", "CommittingChanges"};
        DsMap_ClearById(mapId);
        DsMap_AddReal(mapId, "status_code", status);
        DsMap_AddString(mapId, "status_string", status >= 0 && status <= 5 ? NAMES[status] : "unknown");
        DsMap_AddReal(mapId, "bytes_processed", double(processed));
        DsMap_AddReal(mapId, "bytes_total", double(total));
    }
    return 1;
}

UGCQueryHandle_t SteamUGC_CreateQueryUserEx(int32_t list, int32_t matching, int32_t sort, uint32_t page,
                                            uint32_t account, AppId_t creator, AppId_t consumer) {
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    return ugc ? ugc->CreateQueryUserUGCRequest(account, list, matching, sort, creator, consumer, page) : ~uint64_t(0);
}

UGCQueryHandle_t SteamUGC_CreateQueryUser(int32_t list, int32_t matching, int32_t sort, uint32_t page) {
    const uint32_t account = g_SteamInterfaces.user ? uint32_t(g_SteamInterfaces.user->GetSteamID()) : 0;
    return SteamUGC_CreateQueryUserEx(list, matching, sort, page, account, 0, Steam_OwnAppId());
}

UGCQueryHandle_t SteamUGC_CreateQueryAllEx(int32_t query, int32_t matching, uint32_t page, AppId_t creator,
                                           AppId_t consumer) {
    ISteamUGC* ugc = g_SteamInterfaces.ugc;
    return ugc ? ugc->CreateQueryAllUGCRequest(query, matching, creator, consumer, page) : ~uint64_t(0);
}

UGCQueryHandle_t SteamUGC_CreateQueryAll(int32_t query, int32_t matching, uint32_t page) {
    return SteamUGC_CreateQueryAllEx(query, matching, page, 0, Steam_OwnAppId());
}
