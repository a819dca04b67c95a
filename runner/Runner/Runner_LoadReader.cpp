#include "Runner/Runner_LoadReader.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Runner/Container_Format.h"
#include "Runner/Runner_Console.h"

namespace {
bool g_loadFailed = false;
}  // namespace

bool IFF_Reader::U8(size_t offset, uint8_t* out) const {
    if (!Fits(offset, 1)) return false;
    *out = m_data[offset];
    return true;
}

bool IFF_Reader::U16(size_t offset, uint16_t* out) const {
    if (!Fits(offset, 2)) return false;
    const uint8_t* p = m_data + offset;
    *out = uint16_t(p[0] | p[1] << 8);
    return true;
}

bool IFF_Reader::I16(size_t offset, int16_t* out) const {
    uint16_t value;
    if (!U16(offset, &value)) return false;
    *out = int16_t(value);
    return true;
}

bool IFF_Reader::U32(size_t offset, uint32_t* out) const {
    if (!Fits(offset, 4)) return false;
    *out = IFF_ReadU32(m_data + offset);
    return true;
}

bool IFF_Reader::I32(size_t offset, int32_t* out) const {
    uint32_t value;
    if (!U32(offset, &value)) return false;
    *out = int32_t(value);
    return true;
}

bool IFF_Reader::U64(size_t offset, uint64_t* out) const {
    if (!Fits(offset, 8)) return false;
    *out = uint64_t(IFF_ReadU32(m_data + offset)) | uint64_t(IFF_ReadU32(m_data + offset + 4)) << 32;
    return true;
}

bool IFF_Reader::F32(size_t offset, float* out) const {
    uint32_t bits;
    if (!U32(offset, &bits)) return false;
    std::memcpy(out, &bits, sizeof bits);
    return true;
}

bool IFF_Reader::Sub(size_t offset, size_t length, IFF_Reader* out) const {
    if (!Fits(offset, length)) return false;
    *out = IFF_Reader(m_data + offset, length);
    return true;
}

bool IFF_Reader::Count(size_t offset, size_t entrySize, uint32_t* count) const {
    if (!U32(offset, count)) return false;
    size_t room = m_size - offset - 4;
    return entrySize == 0 || *count <= room / entrySize;
}

bool IFF_Reader::String(uint32_t offset, const char** out) const {
    *out = nullptr;
    if (offset == 0) return true;
    if (offset < IFF_Form::STRING_LENGTH_BEFORE || offset > m_size) return false;
    uint32_t length = IFF_ReadU32(m_data + offset - IFF_Form::STRING_LENGTH_BEFORE);
    // The bytes and their final 0 must lie inside the view.
    if (length >= m_size - offset || m_data[offset + length] != 0) return false;
    *out = reinterpret_cast<const char*>(m_data + offset);
    return true;
}

IFF_TagText::IFF_TagText(uint32_t tag) {
    for (int i = 0; i < 4; ++i) {
        char c = char((tag >> (8 * i)) & 0xFF);
        text[i] = (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    text[4] = '\0';
}

bool IFF_Fail(uint32_t tag, const char* format, ...) {
    char reason[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(reason, sizeof reason, format, args);
    va_end(args);
    g_RunnerConsole->Output("Bad %s chunk: %s\n", IFF_TagText(tag).text, reason);
    g_loadFailed = true;
    return false;
}

bool IFF_LoadFailed() { return g_loadFailed; }
void IFF_ResetLoadFailed() { g_loadFailed = false; }
