// The runner's side of the network: the per-step update, destroying sockets,
// and the network events that reach scripts as Other event 68.
#pragma once

#include <cstdint>

class zqSocket;

constexpr int32_t NETWORK_EVENT_NUMBER = 68;
constexpr int32_t NETWORK_TYPE_CONNECT = 1;
constexpr int32_t NETWORK_TYPE_DISCONNECT = 2;
constexpr int32_t NETWORK_TYPE_DATA = 3;
constexpr int32_t NETWORK_TYPE_CONNECT_RESULT = 4;

// Once per game step: pending connects, servers, receiving, then the reliable layer.
void Network_Update();
// Serves every server of the table (a blocking connect waits on them).
void Network_PollServers();
void Network_Destroy(int32_t id);
// Game end: every entry, and the reliable layer's records.
void Network_DestroyAll();

// Runs Other event 68 for every instance whose object has it; the network
// events run through the hook, which tests replace.
void Network_PerformEvent();
extern void (*g_PerformNetworkEvent)();

// Clears the reused event map, making it first; its id.
int32_t Network_PrepareAsyncMap();
void Network_PostConnectEvent(int32_t serverId, int32_t socketId, int32_t port, const char* address, bool connected);
void Network_PostConnectResult(int32_t socketId, bool succeeded);
void Network_PostDataEvent(int32_t socketId, int32_t bufferId, int32_t size);
// The script-facing UDP send: the id and buffer checks, then reliable or plain.
int32_t Network_SendUDP(int32_t socketId, const char* address, int32_t port, int32_t bufferId, int32_t size,
                        bool withHeader);
// The socket the send built-ins use for an id: the entry's own, or its server's listening one.
zqSocket* Network_SendSocket(int32_t id);
