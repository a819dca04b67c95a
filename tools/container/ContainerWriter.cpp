#include "ContainerWriter.h"

#include <cstring>
#include <stdexcept>

namespace container {

namespace {

std::string TagName(uint32_t tag) {
    std::string name(4, '?');
    for (int i = 0; i < 4; ++i) name[size_t(i)] = char((tag >> (8 * i)) & 0xFF);
    return name;
}

}  // namespace

void ChunkWriter::Put(size_t position, uint32_t value) {
    for (int i = 0; i < 4; ++i) m_bytes[position + size_t(i)] = uint8_t(value >> (8 * i));
}

size_t ChunkWriter::U8(uint8_t value) {
    m_bytes.push_back(value);
    return m_bytes.size() - 1;
}

size_t ChunkWriter::U16(uint16_t value) {
    size_t at = m_bytes.size();
    m_bytes.push_back(uint8_t(value));
    m_bytes.push_back(uint8_t(value >> 8));
    return at;
}

size_t ChunkWriter::U32(uint32_t value) {
    size_t at = m_bytes.size();
    m_bytes.resize(at + 4);
    Put(at, value);
    return at;
}

size_t ChunkWriter::U64(uint64_t value) {
    size_t at = U32(uint32_t(value));
    U32(uint32_t(value >> 32));
    return at;
}

size_t ChunkWriter::F32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return U32(bits);
}

size_t ChunkWriter::Raw(const void* data, size_t size) {
    size_t at = m_bytes.size();
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    return at;
}

size_t ChunkWriter::String(std::string_view text) {
    size_t at = U32(0);
    m_fixups.push_back({at, FixKind::String, 0, m_owner->StringIndex(text)});
    return at;
}

size_t ChunkWriter::Ref(uint32_t tag, size_t position) {
    size_t at = U32(0);
    m_fixups.push_back({at, FixKind::Ref, tag, position});
    return at;
}

void ChunkWriter::Align(size_t alignment) {
    while (m_bytes.size() % alignment) m_bytes.push_back(0);
}

void ChunkWriter::SetU32(size_t position, uint32_t value) {
    if (position + 4 > m_bytes.size()) throw std::invalid_argument("SetU32 past the end of chunk " + TagName(m_tag));
    Put(position, value);
}

void ChunkWriter::SetRef(size_t position, uint32_t tag, size_t target) {
    SetU32(position, 0);
    m_fixups.push_back({position, FixKind::Ref, tag, target});
}

uint32_t ChunkWriter::GetU32(size_t position) const {
    if (position + 4 > m_bytes.size()) throw std::invalid_argument("GetU32 past the end of chunk " + TagName(m_tag));
    const uint8_t* p = m_bytes.data() + position;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

ContainerWriter::ContainerWriter() {
    for (uint32_t tag : IFF_CHUNK_ORDER) Append(tag);
}

ChunkWriter& ContainerWriter::Append(uint32_t tag) {
    m_chunks.push_back(std::make_unique<ChunkWriter>(tag, this));
    return *m_chunks.back();
}

ChunkWriter& ContainerWriter::Chunk(uint32_t tag) {
    for (auto& chunk : m_chunks)
        if (chunk->Tag() == tag) return *chunk;
    return Append(tag);
}

ChunkWriter& ContainerWriter::AddChunk(uint32_t tag) { return Append(tag); }

void ContainerWriter::Remove(uint32_t tag) {
    std::erase_if(m_chunks, [tag](const std::unique_ptr<ChunkWriter>& chunk) { return chunk->Tag() == tag; });
}

void ContainerWriter::Rename(uint32_t from, uint32_t to) {
    for (auto& chunk : m_chunks)
        if (chunk->Tag() == from) chunk->SetTag(to);
}

uint32_t ContainerWriter::StringIndex(std::string_view text) {
    auto found = m_stringIndex.find(std::string(text));
    if (found != m_stringIndex.end()) return found->second;
    uint32_t index = uint32_t(m_strings.size());
    m_strings.emplace_back(text);
    m_stringIndex.emplace(m_strings.back(), index);
    return index;
}

std::vector<uint8_t> ContainerWriter::Build() {
    // The string table: a list of offsets of {length, bytes, 0} records.
    std::vector<size_t> stringRecord(m_strings.size());
    ChunkWriter* strings = nullptr;
    for (auto& chunk : m_chunks)
        if (chunk->Tag() == IFF_TAG_STRG && !strings) strings = chunk.get();
    if (!strings && !m_strings.empty()) throw std::invalid_argument("strings are used but there is no STRG chunk");
    if (strings) {
        strings->m_bytes.clear();
        strings->m_fixups.clear();
        strings->U32(uint32_t(m_strings.size()));
        std::vector<size_t> slots(m_strings.size());
        for (size_t i = 0; i < m_strings.size(); ++i) slots[i] = strings->U32(0);
        for (size_t i = 0; i < m_strings.size(); ++i) {
            stringRecord[i] = strings->U32(uint32_t(m_strings[i].size()));
            strings->Raw(m_strings[i].data(), m_strings[i].size());
            strings->U8(0);
            strings->SetRef(slots[i], IFF_TAG_STRG, stringRecord[i]);
        }
    }

    // Where each chunk's data lands.
    std::unordered_map<uint32_t, size_t> firstData;
    std::vector<size_t> dataOffset(m_chunks.size());
    size_t total = IFF_Form::FIRST_CHUNK;
    for (size_t i = 0; i < m_chunks.size(); ++i) {
        dataOffset[i] = total + IFF_Form::CHUNK_HEADER_SIZE;
        firstData.emplace(m_chunks[i]->Tag(), dataOffset[i]);
        total = dataOffset[i] + m_chunks[i]->Size();
        if (total > UINT32_MAX) throw std::invalid_argument("the container would pass 4 GB");
    }
    size_t stringBase = strings ? firstData.at(IFF_TAG_STRG) : 0;

    std::vector<uint8_t> out(total);
    auto put = [&out](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(value >> (8 * i));
    };
    put(IFF_Form::MAGIC, IFF_TAG_FORM);
    put(IFF_Form::SIZE, uint32_t(total - IFF_Form::FIRST_CHUNK));
    for (size_t i = 0; i < m_chunks.size(); ++i) {
        const ChunkWriter& chunk = *m_chunks[i];
        size_t header = dataOffset[i] - IFF_Form::CHUNK_HEADER_SIZE;
        put(header + IFF_Form::CHUNK_TAG, chunk.Tag());
        put(header + IFF_Form::CHUNK_SIZE, uint32_t(chunk.Size()));
        if (chunk.Size()) std::memcpy(out.data() + dataOffset[i], chunk.m_bytes.data(), chunk.Size());
        for (const ChunkWriter::Fixup& fix : chunk.m_fixups) {
            size_t value = 0;
            if (fix.kind == ChunkWriter::FixKind::String) {
                value = stringBase + stringRecord[fix.target] + IFF_Form::STRING_LENGTH_BEFORE;
            } else {
                auto target = firstData.find(fix.tag);
                if (target == firstData.end())
                    throw std::invalid_argument("a reference names the missing chunk " + TagName(fix.tag));
                value = target->second + fix.target;
            }
            put(dataOffset[i] + fix.position, uint32_t(value));
        }
    }
    return out;
}

}  // namespace container
