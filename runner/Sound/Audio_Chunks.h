// The readers of the sound chunks: the audio engine takes SOND and AUDO when
// the game's options choose it; otherwise the legacy sound table takes
// them.
#pragma once

#include "Runner/Runner_Chunks.h"

bool Audio_ReadSoundChunk(const IFF_ChunkContext& chunk);
bool Audio_ReadAudioChunk(const IFF_ChunkContext& chunk);
// AGRP: the audio groups, only for the audio engine.
bool Audio_ReadGroupChunk(const IFF_ChunkContext& chunk);
