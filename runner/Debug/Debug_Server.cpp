#include "Debug/Debug_Server.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "Code/VM_Exec.h"
#include "Debug/Debug_Link.h"
#include "Networking/zqSocket.h"
#include "Platform/Platform_Thread.h"
#include "Profiler/Profiler.h"
#include "Runner/Runner_Console.h"
#include "host/net/Net.h"

namespace {

constexpr uint32_t LOOPBACK = 0x7F000001u;
constexpr int32_t DIALOG_THREAD_SLEEP_MS = 16;

NetHandle g_Listener = NET_NONE;
NetHandle g_Client = NET_NONE;
// A client is served only after it has answered the greeting.
bool g_ClientGreeted = false;
uint16_t g_Port = 0;
std::vector<uint8_t> g_Incoming;

NetHandle g_PingSocket = NET_NONE;
NetAddress g_PingAddress;
bool g_PingSent = false;
int64_t g_LastPing = 0;

CThread* g_DialogThread = nullptr;

void CloseClient() {
    Net_Close(g_Client);
    g_Client = NET_NONE;
    g_ClientGreeted = false;
    g_Incoming.clear();
}

void DropClient() {
    if (g_Client == NET_NONE) return;
    bool wasConnected = g_ClientGreeted;
    CloseClient();
    if (wasConnected) Debug_SetConnected(false);
}

bool SendAll(const void* data, size_t size) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    size_t sent = 0;
    while (sent < size) {
        int32_t n = Net_Send(g_Client, bytes + sent, size - sent);
        if (n > 0) {
            sent += size_t(n);
            continue;
        }
        if (n < 0 && Net_LastError() == NetError::WouldBlock) {
            NetPollItem item{g_Client, false, true, false, false, false};
            if (Net_Poll(&item, 1, 1000) > 0 && !item.failed) continue;
        }
        return false;
    }
    return true;
}

// The first bytes of a new client must be the greeting reply; false when
// they are not (the client must go).
bool HandleGreeting() {
    uint8_t expected[NET_GREETING_REPLY_SIZE];
    Net_PutGreetingReply(expected);
    size_t have = std::min(g_Incoming.size(), sizeof expected);
    if (std::memcmp(g_Incoming.data(), expected, have) != 0) {
        g_RunnerConsole->Output("ERROR: login failed\n");
        return false;
    }
    if (have < sizeof expected) return true;  // the rest is on its way
    g_Incoming.erase(g_Incoming.begin(), g_Incoming.begin() + NET_GREETING_REPLY_SIZE);
    uint8_t answer[NET_GREETING_ANSWER_SIZE];
    Net_PutGreetingAnswer(answer);
    if (!SendAll(answer, sizeof answer)) return false;
    g_ClientGreeted = true;
    DebuggerDestroyIPSocket();
    Debug_SetConnected(true);
    return true;
}

// Answers every whole request in the input; false when the client must go.
bool HandleIncoming() {
    if (!g_ClientGreeted) {
        if (!HandleGreeting()) return false;
        if (!g_ClientGreeted) return true;
    }
    std::vector<uint8_t> reply;
    for (;;) {
        if (g_Incoming.size() < 12) return true;
        uint32_t magic, word, size;
        std::memcpy(&magic, g_Incoming.data(), 4);
        std::memcpy(&word, g_Incoming.data() + 4, 4);
        std::memcpy(&size, g_Incoming.data() + 8, 4);
        if (magic != DEBUG_PACKET_MAGIC || word != DEBUG_PACKET_HEADER_WORD ||
            size < uint32_t(DEBUG_PACKET_HEADER_SIZE) || size > uint32_t(DEBUG_REQUEST_MAX))
            return false;
        if (g_Incoming.size() < size) return true;
        if (ProcessDebugPacket(g_Incoming.data(), int32_t(size), &reply) && !SendAll(reply.data(), reply.size()))
            return false;
        g_Incoming.erase(g_Incoming.begin(), g_Incoming.begin() + size);
    }
}

void StopDialogThread() {
    if (!g_DialogThread) return;
    {
        std::lock_guard<Mutex> lock(g_DialogThread->mutex);
        g_DialogThread->terminate = true;
    }
    g_DialogThread->WaitForExit();
    delete g_DialogThread;
    g_DialogThread = nullptr;
}

int32_t DialogThreadRoutine(CThread* thread) {
    for (;;) {
        Debug_ServeClients();
        {
            std::lock_guard<Mutex> lock(thread->mutex);
            if (thread->terminate) return 0;
        }
        Thread_Sleep(DIALOG_THREAD_SLEEP_MS);
    }
}

}  // namespace

bool Debug_OpenServer(uint16_t port) {
    if (g_Listener != NET_NONE) return true;
    NetHandle h = Net_OpenStream();
    if (h == NET_NONE) return false;
    Net_SetReuseAddress(h);
    NetAddress address;
    address.ip = LOOPBACK;
    address.port = port;
    if (Net_Bind(h, address) != 0 || Net_Listen(h, 1) != 0 || !Net_SetNonBlocking(h, true)) {
        Net_Close(h);
        return false;
    }
    g_Listener = h;
    g_Port = Net_LocalPort(h);
    return true;
}

uint16_t Debug_ServerPort() { return g_Listener == NET_NONE ? 0 : g_Port; }
bool Debug_HasServer() { return g_Listener != NET_NONE; }

void Debug_ServeClients() {
    if (g_Listener == NET_NONE) return;
    if (g_Client == NET_NONE) {
        NetAddress peer;
        NetHandle client = Net_Accept(g_Listener, &peer);
        if (client == NET_NONE) return;
        // The listener is bound to loopback; a peer from elsewhere is refused anyway.
        if (peer.ip != LOOPBACK || !Net_SetNonBlocking(client, true)) {
            Net_Close(client);
            return;
        }
        Net_SetNoDelay(client);
        g_Client = client;
        g_ClientGreeted = false;
        if (!SendAll(NET_GREETING, NET_GREETING_SIZE)) {
            g_RunnerConsole->Output("send error\n");
            CloseClient();
            return;
        }
    }
    uint8_t chunk[16 * 1024];
    for (;;) {
        int32_t n = Net_Recv(g_Client, chunk, sizeof chunk);
        if (n > 0) {
            g_Incoming.insert(g_Incoming.end(), chunk, chunk + n);
            if (!HandleIncoming()) return DropClient();
            continue;
        }
        if (n < 0 && Net_LastError() == NetError::WouldBlock) return;
        return DropClient();  // closed or failed
    }
}

void Debug_WaitForClient(int32_t milliseconds) {
    NetPollItem item{g_Client != NET_NONE ? g_Client : g_Listener, true, false, false, false, false};
    if (item.handle == NET_NONE) return;
    Net_Poll(&item, 1, milliseconds);
}

void Debug_CloseServer() {
    StopDialogThread();
    DropClient();
    if (g_Listener != NET_NONE) Net_Close(g_Listener);
    g_Listener = NET_NONE;
    g_Port = 0;
    DebuggerDestroyIPSocket();
}

bool Debug_StartPings(uint16_t port) {
    DebuggerDestroyIPSocket();
    NetHandle h = Net_OpenDatagram();
    if (h == NET_NONE) return false;
    // Bound before its first send, which would otherwise bind it to every
    // interface.
    if (Net_Bind(h, NetAddress{LOOPBACK, 0}) != 0) {
        Net_Close(h);
        return false;
    }
    g_PingSocket = h;
    g_PingAddress.ip = LOOPBACK;
    g_PingAddress.port = port;
    g_PingSent = false;
    g_LastPing = 0;
    return true;
}

bool Debug_PingsEnabled() { return g_PingSocket != NET_NONE; }

uint16_t Debug_PingLocalPort() { return g_PingSocket == NET_NONE ? 0 : Net_LocalPort(g_PingSocket); }

bool Debug_SendPing(int64_t now) {
    if (g_PingSocket == NET_NONE) return false;
    if (g_PingSent && now - g_LastPing < DEBUG_PING_INTERVAL && now >= g_LastPing) return false;
    g_PingSent = true;
    g_LastPing = now;
    char address[16];
    Net_FormatIPv4(g_PingAddress.ip, address);
    g_RunnerConsole->Output("PingIP %s Port:%d\n", address, int(g_PingAddress.port));
    constexpr size_t payload = sizeof DEBUG_PING_TEXT - 1;
    uint8_t datagram[NET_HEADER_SIZE + payload];
    Net_PutU32(datagram, NET_PACKET_MAGIC);
    Net_PutU32(datagram + 4, uint32_t(NET_HEADER_SIZE));
    Net_PutU32(datagram + 8, uint32_t(payload));
    std::memcpy(datagram + NET_HEADER_SIZE, DEBUG_PING_TEXT, payload);
    int32_t sent = Net_SendTo(g_PingSocket, datagram, sizeof datagram, g_PingAddress);
    g_RunnerConsole->Output("---sent= %d\n", int(sent));
    return true;
}

void DebuggerDestroyIPSocket() {
    if (g_PingSocket == NET_NONE) return;
    g_RunnerConsole->Output("DebuggerDestroyIPSocket %d\n", int(g_PingSocket));
    Net_Close(g_PingSocket);
    g_PingSocket = NET_NONE;
}

void Debug_StartDialogThread() {
    Profiler::SetPaused(true);
    if (g_DialogThread) return;
    g_DialogThread = new CThread();
    {
        std::lock_guard<Mutex> lock(g_DialogThread->mutex);
        g_DialogThread->terminate = false;
    }
    if (!g_DialogThread->Start(DialogThreadRoutine, nullptr)) {
        delete g_DialogThread;
        g_DialogThread = nullptr;
    }
}

void Debug_StopDialogThread() {
    Profiler::SetPaused(false);
    StopDialogThread();
}

bool Debug_DialogThreadRunning() { return g_DialogThread != nullptr; }
