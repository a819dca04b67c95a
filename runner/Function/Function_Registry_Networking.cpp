// The "Networking.." group: sockets, servers and packets.

#include "Function/Function_Network.h"
#include "Function/Function_Registration.h"
#include "Networking/zqSocketM.h"

namespace {

constexpr RegistryRow NETWORKING_BUILTINS[] = {
    {"network_create_socket", F_NetworkCreateSocket, 1, 0},
    {"network_create_socket_ext", F_NetworkCreateSocketExt, 2, 0},
    {"network_create_server", F_NetworkCreateServer, 3, 0},
    {"network_create_server_raw", F_NetworkCreateServerRaw, 3, 0},
    {"network_connect", F_NetworkConnect, 3, 0},
    {"network_connect_raw", F_NetworkConnectRaw, 3, 0},
    {"network_send_packet", F_NetworkSendPacket, 3, 0},
    {"network_send_raw", F_NetworkSendRaw, 3, 0},
    {"network_send_broadcast", F_NetworkSendBroadcast, 4, 0},
    {"network_send_udp", F_NetworkSendUDP, 5, 0},
    {"network_send_udp_raw", F_NetworkSendUDPRaw, 5, 0},
    {"network_resolve", F_NetworkResolve, 1, 0},
    {"network_destroy", F_NetworkDestroy, 1, 0},
    {"network_set_timeout", F_NetworkSetTimeout, 3, 0},
    {"network_set_config", F_NetworkSetConfig, 2, 0},
};

}  // namespace

void InitNetworkingFunctions() {
    Socket_ClearTable();
    Registry_Add(NETWORKING_BUILTINS);
}
