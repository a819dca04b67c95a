// The UTF-8 form of the runner's text: 16-bit code points in one to three
// bytes, the lead byte alone deciding the length. Every routine stops at the
// terminator, even inside a sequence that the terminator cuts short.
//
// Texts these routines make or replace come from the memory manager; the
// caller releases them with MemoryManager_Free.
#pragma once

#include <cstdint>

// Decodes the character at *cursor and moves the cursor past it.
uint32_t UTF8_DecodeChar(const char** cursor);
// Decodes the character at the text without moving.
uint32_t UTF8_PeekChar(const char* text);
// Writes the code point (taken as 16 bits) in one to three bytes and moves
// the cursor past them; writes no terminator.
void UTF8_EncodeChar(char** cursor, uint32_t codePoint);
// The bytes UTF8_EncodeChar writes for the code point: 1, 2 or 3.
int UTF8_CharBytes(uint32_t codePoint);

// The start of the next character; `text` must not be at its terminator.
// A sequence cut short by the terminator ends on it.
inline const char* UTF8_NextChar(const char* text) {
    unsigned char lead = static_cast<unsigned char>(*text++);
    if (lead < 0x80) return text;
    if (*text == 0) return text;
    ++text;
    if ((lead & 0x20) == 0 || *text == 0) return text;
    return text + 1;
}

// The start of character `count` (0-based), or the terminator when the text
// has no more characters.
const char* UTF8_SkipChars(const char* text, int64_t count);

// Characters in the text; 0 for a null text.
int UTF8_Length(const char* text);
// Compares at most n characters: 0 when they are equal, otherwise the code
// point at a's stopping place minus b's (an ended text reads as 0).
int UTF8_StrNCmp(const char* a, const char* b, int n);
// Compares whole texts with ASCII letters folded; only 0 (equal) is
// meaningful, the difference is that of the stopping characters as stored.
int UTF8_StrICmp(const char* a, const char* b);
// The first byte of the first match of the needle at a character start of
// the text, or null. An empty needle matches at the first character.
const char* UTF8_StrStr(const char* text, const char* needle);
// The 0-based character index of the first match; -1 when there is none or
// either text is null or empty.
int UTF8_StrPos(const char* needle, const char* text);

// Replaces *out by at most `count` characters of the source from character
// `start` (0-based), decoded and re-encoded; an empty text when start is at
// or past the end.
void UTF8_SubString(char** out, const char* source, int start, int count);
// Replaces *text (which may be null) by *text followed by `added`.
void String_Append(char** text, const char* added);
// Deletes `count` characters from 1-based `index` in place; the span is cut
// at the end of the text, and an index outside the text or a count below 1
// leaves it as it is.
void UTF8_DeleteChars(char** text, int index, int count);
// Stores in *result a new text: `text` with the first (or, with `all`, every)
// match of the needle replaced. Matches do not overlap and the replacement
// is never searched again; without a match or with an empty needle the
// result is a copy of the text.
void String_ReplaceText(char** result, const char* text, const char* needle, const char* replacement, bool all);

// The low byte of each 16-bit unit up to the terminator, as a new text;
// null for a null text.
char* WideToNarrow(const char16_t* text);

// The code point of the first character; 0 for a null text.
int Ord_Direct(const char* text);
