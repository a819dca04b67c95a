#include "Debug/Debug_Server.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "Code/VM_Exec.h"
#include "Debug/Debug_Link.h"
#include "host/net/Net.h"

namespace {

constexpr uint32_t LOOPBACK = 0x7F000001u;

NetHandle g_Listener = NET_NONE;
NetHandle g_Client = NET_NONE;
uint16_t g_Port = 0;
std::vector<uint8_t> g_Incoming;

void DropClient() {
    if (g_Client == NET_NONE) return;
    Net_Close(g_Client);
    g_Client = NET_NONE;
    g_Incoming.clear();
    // Nothing the client asked for outlives it: the game runs on, paced.
    VMBreakpoint_Reset();
    Debug_Resume(false);
    Debug_State().stepRequest = -1;
    Debug_State().framePacing = true;
    Debug_State().profiling = false;
    Debug_State().connected = false;
    g_VMDebuggerActive = false;
    std::printf("Debugger disconnected\n");
}

bool SendAll(const std::vector<uint8_t>& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        int32_t n = Net_Send(g_Client, bytes.data() + sent, bytes.size() - sent);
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

// Answers every whole request in the input; false when the client must go.
bool HandleIncoming() {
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
        if (ProcessDebugPacket(g_Incoming.data(), int32_t(size), &reply) && !SendAll(reply)) return false;
        g_Incoming.erase(g_Incoming.begin(), g_Incoming.begin() + size);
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
        Debug_State().connected = true;
        std::printf("Debugger connected\n");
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
    DropClient();
    if (g_Listener != NET_NONE) Net_Close(g_Listener);
    g_Listener = NET_NONE;
    g_Port = 0;
}
