// The chunk readers of the two passes over the container. Each takes its
// chunk inside the whole container and returns false once it has logged
// why the chunk cannot be loaded.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runner/Runner_LoadReader.h"

struct IFF_ChunkContext {
    uint32_t tag;
    uint8_t* form;      // the container, patched in place
    size_t formSize;
    size_t offset;      // of the chunk data
    size_t size;

    uint8_t* Data() const { return form + offset; }
    IFF_Reader Chunk() const { return IFF_Reader(form + offset, size); }
    IFF_Reader Form() const { return IFF_Reader(form, formSize); }
};

// Header pass.
bool GetHeaderInformation(const IFF_ChunkContext& chunk);
bool Code_ReadList(const IFF_ChunkContext& chunk);
bool Strings_ReadList(const IFF_ChunkContext& chunk);
bool VARI_Load(const IFF_ChunkContext& chunk);

// Full pass.
bool Header_Load(const IFF_ChunkContext& chunk);
bool Code_Load(const IFF_ChunkContext& chunk);
bool FUNC_Load(const IFF_ChunkContext& chunk);
bool Language_Load(const IFF_ChunkContext& chunk);
bool Globals_Load(const IFF_ChunkContext& chunk);
bool TPage_Load(const IFF_ChunkContext& chunk);
bool Texture_Load(const IFF_ChunkContext& chunk);

// Frees the language table and the header's texts.
void Language_Free();
void Header_Free();

// Rewrites byte code of versions below 15 to the current opcode numbering,
// in place; an instruction cut off by the end is left alone.
void VM_RemapOpcodes(uint8_t* code, size_t length);

// A name of the byte code that nothing resolves ("variable" or "function"):
// shown as a fatal error, then the process ends with code 1, or the game
// ends while it was started by another game. The pass stops.
bool IFF_LoadFatal(const char* kind, const char* name);
bool IFF_StopPass();
