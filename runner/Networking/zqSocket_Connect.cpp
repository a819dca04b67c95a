// Outgoing connections: the connect itself, the greeting handshake of the
// client side, and the per-step service of non-blocking connects.
#include <cstring>

#include "Networking/Network.h"
#include "Networking/zqSocket.h"
#include "Networking/zqSocketM.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_Console.h"

namespace {

constexpr int32_t HANDSHAKE_WAIT_MS = 5000;
// How long one wait for bytes may sleep before serving the servers again.
constexpr int32_t WAIT_SLICE_MS = 10;


bool HoldsAnswer(const uint8_t* at) {
    uint8_t answer[NET_GREETING_ANSWER_SIZE];
    Net_PutGreetingAnswer(answer);
    return std::memcmp(at, answer, sizeof answer) == 0;
}

int64_t ConnectTimeoutMicros() { return int64_t(g_NetworkSettings.connectTimeoutMs) * 1000; }

}  // namespace

int32_t zqSocket::ConnectRaw(const char* address, int32_t port) {
    NetAddress to;
    if (!Net_ResolveAddress(address, &to)) return -1;
    to.port = uint16_t(port);
    Net_FormatIPv4(to.ip, m_address);
    m_port = port;
    m_handshakeAfterConnect = false;
    m_handshakeRunning = false;
    m_connectPending = false;
    m_expectedSize = 0;
    m_bytesSoFar = 0;

    if (m_socket == NET_NONE) {
        m_socket = Net_OpenStream();
        if (m_socket == NET_NONE) return -1;
    }
    Net_SetNoDelay(m_socket);
    if (!Net_SetNonBlocking(m_socket, true))
        g_RunnerConsole->Output("ioctlsocket failed with error: %ld\n", long(Net_LastErrorCode()));

    const int32_t started = Net_Connect(m_socket, to);
    if (started < 0) {
        g_RunnerConsole->Output("Error (0x%8x): Could not set socket option\n", unsigned(Net_LastErrorCode()));
        CloseMain();
        return -1;
    }
    if (g_NetworkSettings.nonBlockingConnect) {
        m_connectPending = true;
        m_connectStart = Timing_GetTime();
        return 0;
    }
    if (started == 1) {
        NetPollItem item{m_socket, true, true, false, false, false};
        const bool ready = Net_Poll(&item, 1, g_NetworkSettings.connectTimeoutMs) > 0;
        if (!ready) {
            g_RunnerConsole->Output("Socket timeout connecting\n");
            CloseMain();
            return -1;
        }
        // A refused connect is ready too; it must not pass for a connection.
        if (Net_PendingError(m_socket) != NetError::None) {
            Winsock_LogError();
            CloseMain();
            return -1;
        }
    }
    Net_SetNonBlocking(m_socket, false);
    return 0;
}

int32_t zqSocket::Connect(const char* address, int32_t port) {
    const int32_t result = ConnectRaw(address, port);
    if (result != 0) return result;
    if (g_NetworkSettings.nonBlockingConnect) {
        m_handshakeAfterConnect = true;
        return 0;
    }
    bool ok = WaitForData(HANDSHAKE_WAIT_MS, NET_GREETING_SIZE) == NET_GREETING_SIZE &&
              m_receiveBuffer && std::memcmp(m_receiveBuffer, NET_GREETING, NET_GREETING_SIZE) == 0;
    if (ok) {
        uint8_t reply[NET_GREETING_REPLY_SIZE];
        Net_PutGreetingReply(reply);
        ok = Send(reply, NET_GREETING_REPLY_SIZE) == NET_GREETING_REPLY_SIZE &&
             WaitForData(HANDSHAKE_WAIT_MS, NET_GREETING_ANSWER_SIZE) == NET_GREETING_ANSWER_SIZE && m_receiveBuffer &&
             HoldsAnswer(m_receiveBuffer);
    }
    if (!ok) {
        CloseMain();
        return -1;
    }
    g_RunnerConsole->Output("Socket Connected.\n");
    return 0;
}

int32_t zqSocket::ReadAvailable(int32_t most) {
    const int32_t waiting = BytesAvailable();
    if (waiting <= 0 || !m_receiveBuffer) return 0;
    int32_t want = waiting < most ? waiting : most;
    if (want > m_receiveCapacity) want = m_receiveCapacity;
    const int32_t got = Recv(m_receiveBuffer, want);
    return got > 0 ? got : 0;
}

int32_t zqSocket::WaitForData(int32_t milliseconds, int32_t most) {
    const int64_t deadline = Net_MonotonicMillis() + milliseconds;
    for (;;) {
        const int32_t got = ReadAvailable(most);
        if (got > 0) return got;
        const int64_t left = deadline - Net_MonotonicMillis();
        if (left <= 0) return 0;
        Network_PollServers();
        if (m_retired || m_socket == NET_NONE) return 0;
        NetPollItem item{m_socket, true, false, false, false, false};
        const int32_t slice = left < WAIT_SLICE_MS ? int32_t(left) : WAIT_SLICE_MS;
        // Readable with nothing to read is the peer's close: no more bytes will come.
        if (Net_Poll(&item, 1, slice) > 0 && (item.failed || BytesAvailable() <= 0)) return 0;
    }
}

bool zqSocket::HandshakeTimedOut() const { return Timing_GetTime() - m_handshakeStart > ConnectTimeoutMicros(); }

int32_t zqSocket::HandshakeStep() {
    switch (m_handshakeState) {
    case 0:
        m_handshakeStart = Timing_GetTime();
        g_RunnerConsole->Output("handshake start %lld\n", static_cast<long long>(m_handshakeStart));
        m_handshakeState = 1;
        return 1;
    case 1: {
        const bool timedOut = HandshakeTimedOut();
        const int32_t waiting = BytesAvailable();
        g_RunnerConsole->Output("handshake wait1 peek %d\n", waiting);
        if (waiting <= 0) {
            if (!timedOut && waiting == 0) return 1;
            g_RunnerConsole->Output("handshake wait1 time_expired %lld %lld\n",
                                    static_cast<long long>(m_handshakeStart),
                                    static_cast<long long>(Timing_GetTime()));
            CloseMain();
            return 0;
        }
        if (waiting < NET_GREETING_SIZE && !timedOut) {
            g_RunnerConsole->Output("handshake wait1 %d < %d\n", waiting, NET_GREETING_SIZE);
            return 1;
        }
        if (waiting == NET_GREETING_SIZE) {
            const int32_t got = Recv(m_receiveBuffer, NET_GREETING_SIZE);
            g_RunnerConsole->Output("handshake wait1 read %d\n", got);
            if (got == NET_GREETING_SIZE && std::memcmp(m_receiveBuffer, NET_GREETING, NET_GREETING_SIZE) == 0) {
                uint8_t reply[NET_GREETING_REPLY_SIZE];
                Net_PutGreetingReply(reply);
                if (Send(reply, NET_GREETING_REPLY_SIZE) == NET_GREETING_REPLY_SIZE) {
                    m_handshakeStart = Timing_GetTime();
                    m_handshakeState = 3;
                    return 1;
                }
            }
        }
        CloseMain();
        return 0;
    }
    case 3: {
        const bool timedOut = HandshakeTimedOut();
        const int32_t waiting = BytesAvailable();
        g_RunnerConsole->Output("handshake wait2 peek %d\n", waiting);
        if (waiting < NET_GREETING_ANSWER_SIZE) {
            if (!timedOut && waiting >= 0) return 1;
            CloseMain();
            return 0;
        }
        if (Recv(m_receiveBuffer, NET_GREETING_ANSWER_SIZE) == NET_GREETING_ANSWER_SIZE &&
            HoldsAnswer(m_receiveBuffer)) {
            g_RunnerConsole->Output("Socket Connected.\n");
            return 2;
        }
        CloseMain();
        return 0;
    }
    default: CloseMain(); return 0;
    }
}

void zqSocket::FailConnect() {
    m_connectPending = false;
    m_connectStart = 0;
    m_handshakeRunning = false;
    CloseMain();
    Network_PostConnectResult(m_tableId, false);
}

void zqSocket::ProcessPendingConnect() {
    if (m_connectPending) {
        if (m_socket == NET_NONE) {
            FailConnect();
            return;
        }
        NetPollItem item{m_socket, false, true, false, false, false};
        if (Net_Poll(&item, 1, 0) > 0 && item.writable) {
            // A refused or failed connect is ready as well: it ends at once
            // instead of waiting out the timeout.
            if (Net_PendingError(m_socket) != NetError::None) {
                Winsock_LogError();
                FailConnect();
                return;
            }
            m_connectPending = false;
            m_connectStart = 0;
            if (m_handshakeAfterConnect) {
                m_handshakeState = 0;
                m_handshakeRunning = true;
            } else {
                Network_PostConnectResult(m_tableId, true);
                return;
            }
        } else {
            if (Timing_GetTime() - m_connectStart > ConnectTimeoutMicros()) FailConnect();
            return;
        }
    }
    if (!m_handshakeRunning) return;
    const int32_t step = HandshakeStep();
    if (step == 0) {
        FailConnect();
    } else if (step == 2) {
        m_handshakeRunning = false;
        Network_PostConnectResult(m_tableId, true);
    }
}
