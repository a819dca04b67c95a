// HTTP requests: each runs on a worker thread of its own, at most
// HTTP_MAX_THREADS at once, the rest queued; the asynchronous pass polls the
// workers and delivers each finished request as an HTTP event (62).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "IO/LoadSaveFOpen_Async.h"

class CThread;

constexpr int32_t HTTP_MAX_THREADS = 8;
constexpr int32_t HTTP_EVENT = 62;
constexpr int32_t HTTP_INITIAL_BUFFER = 131072;
constexpr int32_t HTTP_ERROR_TEXT_SIZE = 512;

constexpr int32_t HTTP_STATUS_SENDING = 5;
constexpr int32_t HTTP_STATUS_SENDING_POST = 6;
constexpr int32_t HTTP_STATUS_QUEUED_POST = 8;
constexpr int32_t HTTP_STATUS_QUEUED_GET = 9;
constexpr int32_t HTTP_STATUS_QUEUED_REQUEST = 10;

// The largest response body kept; a larger one fails the request. Tests lower it.
extern int32_t g_HttpResponseLimit;

enum class HttpKind { Get, FormPost, General };

class HTTP_REQ_CONTEXT_FULL final : public HTTP_REQ_CONTEXT {
public:
    HTTP_REQ_CONTEXT_FULL(const char* url, HttpKind kind, AsyncProcessCallback process, AsyncCleanupCallback cleanup,
                          void* userData);
    // Cancels and waits for a worker still running, so no path that frees a
    // request can free it under its thread.
    ~HTTP_REQ_CONTEXT_FULL() override;

    HttpKind kind;
    char* method = nullptr;
    char* headerText = nullptr;
    uint8_t* body = nullptr;  // kept apart from the response, which may arrive while it is sent
    int32_t bodyLength = 0;
    char* errorText = nullptr;
    char* rawHeaders = nullptr;
    CThread* thread = nullptr;

    // Written by the worker; the main thread reads them for progress events.
    std::atomic<int32_t> workerStatus{ASYNC_STATUS_RUNNING};
    std::atomic<int32_t> received{0};
    std::atomic<int32_t> announced{-1};
    std::atomic<bool> cancel{false};
    // The worker's last act on the request: from then on only the main
    // thread touches it.
    std::atomic<bool> finished{false};

    void SetError(const char* text);
};

// Create a request and start or queue it; the request, or null when none
// was made (its thread could not start). A negative body length reads the
// body as a zero-terminated text.
HTTP_REQ_CONTEXT_FULL* LoadSave_HttpGet(const char* url, AsyncProcessCallback process, AsyncCleanupCallback cleanup,
                                        void* userData);
HTTP_REQ_CONTEXT_FULL* LoadSave_HttpPost(const char* url, const char* body, AsyncProcessCallback process,
                                         AsyncCleanupCallback cleanup, void* userData);
HTTP_REQ_CONTEXT_FULL* LoadSave_HttpRequest(const char* url, const char* method, const char* headers,
                                            const uint8_t* body, AsyncProcessCallback process,
                                            AsyncCleanupCallback cleanup, void* userData, int32_t bodyLength);
// A request that fails before it is sent (bad header text): it finishes in
// the next asynchronous pass with the reason as its error.
HTTP_REQ_CONTEXT_FULL* LoadSave_HttpFailed(const char* url, const char* reason, AsyncProcessCallback process,
                                           AsyncCleanupCallback cleanup, void* userData);

// Once per frame from the asynchronous pass: ends finished workers (status 7)
// and starts queued requests in the slots they free.
void LoadSave_PollHttpThreads();
// Takes a request out of the pending list and deletes it.
void LoadSave_RemoveHttpRequest(HTTP_REQ_CONTEXT* request);
// Game end: cancels every worker, waits for it, and deletes every HTTP
// request with its user data.
void LoadSave_HttpGameEnd();

// Workers running now.
int32_t LoadSave_HttpThreadCount();
// Waits, at most the given time, until no worker runs; whether none does.
// For callers that must not spin on the pass, such as tests.
bool LoadSave_WaitHttpThreads(int32_t milliseconds);

// The result builders of the three kinds of request, and the clean-up of
// user data that is a memory-manager block.
int Http_ResultText(HTTP_REQ_CONTEXT* request, void* userData, int32_t* mapId);
int Http_ResultToBuffer(HTTP_REQ_CONTEXT* request, void* userData, int32_t* mapId);
int Http_ResultToFile(HTTP_REQ_CONTEXT* request, void* userData, int32_t* mapId);
void Http_FreeUserData(HTTP_REQ_CONTEXT* request);
