// The runner's plain growable byte stream with a read/write position: the
// data-structure texts, sprite and model files, debugger packets and stored
// script texts are read and written through it. Integers are little-endian;
// a string is a signed 32-bit byte count followed by its bytes.
#pragma once

#include <cstdint>

class CStream {
public:
    explicit CStream(int64_t initialSize = 0);
    ~CStream();
    CStream(const CStream&) = delete;
    CStream& operator=(const CStream&) = delete;

    uint8_t* GetBuffer() const { return m_data; }
    int64_t GetPosition() const { return m_position; }
    int64_t GetSize() const { return m_size; }
    bool IsView() const { return m_notOwned; }

    void SetPosition(int64_t position) { m_position = position; }
    // Origin 0 from the start, 1 from the position, 2 from the size; any
    // other origin leaves the position. Not clamped: reads past the end give
    // nothing and writes grow the stream.
    int64_t Seek(int64_t offset, int origin);

    // Copies up to `length` bytes from the position and advances by what was copied.
    int64_t Read(void* memory, int64_t length);
    // Copies at the position, growing an owned stream to max(2 × size, end of
    // the write). A view never grows: what does not fit is not written.
    int64_t Write(const void* memory, int64_t length);

    void WriteInteger(int32_t value);
    void WriteInt64(int64_t value);
    void WriteReal(double value);
    void WriteString(const char* text);

    // At or past the end these give 0 and leave the position; a value cut
    // by the end reads its missing bytes as zero.
    int32_t ReadInteger();
    int64_t ReadInt64();
    double ReadReal();
    // A new memory-manager copy with a terminator; null for a count of 0 or
    // less. The caller frees it.
    char* ReadString();

    // Length 0 takes the whole source from its start. A view points into the
    // source's data (valid until the source frees or grows it); a copy appends.
    // The source position advances by what was taken.
    int64_t CopyFrom(CStream* source, int64_t length, bool view);

    // Replaces the data with the file's bytes after the first `skip`, looking
    // in the save folder first, then the game's folder. A file found nowhere
    // leaves the stream empty. The position is kept.
    void LoadFile(const char* name, int64_t skip);

    void Free();

    // The bytes before the position as upper-case hex in a new block; null
    // when there are none.
    char* ToHexString() const;
    // Replaces the data with the bytes of a hex text (either case) and
    // rewinds. With n well-formed pairs anywhere in the text, the first 2n
    // characters are decoded, a character that is not a digit giving zero
    // bits. Null, and the stream left alone, for an empty text.
    uint8_t* FromHexString(const char* text);

    // Reads a 32-bit length and inflates that many zlib bytes into a new
    // rewound stream; null when the data does not inflate.
    CStream* ZDecompressStream();
    // Inflates from the source's position to its end; 0, or the zlib error.
    static int Inflate(CStream* source, CStream* destination);

    // Replaces every byte of [start, start + length) by its entry in the
    // inverse of the seed's permutation, undoing the scrambling of a stored
    // text; a length of 0 or less means to the end.
    void Unscramble(uint32_t seed, int64_t start, int64_t length);

private:
    bool EnsureRoom(int64_t length);
    void ReadBytesZeroPadded(uint8_t* out, int64_t length);
    void ReleaseData();

    bool m_notOwned;
    int64_t m_size;
    int64_t m_position;
    uint8_t* m_data;
};

// The byte scrambler of stored script texts: a permutation of the 256 byte
// values built from the seed, and its inverse.
void Scramble_BuildTables(uint32_t seed, uint8_t forward[256], uint8_t inverse[256]);
