#include "host/net/Net.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <vector>

namespace {

thread_local NetError t_lastError = NetError::None;
thread_local int32_t t_lastCode = 0;

NetError FromErrno(int code) {
    switch (code) {
    case 0: return NetError::None;
    case EINTR: return NetError::Interrupted;
    case EBADF: return NetError::BadHandle;
    case EACCES: return NetError::Access;
    case EFAULT: return NetError::Fault;
    case EINVAL: return NetError::Invalid;
    case EMFILE:
    case ENFILE: return NetError::TooManyFiles;
    case EWOULDBLOCK: return NetError::WouldBlock;
    case EINPROGRESS: return NetError::InProgress;
    case EALREADY: return NetError::Already;
    case ENOTSOCK: return NetError::NotSocket;
    case EDESTADDRREQ: return NetError::DestinationRequired;
    case EMSGSIZE: return NetError::MessageSize;
    case EPROTOTYPE: return NetError::ProtocolType;
    case ENOPROTOOPT: return NetError::NoProtocolOption;
    case EPROTONOSUPPORT: return NetError::ProtocolNotSupported;
    case EOPNOTSUPP: return NetError::OperationNotSupported;
    case ETIMEDOUT: return NetError::TimedOut;
    case ECONNREFUSED: return NetError::ConnectionRefused;
    default: return NetError::Other;
    }
}

// Records errno as the last error; gives `result` back so failures read as one line.
template <typename T>
T Fail(T result) {
    t_lastCode = errno;
    t_lastError = FromErrno(errno);
    return result;
}

sockaddr_in ToSockaddr(const NetAddress& address) {
    sockaddr_in out{};
    out.sin_family = AF_INET;
    out.sin_port = htons(address.port);
    out.sin_addr.s_addr = htonl(address.ip);
    return out;
}

NetAddress FromSockaddr(const sockaddr_in& in) { return NetAddress{ntohl(in.sin_addr.s_addr), ntohs(in.sin_port)}; }

bool SetInt(NetHandle handle, int level, int option, int value) {
    if (setsockopt(handle, level, option, &value, sizeof value) == 0) return true;
    return Fail(false);
}

bool SetTimeout(NetHandle handle, int option, int32_t milliseconds) {
    timeval tv{};
    if (milliseconds > 0) {
        tv.tv_sec = milliseconds / 1000;
        tv.tv_usec = (milliseconds % 1000) * 1000;
    }
    if (setsockopt(handle, SOL_SOCKET, option, &tv, sizeof tv) == 0) return true;
    return Fail(false);
}

// Sockets never leak into programs the runner starts.
NetHandle Open(int type, int protocol) {
    NetHandle handle = socket(AF_INET, type | SOCK_CLOEXEC, protocol);
    return handle < 0 ? Fail(NET_NONE) : handle;
}

}  // namespace

NetError Net_LastError() { return t_lastError; }
int32_t Net_LastErrorCode() { return t_lastCode; }

NetHandle Net_OpenStream() { return Open(SOCK_STREAM, 0); }
NetHandle Net_OpenDatagram() { return Open(SOCK_DGRAM, IPPROTO_UDP); }

void Net_Close(NetHandle handle) {
    if (handle >= 0) close(handle);
}

void Net_ShutdownBoth(NetHandle handle) {
    if (handle >= 0) shutdown(handle, SHUT_RDWR);
}

bool Net_SetNonBlocking(NetHandle handle, bool on) {
    int flags = fcntl(handle, F_GETFL, 0);
    if (flags < 0) return Fail(false);
    flags = on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    return fcntl(handle, F_SETFL, flags) == 0 ? true : Fail(false);
}

bool Net_SetNoDelay(NetHandle handle) { return SetInt(handle, IPPROTO_TCP, TCP_NODELAY, 1); }

bool Net_SetLingerOff(NetHandle handle) {
    linger value{};
    if (setsockopt(handle, SOL_SOCKET, SO_LINGER, &value, sizeof value) == 0) return true;
    return Fail(false);
}

bool Net_SetReuseAddress(NetHandle handle) { return SetInt(handle, SOL_SOCKET, SO_REUSEADDR, 1); }
bool Net_SetBroadcast(NetHandle handle) { return SetInt(handle, SOL_SOCKET, SO_BROADCAST, 1); }
bool Net_SetReceiveTimeout(NetHandle handle, int32_t ms) { return SetTimeout(handle, SO_RCVTIMEO, ms); }
bool Net_SetSendTimeout(NetHandle handle, int32_t ms) { return SetTimeout(handle, SO_SNDTIMEO, ms); }

int32_t Net_Bind(NetHandle handle, const NetAddress& address) {
    sockaddr_in in = ToSockaddr(address);
    return bind(handle, reinterpret_cast<sockaddr*>(&in), sizeof in) == 0 ? 0 : Fail(-1);
}

int32_t Net_Listen(NetHandle handle, int32_t backlog) { return listen(handle, backlog) == 0 ? 0 : Fail(-1); }

NetHandle Net_Accept(NetHandle handle, NetAddress* peer) {
    sockaddr_in in{};
    socklen_t length = sizeof in;
    NetHandle accepted = accept4(handle, reinterpret_cast<sockaddr*>(&in), &length, SOCK_CLOEXEC);
    if (accepted < 0) return Fail(NET_NONE);
    if (peer) *peer = FromSockaddr(in);
    return accepted;
}

int32_t Net_Connect(NetHandle handle, const NetAddress& address) {
    sockaddr_in in = ToSockaddr(address);
    if (connect(handle, reinterpret_cast<sockaddr*>(&in), sizeof in) == 0) return 0;
    if (errno == EINPROGRESS) {
        t_lastError = NetError::WouldBlock;
        t_lastCode = errno;
        return 1;
    }
    return Fail(-1);
}

uint16_t Net_LocalPort(NetHandle handle) {
    sockaddr_in in{};
    socklen_t length = sizeof in;
    if (getsockname(handle, reinterpret_cast<sockaddr*>(&in), &length) != 0) return Fail(uint16_t(0));
    return ntohs(in.sin_port);
}

int32_t Net_Recv(NetHandle handle, void* bytes, size_t size) {
    ssize_t n = recv(handle, bytes, size, 0);
    return n < 0 ? Fail(-1) : int32_t(n);
}

int32_t Net_Send(NetHandle handle, const void* bytes, size_t size) {
    ssize_t n = send(handle, bytes, size, MSG_NOSIGNAL);
    return n < 0 ? Fail(-1) : int32_t(n);
}

int32_t Net_RecvFrom(NetHandle handle, void* bytes, size_t size, NetAddress* from) {
    sockaddr_in in{};
    socklen_t length = sizeof in;
    ssize_t n = recvfrom(handle, bytes, size, 0, reinterpret_cast<sockaddr*>(&in), &length);
    if (n < 0) return Fail(-1);
    if (from) *from = FromSockaddr(in);
    return int32_t(n);
}

int32_t Net_SendTo(NetHandle handle, const void* bytes, size_t size, const NetAddress& to) {
    sockaddr_in in = ToSockaddr(to);
    ssize_t n = sendto(handle, bytes, size, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&in), sizeof in);
    return n < 0 ? Fail(-1) : int32_t(n);
}

int32_t Net_BytesAvailable(NetHandle handle) {
    int waiting = 0;
    if (ioctl(handle, FIONREAD, &waiting) != 0) return Fail(-1);
    return waiting;
}

NetError Net_PendingError(NetHandle handle) {
    int code = 0;
    socklen_t length = sizeof code;
    if (getsockopt(handle, SOL_SOCKET, SO_ERROR, &code, &length) != 0) return Fail(NetError::Other);
    if (code != 0) {
        t_lastCode = code;
        t_lastError = FromErrno(code);
    }
    return FromErrno(code);
}

int32_t Net_Poll(NetPollItem* items, int32_t count, int32_t timeoutMs) {
    // Kept between calls, so serving a server every step allocates nothing.
    thread_local std::vector<pollfd> list;
    if (count < 0) count = 0;
    if (list.size() < size_t(count)) list.resize(size_t(count));
    pollfd* fds = list.data();
    for (int32_t i = 0; i < count; ++i) {
        fds[i].fd = items[i].handle;
        fds[i].events = short((items[i].wantRead ? POLLIN : 0) | (items[i].wantWrite ? POLLOUT : 0));
        fds[i].revents = 0;
    }
    int ready;
    do {
        ready = poll(fds, nfds_t(count), timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) return Fail(-1);
    for (int32_t i = 0; i < count; ++i) {
        const short r = fds[i].revents;
        items[i].failed = (r & (POLLERR | POLLNVAL)) != 0;
        items[i].readable = items[i].wantRead && (r & (POLLIN | POLLHUP | POLLERR)) != 0;
        items[i].writable = items[i].wantWrite && (r & (POLLOUT | POLLERR | POLLHUP)) != 0;
    }
    return ready;
}

bool Net_ParseIPv4(const char* text, uint32_t* ip) {
    in_addr address{};
    if (!text || inet_pton(AF_INET, text, &address) != 1) return false;
    *ip = ntohl(address.s_addr);
    return true;
}

bool Net_ResolveIPv4(const char* name, uint32_t* ip) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    int code = getaddrinfo(name, nullptr, &hints, &found);
    if (code != 0 || !found) {
        t_lastCode = code;
        t_lastError = code == EAI_SYSTEM ? FromErrno(errno) : NetError::ServiceNotFound;
        return false;
    }
    *ip = ntohl(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return true;
}

void Net_FormatIPv4(uint32_t ip, char* text) {
    std::snprintf(text, 16, "%u.%u.%u.%u", (ip >> 24) & 255u, (ip >> 16) & 255u, (ip >> 8) & 255u, ip & 255u);
}

int64_t Net_MonotonicMillis() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
