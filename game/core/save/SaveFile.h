// The container every file of the game's own is written in: an enciphered
// header line, one base64 line per section, CR LF after each, the whole
// scrambled in place; and its reading through a deciphered copy.
#pragma once

namespace save {

// Writes the header text's line and the base64 lines of the calling
// instance's save_str entries 0 to lines - 1 (i counting them, and left at
// lines - 1 when `lastUncounted`, as the slot file's writer leaves it), then
// scrambles the file. Only a file that reads back as just written is
// scrambled: scrambling an older file that a failed write left in place
// would unscramble it.
void WriteContainer(rt::Ctx& c, const rt::Val& name, const char* header, int lines, bool lastUncounted);

// Sets filename, deciphers a copy (the name with "d" appended), opens it in
// fid and reads the header line: true when it deciphers to `header`.
bool OpenDeciphered(rt::Ctx& c, const rt::Val& name, const char* header);

// A file whose header did not match: closes the copy, tells the player, and
// deletes the copy and the file.
void RejectFile(rt::Ctx& c);

}  // namespace save
