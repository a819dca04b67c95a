// Sprites and backgrounds added from web addresses: the index comes back at
// once with an empty asset, the download is decoded by its signature in the
// asynchronous pass, and the image-loaded event carries the outcome. A
// small server on 127.0.0.1 answers every path with a fixed status and body.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "BuiltinCalls.h"
#include "FrameDrawFixture.h"
#include "Background/Background_Main.h"
#include "ContainerRecords_Textures.h"
#include "IO/HTTP_Request.h"
#include "Runner/Runner_Console.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"
#include "Support/Support_DS_Runner.h"
#include "Support/Support_Data_Structures.h"
#include "support/CapturedConsole.h"

namespace {

// Serves `count` requests, each answered with the status line and body.
class FixedServer {
public:
    FixedServer(std::string status, std::string body, int count)
        : m_status(std::move(status)), m_body(std::move(body)) {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listen, 8);
        socklen_t length = sizeof address;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this, count] {
            for (int i = 0; i < count; ++i) {
                const int client = accept(m_listen, nullptr, nullptr);
                if (client < 0) return;
                Answer(client);
            }
        });
    }
    ~FixedServer() {
        shutdown(m_listen, SHUT_RDWR);
        close(m_listen);
        m_thread.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    void Answer(int client) {
        std::string request;
        char chunk[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(client, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            request.append(chunk, size_t(n));
        }
        const std::string reply = "HTTP/1.1 " + m_status + "\r\nConnection: close\r\nContent-Length: " +
                                  std::to_string(m_body.size()) + "\r\n\r\n" + m_body;
        for (size_t sent = 0; sent < reply.size();) {
            const ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += size_t(n);
        }
        close(client);
    }
    std::string m_status, m_body;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
};

// What each image-loaded event's map held.
std::vector<std::map<std::string, std::string>> g_loaded;

void Record(int32_t number) {
    std::map<std::string, std::string> event;
    event["event"] = std::to_string(number);
    if (CDS_Map* map = DsMap_Find(g_AsyncLoadMapId))
        for (CDS_MapElement* e = map->FindFirst(); e; e = map->Next(e)) {
            const std::string key = Value_GetStringText(&e->key);
            event[key] = Value_Kind(&e->value) == VALUE_STRING ? Value_GetStringText(&e->value)
                                                                 : std::to_string(int(e->value.real));
        }
    g_loaded.push_back(event);
}

constexpr uint32_t RED = 0xFFFF0000u, BLUE = 0xFF0000FFu;

class SpriteDownloads : public FrameDrawTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        LoadTest::SetUp();
        container::ContainerWriter writer;
        WriteGame(writer);
        ASSERT_TRUE(Load(writer.Build()));
        StartDrawing();
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        g_loaded.clear();
        g_PerformAsyncEvent = Record;
    }
    void TearDown() override {
        LoadSave_HttpGameEnd();
        g_PerformAsyncEvent = nullptr;
        Ds_DestroyAll();
        EndDrawing();
        Background_Free();
        Sprite_Free();
        Code_Function_Free();
        LoadTest::TearDown();
    }

    // Asynchronous passes until `count` events have come; bounded.
    void PumpUntil(size_t count) {
        for (int pass = 0; pass < 200 && g_loaded.size() < count; ++pass) {
            LoadSave_WaitHttpThreads(100);
            HandleAsyncRequests();
        }
        ASSERT_EQ(g_loaded.size(), count);
    }

    // A 6 x 2 picture: left half red, right half blue.
    static std::string TwoColourPng() {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 6; ++x) pixels.push_back(x < 3 ? RED : BLUE);
        const std::vector<uint8_t> png = container::EncodePNG(6, 2, pixels);
        return std::string(png.begin(), png.end());
    }

    static DynValue Text(const std::string& text) {
        DynValue v = Value_Undefined();
        Value_SetString(&v, text.c_str());
        return v;
    }
    static DynValue R(double value) { return Value_Real(value); }

    BuiltinCalls calls;
};

TEST_F(SpriteDownloads, ASpriteSlotIsGivenAtOnceAndFilledWhenTheImageArrives) {
    FixedServer server("200 OK", TwoColourPng(), 1);
    const std::string url = server.Url("/strip.png");
    const double index = calls.Real("sprite_add", {Text(url), R(2), R(0), R(0), R(1), R(0)});
    ASSERT_GE(index, 0);
    ASSERT_NE(Sprite_Get(int32_t(index)), nullptr) << "the slot exists while the image downloads";
    EXPECT_EQ(Sprite_Get(int32_t(index))->GetFrameCount(), 0);

    PumpUntil(1);
    const CSprite* sprite = Sprite_Get(int32_t(index));
    EXPECT_EQ(sprite->GetFrameCount(), 2) << "cut into the asked number of frames";
    EXPECT_EQ(sprite->GetWidth(), 3);
    EXPECT_EQ(sprite->GetOriginX(), 1);
    auto& event = g_loaded[0];
    EXPECT_EQ(event["event"], "60");
    EXPECT_EQ(event["filename"], url);
    EXPECT_EQ(event["id"], std::to_string(int(index)));
    EXPECT_EQ(event["http_status"], "200");
    EXPECT_EQ(event["status"], "0");
}

TEST_F(SpriteDownloads, FailedOrUndecodableDownloadsLeaveTheAssetEmptyAndStillReport) {
    struct Case {
        const char* what;
        const char* status;
        std::string body;
        const char* httpStatus;
        const char* eventStatus;
        bool decodeMessage;
    } cases[] = {
        {"not found", "404 Not Found", "missing", "404", "0", false},
        {"empty body", "200 OK", "", "200", "-1", false},
        {"not an image", "200 OK", "plain words", "200", "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_loaded.clear();
        CapturedConsole console(g_RunnerConsole);
        FixedServer server(c.status, c.body, 1);
        const double index = calls.Real("sprite_add", {Text(server.Url("/x")), R(1), R(0), R(0), R(0), R(0)});
        PumpUntil(1);
        EXPECT_EQ(Sprite_Get(int32_t(index))->GetFrameCount(), 0);
        EXPECT_EQ(g_loaded[0]["http_status"], c.httpStatus);
        EXPECT_EQ(g_loaded[0]["status"], c.eventStatus);
        EXPECT_EQ(console.text.find("Failed to decode data in Sprite_Add " + server.Url("/x")) != std::string::npos,
                  c.decodeMessage);
    }
}

TEST_F(SpriteDownloads, ASpriteDeletedWhileDownloadingOnlyGetsTheEvent) {
    FixedServer server("200 OK", TwoColourPng(), 1);
    const double index = calls.Real("sprite_add", {Text(server.Url("/gone")), R(1), R(0), R(0), R(0), R(0)});
    ASSERT_TRUE(Sprite_Delete(int32_t(index)));
    PumpUntil(1);
    EXPECT_EQ(Sprite_Get(int32_t(index)), nullptr);
    EXPECT_EQ(g_loaded[0]["id"], std::to_string(int(index)));
}

TEST_F(SpriteDownloads, ReplacingFromAnAddressAnswersFalseAndFillsTheSlotLater) {
    FixedServer server("200 OK", TwoColourPng(), 1);
    const int32_t index = Sprite_AddEmpty();
    EXPECT_EQ(calls.Real("sprite_replace", {R(index), Text(server.Url("/r")), R(1), R(0), R(0), R(0), R(0)}), 0.0);
    PumpUntil(1);
    EXPECT_EQ(Sprite_Get(index)->GetFrameCount(), 1);
    EXPECT_EQ(Sprite_Get(index)->GetWidth(), 6);
}

TEST_F(SpriteDownloads, BackgroundsDownloadTheSameWay) {
    FixedServer server("200 OK", TwoColourPng(), 1);
    const double index = calls.Real("background_add", {Text(server.Url("/bg.png")), R(0), R(0)});
    ASSERT_GE(index, 0);
    EXPECT_TRUE(Background_Exists(int32_t(index)));
    PumpUntil(1);
    EXPECT_EQ(Background_Get(int32_t(index))->GetWidth(), 6);
    EXPECT_EQ(g_loaded[0]["id"], std::to_string(int(index)));
    EXPECT_EQ(g_loaded[0]["status"], "0");
}

}  // namespace
