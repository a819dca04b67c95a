// Sprites and backgrounds loaded from "http://" and "https://" addresses.
#pragma once

#include <cstdint>

// The name is a web address (compared case-sensitively).
bool Resource_IsUrl(const char* name);

// A new empty sprite slot whose download is started; the sprite is filled
// when the image arrives, in the asynchronous pass, which also delivers the
// image-loaded event.
int32_t Sprite_AddFromUrl(const char* url, int32_t imageCount, bool precise, bool removeBackground, bool smooth,
                          int32_t originX, int32_t originY);
// Starts the download into an existing slot; false, as the slot is not
// filled yet (also for a slot out of range).
bool Sprite_ReplaceFromUrl(int32_t index, const char* url, int32_t imageCount, bool precise, bool removeBackground,
                           bool smooth, int32_t originX, int32_t originY);
int32_t Background_AddFromUrl(const char* url, bool removeBackground, bool smooth, bool preload);
bool Background_ReplaceFromUrl(int32_t index, const char* url, bool removeBackground, bool smooth, bool preload);
