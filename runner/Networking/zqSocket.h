// A script socket: one TCP or UDP system socket with its buffers, the
// stream framing of received bytes, the connect (blocking or not) and the
// client side of the greeting handshake.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/net/Net.h"

class zqServer;

constexpr int32_t SOCKET_TYPE_TCP = 0;
constexpr int32_t SOCKET_TYPE_UDP = 1;
constexpr int32_t SOCKET_TYPE_BLUETOOTH = 2;

// Wire format of the packet header: three little-endian u32.
constexpr uint32_t NET_PACKET_MAGIC = 0xDEADC0DEu;
constexpr uint32_t NET_DEBUG_PACKET_MAGIC = 0xBE11C0DEu;
constexpr uint32_t NET_DEBUG_PACKET_WORD = 44;
constexpr int32_t NET_HEADER_SIZE = 12;
// A header that claims more than this is refused and its connection closed:
// a peer cannot make the runner reserve memory by claiming a length.
constexpr uint32_t NET_MAX_PACKET_SIZE = 16u * 1024u * 1024u;

// The greeting handshake that proves both ends are runner peers.
constexpr int32_t NET_GREETING_SIZE = 18;  // 17 characters and the NUL
extern const char NET_GREETING[NET_GREETING_SIZE];
constexpr int32_t NET_GREETING_REPLY_SIZE = 16;
constexpr int32_t NET_GREETING_ANSWER_SIZE = 12;
constexpr uint32_t NET_CLIENT_WORDS[2] = {0x4B543456u, 0x52504C59u};
constexpr uint32_t NET_SERVER_WORDS[2] = {0x4B543456u, 0x41435054u};
constexpr char NET_REFUSAL[6] = {'L', 'F', ':', 'B', 'Y', 'E'};

// Client states of sockets accepted by a server.
constexpr int32_t CLIENT_NEW = 0;
constexpr int32_t CLIENT_GREETED = 1;
constexpr int32_t CLIENT_CONNECTED = 2;
constexpr int32_t CLIENT_DISCONNECTED = 3;

constexpr int32_t SOCKET_TABLE_RECEIVE_SIZE = 64 * 1024;
constexpr int32_t SOCKET_CLIENT_RECEIVE_SIZE = 4 * 1024;

inline void Net_PutU32(uint8_t* at, uint32_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
    at[2] = uint8_t(value >> 16);
    at[3] = uint8_t(value >> 24);
}
inline uint32_t Net_GetU32(const uint8_t* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

// The reply is the client's two words and its own length as a 64-bit
// value; the answer the server's two words and its length as a 32-bit one.
inline void Net_PutGreetingReply(uint8_t* at) {
    Net_PutU32(at, NET_CLIENT_WORDS[0]);
    Net_PutU32(at + 4, NET_CLIENT_WORDS[1]);
    Net_PutU32(at + 8, uint32_t(NET_GREETING_REPLY_SIZE));
    Net_PutU32(at + 12, 0);
}
inline void Net_PutGreetingAnswer(uint8_t* at) {
    Net_PutU32(at, NET_SERVER_WORDS[0]);
    Net_PutU32(at + 4, NET_SERVER_WORDS[1]);
    Net_PutU32(at + 8, uint32_t(NET_GREETING_ANSWER_SIZE));
}

class zqSocket {
public:
    explicit zqSocket(int32_t type);
    // A client accepted by a server, with a 4 KiB receive buffer.
    zqSocket(NetHandle accepted, int32_t type);
    ~zqSocket();
    zqSocket(const zqSocket&) = delete;
    zqSocket& operator=(const zqSocket&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    void AllocReceiveBuffer(int32_t size);
    bool CreateSystemSocket();

    // Creates (when needed) and prepares a socket for listening or receiving: 0, or -1.
    int32_t Open();
    int32_t Bind(const NetAddress& address);
    int32_t Listen(int32_t backlog);
    NetHandle Accept(NetAddress* peer);
    int32_t Recv(void* bytes, int32_t size);
    int32_t Send(const void* bytes, int32_t size);
    int32_t RecvFrom(void* bytes, int32_t size);
    int32_t BytesAvailable();
    int32_t SetTimeouts(int32_t receiveMs, int32_t sendMs);
    void CloseMain();
    void Close();

    int32_t ConnectRaw(const char* address, int32_t port);
    int32_t Connect(const char* address, int32_t port);
    // 0 failed, 1 continue, 2 done.
    int32_t HandshakeStep();
    void ProcessPendingConnect();

    int32_t SendPacket(const void* bytes, int32_t size);
    int32_t SendTo(const char* address, int32_t port, const void* bytes, int32_t size, bool withHeader);
    int32_t SendBroadcast(int32_t port, const void* bytes, int32_t size);

    // Whether anything was read. A header that claims too much closes the
    // system socket and reads as nothing.
    bool ReceiveTCP(zqServer* server);
    void ReceiveUDP();
    void PostDataEvent(int32_t size, const uint8_t* bytes);
    // Reads what is waiting (at most `most` bytes a read) into the receive
    // buffer until some bytes have come or the time is up; the bytes read.
    int32_t WaitForData(int32_t milliseconds, int32_t most);
    int32_t ReadAvailable(int32_t most);

    // The local port (ephemeral ports for tests and logs); 0 when unbound.
    uint16_t LocalPort() const;

    NetHandle m_socket = NET_NONE;
    NetHandle m_broadcastSocket = NET_NONE;
    int32_t m_type;
    int32_t m_receiveFlags = 0;
    int32_t m_sendFlags = 0;
    NetAddress m_peer;
    int32_t m_clientState = CLIENT_NEW;
    bool m_connectPending = false;
    bool m_handshakeAfterConnect = false;
    bool m_handshakeRunning = false;
    bool m_reliableUDP = false;
    int32_t m_handshakeState = 0;
    int64_t m_handshakeStart = 0;
    int64_t m_connectStart = 0;
    uint8_t* m_receiveBuffer = nullptr;
    int32_t m_receiveCapacity = 0;
    uint8_t* m_sendBuffer = nullptr;
    int32_t m_sendCapacity = 0;
    uint8_t* m_copyBuffer = nullptr;
    int32_t m_copyCapacity = 0;
    int32_t m_tableId = -1;
    char m_address[16] = {};
    int32_t m_port = 0;
    int32_t m_receiveTimeout = 120;
    int32_t m_sendTimeout = 120;
    int32_t m_expectedSize = 0;  // 0 none in progress, -1 headerless, else the whole packet
    int32_t m_bytesSoFar = 0;

    // Set when the socket leaves the table while an event loop may still
    // hold it; the object itself goes when that loop ends.
    bool m_retired = false;
    zqSocket* m_nextRetired = nullptr;

private:
    bool GrowBuffer(uint8_t** buffer, int32_t* capacity, int32_t needed);
    // The framed packet in the receive buffer goes to the server or becomes an event.
    void Deliver(zqServer* server, int32_t size);
    // Drops a stream whose header cannot be honoured.
    void RefuseStream(uint32_t claimed);
    bool HandshakeTimedOut() const;
    void FailConnect();
};

// "WRI : " / "RCV : " and the hex dump, when "-networkdebug" is on.
void Net_LogPacket(const char* prefix, const uint8_t* bytes, int32_t size);
