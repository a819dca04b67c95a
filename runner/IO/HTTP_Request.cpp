#include "IO/HTTP_Request.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "Code/Value.h"
#include "Platform/MemoryManager.h"
#include "Platform/Platform_Thread.h"
#include "Runner/Runner_Console.h"
#include "Support/Support_DS_Runner.h"
#include "host/http/Http.h"

namespace {

constexpr const char* TAG = "Files/IO/Win32/LoadSave";
constexpr const char* AGENT = "Lumenforge HTTP";
constexpr int64_t PREALLOCATE_LIMIT = 64 * 1024 * 1024;

struct ThreadEntry {
    CThread* thread;
    HTTP_REQ_CONTEXT_FULL* request;
};

ThreadEntry g_threads[HTTP_MAX_THREADS];
int32_t g_threadCount = 0;

// Lets a waiter sleep until a worker ends instead of spinning on the pass.
std::mutex g_doneMutex;
std::condition_variable g_doneSignal;
int32_t g_workersRunning = 0;

void Log(const char* format, const char* text) {
    if (g_RunnerConsole) g_RunnerConsole->Output(format, text);
}

char* CopyBytes(const char* text, size_t length) {
    char* copy = static_cast<char*>(MemoryManager_Alloc(length + 1, TAG, __LINE__, false));
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

class WorkerSink final : public http::Sink {
public:
    explicit WorkerSink(HTTP_REQ_CONTEXT_FULL* request) : m_request(request) {}

    void Opened() override {
        HTTP_REQ_CONTEXT_FULL& r = *m_request;
        if (r.kind != HttpKind::General || std::strcmp(r.method, "GET") == 0)
            r.workerStatus.store(HTTP_STATUS_SENDING);
        else if (std::strcmp(r.method, "POST") == 0)
            r.workerStatus.store(HTTP_STATUS_SENDING_POST);
    }

    bool Headers(int32_t status, const char* raw, size_t length, int64_t contentLength) override {
        HTTP_REQ_CONTEXT_FULL& r = *m_request;
        r.m_httpStatus = status;
        r.rawHeaders = CopyBytes(raw, length);
        if (contentLength > g_HttpResponseLimit) return TooLarge();
        r.announced.store(contentLength < 0 ? -1 : int32_t(contentLength));
        // An announced length is only a promise: room for a very large one
        // is made as the bytes arrive.
        if (contentLength >= r.m_dataSize) Grow(int32_t(std::min<int64_t>(contentLength + 1, PREALLOCATE_LIMIT)));
        r.workerStatus.store(ASYNC_STATUS_IN_PROGRESS);
        return true;
    }

    bool Body(const uint8_t* bytes, size_t count) override {
        HTTP_REQ_CONTEXT_FULL& r = *m_request;
        const int64_t used = r.received.load();
        const int64_t needed = used + int64_t(count);
        if (needed > g_HttpResponseLimit) return TooLarge();
        if (needed > r.m_dataSize) {
            int64_t capacity = int64_t(r.m_dataSize) + r.m_dataSize / 2;
            if (capacity < needed) capacity = needed;
            if (capacity > g_HttpResponseLimit) capacity = g_HttpResponseLimit;
            Grow(int32_t(capacity));
        }
        std::memcpy(r.m_data + used, bytes, count);
        r.received.store(int32_t(needed));
        return true;
    }

    bool Cancelled() override { return m_request->cancel.load(); }

private:
    bool TooLarge() {
        char text[96];
        std::snprintf(text, sizeof text, "ReadResponse: the response is larger than %d bytes", g_HttpResponseLimit);
        m_request->SetError(text);
        return false;
    }

    void Grow(int32_t size) {
        HTTP_REQ_CONTEXT_FULL& r = *m_request;
        r.m_data = static_cast<uint8_t*>(MemoryManager_Realloc(r.m_data, size_t(size), TAG, __LINE__));
        r.m_dataSize = size;
    }

    HTTP_REQ_CONTEXT_FULL* m_request;
};

int32_t HttpWorker(CThread* thread) {
    auto* request = static_cast<HTTP_REQ_CONTEXT_FULL*>(thread->argument);
    http::Request exchange;
    exchange.url = request->m_url;
    exchange.agent = AGENT;
    exchange.method = request->kind == HttpKind::General ? request->method
                      : request->kind == HttpKind::FormPost ? "POST"
                                                             : "GET";
    exchange.headers = request->headerText;
    exchange.formBody = request->kind == HttpKind::FormPost;
    exchange.sendBody = request->kind != HttpKind::Get && request->body != nullptr;
    exchange.body = request->body;
    exchange.bodyLength = size_t(request->bodyLength);
    char error[HTTP_ERROR_TEXT_SIZE];
    WorkerSink sink(request);
    const bool ok = http::Perform(exchange, sink, error, sizeof error);
    if (!ok && !request->errorText) request->SetError(error);
    request->finished.store(true);
    {
        std::lock_guard<std::mutex> lock(g_doneMutex);
        --g_workersRunning;
    }
    g_doneSignal.notify_all();
    return ok ? 0 : -1;
}

// Copies what the worker reports into the fields the asynchronous pass reads.
void PollRequest(HTTP_REQ_CONTEXT* base) {
    LoadSave_PollHttpThreads();
    auto* request = static_cast<HTTP_REQ_CONTEXT_FULL*>(base);
    if (!request->thread) return;
    request->m_status = request->workerStatus.load();
    request->m_downloaded = request->received.load();
    request->m_contentLength = request->announced.load();
}

int BuildProgressMap(HTTP_REQ_CONTEXT* request, int32_t* mapId) {
    *mapId = DsMap_CreateNew();
    DsMap_AddReal(*mapId, "id", request->m_id);
    DsMap_AddReal(*mapId, "status", 1);
    DsMap_AddString(*mapId, "url", request->m_url ? request->m_url : "");
    DsMap_AddReal(*mapId, "contentLength", request->m_contentLength);
    DsMap_AddReal(*mapId, "sizeDownloaded", request->m_downloaded);
    return HTTP_EVENT;
}

void RemoveTableEntry(int32_t index) {
    g_threads[index] = g_threads[g_threadCount - 1];
    g_threads[g_threadCount - 1] = ThreadEntry{nullptr, nullptr};
    --g_threadCount;
}

int32_t FindTableEntry(const HTTP_REQ_CONTEXT_FULL* request) {
    for (int32_t i = 0; i < g_threadCount; ++i)
        if (g_threads[i].request == request) return i;
    return -1;
}

enum class StartResult { Full, Started, Refused };

int32_t QueueStatus(HttpKind kind);

// A new request whose thread the system refuses is deleted: no event
// follows for it. A queued one is started from inside the asynchronous
// pass's walk of the list, which must not lose a request under it, so it
// stays queued for the next poll instead.
StartResult StartHttpThread(HTTP_REQ_CONTEXT_FULL* request, bool fromQueue) {
    if (g_threadCount >= HTTP_MAX_THREADS) return StartResult::Full;
    auto* thread = new CThread();
    request->thread = thread;
    request->m_status = ASYNC_STATUS_RUNNING;
    request->workerStatus.store(ASYNC_STATUS_RUNNING);
    {
        std::lock_guard<std::mutex> lock(g_doneMutex);
        ++g_workersRunning;
    }
    g_threads[g_threadCount++] = ThreadEntry{thread, request};
    if (!thread->Start(HttpWorker, request)) {
        {
            std::lock_guard<std::mutex> lock(g_doneMutex);
            --g_workersRunning;
        }
        Log("%s: the system refused a new thread\n", "Create Http Thread");
        RemoveTableEntry(g_threadCount - 1);
        request->thread = nullptr;
        delete thread;
        if (fromQueue) {
            request->m_status = QueueStatus(request->kind);
        } else {
            if (request->m_cleanup) request->m_cleanup(request);
            LoadSave_RemoveHttpRequest(request);
        }
        return StartResult::Refused;
    }
    return StartResult::Started;
}

bool IsQueued(int32_t status) {
    return status == HTTP_STATUS_QUEUED_POST || status == HTTP_STATUS_QUEUED_GET ||
           status == HTTP_STATUS_QUEUED_REQUEST;
}

// The queued request nearest the end of the list: the oldest.
HTTP_REQ_CONTEXT_FULL* OldestQueued() {
    HTTP_REQ_CONTEXT_FULL* found = nullptr;
    for (HTTP_REQ_CONTEXT* r = g_pHttpHead; r; r = r->m_pNext) {
        auto* http = dynamic_cast<HTTP_REQ_CONTEXT_FULL*>(r);
        if (http && r->m_active && IsQueued(r->m_status)) found = http;
    }
    return found;
}

int32_t QueueStatus(HttpKind kind) {
    switch (kind) {
        case HttpKind::FormPost:
            return HTTP_STATUS_QUEUED_POST;
        case HttpKind::General:
            return HTTP_STATUS_QUEUED_REQUEST;
        case HttpKind::Get:
            break;
    }
    return HTTP_STATUS_QUEUED_GET;
}

HTTP_REQ_CONTEXT_FULL* Launch(HTTP_REQ_CONTEXT_FULL* request) {
    if (!g_BuildProgressMap) g_BuildProgressMap = BuildProgressMap;
    http::GlobalInit();
    switch (StartHttpThread(request, false)) {
        case StartResult::Full:
            request->m_status = QueueStatus(request->kind);
            return request;
        case StartResult::Started:
            return request;
        case StartResult::Refused:
            break;
    }
    return nullptr;
}

void CopyBody(HTTP_REQ_CONTEXT_FULL* request, const uint8_t* body, int32_t length) {
    if (!body) return;
    request->bodyLength = length;
    request->body = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(length) + 1, TAG, __LINE__, false));
    std::memcpy(request->body, body, size_t(length));
    request->body[length] = 0;
}

}  // namespace

int32_t g_HttpResponseLimit = 512 * 1024 * 1024;

HTTP_REQ_CONTEXT_FULL::HTTP_REQ_CONTEXT_FULL(const char* url, HttpKind requestKind, AsyncProcessCallback process,
                                             AsyncCleanupCallback cleanup, void* userData)
    : HTTP_REQ_CONTEXT(url, HTTP_INITIAL_BUFFER, process, cleanup, userData, false), kind(requestKind) {
    m_poll = PollRequest;
}

HTTP_REQ_CONTEXT_FULL::~HTTP_REQ_CONTEXT_FULL() {
    if (thread) {
        cancel.store(true);
        thread->WaitForExit();
        const int32_t index = FindTableEntry(this);
        if (index >= 0) RemoveTableEntry(index);
        delete thread;
    }
    MemoryManager_Free(method);
    MemoryManager_Free(headerText);
    MemoryManager_Free(body);
    MemoryManager_Free(errorText);
    MemoryManager_Free(rawHeaders);
}

void HTTP_REQ_CONTEXT_FULL::SetError(const char* text) {
    if (!errorText) errorText = static_cast<char*>(MemoryManager_Alloc(HTTP_ERROR_TEXT_SIZE, TAG, __LINE__, true));
    std::snprintf(errorText, HTTP_ERROR_TEXT_SIZE, "%s", text);
}

HTTP_REQ_CONTEXT_FULL* LoadSave_HttpGet(const char* url, AsyncProcessCallback process, AsyncCleanupCallback cleanup,
                                        void* userData) {
    return Launch(new HTTP_REQ_CONTEXT_FULL(url, HttpKind::Get, process, cleanup, userData));
}

HTTP_REQ_CONTEXT_FULL* LoadSave_HttpPost(const char* url, const char* body, AsyncProcessCallback process,
                                         AsyncCleanupCallback cleanup, void* userData) {
    auto* request = new HTTP_REQ_CONTEXT_FULL(url, HttpKind::FormPost, process, cleanup, userData);
    const char* text = body ? body : "";
    CopyBody(request, reinterpret_cast<const uint8_t*>(text), int32_t(std::strlen(text)));
    return Launch(request);
}

HTTP_REQ_CONTEXT_FULL* LoadSave_HttpRequest(const char* url, const char* method, const char* headers,
                                            const uint8_t* body, AsyncProcessCallback process,
                                            AsyncCleanupCallback cleanup, void* userData, int32_t bodyLength) {
    auto* request = new HTTP_REQ_CONTEXT_FULL(url, HttpKind::General, process, cleanup, userData);
    request->method = String_Duplicate(method ? method : "GET");
    if (headers && *headers) request->headerText = String_Duplicate(headers);
    if (body) {
        const int32_t length =
            bodyLength < 0 ? int32_t(std::strlen(reinterpret_cast<const char*>(body))) : bodyLength;
        CopyBody(request, body, length);
    }
    return Launch(request);
}

HTTP_REQ_CONTEXT_FULL* LoadSave_HttpFailed(const char* url, const char* reason, AsyncProcessCallback process,
                                           AsyncCleanupCallback cleanup, void* userData) {
    auto* request = new HTTP_REQ_CONTEXT_FULL(url, HttpKind::General, process, cleanup, userData);
    request->SetError(reason);
    Log("HttpError:%s\n", reason);
    request->m_status = ASYNC_STATUS_COMPLETE;
    return request;
}

void LoadSave_PollHttpThreads() {
    for (int32_t i = 0; i < g_threadCount;) {
        ThreadEntry entry = g_threads[i];
        if (!entry.request->finished.load()) {
            ++i;
            continue;
        }
        // Only the thread's own exit is left to wait for.
        entry.thread->WaitForExit();
        HTTP_REQ_CONTEXT_FULL* request = entry.request;
        if (request->errorText) Log("HttpError:%s\n", request->errorText);
        request->m_downloaded = request->received.load();
        request->m_contentLength = request->announced.load();
        if (request->rawHeaders) request->SetResponseHeaders(request->rawHeaders);
        request->m_status = ASYNC_STATUS_COMPLETE;
        request->thread = nullptr;
        delete entry.thread;
        // The last entry moves into this slot and is looked at next.
        RemoveTableEntry(i);
    }
    // Free slots go to the oldest queued requests; one whose thread the
    // system refused is tried again at the next poll.
    while (g_threadCount < HTTP_MAX_THREADS) {
        HTTP_REQ_CONTEXT_FULL* queued = OldestQueued();
        if (!queued || StartHttpThread(queued, true) != StartResult::Started) break;
    }
}

void LoadSave_RemoveHttpRequest(HTTP_REQ_CONTEXT* request) {
    HTTP_REQ_CONTEXT* previous = nullptr;
    for (HTTP_REQ_CONTEXT* r = g_pHttpHead; r; previous = r, r = r->m_pNext) {
        if (r != request) continue;
        if (previous)
            previous->m_pNext = r->m_pNext;
        else
            g_pHttpHead = r->m_pNext;
        r->m_pNext = nullptr;
        break;
    }
    delete request;
}

void LoadSave_HttpGameEnd() {
    for (int32_t i = 0; i < g_threadCount; ++i) g_threads[i].request->cancel.store(true);
    HTTP_REQ_CONTEXT* previous = nullptr;
    HTTP_REQ_CONTEXT* request = g_pHttpHead;
    while (request) {
        HTTP_REQ_CONTEXT* next = request->m_pNext;
        if (dynamic_cast<HTTP_REQ_CONTEXT_FULL*>(request)) {
            if (previous)
                previous->m_pNext = next;
            else
                g_pHttpHead = next;
            request->m_pNext = nullptr;
            if (request->m_cleanup) request->m_cleanup(request);
            delete request;
        } else {
            previous = request;
        }
        request = next;
    }
}

int32_t LoadSave_HttpThreadCount() { return g_threadCount; }

bool LoadSave_WaitHttpThreads(int32_t milliseconds) {
    std::unique_lock<std::mutex> lock(g_doneMutex);
    return g_doneSignal.wait_for(lock, std::chrono::milliseconds(milliseconds), [] { return g_workersRunning == 0; });
}
