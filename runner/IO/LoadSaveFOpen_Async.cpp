#include "IO/LoadSaveFOpen_Async.h"

#include <cstring>

#include "Code/Value.h"
#include "Platform/MemoryManager.h"
#include "Support/Support_DS_Runner.h"

namespace {

constexpr const char* TAG_ASYNC = "Files/IO/LoadSaveFOpen";

// What a queued result carries to its callbacks.
struct AsyncEventData {
    int32_t mapId;
    int32_t eventNumber;
};

}  // namespace

HTTP_REQ_CONTEXT* g_pHttpHead = nullptr;
int32_t g_HttpRequestCount = 0;

void* HTTP_REQ_CONTEXT::operator new(size_t size) { return MemoryManager_Alloc(size, TAG_ASYNC, __LINE__, true); }

void HTTP_REQ_CONTEXT::operator delete(void* block) { MemoryManager_Free(block); }

HTTP_REQ_CONTEXT::HTTP_REQ_CONTEXT(const char* url, int32_t resultSize, AsyncProcessCallback process,
                                   AsyncCleanupCallback cleanup, void* userData, bool append)
    : m_process(process), m_cleanup(cleanup), m_userData(userData), m_id(g_HttpRequestCount++),
      m_headerMapId(DsMap_CreateNew()), m_dataSize(resultSize) {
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
    DsMap_DestroyById(m_headerMapId);
}

HTTP_REQ_CONTEXT* CreateAsyncEventWithDsMap(int32_t mapId, int32_t eventNumber) {
    auto* data = static_cast<AsyncEventData*>(MemoryManager_Alloc(sizeof(AsyncEventData), TAG_ASYNC, __LINE__, true));
    *data = AsyncEventData{mapId, eventNumber};
    auto* request =
        new HTTP_REQ_CONTEXT(nullptr, 0, AsyncEvent_ReportMap, AsyncEvent_FreeMapAndBuffer, data, true);
    request->m_status = ASYNC_STATUS_COMPLETE;
    return request;
}

int AsyncEvent_ReportMap(HTTP_REQ_CONTEXT*, void* userData, int32_t* mapId) {
    auto* data = static_cast<AsyncEventData*>(userData);
    *mapId = data->mapId;
    return data->eventNumber;
}

void AsyncEvent_FreeMapAndBuffer(HTTP_REQ_CONTEXT* request) {
    auto* data = static_cast<AsyncEventData*>(request->m_userData);
    if (!data) return;
    DsMap_DestroyById(data->mapId);
    MemoryManager_Free(data);
    request->m_userData = nullptr;
}
