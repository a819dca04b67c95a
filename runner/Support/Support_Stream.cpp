#include "Support/Support_Stream.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"

namespace {

constexpr const char* TAG_STREAM = "Files/Support/Support_Stream";

// Every count inside a stream is a 32-bit integer, so no stream needs to
// grow past what one can address; a larger request is a corrupt length.
constexpr int64_t STREAM_MAX_SIZE = INT32_MAX;

constexpr int64_t INFLATE_CHUNK = 0x4000;

// Our own scrambler table: neighbouring entries exchanged as a linear
// congruential sequence started from the seed picks them.
constexpr int SCRAMBLE_EXCHANGES = 4096;

voidpf Inflate_Alloc(voidpf, uInt items, uInt size) {
    return MemoryManager_Alloc(size_t(items) * size, TAG_STREAM, __LINE__, false);
}

void Inflate_Free(voidpf, voidpf block) { MemoryManager_Free(block); }

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

CStream::CStream(int64_t initialSize) : m_notOwned(false), m_size(0), m_position(0), m_data(nullptr) {
    if (initialSize > 0 && initialSize <= STREAM_MAX_SIZE) {
        m_data = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(initialSize), TAG_STREAM, __LINE__, true));
        m_size = initialSize;
    }
}

CStream::~CStream() { Free(); }

void CStream::ReleaseData() {
    if (!m_notOwned) MemoryManager_Free(m_data);
    m_data = nullptr;
    m_notOwned = false;
}

void CStream::Free() {
    ReleaseData();
    m_size = 0;
}

int64_t CStream::Seek(int64_t offset, int origin) {
    switch (origin) {
    case 0: m_position = offset; break;
    case 1: m_position += offset; break;
    case 2: m_position = m_size + offset; break;
    default: break;
    }
    return m_position;
}

int64_t CStream::Read(void* memory, int64_t length) {
    if (!memory || m_position < 0) return 0;
    int64_t count = std::min(length, m_size - m_position);
    if (count <= 0) return 0;
    std::memcpy(memory, m_data + m_position, size_t(count));
    m_position += count;
    return count;
}

bool CStream::EnsureRoom(int64_t length) {
    if (m_position < 0 || length > STREAM_MAX_SIZE - m_position) return false;
    int64_t end = m_position + length;
    if (end <= m_size) return true;
    if (m_notOwned) return false;
    int64_t newSize = std::min(std::max(2 * m_size, end), STREAM_MAX_SIZE);
    // The manager zero-fills the new bytes, so a write past the end leaves
    // zeros in the gap.
    m_data = static_cast<uint8_t*>(MemoryManager_Realloc(m_data, size_t(newSize), TAG_STREAM, __LINE__));
    m_size = newSize;
    return m_data != nullptr;
}

int64_t CStream::Write(const void* memory, int64_t length) {
    if (!memory || length <= 0) return 0;
    if (!EnsureRoom(length)) return 0;
    std::memcpy(m_data + m_position, memory, size_t(length));
    m_position += length;
    return length;
}

void CStream::WriteInteger(int32_t value) {
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = uint8_t(uint32_t(value) >> (8 * i));
    Write(bytes, 4);
}

void CStream::WriteInt64(int64_t value) {
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = uint8_t(uint64_t(value) >> (8 * i));
    Write(bytes, 8);
}

void CStream::WriteReal(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    WriteInt64(int64_t(bits));
}

void CStream::WriteString(const char* text) {
    size_t length = text ? std::strlen(text) : 0;
    if (length > size_t(STREAM_MAX_SIZE)) length = 0;
    WriteInteger(int32_t(length));
    Write(text, int64_t(length));
}

void CStream::ReadBytesZeroPadded(uint8_t* out, int64_t length) {
    std::memset(out, 0, size_t(length));
    int64_t available = m_size - m_position;
    std::memcpy(out, m_data + m_position, size_t(std::min(length, available)));
    m_position += length;
}

int32_t CStream::ReadInteger() {
    if (m_position < 0 || m_position >= m_size) return 0;
    uint8_t bytes[4];
    ReadBytesZeroPadded(bytes, 4);
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t(bytes[i]) << (8 * i);
    return int32_t(value);
}

int64_t CStream::ReadInt64() {
    if (m_position < 0 || m_position >= m_size) return 0;
    uint8_t bytes[8];
    ReadBytesZeroPadded(bytes, 8);
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= uint64_t(bytes[i]) << (8 * i);
    return int64_t(value);
}

double CStream::ReadReal() {
    uint64_t bits = uint64_t(ReadInt64());
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

char* CStream::ReadString() {
    int32_t count = 0;
    if (m_position >= 0 && m_position < m_size) {
        int64_t available = m_size - m_position;
        if (available >= 4) {
            count = ReadInteger();
        } else {
            uint8_t bytes[4] = {0, 0, 0, 0};
            std::memcpy(bytes, m_data + m_position, size_t(available));
            count = int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                            uint32_t(bytes[3]) << 24);
            m_position = m_size;
        }
    }
    if (count <= 0) return nullptr;
    // The count comes from the data: the block holds only the bytes that
    // are really there (what lies past the end would read as zeros anyway),
    // so a corrupt count cannot make us allocate more than the stream holds.
    int64_t available = m_position >= 0 ? std::max<int64_t>(m_size - m_position, 0) : 0;
    int64_t take = std::min<int64_t>(count, available);
    auto* text = static_cast<char*>(MemoryManager_Alloc(size_t(take) + 1, TAG_STREAM, __LINE__, true));
    Read(text, take);
    return text;
}

int64_t CStream::CopyFrom(CStream* source, int64_t length, bool view) {
    if (!source || source == this || length < 0) return 0;
    if (length == 0) {
        source->m_position = 0;
        length = source->m_size;
    }
    int64_t available = source->m_position >= 0 ? std::max<int64_t>(source->m_size - source->m_position, 0) : 0;
    int64_t take = std::min(length, available);
    if (view) {
        ReleaseData();
        m_notOwned = true;
        m_data = take > 0 ? source->m_data + source->m_position : nullptr;
        m_size = take;
        m_position = take;
    } else {
        if (m_notOwned) {
            // A copy owns what it holds: the viewed bytes are taken over first.
            uint8_t* own = nullptr;
            if (m_size > 0) {
                own = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(m_size), TAG_STREAM, __LINE__, false));
                std::memcpy(own, m_data, size_t(m_size));
            }
            m_data = own;
            m_notOwned = false;
        }
        take = Write(source->m_data + std::max<int64_t>(source->m_position, 0), take);
    }
    source->m_position += take;
    return take;
}

void CStream::LoadFile(const char* name, int64_t skip) {
    ReleaseData();
    m_size = 0;
    if (!name) return;
    size_t size = 0;
    uint8_t* data = nullptr;
    if (LoadSave_SaveFileExists(name))
        data = LoadSave_ReadSaveFile(name, &size);
    else if (LoadSave_BundleFileExists(name))
        data = LoadSave_ReadBundleFile(name, &size);
    if (!data) return;
    int64_t keep = skip >= 0 && int64_t(size) > skip ? int64_t(size) - skip : 0;
    if (keep <= 0 || keep > STREAM_MAX_SIZE) {
        MemoryManager_Free(data);
        return;
    }
    if (skip > 0) std::memmove(data, data + skip, size_t(keep));
    m_data = data;
    m_size = keep;
}

char* CStream::ToHexString() const {
    static const char digits[] = "0123456789ABCDEF";
    int64_t count = std::min(m_position, m_size);
    if (count <= 0) return nullptr;
    auto* text = static_cast<char*>(MemoryManager_Alloc(size_t(count) * 2 + 1, TAG_STREAM, __LINE__, false));
    for (int64_t i = 0; i < count; ++i) {
        text[2 * i] = digits[m_data[i] >> 4];
        text[2 * i + 1] = digits[m_data[i] & 15];
    }
    text[2 * count] = '\0';
    return text;
}

uint8_t* CStream::FromHexString(const char* text) {
    if (!text || !*text) return nullptr;
    // Every pair of digits counts, wherever it stands; the first 2n
    // characters are then decoded in order, a character that is not a
    // digit giving zero bits. A well-formed text decodes exactly.
    int64_t pairs = 0;
    const char* p = text;
    while (p[0] && p[1]) {
        if (HexDigitValue(p[0]) >= 0 && HexDigitValue(p[1]) >= 0) ++pairs;
        p += 2;
    }
    if (m_notOwned) {
        m_data = nullptr;
        m_notOwned = false;
    }
    if (pairs > STREAM_MAX_SIZE) pairs = 0;
    if (pairs == 0) {
        MemoryManager_Free(m_data);
        m_data = nullptr;
    } else {
        m_data = static_cast<uint8_t*>(MemoryManager_Realloc(m_data, size_t(pairs), TAG_STREAM, __LINE__));
    }
    m_size = pairs;
    m_position = 0;
    for (int64_t i = 0; i < pairs; ++i) {
        int high = std::max(HexDigitValue(text[2 * i]), 0);
        int low = std::max(HexDigitValue(text[2 * i + 1]), 0);
        m_data[i] = uint8_t(high << 4 | low);
    }
    return m_data;
}

CStream* CStream::ZDecompressStream() {
    int32_t length = ReadInteger();
    CStream view(0);
    if (length > 0) view.CopyFrom(this, length, true);
    view.SetPosition(0);
    g_RunnerConsole->Output("ZDecompressStream %d\n", length);
    auto* result = new CStream(0);
    if (Inflate(&view, result) != Z_OK) {
        delete result;
        return nullptr;
    }
    g_RunnerConsole->Output("Done ZDecompressStream\n");
    result->SetPosition(0);
    return result;
}

int CStream::Inflate(CStream* source, CStream* destination) {
    z_stream z;
    std::memset(&z, 0, sizeof z);
    z.zalloc = Inflate_Alloc;
    z.zfree = Inflate_Free;
    int result = inflateInit(&z);
    if (result != Z_OK) return result;

    uint8_t in[INFLATE_CHUNK];
    uint8_t out[INFLATE_CHUNK];
    do {
        int64_t got = source->Read(in, INFLATE_CHUNK);
        if (got <= 0) break;
        z.avail_in = uInt(got);
        z.next_in = in;
        do {
            z.avail_out = uInt(INFLATE_CHUNK);
            z.next_out = out;
            result = inflate(&z, Z_NO_FLUSH);
            if (result == Z_NEED_DICT) result = Z_DATA_ERROR;
            if (result == Z_DATA_ERROR || result == Z_MEM_ERROR || result == Z_STREAM_ERROR) {
                inflateEnd(&z);
                return result;
            }
            int64_t produced = INFLATE_CHUNK - int64_t(z.avail_out);
            if (produced > 0 && destination->Write(out, produced) != produced) {
                inflateEnd(&z);
                return Z_ERRNO;
            }
        } while (z.avail_out == 0);
    } while (result != Z_STREAM_END);
    inflateEnd(&z);
    return result == Z_STREAM_END ? Z_OK : Z_DATA_ERROR;
}

void Scramble_BuildTables(uint32_t seed, uint8_t forward[256], uint8_t inverse[256]) {
    for (int i = 0; i < 256; ++i) forward[i] = uint8_t(i);
    uint32_t state = seed;
    for (int k = 0; k < SCRAMBLE_EXCHANGES; ++k) {
        state = state * 1664525u + 1013904223u;
        int i = int((state >> 16) % 255u);
        std::swap(forward[i], forward[i + 1]);
    }
    for (int i = 0; i < 256; ++i) inverse[forward[i]] = uint8_t(i);
}

void CStream::Unscramble(uint32_t seed, int64_t start, int64_t length) {
    uint8_t forward[256];
    uint8_t inverse[256];
    Scramble_BuildTables(seed, forward, inverse);
    int64_t first = std::max<int64_t>(start, 0);
    int64_t end = m_size;
    if (length > 0) {
        if (start < 0)
            end = std::min(m_size, start + length);
        else if (length < m_size - start)
            end = start + length;
    }
    for (int64_t i = first; i < end; ++i) m_data[i] = inverse[m_data[i]];
}
