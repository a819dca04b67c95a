#include "IO/LoadSaveFOpen_Async.h"

#include <cstring>

#include "Buffer/Buffer_Manager.h"
#include "Code/Value.h"
#include "Platform/MemoryManager.h"
#include "Support/Support_DS_Runner.h"

namespace {

constexpr const char* TAG_ASYNC = "Files/IO/LoadSaveFOpen";

// What a queued result carries to its callbacks.
struct AsyncEventData {
    DsMapRef map;
    int32_t eventNumber;
    int32_t bufferId;  // -1 for none
};

HTTP_REQ_CONTEXT* QueueResult(int32_t mapId, int32_t bufferId, int32_t eventNumber) {
    auto* data = static_cast<AsyncEventData*>(MemoryManager_Alloc(sizeof(AsyncEventData), TAG_ASYNC, __LINE__, true));
    *data = AsyncEventData{DsMap_Ref(mapId), eventNumber, bufferId};
    auto* request =
        new HTTP_REQ_CONTEXT(nullptr, 0, AsyncEvent_ReportMap, AsyncEvent_FreeMapAndBuffer, data, true);
    request->m_status = ASYNC_STATUS_COMPLETE;
    return request;
}

void AddHeaderLine(CDS_Map* map, const char* line, size_t length) {
    const char* end = line + length;
    for (const char* p = line; p + 1 < end; ++p) {
        if (p[0] != ':' || p[1] != ' ') continue;
        char* key = static_cast<char*>(MemoryManager_Alloc(size_t(p - line) + 1, TAG_ASYNC, __LINE__, false));
        std::memcpy(key, line, size_t(p - line));
        key[p - line] = '\0';
        char* text = static_cast<char*>(MemoryManager_Alloc(size_t(end - p - 2) + 1, TAG_ASYNC, __LINE__, false));
        std::memcpy(text, p + 2, size_t(end - p - 2));
        text[end - p - 2] = '\0';
        DynValue k = Value_Undefined(), v = Value_Undefined();
        Value_SetString(&k, key);
        Value_SetString(&v, text);
        map->Add(&k, &v);
        Value_Release(&k);
        Value_Release(&v);
        MemoryManager_Free(key);
        MemoryManager_Free(text);
        return;
    }
}

// Takes the request out of the list; it must be in it.
void Unlink(HTTP_REQ_CONTEXT* request, HTTP_REQ_CONTEXT* previous) {
    if (previous)
        previous->m_pNext = request->m_pNext;
    else
        g_pHttpHead = request->m_pNext;
    request->m_pNext = nullptr;
}

// Runs the event with the map visible to it, then destroys the map, unless
// the event code destroyed it and its id now names a map of the script's.
void Deliver(int event, int32_t mapId) {
    const DsMapRef map = DsMap_Ref(mapId);
    g_AsyncLoadMapId = mapId;
    if (event >= ASYNC_EVENT_FIRST && g_PerformAsyncEvent) g_PerformAsyncEvent(event);
    DsMap_DestroyRef(map);
    g_AsyncLoadMapId = -1;
}

}  // namespace

HTTP_REQ_CONTEXT* g_pHttpHead = nullptr;
int32_t g_HttpRequestCount = 0;
int32_t g_AsyncLoadMapId = -1;
AsyncEventPerformer g_PerformAsyncEvent = nullptr;
AsyncProgressMapBuilder g_BuildProgressMap = nullptr;

void* HTTP_REQ_CONTEXT::operator new(size_t size) { return MemoryManager_Alloc(size, TAG_ASYNC, __LINE__, true); }

void HTTP_REQ_CONTEXT::operator delete(void* block) { MemoryManager_Free(block); }

HTTP_REQ_CONTEXT::HTTP_REQ_CONTEXT(const char* url, int32_t resultSize, AsyncProcessCallback process,
                                   AsyncCleanupCallback cleanup, void* userData, bool append)
    : m_process(process), m_cleanup(cleanup), m_userData(userData), m_id(g_HttpRequestCount++),
      m_headerMapId(DsMap_CreateNew()), m_headerMap(DsMap_Ref(m_headerMapId)), m_dataSize(resultSize) {
    if (url) m_url = String_Duplicate(url);
    if (resultSize > 0) {
        m_data = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(resultSize), TAG_ASYNC, __LINE__, false));
        std::memset(m_data, 0xFF, size_t(resultSize));
    }
    if (append && g_pHttpHead) {
        HTTP_REQ_CONTEXT* last = g_pHttpHead;
        while (last->m_pNext) last = last->m_pNext;
        last->m_pNext = this;
    } else {
        m_pNext = g_pHttpHead;
        g_pHttpHead = this;
    }
}

HTTP_REQ_CONTEXT::~HTTP_REQ_CONTEXT() {
    MemoryManager_Free(m_data);
    MemoryManager_Free(m_url);
    DsMap_DestroyRef(m_headerMap);
}

void HTTP_REQ_CONTEXT::SetResponseHeaders(const char* headers) {
    CDS_Map* map = DsMap_Find(m_headerMapId);
    if (!headers || !map) return;
    const char* line = headers;
    for (const char* p = headers;; ++p) {
        if (*p == '\r' || *p == '\n' || *p == '\0') {
            AddHeaderLine(map, line, size_t(p - line));
            if (*p == '\0') break;
            line = p + 1;
        }
    }
}

HTTP_REQ_CONTEXT* CreateAsyncEventWithDsMap(int32_t mapId, int32_t eventNumber) {
    return QueueResult(mapId, -1, eventNumber);
}

HTTP_REQ_CONTEXT* CreateAsyncEventWithDsMapAndBuffer(int32_t mapId, int32_t bufferId, int32_t eventNumber) {
    return QueueResult(mapId, bufferId, eventNumber);
}

int AsyncEvent_ReportMap(HTTP_REQ_CONTEXT*, void* userData, int32_t* mapId) {
    auto* data = static_cast<AsyncEventData*>(userData);
    *mapId = data->map.id;
    return data->eventNumber;
}

void AsyncEvent_FreeMapAndBuffer(HTTP_REQ_CONTEXT* request) {
    auto* data = static_cast<AsyncEventData*>(request->m_userData);
    if (!data) return;
    DsMap_DestroyRef(data->map);
    if (data->bufferId >= 0) Buffer_Free(data->bufferId);
    MemoryManager_Free(data);
    request->m_userData = nullptr;
}

void HandleAsyncRequests() {
    const int32_t firstLate = g_HttpRequestCount;
    HTTP_REQ_CONTEXT* previous = nullptr;
    HTTP_REQ_CONTEXT* request = g_pHttpHead;
    while (request) {
        if (!request->m_active || request->m_id - firstLate >= 0) {
            previous = request;
            request = request->m_pNext;
            continue;
        }
        if (request->m_poll) request->m_poll(request);

        if (request->m_status == ASYNC_STATUS_IN_PROGRESS) {
            g_AsyncLoadMapId = -1;
            if (request->m_process && g_BuildProgressMap) {
                int32_t mapId = -1;
                int event = g_BuildProgressMap(request, &mapId);
                Deliver(event, mapId);
            }
            previous = request;
            request = request->m_pNext;
        } else if (request->m_status == ASYNC_STATUS_COMPLETE) {
            Unlink(request, previous);
            g_AsyncLoadMapId = -1;
            int32_t mapId = -1;
            int event = request->m_process ? request->m_process(request, request->m_userData, &mapId) : 0;
            Deliver(event, mapId);
            if (request->m_cleanup) request->m_cleanup(request);
            delete request;
            previous = nullptr;
            request = g_pHttpHead;
        } else {
            previous = request;
            request = request->m_pNext;
        }
    }
}
