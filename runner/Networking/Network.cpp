#include "Networking/Network.h"

#include "Buffer/Buffer_Manager.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "Networking/Network_Rely.h"
#include "Networking/zqServer.h"
#include "Networking/zqSocket.h"
#include "Networking/zqSocketM.h"
#include "Object/Instance.h"
#include "Run/Run_Event.h"
#include "Support/Support_DS_Runner.h"

namespace {

// Runs Other event 68 with the map as async_load, inside a dispatch scope so
// that scripts destroying sockets cannot pull them from under the caller.
void RunNetworkEvent(int32_t mapId) {
    NetworkDispatchScope scope;
    const int32_t previous = g_AsyncLoadMapId;
    g_AsyncLoadMapId = mapId;
    if (g_PerformNetworkEvent) g_PerformNetworkEvent();
    g_AsyncLoadMapId = previous;
}

void AddPeer(int32_t mapId, int32_t socketId) {
    const zqSocket* socket = Network_SendSocket(socketId);
    DsMap_AddStringDirect(mapId, "ip", socket ? socket->m_address : "");
    DsMap_AddRealDirect(mapId, "port", socket ? double(socket->m_port) : 0.0);
}

}  // namespace

void Network_PerformEvent() {
    EventPass_ForEach(EVENT_OTHER, NETWORK_EVENT_NUMBER, Instance_TakePassStamp(), [](CInstance* instance) {
        Instance_PerformEvent(instance, instance, EVENT_OTHER, NETWORK_EVENT_NUMBER);
    });
}

void (*g_PerformNetworkEvent)() = Network_PerformEvent;

int32_t Network_PrepareAsyncMap() {
    int32_t& id = g_NetworkSettings.eventMapId;
    if (id >= 0 && DsMap_Find(id))
        DsMap_ClearById(id);
    else
        id = DsMap_CreateNew();
    return id;
}

void Network_PostConnectEvent(int32_t serverId, int32_t socketId, int32_t port, const char* address,
                              bool connected) {
    const int32_t map = Network_PrepareAsyncMap();
    DsMap_AddRealDirect(map, "type", connected ? NETWORK_TYPE_CONNECT : NETWORK_TYPE_DISCONNECT);
    DsMap_AddRealDirect(map, "id", serverId);
    DsMap_AddRealDirect(map, "socket", socketId);
    DsMap_AddRealDirect(map, "port", port);
    DsMap_AddStringDirect(map, "ip", address);
    RunNetworkEvent(map);
}

void Network_PostConnectResult(int32_t socketId, bool succeeded) {
    const int32_t map = Network_PrepareAsyncMap();
    DsMap_AddRealDirect(map, "type", NETWORK_TYPE_CONNECT_RESULT);
    DsMap_AddRealDirect(map, "socket", socketId);
    DsMap_AddRealDirect(map, "id", socketId);
    DsMap_AddRealDirect(map, "succeeded", succeeded ? 1.0 : 0.0);
    AddPeer(map, socketId);
    RunNetworkEvent(map);
}

void Network_PostDataEvent(int32_t socketId, int32_t bufferId, int32_t size) {
    const int32_t map = Network_PrepareAsyncMap();
    DsMap_AddRealDirect(map, "type", NETWORK_TYPE_DATA);
    DsMap_AddRealDirect(map, "id", socketId);
    DsMap_AddRealDirect(map, "buffer", bufferId);
    DsMap_AddRealDirect(map, "size", size);
    AddPeer(map, socketId);
    RunNetworkEvent(map);
}

zqSocket* Network_SendSocket(int32_t id) {
    SocketTableEntry* entry = Socket_Entry(id);
    if (!entry) return nullptr;
    if (entry->socket) return entry->socket;
    return entry->server ? entry->server->m_listener : nullptr;
}

int32_t Network_SendUDP(int32_t socketId, const char* address, int32_t port, int32_t bufferId, int32_t size,
                        bool withHeader) {
    zqSocket* socket = Network_SendSocket(socketId);
    IBuffer* buffer = Buffer_Get(bufferId);
    if (!socket || !buffer) return -1;
    // Never send past the buffer's end, whatever size the script gave.
    if (size > buffer->size) size = buffer->size;
    if (size < 0) size = 0;
    const SocketTableEntry* entry = Socket_Entry(socketId);
    if (withHeader && entry->socket && entry->socket->m_reliableUDP)
        return Rely_Send(socketId, address, port, buffer->data, size);
    return socket->SendTo(address, port, buffer->data, size, withHeader);
}

void Network_Update() {
    NetworkDispatchScope scope;
    for (int32_t i = 0; i < SOCKET_TABLE_SIZE; ++i) {
        const SocketTableEntry& entry = g_SocketTable[i];
        if (!entry.inUse) continue;
        zqSocket* socket = entry.socket;
        zqServer* server = entry.server;
        if (socket) socket->ProcessPendingConnect();
        if (server && entry.server == server) server->Process();
        // The events above may have changed or freed the entry.
        if (!entry.inUse || entry.server || !entry.socket || entry.socket != socket || entry.clientOfServer) continue;
        if (!socket->m_receiveBuffer || socket->m_connectPending || socket->m_handshakeRunning) continue;
        if (socket->m_type == SOCKET_TYPE_TCP)
            socket->ReceiveTCP(nullptr);
        else if (socket->m_type == SOCKET_TYPE_UDP)
            socket->ReceiveUDP();
    }
    Rely_Update();
}

void Network_PollServers() {
    NetworkDispatchScope scope;
    for (int32_t i = 0; i < SOCKET_TABLE_SIZE; ++i) {
        const SocketTableEntry& entry = g_SocketTable[i];
        if (entry.inUse && entry.server) entry.server->Process();
    }
}

void Network_Destroy(int32_t id) {
    SocketTableEntry* entry = Socket_Entry(id);
    if (!entry) return;
    zqSocket* socket = entry->socket;
    zqServer* server = entry->server;
    *entry = SocketTableEntry{};
    if (server) {
        for (SocketTableEntry& other : g_SocketTable) {
            if (other.inUse && other.clientOfServer && other.socket && server->RemoveClient(other.socket))
                other.clientOfServer = false;
        }
        Network_Retire(server);
    }
    if (socket) {
        for (SocketTableEntry& other : g_SocketTable)
            if (other.inUse && other.server) other.server->RemoveClient(socket);
        socket->m_clientState = CLIENT_DISCONNECTED;
        Network_Retire(socket);
    }
}

void Network_DestroyAll() {
    NetworkDispatchScope scope;
    for (int32_t id = 0; id < SOCKET_TABLE_SIZE; ++id) Network_Destroy(id);
    Rely_Reset();
    // A restarted game must not reuse an id that may by then name a map of its own.
    int32_t& map = g_NetworkSettings.eventMapId;
    if (map >= 0 && DsMap_Find(map)) DsMap_DestroyById(map);
    map = -1;
}
