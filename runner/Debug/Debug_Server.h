// The debugger's listening socket: loopback only, one client at a time. A
// client is greeted as every runner server greets its peers and is only
// served once it has answered the greeting.
#pragma once

#include <cstdint>

// The port the runner listens on when started with the debug option.
constexpr uint16_t DEBUG_SERVER_PORT = 49370;
// Where the runner announces itself while it waits for a debugger: a UDP
// port on the loopback interface.
constexpr uint16_t DEBUG_PING_PORT = 49371;
// A request larger than this is a broken client: it is disconnected.
constexpr int32_t DEBUG_REQUEST_MAX = 1 << 20;
// Pings go out at most this often.
constexpr int64_t DEBUG_PING_INTERVAL = 500000;
// The datagram a ping carries, behind the packet header.
constexpr char DEBUG_PING_TEXT[] = "LFS:Ping";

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
// Closes the client, the listener and the ping socket.
void Debug_CloseServer();

// Pings: a UDP socket bound to 127.0.0.1 that sends DEBUG_PING_TEXT to the
// port on 127.0.0.1 until a debugger has connected. False when the socket
// cannot be made or bound.
bool Debug_StartPings(uint16_t port);
bool Debug_PingsEnabled();
// The ping socket's own port, 0 when there is none.
uint16_t Debug_PingLocalPort();
// Sends one ping unless one went out less than DEBUG_PING_INTERVAL before
// `now` (microseconds); true when one was sent.
bool Debug_SendPing(int64_t now);
// Closes the ping socket; pings stop.
void DebuggerDestroyIPSocket();

// While a modal dialog holds the main thread, a thread keeps the debugger
// served. Both pause or resume the profiler as well.
void Debug_StartDialogThread();
void Debug_StopDialogThread();
bool Debug_DialogThreadRunning();
