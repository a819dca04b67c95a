#include "Networking/Network_Rely.h"

#include <cstring>

#include "Networking/Network.h"
#include "Networking/zqSocket.h"
#include "Networking/zqSocketM.h"
#include "Platform/MemoryManager.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_Console.h"
#include "Variable/Variable_CRC32.h"

namespace {

constexpr const char* TAG = "Files/Networking/Rely";
constexpr uint32_t TYPE_UNSEQUENCED = 0;
constexpr uint32_t TYPE_DATA = 1;
constexpr uint32_t TYPE_ACK = 2;
constexpr int32_t RELY_HEADER = 12;
constexpr int32_t RELY_SHORT_HEADER = 8;
// Acknowledgements go out at once when this many numbers wait (the ring is full).
constexpr int32_t RELY_FLUSH_AT = RELY_RING_SIZE - 1;

struct RelyPeer {
    RelyPeer* next;
    char address[16];
    int32_t port;
    int32_t socketId;
    uint32_t ring[RELY_RING_SIZE];
    int32_t readIndex;
    int32_t writeIndex;
    int64_t lastAck;
    int64_t lastHeard;
};

struct RelyPending {
    RelyPending* previous;
    RelyPending* next;
    uint32_t number;
    uint8_t* packet;
    int32_t size;
    char address[16];
    NetAddress to;
    int32_t socketId;
    int64_t sentAt;
    int32_t resends;
};

uint32_t g_sequence = 1;
RelyPeer* g_peers = nullptr;
RelyPending* g_pendingHead = nullptr;
RelyPending* g_pendingTail = nullptr;

void AppendPending(RelyPending* record) {
    record->previous = g_pendingTail;
    record->next = nullptr;
    if (g_pendingTail)
        g_pendingTail->next = record;
    else
        g_pendingHead = record;
    g_pendingTail = record;
}

void UnlinkPending(RelyPending* record) {
    if (record->previous)
        record->previous->next = record->next;
    else
        g_pendingHead = record->next;
    if (record->next)
        record->next->previous = record->previous;
    else
        g_pendingTail = record->previous;
    record->previous = record->next = nullptr;
}

void FreePending(RelyPending* record) {
    MemoryManager_Free(record->packet);
    MemoryManager_Free(record);
}

int32_t Waiting(const RelyPeer* peer) {
    return (peer->writeIndex - peer->readIndex + RELY_RING_SIZE) % RELY_RING_SIZE;
}

// The raw datagram through the socket of the id; a negative code when it cannot go.
int32_t SendRaw(int32_t socketId, const char* address, int32_t port, const uint8_t* packet, int32_t size) {
    SocketTableEntry* entry = Socket_Entry(socketId);
    if (!entry || !entry->socket) return -1;
    return entry->socket->SendTo(address, port, packet, size, false);
}

// Builds, sends and keeps a sequenced packet until it is acknowledged.
int32_t SendSequenced(uint32_t type, int32_t socketId, const char* address, int32_t port, const uint8_t* bytes,
                      int32_t size) {
    NetAddress to;
    if (!Net_ResolveAddress(address, &to)) return -1;
    to.port = uint16_t(port);
    const uint32_t number = g_sequence++;
    const int32_t length = size + RELY_HEADER;
    uint8_t* packet = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(length), TAG, __LINE__, false));
    Net_PutU32(packet + 4, type);
    Net_PutU32(packet + 8, number);
    if (size > 0) std::memcpy(packet + RELY_HEADER, bytes, size_t(size));
    Net_PutU32(packet, CRC32_Bytes(packet + 4, size_t(length - 4)));
    const int32_t sent = SendRaw(socketId, address, port, packet, length);

    RelyPending* record = static_cast<RelyPending*>(MemoryManager_Alloc(sizeof(RelyPending), TAG, __LINE__, true));
    record->number = number;
    record->packet = packet;
    record->size = length;
    Net_FormatIPv4(to.ip, record->address);
    record->to = to;
    record->socketId = socketId;
    record->sentAt = Timing_GetTime();
    AppendPending(record);
    return sent;
}

void FlushAcks(RelyPeer* peer) {
    const int32_t n = Waiting(peer);
    if (n == 0) return;
    uint8_t list[RELY_RING_SIZE * 4];
    for (int32_t i = 0; i < n; ++i)
        Net_PutU32(list + i * 4, peer->ring[(peer->readIndex + i) % RELY_RING_SIZE]);
    SendSequenced(TYPE_ACK, peer->socketId, peer->address, peer->port, list, n * 4);
    peer->readIndex = peer->writeIndex;
    peer->lastAck = Timing_GetTime();
}

RelyPeer* FindPeer(int32_t socketId, const char* address, int32_t port) {
    for (RelyPeer* peer = g_peers; peer; peer = peer->next)
        if (peer->socketId == socketId && peer->port == port && std::strcmp(peer->address, address) == 0) return peer;
    return nullptr;
}

bool RecordReceived(int32_t socketId, const char* address, int32_t port, uint32_t number) {
    const int64_t now = Timing_GetTime();
    RelyPeer* peer = FindPeer(socketId, address, port);
    if (peer) {
        peer->lastHeard = now;
        for (uint32_t seen : peer->ring) {
            if (seen == number) {
                g_RunnerConsole->Output("Already received packet %d from %s:%d\n", int32_t(number), address, port);
                return false;
            }
        }
    } else {
        peer = static_cast<RelyPeer*>(MemoryManager_Alloc(sizeof(RelyPeer), TAG, __LINE__, true));
        std::strncpy(peer->address, address, sizeof peer->address - 1);
        peer->port = port;
        peer->socketId = socketId;
        peer->lastAck = now;
        peer->lastHeard = now;
        RelyPeer** tail = &g_peers;
        while (*tail) tail = &(*tail)->next;
        *tail = peer;
    }
    peer->ring[peer->writeIndex] = number;
    peer->writeIndex = (peer->writeIndex + 1) % RELY_RING_SIZE;
    if (Waiting(peer) >= RELY_FLUSH_AT) FlushAcks(peer);
    return true;
}

}  // namespace

int32_t Rely_Send(int32_t socketId, const char* address, int32_t port, const uint8_t* bytes, int32_t size) {
    const int32_t sent = SendSequenced(TYPE_DATA, socketId, address, port, bytes, size);
    if (sent < 0) return sent;
    if (sent <= RELY_HEADER) return -4;
    return sent - RELY_HEADER;
}

int32_t Rely_Receive(int32_t socketId, const uint8_t* datagram, int32_t size, const char* address, int32_t port) {
    if (size < RELY_SHORT_HEADER) return -1;
    const uint32_t type = datagram[4];
    if (type != TYPE_UNSEQUENCED && size < RELY_HEADER) return -1;
    if (CRC32_Bytes(datagram + 4, size_t(size - 4)) != Net_GetU32(datagram)) {
        g_RunnerConsole->Output("RELY: crc on incoming packet from %s:%d does not match, discarding!\n", address,
                                port);
        return -1;
    }
    switch (type) {
    case TYPE_UNSEQUENCED: return RELY_SHORT_HEADER;
    case TYPE_DATA: return RecordReceived(socketId, address, port, Net_GetU32(datagram + 8)) ? RELY_HEADER : -1;
    case TYPE_ACK: {
        if (!RecordReceived(socketId, address, port, Net_GetU32(datagram + 8))) return -1;
        NetAddress from;
        if (!Net_ParseIPv4(address, &from.ip)) return -1;
        from.port = uint16_t(port);
        for (int32_t at = RELY_HEADER; at + 4 <= size; at += 4)
            Rely_Acknowledge(Net_GetU32(datagram + at), socketId, from);
        return -1;
    }
    default:
        g_RunnerConsole->Output("RELY: malformed packet from %s:%d (unknown type).  discarding!\n", address, port);
        return -1;
    }
}

bool Rely_Acknowledge(uint32_t number, int32_t socketId, const NetAddress& from) {
    for (RelyPending* record = g_pendingHead; record; record = record->next) {
        if (record->number != number || record->socketId != socketId || record->to.ip != from.ip ||
            record->to.port != from.port)
            continue;
        UnlinkPending(record);
        FreePending(record);
        return true;
    }
    return false;
}

void Rely_Update() {
    const int64_t now = Timing_GetTime();
    for (RelyPeer** link = &g_peers; *link;) {
        RelyPeer* peer = *link;
        const bool socketGone = !Socket_Entry(peer->socketId);
        if (!socketGone && now - peer->lastAck > RELY_ACK_INTERVAL) FlushAcks(peer);
        if (socketGone || (Waiting(peer) == 0 && now - peer->lastHeard > RELY_PEER_IDLE)) {
            *link = peer->next;
            MemoryManager_Free(peer);
            continue;
        }
        link = &peer->next;
    }
    while (g_pendingHead && now - g_pendingHead->sentAt > RELY_RESEND_INTERVAL) {
        RelyPending* record = g_pendingHead;
        UnlinkPending(record);
        if (!Socket_Entry(record->socketId) || record->resends >= RELY_MAX_RESENDS) {
            FreePending(record);
            continue;
        }
        SendRaw(record->socketId, record->address, record->to.port, record->packet, record->size);
        record->sentAt = now;
        ++record->resends;
        AppendPending(record);
    }
}

void Rely_Reset() {
    while (g_pendingHead) {
        RelyPending* record = g_pendingHead;
        UnlinkPending(record);
        FreePending(record);
    }
    while (g_peers) {
        RelyPeer* peer = g_peers;
        g_peers = peer->next;
        MemoryManager_Free(peer);
    }
}

int32_t Rely_PendingCount() {
    int32_t count = 0;
    for (const RelyPending* record = g_pendingHead; record; record = record->next) ++count;
    return count;
}

int32_t Rely_PeerCount() {
    int32_t count = 0;
    for (const RelyPeer* peer = g_peers; peer; peer = peer->next) ++count;
    return count;
}
