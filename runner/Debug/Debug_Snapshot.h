// The two state packets the debugger asks for: the short one while the game
// runs, the full one while it is held at a break.
#pragma once

#include <cstdint>

#include "Buffer/IBuffer.h"

// Flag bits of the request.
constexpr uint32_t DEBUG_FLAG_INSTANCES = 1u << 0;
constexpr uint32_t DEBUG_FLAG_DRAW_STATE = 1u << 1;
constexpr uint32_t DEBUG_FLAG_SURFACES = 1u << 2;
constexpr uint32_t DEBUG_FLAG_GLOBALS = 1u << 3;
constexpr uint32_t DEBUG_FLAG_LOCALS = 1u << 4;
constexpr uint32_t DEBUG_FLAG_SELF = 1u << 5;
constexpr uint32_t DEBUG_FLAG_CALL_STACK = 1u << 6;

// Locals are numbered for the debugger from here.
constexpr int32_t DEBUG_LOCAL_ID_BASE = 200000;

void Debug_WriteShortUpdate(IBuffer* buffer, uint32_t flags);
void Debug_WriteFullUpdate(IBuffer* buffer, uint32_t flags);

// The runtime error shown while a debugger is connected; written once, then cleared.
void Debug_SetErrorMessage(const char* text);
void Debug_WriteErrorMessage(IBuffer* buffer);
// Off: u32 0. On: the texture count, and when there are textures the
// application surface's id and the ids of every surface.
void Debug_WriteSurfaces(IBuffer* buffer, bool on);
