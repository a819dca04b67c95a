// Receiving: the stream framing of TCP bytes into packets, datagrams, and
// turning a packet into a data event.
#include <cstring>

#include "Buffer/Buffer_Manager.h"
#include "Buffer/Buffer_Types.h"
#include "Networking/Network.h"
#include "Networking/Network_Rely.h"
#include "Networking/zqServer.h"
#include "Networking/zqSocket.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"

namespace {

constexpr const char* TAG = "Files/Networking/zqSocket";
constexpr int32_t UDP_GROW_STEP = 32 * 1024;
// Datagrams taken in one pass: a flood cannot hold the step.
constexpr int32_t UDP_DATAGRAMS_PER_PASS = 1024;

}  // namespace

void zqSocket::RefuseStream(uint32_t claimed) {
    g_RunnerConsole->Output("Error: packet of %u bytes from %s refused, closing the connection\n", unsigned(claimed),
                            m_address);
    CloseMain();
}

void zqSocket::Deliver(zqServer* server, int32_t size) {
    m_expectedSize = 0;
    m_bytesSoFar = 0;
    if (server)
        server->ProcessClientData(this, m_receiveBuffer, size);
    else
        PostDataEvent(size, m_receiveBuffer);
}

bool zqSocket::ReceiveTCP(zqServer* server) {
    if (!m_receiveBuffer) return false;
    bool readAny = false;
    for (;;) {
        if (m_expectedSize == 0) {
            if (BytesAvailable() <= 0) break;
            const int32_t got = Recv(m_receiveBuffer, NET_HEADER_SIZE);
            if (got <= 0) break;
            readAny = true;
            m_bytesSoFar = got;
            m_expectedSize = -1;
            if (got == NET_HEADER_SIZE) {
                const uint32_t magic = Net_GetU32(m_receiveBuffer);
                const uint32_t word = Net_GetU32(m_receiveBuffer + 4);
                const uint32_t length = Net_GetU32(m_receiveBuffer + 8);
                uint64_t whole = 0;
                if (magic == NET_PACKET_MAGIC && word == uint32_t(NET_HEADER_SIZE))
                    whole = uint64_t(length) + NET_HEADER_SIZE;
                else if (magic == NET_DEBUG_PACKET_MAGIC && word == NET_DEBUG_PACKET_WORD)
                    whole = length;
                if (whole != 0) {
                    if (whole < uint64_t(NET_HEADER_SIZE) || whole > NET_MAX_PACKET_SIZE) {
                        RefuseStream(length);
                        return false;
                    }
                    m_expectedSize = int32_t(whole);
                    if (!GrowBuffer(&m_receiveBuffer, &m_receiveCapacity, m_expectedSize)) return readAny;
                }
            }
        }
        int32_t got = 0;
        const int32_t room = (m_expectedSize > 0 ? m_expectedSize : m_receiveCapacity) - m_bytesSoFar;
        if (room > 0 && BytesAvailable() > 0) {
            got = Recv(m_receiveBuffer + m_bytesSoFar, room);
            if (got > 0) {
                m_bytesSoFar += got;
                readAny = true;
            }
        }
        if (m_expectedSize > 0 && m_bytesSoFar == m_expectedSize) {
            Deliver(server, m_expectedSize);
            if (m_retired || m_socket == NET_NONE) return readAny;
            continue;
        }
        if (got <= 0) break;
        if (m_bytesSoFar == m_receiveCapacity) {
            const int32_t doubled = m_receiveCapacity * 2;
            if (doubled > int32_t(NET_MAX_PACKET_SIZE)) {
                RefuseStream(uint32_t(doubled));
                return false;
            }
            if (!GrowBuffer(&m_receiveBuffer, &m_receiveCapacity, doubled)) break;
        }
    }
    if (m_expectedSize == -1 && m_bytesSoFar > 0) Deliver(server, m_bytesSoFar);
    return readAny;
}

void zqSocket::ReceiveUDP() {
    for (int32_t n = 0; n < UDP_DATAGRAMS_PER_PASS && m_socket != NET_NONE && !m_retired; ++n) {
        NetPollItem item{m_socket, true, false, false, false, false};
        if (Net_Poll(&item, 1, 0) <= 0 || !item.readable) return;
        const int32_t waiting = BytesAvailable();
        if (waiting < 0) return;
        if (waiting > m_receiveCapacity &&
            !GrowBuffer(&m_receiveBuffer, &m_receiveCapacity, waiting + UDP_GROW_STEP))
            return;
        const int32_t got = RecvFrom(m_receiveBuffer, m_receiveCapacity);
        if (got < 0) return;
        if (m_reliableUDP) {
            const int32_t offset = Rely_Receive(m_tableId, m_receiveBuffer, got, m_address, m_port);
            if (offset >= 0) PostDataEvent(got - offset, m_receiveBuffer + offset);
        } else {
            PostDataEvent(got, m_receiveBuffer);
        }
    }
}

void zqSocket::PostDataEvent(int32_t size, const uint8_t* bytes) {
    if (g_CommandLine.networkDebug) Net_LogPacket("RCV : ", bytes, size);
    if (size < 0) return;
    if (!GrowBuffer(&m_copyBuffer, &m_copyCapacity, size > 0 ? size : 1)) return;
    if (size > 0) std::memmove(m_copyBuffer, bytes, size_t(size));
    const uint8_t* payload = m_copyBuffer;
    if (size >= NET_HEADER_SIZE && Net_GetU32(m_copyBuffer) == NET_PACKET_MAGIC &&
        Net_GetU32(m_copyBuffer + 4) == uint32_t(NET_HEADER_SIZE)) {
        // The header's length is believed only as far as the bytes go.
        const uint32_t claimed = Net_GetU32(m_copyBuffer + 8);
        const int32_t present = size - NET_HEADER_SIZE;
        size = claimed < uint32_t(present) ? int32_t(claimed) : present;
        payload += NET_HEADER_SIZE;
    }
    const int32_t id = Buffer_Create(size, buffer_fixed, 1);
    IBuffer* buffer = Buffer_Get(id);
    if (!buffer) return;
    if (size > 0 && buffer->data) std::memcpy(buffer->data, payload, size_t(size));
    buffer->usedSize = size;
    const int32_t tableId = m_tableId;
    Network_PostDataEvent(tableId, id, size);
    // The script may have deleted it already; then the id is no longer ours.
    if (Buffer_Get(id) == buffer) Buffer_Free(id);
}
