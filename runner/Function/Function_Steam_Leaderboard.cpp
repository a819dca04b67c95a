// The leaderboard half of the statistics module: each board is found once
// and its handle kept; uploads and downloads made before the handle is
// known wait in a queue. Every upload and download reaches the game as a
// Steam event.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Buffer/Buffer_Manager.h"
#include "Buffer/IBuffer.h"
#include "Function/Function_Steam.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "Runner/Runner_Console.h"
#include "Support/Support_Base64.h"
#include "Support/Support_DS_Runner.h"
#include "Support/Support_Data_Structures.h"

namespace {

constexpr int MAX_ENTRIES = 100;
constexpr int MAX_DETAILS = 64;
constexpr int MAX_DETAIL_BYTES = 256;
constexpr int KEEP_BEST = 1, FORCE_UPDATE = 2;

struct Slot {
    std::string name;
    SteamLeaderboard_t handle = 0;
    bool found = false;
    bool createRequested = false;
};

struct Request {
    bool upload;
    std::string name;
    int32_t score = 0;
    int32_t postId = 0;
    std::vector<int32_t> details;
    int type = 0, start = 0, end = 0;
    int32_t requestId = -1;  // download: its context's id
};

struct DownloadData {
    int32_t result = 0;
    std::string name;
    std::vector<LeaderboardEntry_t> entries;
    std::vector<std::vector<int32_t>> details;
};

std::vector<Slot> g_slots;
std::vector<Request> g_queue;  // oldest first
int32_t g_nextPostId = 1;

Slot* FindSlot(const std::string& name) {
    for (Slot& s : g_slots)
        if (s.name == name) return &s;
    return nullptr;
}

HTTP_REQ_CONTEXT* FindContext(int32_t id) {
    for (HTTP_REQ_CONTEXT* r = g_pHttpHead; r; r = r->m_pNext)
        if (r->m_id == id) return r;
    return nullptr;
}

void FinishDownload(int32_t requestId, int32_t result) {
    HTTP_REQ_CONTEXT* context = FindContext(requestId);
    if (!context) return;
    static_cast<DownloadData*>(context->m_userData)->result = result;
    context->m_status = ASYNC_STATUS_COMPLETE;
}

std::string JsonEscape(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '"' || *p == '\\') out += '\\';
        out += *p;
    }
    return out;
}

int BuildDownloadMap(HTTP_REQ_CONTEXT* request, void* userData, int32_t* mapId) {
    const auto* data = static_cast<const DownloadData*>(userData);
    const int32_t map = CreateDsMap(0);
    DsMap_AddString(map, "event_type", "leaderboard_download");
    DsMap_AddReal(map, "id", request->m_id);
    if (data->result < 0) {
        DsMap_AddReal(map, "status", -1);
        DsMap_AddReal(map, "lb_name", 0);
        DsMap_AddReal(map, "num_entries", 0);
        DsMap_AddReal(map, "entries", 0);
    } else {
        std::string json = "{\n\"entries\": [\n";
        ISteamFriends* friends = g_SteamInterfaces.friends;
        for (size_t i = 0; i < data->entries.size(); ++i) {
            const LeaderboardEntry_t& e = data->entries[i];
            const std::string name = JsonEscape(friends ? friends->GetFriendPersonaName(e.m_steamIDUser) : "");
            json += "{ \"name\":\"" + name + "\" , \"score\":" + std::to_string(e.m_nScore) +
                    " , \"rank\":" + std::to_string(e.m_nGlobalRank);
            const std::vector<int32_t>& words = data->details[i];
            if (words.empty()) {
                json += " }";
            } else {
                std::vector<uint8_t> bytes;
                for (int32_t w : words)
                    for (int b = 0; b < 4; ++b) bytes.push_back(uint8_t(uint32_t(w) >> (8 * b)));
                std::vector<char> encoded(Base64_EncodedLength(bytes.size()) + 1);
                Base64_Encode(bytes.data(), bytes.size(), encoded.data());
                json += ", \"data\":\"" + std::string(encoded.data()) + "\" }";
            }
            json += i + 1 < data->entries.size() ? ",\n" : "\n";
        }
        json += "]}";
        DsMap_AddReal(map, "status", 0);
        DsMap_AddString(map, "lb_name", data->name.c_str());
        DsMap_AddReal(map, "num_entries", double(data->entries.size()));
        DsMap_AddString(map, "entries", json.c_str());
    }
    *mapId = map;
    return 69;
}

void FreeDownloadData(HTTP_REQ_CONTEXT* request) {
    delete static_cast<DownloadData*>(request->m_userData);
    request->m_userData = nullptr;
}

std::string BoardName(SteamLeaderboard_t handle) {
    const char* name = g_SteamInterfaces.userStats ? g_SteamInterfaces.userStats->GetLeaderboardName(handle) : "";
    return std::string(name ? name : "").substr(0, 127);
}

class CLeaderboardUploadHandler final : public SteamCallResultOf<LeaderboardScoreUploaded_t> {
public:
    explicit CLeaderboardUploadHandler(int32_t postId) : m_postId(postId) {}

protected:
    void OnRecord(LeaderboardScoreUploaded_t* r, bool io) override {
        const std::string name = BoardName(r->m_hSteamLeaderboard);
        if (io)
            g_RunnerConsole->Output("IO Error uploading score %d to \"%s\"\n", r->m_nScore, name.c_str());
        else if (!r->m_bSuccess)
            g_RunnerConsole->Output("Failed to upload score %d to \"%s\"\n", r->m_nScore, name.c_str());
        else if (r->m_bScoreChanged)
            g_RunnerConsole->Output("uploaded score %d to lb %s - score was updated\n", r->m_nScore, name.c_str());
        else
            g_RunnerConsole->Output("uploaded score %d to lb %s - score was not updated\n", r->m_nScore,
                                    name.c_str());
        const bool success = !io && r->m_bSuccess;
        const int32_t map = CreateDsMap(0);
        DsMap_AddString(map, "event_type", "leaderboard_upload");
        DsMap_AddString(map, "lb_name", name.c_str());
        DsMap_AddReal(map, "success", success ? 1 : 0);
        DsMap_AddReal(map, "updated", success && r->m_bScoreChanged ? 1 : 0);
        DsMap_AddReal(map, "post_id", m_postId);
        DsMap_AddReal(map, "score", r->m_nScore);
        Steam_PostEvent(map);
    }

private:
    int32_t m_postId;
};

class CLeaderboardDownloadHandler final : public SteamCallResultOf<LeaderboardScoresDownloaded_t> {
public:
    explicit CLeaderboardDownloadHandler(int32_t requestId) : m_requestId(requestId) {}

protected:
    void OnRecord(LeaderboardScoresDownloaded_t* r, bool io) override {
        HTTP_REQ_CONTEXT* context = FindContext(m_requestId);
        if (!context) {
            g_RunnerConsole->Output("ERROR: failed to identify context for leaderboard download result\n");
            return;
        }
        context->m_status = ASYNC_STATUS_COMPLETE;
        auto* data = static_cast<DownloadData*>(context->m_userData);
        if (io) {
            data->result = -1;
            g_RunnerConsole->Output("Download leaderboard scores: IO Failure\n");
            return;
        }
        data->result = 1;
        const int count = std::max(0, std::min(r->m_cEntryCount, MAX_ENTRIES));
        data->name = BoardName(r->m_hSteamLeaderboard);
        g_RunnerConsole->Output("got scores for lb:%s %d entries\n", data->name.c_str(), count);
        ISteamUserStats* stats = g_SteamInterfaces.userStats;
        for (int i = 0; stats && i < count; ++i) {
            LeaderboardEntry_t entry{};
            int32_t words[MAX_DETAILS] = {};
            stats->GetDownloadedLeaderboardEntry(r->m_hSteamLeaderboardEntries, i, &entry, words, MAX_DETAILS);
            const int n = std::max(0, std::min(entry.m_cDetails, MAX_DETAILS));
            data->entries.push_back(entry);
            data->details.emplace_back(words, words + n);
        }
    }

private:
    int32_t m_requestId;
};

void Send(const Slot& slot, const Request& request, int method) {
    ISteamUserStats* stats = g_SteamInterfaces.userStats;
    if (!stats) return;
    if (request.upload) {
        (new CLeaderboardUploadHandler(request.postId))
            ->Arm(stats->UploadLeaderboardScore(slot.handle, method, request.score, request.details.data(),
                                                int(request.details.size())));
    } else {
        (new CLeaderboardDownloadHandler(request.requestId))
            ->Arm(stats->DownloadLeaderboardEntries(slot.handle, request.type, request.start, request.end));
    }
}

void ProcessQueue() {
    // Newest first; the others keep their order.
    for (size_t i = g_queue.size(); i-- > 0;) {
        const Slot* slot = FindSlot(g_queue[i].name);
        if (!slot || !slot->found) continue;
        const Request request = g_queue[i];
        g_queue.erase(g_queue.begin() + long(i));
        const std::string name = BoardName(slot->handle);
        if (request.upload)
            g_RunnerConsole->Output("Sending queued LB post: %s, %d \n", name.c_str(), request.score);
        else
            g_RunnerConsole->Output("Sending queued LB get: %s, %d, %d, %d, %d \n", name.c_str(), request.requestId,
                                    request.type, request.start, request.end);
        Send(*slot, request, KEEP_BEST);
    }
}

class CLeaderboardFindHandler final : public SteamCallResultOf<LeaderboardFindResult_t> {
public:
    CLeaderboardFindHandler(std::string name, bool create, int sort, int display)
        : m_name(std::move(name)), m_create(create), m_sort(sort), m_display(display) {}

    SteamAPICall_t NewCall() const {
        ISteamUserStats* stats = g_SteamInterfaces.userStats;
        if (!stats) return 0;
        return m_create ? stats->FindOrCreateLeaderboard(m_name.c_str(), m_sort, m_display)
                        : stats->FindLeaderboard(m_name.c_str());
    }

protected:
    void OnRecord(LeaderboardFindResult_t* r, bool io) override {
        Slot* slot = FindSlot(m_name);
        if (!slot) {
            g_RunnerConsole->Output("ERROR: failed to find entry for leaderboard: %s\n", m_name.c_str());
            return;
        }
        if (io) {
            g_RunnerConsole->Output("IO Error finding leaderboard \"%s\" - retrying\n", m_name.c_str());
            Arm(NewCall());
            return;
        }
        if (r->m_bLeaderboardFound) {
            g_RunnerConsole->Output("found leaderboard: %s\n", m_name.c_str());
            slot->handle = r->m_hSteamLeaderboard;
            slot->found = true;
            ProcessQueue();
            return;
        }
        g_RunnerConsole->Output("Failed to find leaderboard \"%s\"\n", m_name.c_str());
        for (size_t i = g_queue.size(); i-- > 0;) {
            if (g_queue[i].name != m_name) continue;
            if (!g_queue[i].upload) FinishDownload(g_queue[i].requestId, -1);
            g_queue.erase(g_queue.begin() + long(i));
        }
        *slot = g_slots.back();
        g_slots.pop_back();
    }

private:
    std::string m_name;
    bool m_create;
    int m_sort, m_display;
};

void StartFind(const std::string& name, bool create, int sort, int display) {
    auto* handler = new CLeaderboardFindHandler(name, create, sort, display);
    handler->Arm(handler->NewCall());
}

// The board's handle when it is known; otherwise a find is under way.
const Slot* Find(const std::string& name) {
    Slot* slot = FindSlot(name);
    if (slot) return slot->found ? slot : nullptr;
    g_slots.push_back(Slot{name});
    StartFind(name, false, 0, 0);
    return nullptr;
}

bool LoggedOn() { return g_SteamInterfaces.user && g_SteamInterfaces.user->BLoggedOn(); }

}  // namespace

void Steam_Leaderboards_Init() {
    g_slots.clear();
    g_slots.reserve(64);
    g_queue.clear();
}

void Steam_Leaderboards_Release() {
    g_slots.clear();
    g_queue.clear();
}

double SteamLeaderboard_Create(const char* name, int32_t sort, int32_t display) {
    if (!LoggedOn()) {
        g_RunnerConsole->Output("Create leaderboard failed: must be logged on\n");
        return 0;
    }
    Slot* slot = FindSlot(name);
    if (!slot) {
        g_slots.push_back(Slot{name, 0, false, true});
        StartFind(name, true, sort, display);
    } else if (!slot->found && !slot->createRequested) {
        slot->createRequested = true;
        StartFind(name, true, sort, display);
    }
    return 1;
}

double SteamLeaderboard_Upload(const char* name, int32_t score, int32_t bufferId, bool force) {
    if (!LoggedOn()) {
        g_RunnerConsole->Output("Upload score failed: must be logged on\n");
        return -1;
    }
    std::vector<int32_t> details;
    if (bufferId >= 0) {
        IBuffer* buffer = Buffer_Get(bufferId);
        if (!buffer) {
            g_RunnerConsole->Output("buffer index %d does not exist - no data will be uploaded\n", bufferId);
        } else {
            int32_t bytes = std::max(0, std::min(buffer->GetPosition(), buffer->size));
            if (bytes > MAX_DETAIL_BYTES) {
                g_RunnerConsole->Output("steam_upload_score_buffer: requested upload of %d bytes was truncated to max "
                                        "of 256 bytes\n",
                                        bytes);
                bytes = MAX_DETAIL_BYTES;
            }
            if (bytes > 0) {
                uint8_t block[MAX_DETAIL_BYTES] = {};
                std::memcpy(block, buffer->data, size_t(bytes));
                details.resize(size_t((bytes + 3) / 4));
                std::memcpy(details.data(), block, details.size() * 4);
            }
        }
    }
    const int32_t postId = g_nextPostId++;
    const Slot* slot = Find(name);
    Request request{true, name, score, postId, std::move(details)};
    if (slot)
        Send(*slot, request, force ? FORCE_UPDATE : KEEP_BEST);
    else
        g_queue.push_back(std::move(request));
    return postId;
}

double SteamLeaderboard_Download(const char* name, int32_t type, int32_t start, int32_t end) {
    if (!LoggedOn()) {
        g_RunnerConsole->Output("Download scores failed: must be logged on\n");
        return -1;
    }
    auto* context = new HTTP_REQ_CONTEXT(nullptr, 0, BuildDownloadMap, FreeDownloadData, new DownloadData(), true);
    const int32_t id = context->m_id;
    const Slot* slot = Find(name);
    Request request{false, name, 0, 0, {}};
    request.type = type;
    request.start = start;
    request.end = end;
    request.requestId = id;
    if (slot)
        Send(*slot, request, KEEP_BEST);
    else
        g_queue.push_back(std::move(request));
    return id;
}
