// The socket table that turns script socket ids into sockets and servers,
// the process-wide network settings, address resolution and error logging.
#pragma once

#include <cstdint>

#include "host/net/Net.h"

class zqSocket;
class zqServer;

constexpr int32_t SOCKET_TABLE_SIZE = 1024;

struct SocketTableEntry {
    bool inUse;
    bool clientOfServer;
    zqSocket* socket;
    zqServer* server;
};

extern SocketTableEntry g_SocketTable[SOCKET_TABLE_SIZE];

struct NetworkSettings {
    int32_t connectTimeoutMs = 50000;
    bool nonBlockingConnect = false;
    bool started = false;
    int32_t eventMapId = -1;
};
extern NetworkSettings g_NetworkSettings;

// The first free entry, marked in use and cleared; -1 when all are taken.
int32_t Socket_AllocSlot();
// Frees the entry holding the socket (its socket and server retired); its index, or -1.
int32_t Socket_FreeSlot(zqSocket* socket);
// The entry of an id when it is in use; null otherwise.
SocketTableEntry* Socket_Entry(int32_t id);
// Empties the table without touching what it held (registration).
void Socket_ClearTable();

void Winsock_Startup();
void Winsock_LogError();

// "localhost" or a dotted address directly, any other name through the resolver.
bool Net_ResolveAddress(const char* text, NetAddress* address);
// The resolved address as dotted text (16 bytes); false when it does not resolve.
bool Net_ResolveToText(const char* text, char* out);

// Sockets and servers leave the table at once but are deleted only when no
// network loop that might still hold them is running: network events run
// scripts, and a script may destroy the very socket being read.
class NetworkDispatchScope {
public:
    NetworkDispatchScope();
    ~NetworkDispatchScope();
    NetworkDispatchScope(const NetworkDispatchScope&) = delete;
    NetworkDispatchScope& operator=(const NetworkDispatchScope&) = delete;
};
void Network_Retire(zqSocket* socket);
void Network_Retire(zqServer* server);
