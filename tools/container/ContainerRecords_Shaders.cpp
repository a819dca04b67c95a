#include "ContainerRecords_Shaders.h"

#include "ContainerRecords.h"

namespace container {

namespace {

// A reference to `bytes` written at the end of the chunk, or 0 when empty.
void PlaceData(ChunkWriter& chunk, size_t slot, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return;
    chunk.Align(4);
    size_t at = chunk.Raw(bytes.data(), bytes.size());
    chunk.SetRef(slot, IFF_TAG_SHDR, at);
}

}  // namespace

std::vector<size_t> WriteShaders(ContainerWriter& writer, const std::vector<ShaderDesc>& shaders) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_SHDR);
    std::vector<size_t> slots = BeginList(chunk, shaders.size());
    std::vector<size_t> records(shaders.size(), 0);
    for (size_t i = 0; i < shaders.size(); ++i) {
        const ShaderDesc& s = shaders[i];
        chunk.Align(4);
        records[i] = chunk.String(s.name);
        uint32_t type = uint32_t(s.type) & ~IFF_Shader::TYPE_EXTENDED;
        if (s.version) type |= IFF_Shader::TYPE_EXTENDED;
        chunk.U32(type);
        for (const std::optional<std::string>& text : s.sources) {
            if (text) chunk.String(*text);
            else chunk.NoString();
        }
        chunk.U32(uint32_t(s.attributes.size()));
        for (const std::string& name : s.attributes) chunk.String(name);
        std::vector<std::pair<size_t, const std::vector<uint8_t>*>> data;
        if (s.version) {
            const int32_t v = *s.version;
            chunk.I32(v);
            if (v >= IFF_Shader::FIRST_VERSION_BLOCKS) {
                for (const std::vector<uint8_t>& block : s.blocks) {
                    data.push_back({chunk.U32(0), &block});
                    chunk.U32(uint32_t(block.size()));
                }
            }
            if (v >= IFF_Shader::FIRST_VERSION_EXTRA) {
                data.push_back({chunk.U32(0), &s.extra[0]});
                chunk.U32(0);
                data.push_back({chunk.U32(0), &s.extra[1]});
            }
        }
        chunk.SetRef(slots[i], IFF_TAG_SHDR, records[i]);
        for (const auto& [slot, bytes] : data) PlaceData(chunk, slot, *bytes);
    }
    return records;
}

}  // namespace container
