// The one way chunk readers look at container bytes: a view that checks
// every read against its end and reads little-endian field by field, so no
// count, offset or length in the data can take a reader outside it.
#pragma once

#include <cstddef>
#include <cstdint>

class IFF_Reader {
public:
    IFF_Reader() = default;
    IFF_Reader(const uint8_t* data, size_t size) : m_data(data), m_size(data ? size : 0) {}

    const uint8_t* Data() const { return m_data; }
    size_t Size() const { return m_size; }

    // Whether `length` bytes from `offset` lie inside the view.
    bool Fits(size_t offset, size_t length) const { return offset <= m_size && length <= m_size - offset; }

    bool U8(size_t offset, uint8_t* out) const;
    bool U16(size_t offset, uint16_t* out) const;
    bool I16(size_t offset, int16_t* out) const;
    bool U32(size_t offset, uint32_t* out) const;
    bool I32(size_t offset, int32_t* out) const;
    bool U64(size_t offset, uint64_t* out) const;
    bool F32(size_t offset, float* out) const;

    // The view of `length` bytes from `offset`.
    bool Sub(size_t offset, size_t length, IFF_Reader* out) const;

    // A list: the count word at `offset`, checked so that the count's
    // `entrySize`-byte entries fit after it (a count from the data never
    // sizes anything it cannot fill).
    bool Count(size_t offset, size_t entrySize, uint32_t* count) const;

    // The text of a string reference {length, bytes, 0} of this view (the
    // whole container): true with null for offset 0, false when the length
    // word, the bytes or the final 0 lie outside.
    bool String(uint32_t offset, const char** out) const;

    // A record of `length` bytes at `offset` of this view (the whole
    // container); false when it does not fit or the offset is 0.
    bool Record(uint32_t offset, size_t length) const { return offset != 0 && Fits(offset, length); }

private:
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
};

// Unchecked little-endian reads, for bytes already checked with Fits.
inline uint32_t IFF_ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void IFF_WriteU32(uint8_t* p, uint32_t value) {
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
    p[2] = uint8_t(value >> 16);
    p[3] = uint8_t(value >> 24);
}

// The four letters of a tag as a text; bytes that are not printable ASCII
// show as '?', so a damaged tag cannot garble a log line.
struct IFF_TagText {
    explicit IFF_TagText(uint32_t tag);
    char text[5];
};

// Logs "Bad <tag> chunk: <reason>" on the runner console and marks the
// load as failed; returns false so a reader can `return IFF_Fail(...)`.
bool IFF_Fail(uint32_t tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Whether a reader failed since the last reset (the start of a pass).
bool IFF_LoadFailed();
void IFF_ResetLoadFailed();
