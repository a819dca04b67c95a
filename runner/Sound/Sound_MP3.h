// The music player of the legacy sound path: MP3 files (MIDI files under
// their MP3 name) played through media-control commands. The open file is
// the alias "MediaFile" followed by the alias number; the number counts up
// from 1 with each file and goes back to 0 when a playing file is stopped.
#pragma once

#include <cstdint>

// Opens `fileName` (absolute when it begins with '\' or '/', otherwise in
// the game folder), plays it once or looping, and applies the music volume.
void MP3_Play(const char* fileName, bool loop);
// Stops and closes the file while it plays or is paused; a file that has
// played to its end stays open.
void MP3_Stop();
bool MP3_IsPlaying();
bool MP3_IsPlayingOrPaused();
// 0 to 1, sent as 0 to 1000 while a file is open.
void MP3_SetVolume(float volume);
// The per-frame turn of the media layer.
void MP3_Tick();
// Stops the music and closes every file the media layer holds.
void MP3_Quit();
// The alias number of the last file opened (0 when none).
int32_t MP3_AliasNumber();
