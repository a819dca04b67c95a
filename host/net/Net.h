// The sockets layer under the runner's networking: IPv4 TCP and UDP over
// POSIX sockets. Readiness is asked through poll, so no descriptor limit of
// a select set applies; sends never raise SIGPIPE.
#pragma once

#include <cstddef>
#include <cstdint>

using NetHandle = int;
constexpr NetHandle NET_NONE = -1;

// The failures the runner tells apart; everything else is Other.
enum class NetError : int32_t {
    None,
    Interrupted,
    BadHandle,
    Access,
    Fault,
    Invalid,
    TooManyFiles,
    WouldBlock,
    InProgress,
    Already,
    NotSocket,
    DestinationRequired,
    MessageSize,
    ProtocolType,
    NoProtocolOption,
    ProtocolNotSupported,
    OperationNotSupported,
    TimedOut,
    ConnectionRefused,
    ServiceNotFound,
    Other,
};

// An IPv4 address in host order (a.b.c.d is a << 24 | b << 16 | c << 8 | d) and a port.
struct NetAddress {
    uint32_t ip = 0;
    uint16_t port = 0;
};

// The failure of the last call that failed on this thread.
NetError Net_LastError();
// The number the system gave for it (for logs).
int32_t Net_LastErrorCode();

NetHandle Net_OpenStream();
NetHandle Net_OpenDatagram();
void Net_Close(NetHandle handle);
// Ends both directions; the handle stays open.
void Net_ShutdownBoth(NetHandle handle);

bool Net_SetNonBlocking(NetHandle handle, bool on);
bool Net_SetNoDelay(NetHandle handle);
bool Net_SetLingerOff(NetHandle handle);
bool Net_SetReuseAddress(NetHandle handle);
bool Net_SetBroadcast(NetHandle handle);
bool Net_SetReceiveTimeout(NetHandle handle, int32_t milliseconds);
bool Net_SetSendTimeout(NetHandle handle, int32_t milliseconds);

// 0, or -1 with the last error set.
int32_t Net_Bind(NetHandle handle, const NetAddress& address);
int32_t Net_Listen(NetHandle handle, int32_t backlog);
// The accepted handle (non-blocking is not inherited) and its peer; NET_NONE on failure.
NetHandle Net_Accept(NetHandle handle, NetAddress* peer);
// 0 when connected, 1 when a non-blocking connect is under way, -1 on failure.
int32_t Net_Connect(NetHandle handle, const NetAddress& address);
// The port the handle is bound to; 0 when unbound or on failure.
uint16_t Net_LocalPort(NetHandle handle);

// Byte counts; 0 from a receive means the peer closed; -1 on failure.
int32_t Net_Recv(NetHandle handle, void* bytes, size_t size);
int32_t Net_Send(NetHandle handle, const void* bytes, size_t size);
int32_t Net_RecvFrom(NetHandle handle, void* bytes, size_t size, NetAddress* from);
int32_t Net_SendTo(NetHandle handle, const void* bytes, size_t size, const NetAddress& to);
// Bytes waiting to be read (for a datagram socket: the next datagram's); -1 on failure.
int32_t Net_BytesAvailable(NetHandle handle);
// The failure a non-blocking connect ended with; None when it succeeded.
NetError Net_PendingError(NetHandle handle);

struct NetPollItem {
    NetHandle handle;
    bool wantRead;
    bool wantWrite;
    bool readable;  // also set for a closed or failed socket, so its reader notices
    bool writable;
    bool failed;
};
// Fills the result flags of every item; the count of ready items, 0 after
// the timeout, -1 on failure. A negative timeout waits without bound.
int32_t Net_Poll(NetPollItem* items, int32_t count, int32_t timeoutMs);

// A strict dotted IPv4 text.
bool Net_ParseIPv4(const char* text, uint32_t* ip);
// The first IPv4 address the system resolver gives for a name; false (and
// the last error set) when there is none.
bool Net_ResolveIPv4(const char* name, uint32_t* ip);
// "%d.%d.%d.%d" into at least 16 bytes.
void Net_FormatIPv4(uint32_t ip, char* text);

// Milliseconds on a clock that never goes back; for bounded waits.
int64_t Net_MonotonicMillis();
