// Maps stored as text that only this machine accepts again: an 80-character
// header computed from the machine identifier, then the base64 of the
// map's JSON text and its terminator. The header binds the text to the
// machine; the body is not enciphered.
#pragma once

#include <cstdint>

class IBuffer;

constexpr int32_t SECURE_MAP_HEADER_LENGTH = 80;

// A new 81-byte memory-manager block: the 80 header characters and a NUL.
char* SecureMap_MakeHeader();
// Whether the first 80 characters of the text are this machine's header.
bool SecureMap_CheckHeader(const char* text);
// The secure text of the map (the body of "{ }" for a missing map) in a new
// memory-manager block, NUL-terminated; its length without the NUL.
char* SecureMap_MakeText(int32_t mapId, int32_t* length);
// Reads a secure text from the buffer's position, `total` being the size of
// the whole text source; a new map's id, or -1 for a foreign, damaged or
// short text.
int32_t SecureMap_Read(IBuffer* source, int32_t total);
