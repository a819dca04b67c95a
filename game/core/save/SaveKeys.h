// The two key texts of the game's own files: the file key that scrambles
// every byte stream and the header key that enciphers each file's first line.
// They are settings, so a build can carry its own pair; every writer and
// reader takes them from here, so files written under one pair read back
// only under the same pair.
#pragma once

#include <string>

namespace save {

const std::string& FileKey();
const std::string& HeaderKey();

// Replaces the pair; an empty text keeps the current key, since an empty key
// has no characters to mix in.
void SetKeys(const std::string& fileKey, const std::string& headerKey);

// The header texts the files carry.
extern const char* const SLOT_HEADER;
extern const char* const UNLOCK_HEADER;
// The gap factor every caller passes to crypt.
constexpr double GAP_FACTOR = 2;

}  // namespace save
