// Base64 text with the standard alphabet and "=" padding, no line breaks:
// secure map files, buffer texts and the base64 built-ins share it.
#pragma once

#include <cstddef>
#include <cstdint>

// The encoded length of `length` bytes, without the terminator.
constexpr size_t Base64_EncodedLength(size_t length) { return 4 * ((length + 2) / 3); }
// The block a decoder needs for a text of `textLength` characters, its
// terminator included.
constexpr size_t Base64_DecodeCapacity(size_t textLength) { return 3 * textLength / 4 + 4; }

// Writes Base64_EncodedLength(length) characters and a terminator to out.
void Base64_Encode(const void* data, size_t length, char* out);

// Decodes up to the first "=", the first character outside the alphabet or
// the end of the text; an unfinished group of 2 or 3 characters still gives
// its 1 or 2 bytes. At most capacity - 1 bytes are written; with
// `terminate` a NUL follows them when there is room for it. Returns the
// number of bytes written, the NUL not counted.
size_t Base64_Decode(const char* text, size_t capacity, void* out, bool terminate);
