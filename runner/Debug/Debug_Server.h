// The debugger's listening socket: loopback only, one client at a time.
#pragma once

#include <cstdint>

// The port the runner listens on when started with the debug option.
constexpr uint16_t DEBUG_SERVER_PORT = 49370;
// A request larger than this is a broken client: it is disconnected.
constexpr int32_t DEBUG_REQUEST_MAX = 1 << 20;

// Opens the listener on 127.0.0.1 and the port (0: any free port); false
// when the socket cannot be made or bound. An open listener is kept.
bool Debug_OpenServer(uint16_t port);
// The bound port, 0 when not listening.
uint16_t Debug_ServerPort();
bool Debug_HasServer();
// Accepts a waiting client, reads what has arrived and answers every whole
// request. Never blocks.
void Debug_ServeClients();
// Waits up to the time for the client (or a new one) to have something to read.
void Debug_WaitForClient(int32_t milliseconds);
// Closes the client and the listener.
void Debug_CloseServer();
