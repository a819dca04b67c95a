#include <algorithm>
#include <cstddef>
#include <cstring>

#include "Function/UTF8.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr const char* TAG_FUNCTION_MATH = "Files/Function/Function_Math";
constexpr const char* TAG_BASE_COMMON = "Files/Base/Common";

char* NewText(size_t bytes) { return static_cast<char*>(MM_ALLOC(bytes, TAG_FUNCTION_MATH)); }

char* CopyBytes(const char* begin, size_t length) {
    char* text = NewText(length + 1);
    std::memcpy(text, begin, length);
    text[length] = '\0';
    return text;
}

// The next code point of a walk, or 0 without moving once the walk is on the
// terminator; `ended` tells the terminator from a decoded 0.
uint32_t NextOrEnd(const char** cursor, bool* ended) {
    *ended = **cursor == 0;
    return *ended ? 0 : UTF8_DecodeChar(cursor);
}

uint32_t AsciiLower(uint32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// The first match at or after `from` of a needle of `needleChars`
// characters, or null.
const char* FindFrom(const char* from, const char* needle, int needleChars) {
    for (const char* p = from; *p != 0; p = UTF8_NextChar(p))
        if (UTF8_StrNCmp(p, needle, needleChars) == 0) return p;
    return nullptr;
}

// A growable text for results whose length is only known at the end.
struct TextOut {
    char* data = nullptr;
    size_t length = 0;
    size_t capacity = 0;

    void Append(const char* bytes, size_t n) {
        if (length + n + 1 > capacity) {
            capacity = std::max(capacity * 2, length + n + 1);
            data = static_cast<char*>(MM_REALLOC(data, capacity, TAG_FUNCTION_MATH));
        }
        std::memcpy(data + length, bytes, n);
        length += n;
        data[length] = '\0';
    }
};

}  // namespace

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

uint32_t UTF8_PeekChar(const char* text) { return UTF8_DecodeChar(&text); }

void UTF8_EncodeChar(char** cursor, uint32_t codePoint) {
    uint32_t c = codePoint & 0xFFFF;
    char* p = *cursor;
    if (c < 0x80) {
        *p++ = char(c);
    } else if (c < 0x800) {
        *p++ = char(0xC0 | ((c >> 6) & 0x1F));
        *p++ = char(0x80 | (c & 0x3F));
    } else {
        *p++ = char(0xE0 | ((c >> 12) & 0x0F));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    }
    *cursor = p;
}

int UTF8_CharBytes(uint32_t codePoint) {
    uint32_t c = codePoint & 0xFFFF;
    return c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
}

const char* UTF8_SkipChars(const char* text, int64_t count) {
    while (count > 0 && *text != 0) {
        text = UTF8_NextChar(text);
        --count;
    }
    return text;
}

int UTF8_Length(const char* text) {
    if (!text) return 0;
    int count = 0;
    for (const char* p = text; *p != 0; p = UTF8_NextChar(p)) ++count;
    return count;
}

int UTF8_StrNCmp(const char* a, const char* b, int n) {
    if (!a) a = "";
    if (!b) b = "";
    for (int i = 0; i < n; ++i) {
        bool endA, endB;
        uint32_t ca = NextOrEnd(&a, &endA);
        uint32_t cb = NextOrEnd(&b, &endB);
        if (ca != cb) return int(ca) - int(cb);
        if (endA && endB) return 0;
    }
    return 0;
}

int UTF8_StrICmp(const char* a, const char* b) {
    if (!a) a = "";
    if (!b) b = "";
    // Folding is ASCII only, which is what the C locale's tolower does: the
    // comparison never depends on the locale another thread may have set.
    for (;;) {
        bool endA, endB;
        uint32_t ca = NextOrEnd(&a, &endA);
        uint32_t cb = NextOrEnd(&b, &endB);
        if (AsciiLower(ca) != AsciiLower(cb)) return int(ca) - int(cb);
        if (endA && endB) return 0;
    }
}

const char* UTF8_StrStr(const char* text, const char* needle) {
    if (!text || !needle) return nullptr;
    return FindFrom(text, needle, UTF8_Length(needle));
}

int UTF8_StrPos(const char* needle, const char* text) {
    if (!needle || !text || *needle == 0 || *text == 0) return -1;
    int needleChars = UTF8_Length(needle);
    int index = 0;
    for (const char* p = text; *p != 0; p = UTF8_NextChar(p), ++index)
        if (UTF8_StrNCmp(p, needle, needleChars) == 0) return index;
    return -1;
}

void UTF8_SubString(char** out, const char* source, int start, int count) {
    MemoryManager_Free(*out);
    if (!source) source = "";
    const char* begin = UTF8_SkipChars(source, std::max(start, 0));
    const char* end = UTF8_SkipChars(begin, std::max(count, 0));
    // Whole sequences re-encode to no more bytes than they had; only a
    // sequence cut short by the terminator can grow, by two bytes at most.
    char* text = NewText(size_t(end - begin) + 3);
    char* w = text;
    for (const char* p = begin; p < end;) UTF8_EncodeChar(&w, UTF8_DecodeChar(&p));
    *w = '\0';
    *out = text;
}

void String_Append(char** text, const char* added) {
    size_t oldLength = *text ? std::strlen(*text) : 0;
    size_t addedLength = added ? std::strlen(added) : 0;
    char* joined = NewText(oldLength + addedLength + 1);
    if (oldLength) std::memcpy(joined, *text, oldLength);
    if (addedLength) std::memcpy(joined + oldLength, added, addedLength);
    joined[oldLength + addedLength] = '\0';
    MemoryManager_Free(*text);
    *text = joined;
}

void UTF8_DeleteChars(char** text, int index, int count) {
    if (!*text || count <= 0 || index < 1) return;
    char* spanStart = const_cast<char*>(UTF8_SkipChars(*text, index - 1));
    if (*spanStart == 0) return;
    const char* spanEnd = UTF8_SkipChars(spanStart, count);
    // The tail moves byte for byte: whole sequences would re-encode to the
    // same bytes, and a sequence cut short at the end could re-encode longer
    // than the room it had.
    std::memmove(spanStart, spanEnd, std::strlen(spanEnd) + 1);
}

void String_ReplaceText(char** result, const char* text, const char* needle, const char* replacement, bool all) {
    if (!text) text = "";
    if (!replacement) replacement = "";
    int needleChars = needle ? UTF8_Length(needle) : 0;
    const char* match = needleChars > 0 ? FindFrom(text, needle, needleChars) : nullptr;
    if (!match) {
        *result = CopyBytes(text, std::strlen(text));
        return;
    }

    size_t replacementLength = std::strlen(replacement);
    TextOut out;
    const char* rest = text;
    while (match) {
        out.Append(rest, size_t(match - rest));
        out.Append(replacement, replacementLength);
        rest = UTF8_SkipChars(match, needleChars);
        if (!all) break;
        match = FindFrom(rest, needle, needleChars);
    }
    out.Append(rest, std::strlen(rest));
    *result = out.data;
}

char* WideToNarrow(const char16_t* text) {
    if (!text) return nullptr;
    size_t length = 0;
    while (text[length] != 0) ++length;
    char* narrow = static_cast<char*>(MM_ALLOC(length + 1, TAG_BASE_COMMON));
    for (size_t i = 0; i < length; ++i) narrow[i] = char(text[i] & 0xFF);
    narrow[length] = '\0';
    return narrow;
}

int Ord_Direct(const char* text) { return text ? int(UTF8_PeekChar(text)) : 0; }
