#include "Support/Support_Base64.h"

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

void Base64_Encode(const void* data, size_t length, char* out) {
    const auto* in = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        uint32_t group = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
        *out++ = ALPHABET[group >> 18];
        *out++ = ALPHABET[(group >> 12) & 63];
        *out++ = ALPHABET[(group >> 6) & 63];
        *out++ = ALPHABET[group & 63];
    }
    size_t rest = length - i;
    if (rest > 0) {
        uint32_t group = uint32_t(in[i]) << 16 | (rest == 2 ? uint32_t(in[i + 1]) << 8 : 0);
        *out++ = ALPHABET[group >> 18];
        *out++ = ALPHABET[(group >> 12) & 63];
        *out++ = rest == 2 ? ALPHABET[(group >> 6) & 63] : '=';
        *out++ = '=';
    }
    *out = '\0';
}

size_t Base64_Decode(const char* text, size_t capacity, void* out, bool terminate) {
    auto* bytes = static_cast<unsigned char*>(out);
    size_t limit = capacity > 0 ? capacity - 1 : 0;
    size_t written = 0;
    auto put = [&](uint32_t byte) {
        if (written < limit) bytes[written++] = static_cast<unsigned char>(byte);
    };

    uint32_t group = 0;
    int accepted = 0;
    for (const char* p = text; p && *p; ++p) {
        int sextet = SextetOf(static_cast<unsigned char>(*p));
        if (sextet < 0) break;
        group = group << 6 | uint32_t(sextet);
        if (++accepted == 4) {
            put(group >> 16);
            put((group >> 8) & 255);
            put(group & 255);
            group = 0;
            accepted = 0;
        }
    }
    if (accepted >= 2) {
        group <<= 6 * (4 - accepted);
        put(group >> 16);
        if (accepted == 3) put((group >> 8) & 255);
    }
    if (terminate && written < limit) bytes[written] = '\0';
    return written;
}
