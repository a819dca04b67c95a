// The base of every piece of work that finishes after the call that started
// it: the request record, the pending request list the asynchronous pass
// walks, and the helpers that queue a finished result for delivery.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Support/Support_Data_Structures.h"

class HTTP_REQ_CONTEXT;

// Builds the event's map on completion and gives the asynchronous Other
// event number; a number below 60 delivers no event.
using AsyncProcessCallback = int (*)(HTTP_REQ_CONTEXT* request, void* userData, int32_t* mapId);
using AsyncCleanupCallback = void (*)(HTTP_REQ_CONTEXT* request);
using AsyncPollCallback = void (*)(HTTP_REQ_CONTEXT* request);

constexpr int32_t ASYNC_STATUS_RUNNING = 1;
constexpr int32_t ASYNC_STATUS_IN_PROGRESS = 3;  // an HTTP request reporting progress
constexpr int32_t ASYNC_STATUS_COMPLETE = 7;

// Asynchronous Other events run only from this number up.
constexpr int32_t ASYNC_EVENT_FIRST = 60;

class HTTP_REQ_CONTEXT {
public:
    // Links the request into the pending list: at the tail when `append` is
    // set and the list is not empty, else at the head.
    HTTP_REQ_CONTEXT(const char* url, int32_t resultSize, AsyncProcessCallback process, AsyncCleanupCallback cleanup,
                     void* userData, bool append);
    // Frees the result data, the URL and the header map; the request must
    // already be out of the list.
    virtual ~HTTP_REQ_CONTEXT();
    HTTP_REQ_CONTEXT(const HTTP_REQ_CONTEXT&) = delete;
    HTTP_REQ_CONTEXT& operator=(const HTTP_REQ_CONTEXT&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    // Adds each "key: value" line of the text (lines end at any CR or LF)
    // to the header map as a pair of strings; other lines are skipped.
    void SetResponseHeaders(const char* headers);

    HTTP_REQ_CONTEXT* m_pNext = nullptr;
    bool m_active = true;
    int32_t m_status = ASYNC_STATUS_RUNNING;
    AsyncProcessCallback m_process;
    AsyncCleanupCallback m_cleanup;
    AsyncPollCallback m_poll = nullptr;
    void* m_userData;
    char* m_url = nullptr;
    int32_t m_id;
    int32_t m_httpStatus = 200;
    int32_t m_headerMapId;
    DsMapRef m_headerMap;  // the map m_headerMapId named when the request was made
    int32_t m_httpWord = 0;
    uint8_t* m_data = nullptr;  // every byte 0xFF until filled
    int32_t m_dataSize;
    int32_t m_downloaded = 0;
    int32_t m_contentLength = -1;
};

// The head of the pending request list, in delivery order.
extern HTTP_REQ_CONTEXT* g_pHttpHead;
// The request id the next request takes; shared by every kind of request.
extern int32_t g_HttpRequestCount;

// Queues a finished result: the map reaches the asynchronous Other event of
// that number in the next asynchronous pass and is destroyed after it.
HTTP_REQ_CONTEXT* CreateAsyncEventWithDsMap(int32_t mapId, int32_t eventNumber);
// The same with a buffer that lives until right after the event.
HTTP_REQ_CONTEXT* CreateAsyncEventWithDsMapAndBuffer(int32_t mapId, int32_t bufferId, int32_t eventNumber);

// The callbacks of queued results: give the map and the event number; then
// destroy the map (when the pass has not already), free the buffer and the
// event data.
int AsyncEvent_ReportMap(HTTP_REQ_CONTEXT* request, void* userData, int32_t* mapId);
void AsyncEvent_FreeMapAndBuffer(HTTP_REQ_CONTEXT* request);

// The map id that async_load reads: the map of the asynchronous event being
// run, -1 otherwise.
extern int32_t g_AsyncLoadMapId;

// Runs an asynchronous Other event for every instance that has it; set by
// the game step's event dispatch. Without one, events are not run but
// their maps are still destroyed.
using AsyncEventPerformer = void (*)(int32_t eventNumber);
extern AsyncEventPerformer g_PerformAsyncEvent;
// Builds the progress map of an HTTP request in progress and gives its
// event number; set by the HTTP layer.
using AsyncProgressMapBuilder = int (*)(HTTP_REQ_CONTEXT* request, int32_t* mapId);
extern AsyncProgressMapBuilder g_BuildProgressMap;

// The request-list walk of the asynchronous pass: polls each active
// request, reports progress of requests in progress, and delivers complete
// ones (map visible through async_load for exactly one event run), one per
// walk from the head, deleting each after its clean-up. Requests made while
// the walk runs wait for the next pass, so an event that queues another
// result cannot keep the pass going forever.
void HandleAsyncRequests();
