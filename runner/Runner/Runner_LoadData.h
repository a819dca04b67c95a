// The loader's own access to the loaded container and its chunk index.
#pragma once

#include <cstddef>
#include <cstdint>

// The loaded container for a header pass: every word an earlier pass
// patched is put back first.
uint8_t* Runner_GameDataForPass();
// The loaded container for the full pass.
uint8_t* Runner_GameDataWritable();

// Writes a word of the container in place. Inside the loaded container the
// word it replaces is remembered, so the next pass finds pristine bytes.
void IFF_PatchU32(uint8_t* at, uint32_t value);

// Forgets everything the passes kept of the container (its chunk index,
// the language table, the header's texts).
void IFF_ForgetChunks();
