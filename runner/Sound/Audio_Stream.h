// Streams (ids from 300000): Ogg Vorbis files played from disk by the Ogg
// players. A file the game wrote into the save folder wins over the one
// installed with the game.
#pragma once

#include <cstdint>

// The stream's id, or -1 when the file is in neither folder.
int32_t Audio_CreateStream(const char* fileName);
// Stops every voice of the stream and marks it destroyed; the Ogg
// bookkeeping frees it once no player uses it. 1, or -1 for a bad id.
int32_t Audio_DestroyStream(int32_t streamId);
