// Writes game-data containers chunk by chunk. A chunk is a growing byte
// buffer; a record refers to a string, or to a place in another chunk, by a
// word that is fixed when the container is built, because the string table
// (STRG) and most chunks come after the records that point into them.
// The offsets of every record come from the runner's Container_Format.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Runner/Container_Format.h"

namespace container {

class ChunkWriter {
public:
    ChunkWriter(uint32_t tag, class ContainerWriter* owner) : m_tag(tag), m_owner(owner) {}

    uint32_t Tag() const { return m_tag; }
    void SetTag(uint32_t tag) { m_tag = tag; }
    size_t Size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

    // Each appends a little-endian field and returns its position in the
    // chunk.
    size_t U8(uint8_t value);
    size_t U16(uint16_t value);
    size_t I16(int16_t value) { return U16(uint16_t(value)); }
    size_t U32(uint32_t value);
    size_t I32(int32_t value) { return U32(uint32_t(value)); }
    size_t U64(uint64_t value);
    size_t F32(float value);
    size_t Raw(const void* data, size_t size);
    // A reference to a string of the string table; the text is entered
    // there once however often it is referred to.
    size_t String(std::string_view text);
    // A string reference that names no string (the word 0).
    size_t NoString() { return U32(0); }
    // The container offset of `position` in the first chunk tagged `tag`.
    size_t Ref(uint32_t tag, size_t position);
    // A reference to a position of this chunk.
    size_t LocalRef(size_t position) { return Ref(m_tag, position); }
    // Zero bytes up to a multiple of `alignment`.
    void Align(size_t alignment);

    // Rewrites a field written earlier.
    void SetU32(size_t position, uint32_t value);
    void SetRef(size_t position, uint32_t tag, size_t target);
    uint32_t GetU32(size_t position) const;

private:
    friend class ContainerWriter;

    enum class FixKind { String, Ref };
    struct Fixup {
        size_t position;
        FixKind kind;
        uint32_t tag;     // Ref
        size_t target;    // Ref: position in that chunk; String: string index
    };

    void Put(size_t position, uint32_t value);

    uint32_t m_tag;
    class ContainerWriter* m_owner;
    std::vector<uint8_t> m_bytes;
    std::vector<Fixup> m_fixups;
};

class ContainerWriter {
public:
    // Starts with every chunk of a game's container, empty, in file order.
    ContainerWriter();
    ContainerWriter(const ContainerWriter&) = delete;
    ContainerWriter& operator=(const ContainerWriter&) = delete;

    // The first chunk with the tag; a new one at the end when there is none.
    ChunkWriter& Chunk(uint32_t tag);
    // A new chunk at the end, even when the tag is taken.
    ChunkWriter& AddChunk(uint32_t tag);
    // Drops every chunk with the tag.
    void Remove(uint32_t tag);
    // Gives every chunk tagged `from` the tag `to`, in place.
    void Rename(uint32_t from, uint32_t to);

    // The index of a string in the table, entering it when new.
    uint32_t StringIndex(std::string_view text);

    // The container. The STRG chunk is made from the string table, replacing
    // whatever was written into it. Throws std::invalid_argument when a
    // reference names a chunk that is missing, strings are used without an
    // STRG chunk, or the container would pass 4 GB.
    std::vector<uint8_t> Build();

private:
    ChunkWriter& Append(uint32_t tag);

    // Chunks stay where they are while others are added.
    std::vector<std::unique_ptr<ChunkWriter>> m_chunks;
    std::vector<std::string> m_strings;
    std::unordered_map<std::string, uint32_t> m_stringIndex;
};

}  // namespace container
