#include "Function/Function_Network.h"

#include <cstdio>

#include "Buffer/Buffer_Manager.h"
#include "Networking/Network.h"
#include "Networking/zqServer.h"
#include "Networking/zqSocket.h"
#include "Networking/zqSocketM.h"
#include "Runner/Runner_Error.h"

namespace {

void Report(const char* message) { ReportRuntimeError(message, false); }

void StartNetwork() {
    if (!g_NetworkSettings.started) Winsock_Startup();
}

bool IsNumber(const DynValue& v) {
    const uint32_t kind = Value_Kind(&v);
    return kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL;
}

// The buffer bytes a send may use: never past the buffer's end.
int32_t ClampSize(const IBuffer* buffer, int32_t size) {
    if (size > buffer->size) size = buffer->size;
    return size < 0 ? 0 : size;
}

int32_t CreateSocket(int32_t type) {
    StartNetwork();
    if (type == SOCKET_TYPE_BLUETOOTH) Report("Error: Bluetooth not yet implemented");
    const int32_t id = Socket_AllocSlot();
    if (id < 0) {
        Report("Cannot allocate any more sockets");
        return -1;
    }
    zqSocket* socket = new zqSocket(type);
    socket->m_tableId = id;
    socket->AllocReceiveBuffer(SOCKET_TABLE_RECEIVE_SIZE);
    g_SocketTable[id].socket = socket;
    return id;
}

void CreateServer(DynValue* result, DynValue* args, bool raw) {
    Value_SetReal(result, -1.0);
    StartNetwork();
    const int32_t type = Arg_GetInt32(args, 0);
    const int32_t port = Arg_GetInt32(args, 1);
    const int32_t maxClients = Arg_GetInt32(args, 2);
    if (maxClients > SERVER_DEFAULT_MAX_CLIENTS) {
        char message[128];
        std::snprintf(message, sizeof message,
                      "Maximum number of clients for server must be less than %d on this platform",
                      SERVER_DEFAULT_MAX_CLIENTS);
        Report(message);
        return;
    }
    if (maxClients < 1) {
        Report("Maximum number of clients for server cannot be less than 1");
        return;
    }
    if (type == SOCKET_TYPE_BLUETOOTH) Report("Error: Bluetooth not yet implemented");
    const int32_t id = Socket_AllocSlot();
    if (id < 0) {
        Report("Cannot allocate anymore sockets");
        return;
    }
    zqServer* server = new zqServer(raw);
    if (server->Open(type, port, maxClients) < 0) {
        delete server;
        g_SocketTable[id] = SocketTableEntry{};
        return;
    }
    g_SocketTable[id].server = server;
    server->SetSocketId(id);
    result->real = id;
}

// The entry's own socket for an id naming an in-use entry that holds one.
zqSocket* OwnSocket(int32_t id) {
    SocketTableEntry* entry = Socket_Entry(id);
    return entry ? entry->socket : nullptr;
}

void Send(DynValue* result, DynValue* args, bool packet) {
    Value_SetReal(result, -1.0);
    zqSocket* socket = Network_SendSocket(Arg_GetInt32(args, 0));
    IBuffer* buffer = Buffer_Get(Arg_GetInt32(args, 1));
    if (!socket || !buffer) return;
    const int32_t size = ClampSize(buffer, Arg_GetInt32(args, 2));
    result->real = packet ? socket->SendPacket(buffer->data, size) : socket->Send(buffer->data, size);
}

void SendUDP(DynValue* result, DynValue* args, bool withHeader) {
    Value_SetReal(result, -1.0);
    const char* address = Arg_GetString(args, 1);
    if (!address) return;
    result->real = Network_SendUDP(Arg_GetInt32(args, 0), address, Arg_GetInt32(args, 2), Arg_GetInt32(args, 3),
                                   Arg_GetInt32(args, 4), withHeader);
}

}  // namespace

void F_NetworkCreateSocket(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    const int32_t type = Arg_GetInt32(args, 0);
    const int32_t id = CreateSocket(type);
    if (id < 0) return;
    if (type == SOCKET_TYPE_UDP) g_SocketTable[id].socket->Open();
    result->real = id;
}

void F_NetworkCreateSocketExt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    const int32_t type = Arg_GetInt32(args, 0);
    const int32_t port = Arg_GetInt32(args, 1);
    const int32_t id = CreateSocket(type);
    if (id < 0) return;
    zqSocket* socket = g_SocketTable[id].socket;
    if (socket->Open() != 0 || socket->Bind(NetAddress{0, uint16_t(port)}) != 0) {
        Network_Destroy(id);
        return;
    }
    result->real = id;
}

void F_NetworkCreateServer(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    CreateServer(result, args, false);
}

void F_NetworkCreateServerRaw(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    CreateServer(result, args, true);
}

void F_NetworkConnect(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, 0.0);
    StartNetwork();
    if (argc != 3) {
        Report("Illegal argument count");
        return;
    }
    if (!IsNumber(args[0]) || Value_Kind(&args[1]) != VALUE_STRING || !IsNumber(args[2])) {
        Report("Illegal argument type");
        return;
    }
    zqSocket* socket = OwnSocket(Arg_GetInt32(args, 0));
    if (!socket) {
        Report("Illegal socket index");
        return;
    }
    result->real = socket->Connect(Arg_GetString(args, 1), Arg_GetInt32(args, 2));
}

void F_NetworkConnectRaw(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, 0.0);
    StartNetwork();
    zqSocket* socket = OwnSocket(Arg_GetInt32(args, 0));
    if (!socket) {
        Report("Illegal socket index");
        return;
    }
    const char* address = Arg_GetString(args, 1);
    result->real = address ? socket->ConnectRaw(address, Arg_GetInt32(args, 2)) : -1.0;
}

void F_NetworkSendPacket(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { Send(result, args, true); }

void F_NetworkSendRaw(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { Send(result, args, false); }

void F_NetworkSendBroadcast(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    StartNetwork();
    IBuffer* buffer = Buffer_Get(Arg_GetInt32(args, 2));
    if (!buffer) {
        Report("Illegal Buffer ID");
        return;
    }
    zqSocket* socket = Network_SendSocket(Arg_GetInt32(args, 0));
    if (!socket) return;
    const int32_t size = ClampSize(buffer, Arg_GetInt32(args, 3));
    const int32_t sent = socket->SendBroadcast(Arg_GetInt32(args, 1), buffer->data, size);
    result->real = sent < 0 ? sent : size;
}

void F_NetworkSendUDP(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { SendUDP(result, args, true); }

void F_NetworkSendUDPRaw(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SendUDP(result, args, false);
}

void F_NetworkResolve(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    StartNetwork();
    char text[16] = "";
    const char* name = Arg_GetString(args, 0);
    if (!name || !Net_ResolveToText(name, text)) text[0] = '\0';
    Value_SetString(result, text);
}

void F_NetworkDestroy(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Network_Destroy(Arg_GetInt32(args, 0));
}

void F_NetworkSetTimeout(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, 0.0);
    zqSocket* socket = Network_SendSocket(Arg_GetInt32(args, 0));
    if (!socket) return;
    result->real = socket->SetTimeouts(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2));
}

void F_NetworkSetConfig(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, 0.0);
    const int32_t option = Arg_GetInt32(args, 0);
    switch (option) {
    case 0: g_NetworkSettings.connectTimeoutMs = Arg_GetInt32(args, 1); return;
    case 1: g_NetworkSettings.nonBlockingConnect = Arg_GetBool(args, 1); return;
    case 2:
    case 3:
        if (zqSocket* socket = OwnSocket(Arg_GetInt32(args, 1))) socket->m_reliableUDP = option == 2;
        return;
    default:
        Report("network_set_config : unknown parameter");
        result->real = -1.0;
        return;
    }
}
