#include "Sound/Audio_Chunks.h"

#include "Sound/Audio_Group.h"
#include "Sound/Audio_Main.h"
#include "Sound/Sound_Legacy.h"

bool Audio_ReadSoundChunk(const IFF_ChunkContext& chunk) {
    if (!Audio_IsNewSystem()) return Sound_Init(chunk.Data(), chunk.size, chunk.form, chunk.formSize);
    return Audio_Load(chunk.Data(), chunk.size, chunk.form, chunk.formSize);
}

bool Audio_ReadAudioChunk(const IFF_ChunkContext& chunk) {
    if (!Audio_IsNewSystem()) return Wave_Init(chunk.Data(), chunk.size, chunk.form, chunk.formSize);
    return Audio_WAVs(chunk.Data(), chunk.size, chunk.form, chunk.formSize, 0);
}

bool Audio_ReadGroupChunk(const IFF_ChunkContext& chunk) {
    if (!Audio_IsNewSystem()) return true;
    return AudioGroup_Load(chunk.Data(), chunk.size, chunk.form, chunk.formSize);
}
