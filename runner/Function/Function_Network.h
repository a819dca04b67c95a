// The network built-ins: argument checks over the socket table, the
// sockets and the servers.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_NetworkCreateSocket(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_NetworkCreateSocketExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_NetworkCreateServer(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_NetworkCreateServerRaw(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_NetworkConnect(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_NetworkConnectRaw(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_NetworkSendPacket(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_NetworkSendRaw(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_NetworkSendBroadcast(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_NetworkSendUDP(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_NetworkSendUDPRaw(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_NetworkResolve(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_NetworkDestroy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_NetworkSetTimeout(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_NetworkSetConfig(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
