// A script server: a listening TCP socket that accepts clients up to a
// limit and greets them (unless raw), or a UDP socket whose datagrams
// become events.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Networking/zqSocket.h"

constexpr int32_t SERVER_DEFAULT_MAX_CLIENTS = 1014;
constexpr int32_t SERVER_RECEIVE_SIZE = 64 * 1024;

// The sockets a server watches, in insertion order.
class SocketSet {
public:
    static constexpr int32_t CAPACITY = 1024;

    // False when the set is full.
    bool Add(zqSocket* socket);
    // Whether it was there.
    bool Remove(zqSocket* socket);
    bool Contains(const zqSocket* socket) const;
    void CopyFrom(const SocketSet& other);

    int32_t count = 0;
    zqSocket* sockets[CAPACITY] = {};
};

class zqServer {
public:
    explicit zqServer(bool raw);
    ~zqServer();
    zqServer(const zqServer&) = delete;
    zqServer& operator=(const zqServer&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    int32_t Open(int32_t type, int32_t port, int32_t maxClients);
    void Process();
    void ProcessClientData(zqSocket* client, const uint8_t* bytes, int32_t size);
    bool RemoveClient(zqSocket* socket);
    void SetSocketId(int32_t id);

    zqSocket* m_listener = nullptr;
    SocketSet* m_master = nullptr;
    SocketSet* m_work = nullptr;
    uint8_t* m_receiveBuffer = nullptr;
    int32_t m_receiveCapacity = 0;
    int32_t m_tableId = -1;
    bool m_raw;
    int32_t m_type = SOCKET_TYPE_TCP;
    int32_t m_maxClients = SERVER_DEFAULT_MAX_CLIENTS;
    int32_t m_clientCount = 0;

    bool m_processing = false;
    bool m_retired = false;
    zqServer* m_nextRetired = nullptr;

private:
    void ProcessTCP();
    void ProcessUDP();
    void AcceptClient();
    void Refuse(zqSocket* client);
    void DropClient(zqSocket* client);
};
