#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Buffer/Buffer_Manager.h"
#include "Buffer/IBuffer.h"
#include "Function/Function_Http.h"
#include "IO/HTTP_Request.h"
#include "SaveAreaFixture.h"
#include "HttpTestServer.h"
#include "Support/Support_DS_Runner.h"
#include "Support/Support_Data_Structures.h"
#include "support/Values.h"

namespace {

// What one HTTP event's map held while the event ran.
struct Event {
    std::map<std::string, std::string> text;
    std::map<std::string, double> number;
    std::string header;  // "X-Test" of the response-header map
};
// Result events, and apart from them the progress events (no "result"),
// which come every pass while a body is being read.
std::vector<Event> g_events;
std::vector<Event> g_progress;

void Record(int32_t number) {
    ASSERT_EQ(number, HTTP_EVENT);
    CDS_Map* map = DsMap_Find(g_AsyncLoadMapId);
    ASSERT_NE(map, nullptr);
    Event event;
    for (CDS_MapElement* e = map->FindFirst(); e; e = map->Next(e)) {
        const std::string key = Value_GetStringText(&e->key);
        if (Value_Kind(&e->value) == VALUE_STRING)
            event.text[key] = Value_GetStringText(&e->value);
        else
            event.number[key] = e->value.real;
    }
    if (event.number.count("response_headers")) {
        if (CDS_Map* headers = DsMap_Find(int32_t(event.number["response_headers"]))) {
            DynValue key = MakeString("X-Test");
            if (CDS_MapElement* found = headers->Find(&key)) event.header = Value_GetStringText(&found->value);
            Value_Release(&key);
        }
    }
    (event.text.count("result") || event.number.count("result") ? g_events : g_progress).push_back(event);
}

class HttpRequests : public SaveAreaFixture {
protected:
    void SetUp() override {
        SaveAreaFixture::SetUp();
        // A proxy from the environment must not take loopback requests.
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        Ds_DestroyAll();
        g_events.clear();
        g_progress.clear();
        g_PerformAsyncEvent = Record;
    }
    void TearDown() override {
        LoadSave_HttpGameEnd();
        g_HttpResponseLimit = 512 * 1024 * 1024;
        g_PerformAsyncEvent = nullptr;
        Buffer_FreeAll();
        Ds_DestroyAll();
        SaveAreaFixture::TearDown();
    }

    // Runs asynchronous passes until `count` result events have arrived; bounded.
    void PumpUntil(size_t count) {
        for (int pass = 0; pass < 200 && g_events.size() < count; ++pass) {
            LoadSave_WaitHttpThreads(100);
            HandleAsyncRequests();
        }
        ASSERT_EQ(g_events.size(), count);
    }

    double Call(void (*builtin)(DynValue*, CInstance*, CInstance*, int, DynValue*), std::vector<DynValue> args) {
        DynValue result = Value_Undefined();
        builtin(&result, nullptr, nullptr, int(args.size()), args.data());
        for (DynValue& a : args) Value_Release(&a);
        return result.real;
    }

    double Get(const std::string& url) { return Call(F_HttpGet, {MakeString(url.c_str())}); }

    HttpTestServer m_server;
};

TEST_F(HttpRequests, TextResultsCarryBodyStatusAndFirstHeaderValue) {
    const double id = Get(m_server.Url("/text"));
    EXPECT_GE(id, 0);
    PumpUntil(1);
    const Event& e = g_events[0];
    EXPECT_EQ(e.number.at("id"), id);
    EXPECT_EQ(e.text.at("url"), m_server.Url("/text"));
    EXPECT_EQ(e.text.at("result"), "hello world");
    EXPECT_EQ(e.number.at("http_status"), 200);
    EXPECT_EQ(e.number.at("status"), 0);
    EXPECT_EQ(e.header, "yes");
    EXPECT_EQ(g_pHttpHead, nullptr);
}

TEST_F(HttpRequests, PostAndGeneralRequestsSendTheirBodies) {
    Call(F_HttpPostString, {MakeString(m_server.Url("/echo").c_str()), MakeString("a=1&b=2")});

    const int32_t headers = DsMap_CreateNew();
    DsMap_AddString(headers, "Content-Length", "3");
    DsMap_AddString(headers, "X-Custom", "v");
    DsMap_AddReal(headers, "Skipped", 1);
    const int32_t buffer = Buffer_Create(8, buffer_grow, 1);
    std::memcpy(Buffer_Get(buffer)->data, "abcde", 5);
    Buffer_Get(buffer)->Seek(0, 5);
    Call(F_HttpRequest, {MakeString(m_server.Url("/echo").c_str()), MakeString("PUT"), Value_Real(headers),
                         Value_Real(buffer)});
    Call(F_HttpRequest, {MakeString(m_server.Url("/echo").c_str()), MakeString("PATCH"), Value_Real(-1),
                         MakeString("text body")});
    // An announced length beyond the buffer sends the buffer and announces
    // what was sent, so the server does not wait for bytes that never come.
    const int32_t overstated = DsMap_CreateNew();
    DsMap_AddString(overstated, "Content-Length", "100");
    const int32_t small = Buffer_Create(3, buffer_fixed, 1);
    std::memcpy(Buffer_Get(small)->data, "xyz", 3);
    Buffer_Get(small)->Seek(0, 3);
    Call(F_HttpRequest, {MakeString(m_server.Url("/echo").c_str()), MakeString("DELETE"), Value_Real(overstated),
                         Value_Real(small)});
    PumpUntil(4);

    std::map<std::string, HttpTestServer::Seen> byMethod;
    for (const auto& seen : m_server.Requests()) byMethod[seen.method] = seen;
    ASSERT_EQ(byMethod.size(), 4u);
    EXPECT_EQ(byMethod["POST"].body, "a=1&b=2");
    EXPECT_NE(byMethod["POST"].headers.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
    EXPECT_EQ(byMethod["PUT"].body, "abc");
    EXPECT_NE(byMethod["PUT"].headers.find("X-Custom: v"), std::string::npos);
    EXPECT_EQ(byMethod["PUT"].headers.find("Skipped"), std::string::npos);
    EXPECT_EQ(byMethod["PATCH"].body, "text body");
    EXPECT_EQ(byMethod["DELETE"].body, "xyz");
    EXPECT_NE(byMethod["DELETE"].headers.find("Content-Length: 3\r\n"), std::string::npos);
    EXPECT_NE(byMethod["PUT"].headers.find("Content-Length: 3\r\n"), std::string::npos);
    std::vector<std::string> results;
    for (const Event& e : g_events) results.push_back(e.text.at("result"));
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (std::vector<std::string>{"a=1&b=2", "abc", "text body", "xyz"}));
}

TEST_F(HttpRequests, NineRequestsRunEightAtOnceAndTheNinthWaits) {
    std::vector<double> ids;
    for (int i = 0; i < 9; ++i) ids.push_back(Get(m_server.Url("/hold/" + std::to_string(i))));
    EXPECT_EQ(LoadSave_HttpThreadCount(), HTTP_MAX_THREADS);
    int queued = 0;
    for (HTTP_REQ_CONTEXT* r = g_pHttpHead; r; r = r->m_pNext) {
        if (r->m_status == HTTP_STATUS_QUEUED_GET) {
            ++queued;
            EXPECT_EQ(r->m_id, ids.back());
        }
    }
    EXPECT_EQ(queued, 1);
    ASSERT_TRUE(m_server.WaitForRequests(8));
    EXPECT_EQ(m_server.Requests().size(), 8u);

    m_server.Open();
    PumpUntil(9);
    EXPECT_EQ(m_server.Requests().size(), 9u);
    for (const Event& e : g_events) EXPECT_EQ(e.text.at("result"), "held");
    EXPECT_EQ(LoadSave_HttpThreadCount(), 0);
}

TEST_F(HttpRequests, EmptyBodyIsAFailureEvenWithStatus200) {
    Call(F_HttpRequest, {MakeString(m_server.Url("/big/0").c_str()), MakeString("GET"), Value_Real(-1),
                         MakeString("")});
    PumpUntil(1);
    EXPECT_EQ(g_events[0].number.at("http_status"), 200);
    EXPECT_EQ(g_events[0].number.at("status"), -1);
}

TEST_F(HttpRequests, AnEmptyBufferReceivesTheResponse) {
    const int32_t buffer = Buffer_Create(4, buffer_grow, 1);
    Call(F_HttpRequest, {MakeString(m_server.Url("/big/300000").c_str()), MakeString("GET"), Value_Real(-1),
                         Value_Real(buffer)});
    PumpUntil(1);
    const Event& e = g_events[0];
    EXPECT_EQ(e.number.at("result"), 300000);
    EXPECT_EQ(e.number.at("sizeDownloaded"), 300000);
    EXPECT_EQ(e.number.at("contentLength"), 300000);
    EXPECT_EQ(e.number.at("status"), 0);
    IBuffer* b = Buffer_Get(buffer);
    ASSERT_GE(b->size, 300000);
    EXPECT_EQ(b->GetPosition(), 300000);
    EXPECT_EQ(b->data[0], 'b');
    EXPECT_EQ(b->data[299999], 'b');
}

TEST_F(HttpRequests, FileResultsCreateTheFolderAtOnceAndWriteTheBody) {
    Call(F_HttpGetFile, {MakeString(m_server.Url("/text").c_str()), MakeString("down/loads/page.txt")});
    EXPECT_TRUE(std::filesystem::is_directory(m_save + "down/loads"));
    PumpUntil(1);
    EXPECT_EQ(g_events[0].number.at("status"), 0);
    EXPECT_EQ(g_events[0].text.at("result"), m_save + "down/loads/page.txt");
    EXPECT_EQ(ReadFile(m_save + "down/loads/page.txt"), "hello world");
}

TEST_F(HttpRequests, ProgressEventsReportTheBytesSoFar) {
    Get(m_server.Url("/slow"));
    HTTP_REQ_CONTEXT* request = g_pHttpHead;
    auto* http = dynamic_cast<HTTP_REQ_CONTEXT_FULL*>(request);
    ASSERT_NE(http, nullptr);
    for (int i = 0; i < 1000 && http->received.load() < 1000; ++i) LoadSave_WaitHttpThreads(10);
    ASSERT_EQ(http->received.load(), 1000);
    HandleAsyncRequests();
    HandleAsyncRequests();
    ASSERT_EQ(g_progress.size(), 2u);
    EXPECT_TRUE(g_events.empty());
    for (const Event& e : g_progress) {
        EXPECT_EQ(e.number.at("id"), http->m_id);
        EXPECT_EQ(e.text.at("url"), m_server.Url("/slow"));
        EXPECT_EQ(e.number.at("status"), 1);
        EXPECT_EQ(e.number.at("sizeDownloaded"), 1000);
        EXPECT_EQ(e.number.at("contentLength"), 2000);
    }
    m_server.Open();
    PumpUntil(1);
    EXPECT_EQ(g_events[0].number.at("status"), 0);
    EXPECT_EQ(g_events[0].text.at("result"), std::string(2000, 's'));
}

TEST_F(HttpRequests, AddressesThatAreNotWebAddressesStartNothing) {
    for (const char* url : {"ftp://127.0.0.1/x", "HTTP://127.0.0.1/x", "", "127.0.0.1/text"})
        EXPECT_EQ(Get(url), -1) << url;
    EXPECT_EQ(Get(""), -1);
    DynValue number = Value_Real(5);
    DynValue result = Value_Undefined();
    F_HttpGet(&result, nullptr, nullptr, 1, &number);
    EXPECT_EQ(result.real, -1);
    EXPECT_EQ(g_pHttpHead, nullptr);
}

TEST_F(HttpRequests, BadInputGivesAFailedEventAndSendsNothingHarmful) {
    g_HttpResponseLimit = 4096;
    const int32_t smuggling = DsMap_CreateNew();
    DsMap_AddString(smuggling, "X-A", "1\r\nX-Injected: 2");
    struct Case {
        const char* name;
        std::vector<DynValue> args;
        bool request;
    };
    std::vector<Case> cases;
    cases.push_back({"no host", {MakeString("http://"), MakeString("GET"), Value_Real(-1), MakeString("")}, true});
    cases.push_back({"space in host",
                     {MakeString("http://bad host/"), MakeString("GET"), Value_Real(-1), MakeString("")},
                     true});
    cases.push_back({"header with CR LF",
                     {MakeString(m_server.Url("/text").c_str()), MakeString("GET"), Value_Real(smuggling),
                      MakeString("")},
                     true});
    cases.push_back({"method with space",
                     {MakeString(m_server.Url("/text").c_str()), MakeString("GET /x"), Value_Real(-1),
                      MakeString("")},
                     true});
    cases.push_back({"announced too large",
                     {MakeString(m_server.Url("/big/5000").c_str()), MakeString("GET"), Value_Real(-1),
                      MakeString("")},
                     false});
    cases.push_back({"unannounced too large",
                     {MakeString(m_server.Url("/unannounced/100000").c_str()), MakeString("GET"), Value_Real(-1),
                      MakeString("")},
                     false});
    for (Case& c : cases) {
        g_events.clear();
        Call(F_HttpRequest, c.args);
        PumpUntil(1);
        EXPECT_EQ(g_events[0].number.at("status"), -1) << c.name;
        EXPECT_EQ(g_events[0].text.at("result"), "") << c.name;
    }
    // An address that would carry a second header line.
    g_events.clear();
    Get(m_server.Url("/text") + " HTTP/1.1\r\nX-Injected: 3\r\n");
    PumpUntil(1);
    EXPECT_EQ(g_events[0].number.at("status"), -1);
    // A file name outside the save folder is never written.
    g_events.clear();
    Call(F_HttpGetFile, {MakeString(m_server.Url("/big/3").c_str()), MakeString((m_root + "/outside.txt").c_str())});
    PumpUntil(1);
    EXPECT_EQ(g_events[0].number.at("status"), -1);
    EXPECT_FALSE(std::filesystem::exists(m_root + "/outside.txt"));

    for (const auto& seen : m_server.Requests()) {
        EXPECT_NE(seen.path, "/text");
        EXPECT_EQ(seen.headers.find("X-Injected"), std::string::npos);
    }
}

TEST_F(HttpRequests, GameEndCancelsRunningAndQueuedRequests) {
    const int32_t buffer = Buffer_Create(4, buffer_grow, 1);
    for (int i = 0; i < 9; ++i) Get(m_server.Url("/hold/" + std::to_string(i)));
    Call(F_HttpGetFile, {MakeString(m_server.Url("/hold/file").c_str()), MakeString("never.txt")});
    Call(F_HttpRequest, {MakeString(m_server.Url("/hold/b").c_str()), MakeString("GET"), Value_Real(-1),
                         Value_Real(buffer)});
    ASSERT_TRUE(m_server.WaitForRequests(8));
    LoadSave_HttpGameEnd();
    EXPECT_EQ(g_pHttpHead, nullptr);
    EXPECT_EQ(LoadSave_HttpThreadCount(), 0);
    HandleAsyncRequests();
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(std::filesystem::exists(m_save + "never.txt"));
}

TEST_F(HttpRequests, DeletingARunningRequestWaitsForItsWorker) {
    Get(m_server.Url("/hold/x"));
    ASSERT_TRUE(m_server.WaitForRequests(1));
    HTTP_REQ_CONTEXT* request = g_pHttpHead;
    LoadSave_RemoveHttpRequest(request);
    EXPECT_EQ(LoadSave_HttpThreadCount(), 0);
    EXPECT_EQ(g_pHttpHead, nullptr);
}

}  // namespace
