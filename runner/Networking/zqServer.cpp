#include "Networking/zqServer.h"

#include <cstring>

#include "Networking/Network.h"
#include "Networking/zqSocketM.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"

namespace {

constexpr const char* TAG = "Files/Networking/zqServer";
constexpr int32_t UDP_GROW_STEP = 32 * 1024;
constexpr int32_t UDP_DATAGRAMS_PER_PASS = 1024;
constexpr int32_t LISTEN_BACKLOG = 5;

// One poll list per server pass; servers run one at a time on the main thread.
NetPollItem g_pollItems[SocketSet::CAPACITY];

}  // namespace

bool SocketSet::Add(zqSocket* socket) {
    if (Contains(socket)) return true;
    if (count >= CAPACITY) return false;
    sockets[count++] = socket;
    return true;
}

bool SocketSet::Remove(zqSocket* socket) {
    for (int32_t i = 0; i < count; ++i) {
        if (sockets[i] != socket) continue;
        std::memmove(&sockets[i], &sockets[i + 1], sizeof(zqSocket*) * size_t(count - i - 1));
        sockets[--count] = nullptr;
        return true;
    }
    return false;
}

bool SocketSet::Contains(const zqSocket* socket) const {
    for (int32_t i = 0; i < count; ++i)
        if (sockets[i] == socket) return true;
    return false;
}

void SocketSet::CopyFrom(const SocketSet& other) {
    count = other.count;
    std::memcpy(sockets, other.sockets, sizeof(zqSocket*) * size_t(count));
}

void* zqServer::operator new(size_t size) { return MemoryManager_Alloc(size, TAG, __LINE__, true); }
void zqServer::operator delete(void* block) { MemoryManager_Free(block); }

zqServer::zqServer(bool raw) : m_raw(raw) {
    if (!g_NetworkSettings.started) Winsock_Startup();
}

zqServer::~zqServer() {
    delete m_listener;
    delete m_master;
    delete m_work;
    MemoryManager_Free(m_receiveBuffer);
}

int32_t zqServer::Open(int32_t type, int32_t port, int32_t maxClients) {
    m_maxClients = maxClients;
    m_type = type;
    if (type != SOCKET_TYPE_TCP && type != SOCKET_TYPE_UDP) return -1;
    zqSocket* listener = new zqSocket(type);
    listener->Open();
    if (listener->m_socket == NET_NONE) {
        g_RunnerConsole->Output("Error: Can't open main server socket\n");
        delete listener;
        return -1;
    }
    int32_t result = listener->Bind(NetAddress{0, uint16_t(port)});
    if (result != 0) {
        g_RunnerConsole->Output("cannot bind port ");
        delete listener;
        return result;
    }
    if (type == SOCKET_TYPE_TCP) {
        result = listener->Listen(LISTEN_BACKLOG);
        if (result != 0) {
            g_RunnerConsole->Output("cannot listen on selected port");
            delete listener;
            return result;
        }
    }
    m_listener = listener;
    m_listener->m_port = port != 0 ? port : listener->LocalPort();
    m_master = new SocketSet();
    m_work = new SocketSet();
    m_master->Add(m_listener);
    m_receiveBuffer = static_cast<uint8_t*>(MemoryManager_Alloc(SERVER_RECEIVE_SIZE, TAG, __LINE__, true));
    m_receiveCapacity = SERVER_RECEIVE_SIZE;
    return 0;
}

void zqServer::SetSocketId(int32_t id) {
    m_tableId = id;
    if (m_listener) m_listener->m_tableId = id;
}

bool zqServer::RemoveClient(zqSocket* socket) {
    if (!m_master || socket == m_listener || !m_master->Remove(socket)) return false;
    --m_clientCount;
    return true;
}

void zqServer::Process() {
    // A script in one of this server's events may wait in a blocking
    // connect, which serves every server: this one carries on afterwards.
    if (m_processing || !m_listener || m_listener->m_socket == NET_NONE) return;
    NetworkDispatchScope scope;
    m_processing = true;
    if (m_type == SOCKET_TYPE_UDP)
        ProcessUDP();
    else
        ProcessTCP();
    m_processing = false;
}

void zqServer::Refuse(zqSocket* client) {
    g_RunnerConsole->Output("Client Refused: %s\n", client->m_address);
    if (client->Send(NET_REFUSAL, int32_t(sizeof NET_REFUSAL)) < int32_t(sizeof NET_REFUSAL))
        g_RunnerConsole->Output("send error");
    delete client;
}

void zqServer::AcceptClient() {
    NetAddress peer;
    const NetHandle handle = m_listener->Accept(&peer);
    if (handle == NET_NONE) return;
    Net_SetNonBlocking(handle, true);
    zqSocket* client = new zqSocket(handle, m_type);
    Net_FormatIPv4(peer.ip, client->m_address);
    if (m_clientCount >= m_maxClients) {
        Refuse(client);
        return;
    }
    const int32_t id = Socket_AllocSlot();
    if (id < 0) {
        Refuse(client);
        return;
    }
    g_SocketTable[id].socket = client;
    g_SocketTable[id].clientOfServer = true;
    ++m_clientCount;
    m_master->Add(client);
    g_RunnerConsole->Output("Client(%d) Connected: %s\n", id, client->m_address);
    client->m_port = m_listener->m_port;
    client->m_tableId = id;
    if (!m_raw) {
        client->m_clientState = CLIENT_GREETED;
        if (client->Send(NET_GREETING, NET_GREETING_SIZE) < NET_GREETING_SIZE) {
            // A client that cannot even be greeted is let go at once, entry and all.
            RemoveClient(client);
            g_RunnerConsole->Output("send error");
            Socket_FreeSlot(client);
        }
        return;
    }
    client->m_clientState = CLIENT_CONNECTED;
    Network_PostConnectEvent(m_tableId, id, client->m_port, client->m_address, true);
}

void zqServer::DropClient(zqSocket* client) {
    g_RunnerConsole->Output("Client(%d) Disconnected: %s\n", client->m_tableId, client->m_address);
    RemoveClient(client);
    client->CloseMain();
    const bool wasConnected = client->m_clientState == CLIENT_CONNECTED;
    client->m_clientState = CLIENT_DISCONNECTED;
    char address[16];
    std::memcpy(address, client->m_address, sizeof address);
    const int32_t port = client->m_port;
    const int32_t id = Socket_FreeSlot(client);
    if (wasConnected && id >= 0) Network_PostConnectEvent(m_tableId, id, port, address, false);
}

void zqServer::ProcessTCP() {
    m_work->CopyFrom(*m_master);
    const int32_t count = m_work->count;
    for (int32_t i = 0; i < count; ++i)
        g_pollItems[i] = NetPollItem{m_work->sockets[i]->m_socket, true, false, false, false, false};
    const int32_t ready = Net_Poll(g_pollItems, count, 0);
    if (ready < 0) {
        Winsock_LogError();
        return;
    }
    if (ready == 0) return;
    // Events below run scripts, which may reuse the poll list through a
    // blocking connect; the readiness is taken first.
    bool readable[SocketSet::CAPACITY];
    for (int32_t i = 0; i < count; ++i) readable[i] = g_pollItems[i].readable;
    for (int32_t i = 0; i < count && !m_retired; ++i) {
        if (!readable[i]) continue;
        zqSocket* socket = m_work->sockets[i];
        if (socket == m_listener) {
            AcceptClient();
            continue;
        }
        if (socket->m_retired || !m_master->Contains(socket)) continue;
        const bool read = socket->ReceiveTCP(this);
        if (m_retired) return;
        if (!read && !socket->m_retired && m_master->Contains(socket)) DropClient(socket);
    }
}

void zqServer::ProcessUDP() {
    for (int32_t n = 0; n < UDP_DATAGRAMS_PER_PASS && !m_retired && m_listener->m_socket != NET_NONE; ++n) {
        NetPollItem item{m_listener->m_socket, true, false, false, false, false};
        if (Net_Poll(&item, 1, 0) <= 0 || !item.readable) return;
        const int32_t waiting = m_listener->BytesAvailable();
        if (waiting < 0) return;
        if (waiting > m_receiveCapacity) {
            m_receiveBuffer = static_cast<uint8_t*>(
                MemoryManager_Realloc(m_receiveBuffer, size_t(waiting + UDP_GROW_STEP), TAG, __LINE__));
            m_receiveCapacity = waiting + UDP_GROW_STEP;
        }
        const int32_t got = m_listener->RecvFrom(m_receiveBuffer, m_receiveCapacity);
        if (got < 0) return;
        ProcessClientData(m_listener, m_receiveBuffer, got);
    }
}

void zqServer::ProcessClientData(zqSocket* client, const uint8_t* bytes, int32_t size) {
    if (m_type == SOCKET_TYPE_TCP && client->m_clientState == CLIENT_GREETED) {
        uint8_t reply[NET_GREETING_REPLY_SIZE];
        Net_PutGreetingReply(reply);
        if (size >= NET_GREETING_REPLY_SIZE && std::memcmp(bytes, reply, sizeof reply) == 0) {
            uint8_t answer[NET_GREETING_ANSWER_SIZE];
            Net_PutGreetingAnswer(answer);
            client->Send(answer, NET_GREETING_ANSWER_SIZE);
            client->m_clientState = CLIENT_CONNECTED;
            Network_PostConnectEvent(m_tableId, client->m_tableId, client->m_port, client->m_address, true);
            return;
        }
        g_RunnerConsole->Output("ERROR: login failed\n");
        RemoveClient(client);
        Socket_FreeSlot(client);
        return;
    }
    client->PostDataEvent(size, bytes);
}
