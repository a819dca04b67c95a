#include "ContainerRecords_AudioGroups.h"

#include <stdexcept>

#include "ContainerRecords.h"

namespace container {

namespace {

constexpr size_t CHUNK_DATA = 16;

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(value >> (8 * i));
}

void AppendU32(std::vector<uint8_t>& out, uint32_t value) {
    out.resize(out.size() + 4);
    PutU32(out, out.size() - 4, value);
}

}  // namespace

void WriteAudioGroups(ContainerWriter& writer, const std::vector<std::optional<std::string>>& names) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_AGRP);
    std::vector<size_t> slots = BeginList(chunk, names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i]) continue;
        size_t record = chunk.String(*names[i]);
        chunk.SetRef(slots[i], IFF_TAG_AGRP, record);
    }
}

std::vector<uint8_t> BuildAudioGroupFile(const std::vector<std::optional<std::vector<uint8_t>>>& images) {
    std::vector<uint8_t> out(CHUNK_DATA, 0);
    PutU32(out, 0, IFF_TAG_FORM);
    PutU32(out, 8, IFF_TAG_AUDO);
    AppendU32(out, uint32_t(images.size()));
    size_t slots = out.size();
    out.resize(out.size() + images.size() * 4, 0);
    for (size_t i = 0; i < images.size(); ++i) {
        if (!images[i]) continue;
        PutU32(out, slots + i * 4, uint32_t(out.size()));
        AppendU32(out, uint32_t(images[i]->size()));
        out.insert(out.end(), images[i]->begin(), images[i]->end());
    }
    if (out.size() > UINT32_MAX) throw std::invalid_argument("the group file would pass 4 GB");
    PutU32(out, 4, uint32_t(out.size() - 8));
    PutU32(out, 12, uint32_t(out.size() - CHUNK_DATA));
    return out;
}

}  // namespace container
