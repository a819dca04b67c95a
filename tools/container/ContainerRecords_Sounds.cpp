#include "ContainerRecords_Sounds.h"

#include "ContainerRecords.h"

namespace container {

void WriteSounds(ContainerWriter& writer, const std::vector<std::optional<SoundDesc>>& sounds) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_SOND);
    std::vector<size_t> slots = BeginList(chunk, sounds.size());
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (!sounds[i]) continue;
        const SoundDesc& s = *sounds[i];
        size_t record = chunk.String(s.name);
        chunk.I32(s.kind);
        chunk.String(s.type);
        chunk.String(s.fileName);
        chunk.U32(s.effects);
        chunk.F32(s.volume);
        chunk.F32(s.pitch);
        chunk.I32(s.group);
        chunk.I32(s.audioIndex);
        chunk.SetRef(slots[i], IFF_TAG_SOND, record);
    }
}

void WriteAudio(ContainerWriter& writer, const std::vector<std::optional<std::vector<uint8_t>>>& images) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_AUDO);
    std::vector<size_t> slots = BeginList(chunk, images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        if (!images[i]) continue;
        size_t record = chunk.U32(uint32_t(images[i]->size()));
        chunk.Raw(images[i]->data(), images[i]->size());
        chunk.SetRef(slots[i], IFF_TAG_AUDO, record);
    }
}

}  // namespace container
