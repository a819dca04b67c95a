// Script objects and images for the debugger: both are named by what the
// client sends back (an object handle, a texture or surface id) and both
// are looked up among the live ones before anything is read.
#pragma once

#include <cstdint>

#include "Buffer/IBuffer.h"

class ZqObjectBase;

// The live script object whose handle this is, or null: only objects in the
// runner's object table are found.
ZqObjectBase* Debug_FindLiveObject(uint64_t handle);

// Counted list (patched) of {text name, value} for every own property of
// the object, internal names included; disabled or no object: u32 0.
void Debug_WriteObjectProperties(IBuffer* buffer, ZqObjectBase* object, bool enabled);
// u64 handle, then u32 1 and the properties, or u32 0 for a handle naming nothing.
void Debug_WriteObjectReply(IBuffer* buffer, uint64_t handle);

// One image: a texture by id, or a surface by id with its texture. Found:
// s32 texture id, s32 surface id (−1 for a texture), u32 width, u32 height,
// u32 width × height × 4, the pixels (B, G, R, A); not found: s32 −1.
void Debug_WriteImage(IBuffer* buffer, int32_t id, bool isTexture);
