#include "Function/UTF8.h"

uint32_t UTF8_DecodeChar(const char** cursor) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(*cursor);
    uint32_t lead = p[0];
    if (lead < 0x80) {
        *cursor = reinterpret_cast<const char*>(p + 1);
        return lead;
    }

    // A sequence cut short by the terminator keeps the bits read so far and
    // leaves the cursor on the terminator: the next call reads the end of the
    // text as usual instead of running past it.
    uint32_t codePoint;
    if ((lead & 0x20) == 0) {
        codePoint = (lead & 0x1F) << 6;
        ++p;
        if (*p != 0) codePoint |= *p++ & 0x3F;
    } else {
        codePoint = (lead & 0x0F) << 12;
        ++p;
        if (*p != 0) {
            codePoint |= (*p++ & 0x3Fu) << 6;
            if (*p != 0) codePoint |= *p++ & 0x3F;
        }
    }
    *cursor = reinterpret_cast<const char*>(p);
    return codePoint;
}
