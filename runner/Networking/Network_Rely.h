// Reliable UDP: sequence numbers, a CRC over each packet, acknowledgements
// and resending, on top of a socket's plain datagrams.
//
// Packet: u32 CRC-32 of bytes 4 to the end; u32 type (0 unsequenced, 1 data,
// 2 acknowledgement; low byte only); u32 sequence number (types 1 and 2);
// then the payload, or for type 2 the u32 numbers being acknowledged.
#pragma once

#include <cstdint>

#include "host/net/Net.h"

constexpr int32_t RELY_RING_SIZE = 255;
constexpr int64_t RELY_RESEND_INTERVAL = 3000000;  // microseconds
constexpr int64_t RELY_ACK_INTERVAL = 1000000;
// A packet nobody acknowledges is given up after this many resends, and a
// peer heard nothing from for this long is forgotten, so an absent peer
// cannot make the lists grow for the rest of the run.
constexpr int32_t RELY_MAX_RESENDS = 10;
constexpr int64_t RELY_PEER_IDLE = 60000000;

// The payload bytes sent (the packet less its 12 header bytes), or a negative code.
int32_t Rely_Send(int32_t socketId, const char* address, int32_t port, const uint8_t* bytes, int32_t size);
// Checks a datagram and gives the offset of its payload, or -1 when nothing
// is to be delivered (damaged, duplicate, acknowledgement, unknown type).
int32_t Rely_Receive(int32_t socketId, const uint8_t* datagram, int32_t size, const char* address, int32_t port);
// Once per step: due acknowledgements, resends, and expiry.
void Rely_Update();
// Removes the pending packet of that number sent through that socket to
// that address; whether there was one.
bool Rely_Acknowledge(uint32_t number, int32_t socketId, const NetAddress& from);
// Forgets every peer and pending packet.
void Rely_Reset();

// Introspection for the network debug views and tests.
int32_t Rely_PendingCount();
int32_t Rely_PeerCount();
