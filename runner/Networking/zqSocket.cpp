#include "Networking/zqSocket.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "Networking/zqSocketM.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"

namespace {

constexpr const char* TAG = "Files/Networking/zqSocket";

}  // namespace

const char NET_GREETING[NET_GREETING_SIZE] = "KT4V runner hello";

void* zqSocket::operator new(size_t size) { return MemoryManager_Alloc(size, TAG, __LINE__, true); }
void zqSocket::operator delete(void* block) { MemoryManager_Free(block); }

zqSocket::zqSocket(int32_t type) : m_type(type) {}

zqSocket::zqSocket(NetHandle accepted, int32_t type) : m_socket(accepted), m_type(type) {
    AllocReceiveBuffer(SOCKET_CLIENT_RECEIVE_SIZE);
}

zqSocket::~zqSocket() { Close(); }

void zqSocket::AllocReceiveBuffer(int32_t size) {
    MemoryManager_Free(m_receiveBuffer);
    m_receiveBuffer = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(size), TAG, __LINE__, true));
    m_receiveCapacity = size;
}

bool zqSocket::GrowBuffer(uint8_t** buffer, int32_t* capacity, int32_t needed) {
    if (needed <= *capacity) return true;
    *buffer = static_cast<uint8_t*>(MemoryManager_Realloc(*buffer, size_t(needed), TAG, __LINE__));
    *capacity = needed;
    return *buffer != nullptr;
}

bool zqSocket::CreateSystemSocket() {
    m_socket = m_type == SOCKET_TYPE_UDP ? Net_OpenDatagram() : Net_OpenStream();
    return m_socket != NET_NONE;
}

int32_t zqSocket::Open() {
    if (m_socket == NET_NONE) {
        if (m_type == SOCKET_TYPE_TCP)
            m_socket = Net_OpenStream();
        else if (m_type == SOCKET_TYPE_UDP)
            m_socket = Net_OpenDatagram();
        else
            return -1;
        if (m_socket == NET_NONE) {
            g_RunnerConsole->Output("Error: Can't create socket\n");
            return -1;
        }
    }
    if (m_type == SOCKET_TYPE_TCP) {
        if (!Net_SetNoDelay(m_socket)) {
            g_RunnerConsole->Output("Error (0x%8x): Could not set socket option\n", unsigned(Net_LastErrorCode()));
            Winsock_LogError();
        }
        if (!Net_SetLingerOff(m_socket)) {
            g_RunnerConsole->Output("Error (0x%08x): Could not set socket option\n", unsigned(Net_LastErrorCode()));
        }
    }
    if (!Net_SetNonBlocking(m_socket, true)) g_RunnerConsole->Output("Error: Can't put socket into ASYNC mode\n");
    SetTimeouts(m_receiveTimeout, m_sendTimeout);
    return 0;
}

int32_t zqSocket::Bind(const NetAddress& address) {
    int32_t result = Net_Bind(m_socket, address);
    if (result == 0) return 0;
    g_RunnerConsole->Output("Error (0x%8x): Can't bind port\n", unsigned(Net_LastErrorCode()));
    g_RunnerConsole->Output("Setting SO_REUSEADDR and retrying...");
    Net_SetReuseAddress(m_socket);
    result = Net_Bind(m_socket, address);
    if (result != 0) {
        g_RunnerConsole->Output("Error (0x%8x): Can't bind port even with SO_REUSEADDR\n",
                                unsigned(Net_LastErrorCode()));
    }
    return result;
}

int32_t zqSocket::Listen(int32_t backlog) {
    int32_t result = Net_Listen(m_socket, backlog);
    if (result != 0) g_RunnerConsole->Output("Error: Can't listen to socket\n");
    return result;
}

NetHandle zqSocket::Accept(NetAddress* peer) {
    NetHandle accepted = Net_Accept(m_socket, peer);
    if (accepted == NET_NONE) {
        Winsock_LogError();
    } else {
        m_peer = *peer;
    }
    return accepted;
}

int32_t zqSocket::Recv(void* bytes, int32_t size) {
    if (m_socket == NET_NONE || size <= 0) return -1;
    return Net_Recv(m_socket, bytes, size_t(size));
}

int32_t zqSocket::Send(const void* bytes, int32_t size) {
    if (m_socket == NET_NONE || size < 0) return -1;
    return Net_Send(m_socket, bytes, size_t(size));
}

int32_t zqSocket::RecvFrom(void* bytes, int32_t size) {
    if (m_socket == NET_NONE || size < 0) return -1;
    NetAddress from;
    int32_t n = Net_RecvFrom(m_socket, bytes, size_t(size), &from);
    if (n >= 0) {
        Net_FormatIPv4(from.ip, m_address);
        m_port = from.port;
    }
    return n;
}

int32_t zqSocket::BytesAvailable() { return m_socket == NET_NONE ? -1 : Net_BytesAvailable(m_socket); }

int32_t zqSocket::SetTimeouts(int32_t receiveMs, int32_t sendMs) {
    m_receiveTimeout = receiveMs;
    m_sendTimeout = sendMs;
    if (m_socket == NET_NONE) return 0;
    if (!Net_SetReceiveTimeout(m_socket, receiveMs)) return -1;
    if (!Net_SetSendTimeout(m_socket, sendMs)) return -1;
    return 0;
}

void zqSocket::CloseMain() {
    if (m_socket == NET_NONE) return;
    Net_ShutdownBoth(m_socket);
    Net_Close(m_socket);
    m_socket = NET_NONE;
    m_expectedSize = 0;
    m_bytesSoFar = 0;
}

void zqSocket::Close() {
    MemoryManager_Free(m_receiveBuffer);
    MemoryManager_Free(m_copyBuffer);
    MemoryManager_Free(m_sendBuffer);
    m_receiveBuffer = m_copyBuffer = m_sendBuffer = nullptr;
    m_receiveCapacity = m_copyCapacity = m_sendCapacity = 0;
    CloseMain();
    Net_Close(m_broadcastSocket);
    m_broadcastSocket = NET_NONE;
}

uint16_t zqSocket::LocalPort() const { return m_socket == NET_NONE ? 0 : Net_LocalPort(m_socket); }

int32_t zqSocket::SendPacket(const void* bytes, int32_t size) {
    if (m_socket == NET_NONE || size < 0) return -1;
    if (!GrowBuffer(&m_sendBuffer, &m_sendCapacity, size + NET_HEADER_SIZE)) return -1;
    if (g_CommandLine.networkDebug) Net_LogPacket("WRI : ", static_cast<const uint8_t*>(bytes), size);
    Net_PutU32(m_sendBuffer, NET_PACKET_MAGIC);
    Net_PutU32(m_sendBuffer + 4, uint32_t(NET_HEADER_SIZE));
    Net_PutU32(m_sendBuffer + 8, uint32_t(size));
    if (size > 0) std::memcpy(m_sendBuffer + NET_HEADER_SIZE, bytes, size_t(size));
    return Net_Send(m_socket, m_sendBuffer, size_t(size + NET_HEADER_SIZE));
}

int32_t zqSocket::SendTo(const char* address, int32_t port, const void* bytes, int32_t size, bool withHeader) {
    if (size < 0) return -1;
    const int32_t length = size + (withHeader ? NET_HEADER_SIZE : 0);
    if (!GrowBuffer(&m_sendBuffer, &m_sendCapacity, length > 0 ? length : 1)) return -1;
    uint8_t* at = m_sendBuffer;
    if (withHeader) {
        Net_PutU32(at, NET_PACKET_MAGIC);
        Net_PutU32(at + 4, uint32_t(NET_HEADER_SIZE));
        Net_PutU32(at + 8, uint32_t(size));
        at += NET_HEADER_SIZE;
    }
    if (size > 0) std::memcpy(at, bytes, size_t(size));
    NetAddress to;
    if (!Net_ResolveAddress(address, &to)) return -1;
    to.port = uint16_t(port);
    if (m_socket == NET_NONE && !CreateSystemSocket()) return -2;
    int32_t sent = Net_SendTo(m_socket, m_sendBuffer, size_t(length), to);
    if (sent < 0) return -2;
    if (sent < length) return -3;
    return length;
}

int32_t zqSocket::SendBroadcast(int32_t port, const void* bytes, int32_t size) {
    if (size < 0) return -1;
    if (m_broadcastSocket == NET_NONE) {
        m_broadcastSocket = Net_OpenDatagram();
        if (m_broadcastSocket == NET_NONE) return -1;
        if (!Net_SetBroadcast(m_broadcastSocket)) {
            Net_Close(m_broadcastSocket);
            m_broadcastSocket = NET_NONE;
            return -1;
        }
    }
    int32_t sent = Net_SendTo(m_broadcastSocket, bytes, size_t(size), NetAddress{0xFFFFFFFFu, uint16_t(port)});
    if (sent < 0) return -2;
    if (sent < size) return -3;
    return 0;
}

void Net_LogPacket(const char* prefix, const uint8_t* bytes, int32_t size) {
    g_RunnerConsole->Output("%s", prefix);
    for (int32_t line = 0; line < size; line += 16) {
        char text[16 + 16 * 3 + 1 + 16 * 2 + 2];
        int32_t used = std::snprintf(text, sizeof text, "%08x :: ", unsigned(line));
        const int32_t end = size - line < 16 ? size - line : 16;
        for (int32_t i = 0; i < end; ++i)
            used += std::snprintf(text + used, sizeof text - size_t(used), " %02x", bytes[line + i]);
        text[used++] = '\t';
        for (int32_t i = 0; i < end; ++i) {
            const uint8_t c = bytes[line + i];
            text[used++] = ' ';
            text[used++] = std::isalnum(c) ? char(c) : '.';
        }
        text[used++] = '\n';
        text[used] = '\0';
        g_RunnerConsole->Output("%s", text);
    }
}
