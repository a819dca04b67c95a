// A network test bench: network events recorded as plain records, the
// built-ins called with plain arguments, foreign peers made straight on the
// sockets layer, and bounded pumping of the network update.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Buffer/Buffer_Manager.h"
#include "Function/Function_Network.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "Networking/Network.h"
#include "Networking/Network_Rely.h"
#include "Networking/zqServer.h"
#include "Networking/zqSocket.h"
#include "Networking/zqSocketM.h"
#include "Run/Run_Timing.h"
#include "Support/Support_Data_Structures.h"
#include "host/net/Net.h"
#include "support/Values.h"

struct NetEvent {
    int type = -1;
    int id = -1;
    int socket = -1;
    int size = -1;
    int port = -1;
    int succeeded = -1;
    int buffer = -1;
    std::string ip;
    std::vector<uint8_t> bytes;
};

inline std::vector<NetEvent> g_netEvents;
inline std::function<void(const NetEvent&)> g_onNetEvent;
inline int g_netBufferSeen = -1;

inline const DynValue* NetMapValue(int map, const char* key) {
    CDS_Map* m = DsMap_Find(map);
    if (!m) return nullptr;
    DynValue k = MakeString(key);
    CDS_MapElement* e = m->Find(&k);
    Value_Release(&k);
    return e ? &e->value : nullptr;
}

inline int NetMapInt(int map, const char* key) {
    const DynValue* v = NetMapValue(map, key);
    return v && Value_Kind(v) == VALUE_REAL ? int(v->real) : -1;
}

inline void RecordNetEvent() {
    const int map = g_AsyncLoadMapId;
    NetEvent e;
    e.type = NetMapInt(map, "type");
    e.id = NetMapInt(map, "id");
    e.socket = NetMapInt(map, "socket");
    e.size = NetMapInt(map, "size");
    e.port = NetMapInt(map, "port");
    e.succeeded = NetMapInt(map, "succeeded");
    e.buffer = NetMapInt(map, "buffer");
    if (const DynValue* ip = NetMapValue(map, "ip"); ip && Value_Kind(ip) == VALUE_STRING)
        e.ip = Value_GetStringText(ip);
    if (IBuffer* b = Buffer_Get(e.buffer); b && e.size >= 0) e.bytes.assign(b->data, b->data + e.size);
    g_netEvents.push_back(e);
    if (g_onNetEvent) g_onNetEvent(g_netEvents.back());
}

class NetworkFixture : public testing::Test {
protected:
    void SetUp() override {
        Socket_ClearTable();
        Ds_DestroyAll();
        g_netEvents.clear();
        g_onNetEvent = nullptr;
        g_PerformNetworkEvent = RecordNetEvent;
        g_NetworkSettings = NetworkSettings{};
        g_NetworkSettings.connectTimeoutMs = 3000;
        Timing_Init();
    }
    void TearDown() override {
        g_onNetEvent = nullptr;
        Network_DestroyAll();
        for (NetHandle h : m_foreign) Net_Close(h);
        g_PerformNetworkEvent = Network_PerformEvent;
        Buffer_FreeAll();
        Ds_DestroyAll();
    }

    // Calls a built-in with numbers and texts; the result as a real (-1000 for a text).
    template <typename... A>
    double Call(BuiltinFunction f, A... a) {
        DynValue args[sizeof...(A) + 1] = {Arg(a)...};
        DynValue result = Value_Undefined();
        f(&result, nullptr, nullptr, int(sizeof...(A)), args);
        for (DynValue& v : args) Value_Release(&v);
        const double real = Value_Kind(&result) == VALUE_REAL ? result.real : -1000.0;
        Value_Release(&result);
        return real;
    }
    static DynValue Arg(double d) { return Value_Real(d); }
    static DynValue Arg(int d) { return Value_Real(d); }
    static DynValue Arg(const char* s) { return MakeString(s); }

    int Server(bool raw, int type = 0, int maxClients = 10) {
        return int(Call(raw ? F_NetworkCreateServerRaw : F_NetworkCreateServer, type, 0, maxClients));
    }
    static int ServerPort(int id) { return g_SocketTable[id].server->m_listener->m_port; }

    int Buffer(const std::vector<uint8_t>& bytes) {
        const int id = Buffer_Create(int(bytes.size()), 0, 1);
        std::memcpy(Buffer_Get(id)->data, bytes.data(), bytes.size());
        return id;
    }

    // A plain TCP peer outside the runner, connected to a local port.
    NetHandle ForeignClient(int port) {
        NetHandle h = Net_OpenStream();
        EXPECT_EQ(Net_Connect(h, NetAddress{0x7F000001u, uint16_t(port)}), 0);
        m_foreign.push_back(h);
        return h;
    }
    NetHandle ForeignDatagram() {
        NetHandle h = Net_OpenDatagram();
        Net_Bind(h, NetAddress{0x7F000001u, 0});
        m_foreign.push_back(h);
        return h;
    }

    // Runs the network update until the predicate holds or the step bound
    // is reached; each step waits for at most a few milliseconds of traffic.
    bool PumpUntil(const std::function<bool()>& done, int steps = 400) {
        for (int i = 0; i < steps; ++i) {
            Network_Update();
            if (done()) return true;
            NetPollItem none{NET_NONE, false, false, false, false, false};
            Net_Poll(&none, 1, 5);
        }
        return false;
    }
    bool PumpEvents(size_t count, int steps = 400) {
        return PumpUntil([&] { return g_netEvents.size() >= count; }, steps);
    }

    // Reads exactly `size` bytes from a foreign peer, or what came before it closed.
    static std::vector<uint8_t> ForeignRead(NetHandle h, size_t size) {
        std::vector<uint8_t> out;
        for (int i = 0; i < 400 && out.size() < size; ++i) {
            NetPollItem item{h, true, false, false, false, false};
            if (Net_Poll(&item, 1, 5) <= 0) continue;
            uint8_t chunk[256];
            const size_t want = size - out.size() < sizeof chunk ? size - out.size() : sizeof chunk;
            const int32_t got = Net_Recv(h, chunk, want);
            if (got <= 0) break;
            out.insert(out.end(), chunk, chunk + got);
        }
        return out;
    }
    // Whether the peer closed the connection (end of stream within the bound).
    static bool ForeignSeesClose(NetHandle h) {
        for (int i = 0; i < 400; ++i) {
            NetPollItem item{h, true, false, false, false, false};
            if (Net_Poll(&item, 1, 5) <= 0) continue;
            uint8_t byte;
            const int32_t got = Net_Recv(h, &byte, 1);
            if (got <= 0) return true;
        }
        return false;
    }

    static int InUse() {
        int used = 0;
        for (const SocketTableEntry& entry : g_SocketTable) used += entry.inUse ? 1 : 0;
        return used;
    }

    std::vector<NetHandle> m_foreign;
};

inline std::vector<uint8_t> Framed(const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> out(12 + payload.size());
    Net_PutU32(out.data(), NET_PACKET_MAGIC);
    Net_PutU32(out.data() + 4, 12);
    Net_PutU32(out.data() + 8, uint32_t(payload.size()));
    if (!payload.empty()) std::memcpy(out.data() + 12, payload.data(), payload.size());
    return out;
}

inline std::vector<uint8_t> Bytes(size_t n, uint8_t first) {
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = uint8_t(first + i);
    return out;
}
