#include "Variable/Variable_CRC32.h"

#include <array>
#include <cstdio>

namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> g_table = MakeTable();

}  // namespace

uint32_t CRC32_String(const char* text) {
    uint32_t crc = 0xFFFFFFFFu;
    if (!text) return crc;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        crc = g_table[(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return crc;
}

uint32_t CRC32_Bytes(const void* bytes, size_t length) {
    uint32_t crc = 0xFFFFFFFFu;
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < length; ++i) crc = g_table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

const char* String_WithInt(const char* text, int32_t n) {
    static char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%s%d", text ? text : "", n);
    return buffer;
}
