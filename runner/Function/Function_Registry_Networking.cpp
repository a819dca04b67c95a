// The "Networking.." group: sockets, servers and packets.

#include "Function/Function_NotYetBuilt.h"
#include "Function/Function_Registration.h"

namespace {

constexpr RegistryRow NETWORKING_BUILTINS[] = {
    {"network_create_socket", Function_NotYetBuilt, 1, 0},
    {"network_create_socket_ext", Function_NotYetBuilt, 2, 0},
    {"network_create_server", Function_NotYetBuilt, 3, 0},
    {"network_create_server_raw", Function_NotYetBuilt, 3, 0},
    {"network_connect", Function_NotYetBuilt, 3, 0},
    {"network_connect_raw", Function_NotYetBuilt, 3, 0},
    {"network_send_packet", Function_NotYetBuilt, 3, 0},
    {"network_send_raw", Function_NotYetBuilt, 3, 0},
    {"network_send_broadcast", Function_NotYetBuilt, 4, 0},
    {"network_send_udp", Function_NotYetBuilt, 5, 0},
    {"network_send_udp_raw", Function_NotYetBuilt, 5, 0},
    {"network_resolve", Function_NotYetBuilt, 1, 0},
    {"network_destroy", Function_NotYetBuilt, 1, 0},
    {"network_set_timeout", Function_NotYetBuilt, 3, 0},
    {"network_set_config", Function_NotYetBuilt, 2, 0},
};

}  // namespace

void InitNetworkingFunctions() { Registry_Add(NETWORKING_BUILTINS); }
