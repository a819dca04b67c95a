#include "Networking/zqSocketM.h"

#include <cstring>

#include "Networking/zqServer.h"
#include "Networking/zqSocket.h"
#include "Runner/Runner_Console.h"

SocketTableEntry g_SocketTable[SOCKET_TABLE_SIZE];
NetworkSettings g_NetworkSettings;

namespace {

int32_t g_dispatchDepth = 0;
zqSocket* g_retiredSockets = nullptr;
zqServer* g_retiredServers = nullptr;

void DeleteRetired() {
    while (g_retiredSockets || g_retiredServers) {
        if (zqSocket* socket = g_retiredSockets) {
            g_retiredSockets = socket->m_nextRetired;
            delete socket;
        }
        if (zqServer* server = g_retiredServers) {
            g_retiredServers = server->m_nextRetired;
            delete server;
        }
    }
}

}  // namespace

int32_t Socket_AllocSlot() {
    for (int32_t i = 0; i < SOCKET_TABLE_SIZE; ++i) {
        if (!g_SocketTable[i].inUse) {
            g_SocketTable[i] = SocketTableEntry{true, false, nullptr, nullptr};
            return i;
        }
    }
    return -1;
}

int32_t Socket_FreeSlot(zqSocket* socket) {
    for (int32_t i = 0; i < SOCKET_TABLE_SIZE; ++i) {
        SocketTableEntry& entry = g_SocketTable[i];
        if (!entry.inUse || entry.socket != socket) continue;
        zqServer* server = entry.server;
        entry = SocketTableEntry{};
        if (socket) Network_Retire(socket);
        if (server) Network_Retire(server);
        return i;
    }
    return -1;
}

SocketTableEntry* Socket_Entry(int32_t id) {
    if (id < 0 || id >= SOCKET_TABLE_SIZE || !g_SocketTable[id].inUse) return nullptr;
    return &g_SocketTable[id];
}

void Socket_ClearTable() {
    for (SocketTableEntry& entry : g_SocketTable) entry = SocketTableEntry{};
}

// Sockets need no start-up on this platform; the flag keeps the order of
// first uses observable the same way.
void Winsock_Startup() { g_NetworkSettings.started = true; }

void Winsock_LogError() {
    const char* text = nullptr;
    switch (Net_LastError()) {
    case NetError::Interrupted: text = "Error (WSAEINTR): interrupted system call\n"; break;
    case NetError::BadHandle: text = "Error (WSAEBADF): bad file number\n"; break;
    case NetError::Access: text = "Error (WSAEACCES): permission denied\n"; break;
    case NetError::Fault: text = "Error (WSAEFAULT): bad address\n"; break;
    case NetError::Invalid: text = "Error (WSAEINVAL): invalid argument\n"; break;
    case NetError::TooManyFiles: text = "Error (WSAEMFILE): too many open files\n"; break;
    case NetError::WouldBlock: text = "Error (WSAEWOULDBLOCK): operation would block\n"; break;
    case NetError::InProgress: text = "Error (WSAEINPROGRESS): operation now in progress\n"; break;
    case NetError::Already: text = "Error (WSAEALREADY): operation already in progress\n"; break;
    case NetError::NotSocket: text = "Error (WSAENOTSOCK): socket operation on non-socket\n"; break;
    case NetError::DestinationRequired: text = "Error (WSAEDESTADDRREQ): destination address required\n"; break;
    case NetError::MessageSize: text = "Error (WSAEDESTADDRREQ): message too long\n"; break;
    case NetError::ProtocolType: text = "Error (WSAEPROTOTYPE): protocol wrong type for socket\n"; break;
    case NetError::NoProtocolOption:
        text = "Error (WSAEPROTOTYPE): bad protocol option / protocol not available\n";
        break;
    case NetError::ProtocolNotSupported: text = "Error (WSAEPROTONOSUPPORT): protocol not suppported\n"; break;
    case NetError::OperationNotSupported:
        text = "Error (WSAEOPNOTSUPP): operation not supported on socket\n";
        break;
    case NetError::TimedOut: text = "Error (WSAETIMEDOUT): Connection timed out.\n"; break;
    case NetError::ConnectionRefused: text = "Error (WSAECONNREFUSED): Connection refused.\n"; break;
    case NetError::ServiceNotFound: text = "Error (WSASERVICE_NOT_FOUND): (Winsock2)\n"; break;
    case NetError::None:
    case NetError::Other: break;
    }
    if (text) g_RunnerConsole->Output("%s", text);
}

bool Net_ResolveAddress(const char* text, NetAddress* address) {
    if (!text) return false;
    uint32_t ip = 0;
    if (std::strcmp(text, "localhost") == 0) {
        ip = 0x7F000001u;
    } else if (!Net_ParseIPv4(text, &ip) && !Net_ResolveIPv4(text, &ip)) {
        return false;
    }
    *address = NetAddress{ip, 0};
    return true;
}

bool Net_ResolveToText(const char* text, char* out) {
    NetAddress address;
    if (!Net_ResolveAddress(text, &address)) return false;
    Net_FormatIPv4(address.ip, out);
    return true;
}

NetworkDispatchScope::NetworkDispatchScope() { ++g_dispatchDepth; }

NetworkDispatchScope::~NetworkDispatchScope() {
    if (--g_dispatchDepth == 0) DeleteRetired();
}

void Network_Retire(zqSocket* socket) {
    if (socket->m_retired) return;
    socket->m_retired = true;
    socket->Close();
    if (g_dispatchDepth == 0) {
        delete socket;
        return;
    }
    socket->m_nextRetired = g_retiredSockets;
    g_retiredSockets = socket;
}

void Network_Retire(zqServer* server) {
    if (server->m_retired) return;
    server->m_retired = true;
    if (server->m_listener) server->m_listener->Close();
    if (g_dispatchDepth == 0) {
        delete server;
        return;
    }
    server->m_nextRetired = g_retiredServers;
    g_retiredServers = server;
}
