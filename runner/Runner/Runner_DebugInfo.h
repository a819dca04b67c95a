// What the debug-information side file tells about each code index: the
// line table that maps code offsets to source positions, and the source
// text. Both chunks are lists, a count and one word per code index giving
// the place (from the file's start, 0 for none) of the index's entry:
//   DBGI: a count of words, then the words, pairs {code offset, source position};
//   SCPT: the source text as a string {length, bytes, 0}, the word naming its bytes.
#pragma once

#include <cstdint>

class VMBuffer;

// A new buffer of 8-byte entries; null without an entry or when the entry
// runs past the file.
VMBuffer* DebugInfo_LineTable(int32_t codeIndex);
// Null without an entry or when the text is not inside the file.
const char* DebugInfo_SourceText(int32_t codeIndex);
