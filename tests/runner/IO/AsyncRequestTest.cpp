#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Buffer/Buffer_Manager.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "Support/Support_DS_Runner.h"
#include "Support/Support_Data_Structures.h"

namespace {

struct Seen {
    int32_t event;
    int32_t map;
    bool mapLive;
    bool bufferLive;
};
std::vector<Seen> g_seen;
int32_t g_watchedBuffer = -1;
// Set by a test whose event queues another result each time it runs.
bool g_requeue = false;
// Set by a test whose event destroys async_load and makes a map of its own,
// which takes the freed id; the new map's id.
bool g_replace = false;
int32_t g_replacement = -1;

void Record(int32_t event) {
    g_seen.push_back({event, g_AsyncLoadMapId, DsMap_Find(g_AsyncLoadMapId) != nullptr,
                      Buffer_Get(g_watchedBuffer) != nullptr});
    if (g_requeue) CreateAsyncEventWithDsMap(DsMap_CreateNew(), 63);
    if (g_replace) {
        DsMap_DestroyById(g_AsyncLoadMapId);
        g_replacement = DsMap_CreateNew();
    }
}

class AsyncRequests : public testing::Test {
protected:
    void SetUp() override {
        Ds_DestroyAll();
        g_seen.clear();
        g_requeue = false;
        g_replace = false;
        g_replacement = -1;
        g_watchedBuffer = -1;
        g_PerformAsyncEvent = Record;
    }
    void TearDown() override {
        while (g_pHttpHead) {
            HTTP_REQ_CONTEXT* next = g_pHttpHead->m_pNext;
            delete g_pHttpHead;
            g_pHttpHead = next;
        }
        g_PerformAsyncEvent = nullptr;
        g_BuildProgressMap = nullptr;
        Buffer_FreeAll();
        Ds_DestroyAll();
    }
};

TEST_F(AsyncRequests, QueuedResultsArriveInOrderInTheNextPassAndTheirMapsGo) {
    int32_t first = DsMap_CreateNew();
    int32_t second = DsMap_CreateNew();
    CreateAsyncEventWithDsMap(first, 69);
    CreateAsyncEventWithDsMap(second, 75);
    HandleAsyncRequests();
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].event, 69);
    EXPECT_EQ(g_seen[0].map, first);
    EXPECT_TRUE(g_seen[0].mapLive);
    EXPECT_EQ(g_seen[1].event, 75);
    EXPECT_EQ(g_seen[1].map, second);
    EXPECT_EQ(DsMap_Find(first), nullptr);
    EXPECT_EQ(DsMap_Find(second), nullptr);
    EXPECT_EQ(g_AsyncLoadMapId, -1);
    EXPECT_EQ(g_pHttpHead, nullptr);
}

TEST_F(AsyncRequests, AnEventNumberBelowSixtyRunsNothingButStillCleansUp) {
    int32_t map = DsMap_CreateNew();
    CreateAsyncEventWithDsMap(map, 59);
    HandleAsyncRequests();
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(DsMap_Find(map), nullptr);
    EXPECT_EQ(g_pHttpHead, nullptr);
}

TEST_F(AsyncRequests, ABufferLivesThroughItsEventAndGoesAfter) {
    g_watchedBuffer = Buffer_Create(4, buffer_fixed, 1);
    CreateAsyncEventWithDsMapAndBuffer(DsMap_CreateNew(), g_watchedBuffer, 73);
    HandleAsyncRequests();
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_TRUE(g_seen[0].bufferLive);
    EXPECT_EQ(Buffer_Get(g_watchedBuffer), nullptr);
}

TEST_F(AsyncRequests, AResultQueuedByAnEventWaitsForTheNextPass) {
    g_requeue = true;
    CreateAsyncEventWithDsMap(DsMap_CreateNew(), 63);
    HandleAsyncRequests();
    EXPECT_EQ(g_seen.size(), 1u);
    HandleAsyncRequests();
    EXPECT_EQ(g_seen.size(), 2u);
    g_requeue = false;
    HandleAsyncRequests();
    EXPECT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_pHttpHead, nullptr);
}

int g_polls = 0;
void CountPoll(HTTP_REQ_CONTEXT*) { ++g_polls; }
int Progress(HTTP_REQ_CONTEXT*, int32_t* mapId) {
    *mapId = DsMap_CreateNew();
    return 62;
}

TEST_F(AsyncRequests, RequestsInProgressReportAndStayInactiveOnesAreSkipped) {
    g_polls = 0;
    g_BuildProgressMap = Progress;
    auto* running = new HTTP_REQ_CONTEXT("http://example.com/", 0, AsyncEvent_ReportMap, nullptr, nullptr, true);
    running->m_status = ASYNC_STATUS_IN_PROGRESS;
    running->m_poll = CountPoll;
    auto* idle = new HTTP_REQ_CONTEXT(nullptr, 0, nullptr, nullptr, nullptr, true);
    idle->m_status = ASYNC_STATUS_COMPLETE;
    idle->m_active = false;
    idle->m_poll = CountPoll;

    HandleAsyncRequests();
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].event, 62);
    EXPECT_TRUE(g_seen[0].mapLive);
    EXPECT_EQ(DsMap_Find(g_seen[0].map), nullptr);
    EXPECT_EQ(g_polls, 1);
    EXPECT_EQ(g_pHttpHead, running);
    EXPECT_EQ(running->m_pNext, idle);
}

TEST_F(AsyncRequests, AMapTheEventMadeUnderTheSameIdOutlivesThePass) {
    int32_t map = DsMap_CreateNew();
    CreateAsyncEventWithDsMap(map, 69);
    g_replace = true;
    HandleAsyncRequests();
    ASSERT_EQ(g_seen.size(), 1u);
    ASSERT_EQ(g_replacement, map) << "the freed id is the lowest";
    EXPECT_NE(DsMap_Find(map), nullptr);
    EXPECT_EQ(g_pHttpHead, nullptr);
}

TEST_F(AsyncRequests, AHeaderMapIdReusedByAScriptKeepsTheScriptsMap) {
    auto* request = new HTTP_REQ_CONTEXT(nullptr, 0, nullptr, nullptr, nullptr, true);
    int32_t headers = request->m_headerMapId;
    DsMap_DestroyById(headers);
    ASSERT_EQ(DsMap_CreateNew(), headers);
    g_pHttpHead = nullptr;
    delete request;
    EXPECT_NE(DsMap_Find(headers), nullptr);
}

TEST_F(AsyncRequests, ResponseHeadersBecomeStringPairs) {
    auto* request = new HTTP_REQ_CONTEXT(nullptr, 4, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(request->m_data[3], 0xFF);
    request->SetResponseHeaders("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nX-Note: a: b\nBroken:line\r\n\r\n");
    request->SetResponseHeaders(nullptr);
    CDS_Map* map = DsMap_Find(request->m_headerMapId);
    ASSERT_NE(map, nullptr);
    std::vector<std::string> pairs;
    for (CDS_MapElement* e = map->FindFirst(); e; e = map->Next(e))
        pairs.push_back(std::string(Value_GetStringText(&e->key)) + "=" + Value_GetStringText(&e->value));
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pairs, (std::vector<std::string>{"Content-Type=text/plain", "X-Note=a: b"}));
}

}  // namespace
