// PNG images held in memory, decoded into 32-bit pixels (B, G, R, A bytes,
// that is 0xAARRGGBB words), rows top to bottom without padding; and PNG
// files written from 32-bit pixels.
#pragma once

#include <cstddef>
#include <cstdint>

// Images wider or higher than this are refused as corrupt data, so a lying
// header cannot size a huge allocation.
constexpr int32_t PNG_MAX_DIMENSION = 16384;

// The decoded pixels, or null ("Not a PNG", "ReadPNG :: a PNG error
// occured") with width and height −1. Grey and palette images are expanded
// and images without alpha made opaque; 16-bit channels are reduced to 8.
// The pixels belong to the reader and stay valid until PNG_Release, which
// frees every image decoded since the last release.
uint32_t* ReadPNG(const uint8_t* data, size_t length, int32_t* outWidth, int32_t* outHeight);
void PNG_Release();

// Reads only the header; the size is divided by the texture global scale
// when `scaled` is set.
bool PNG_ReadSize(const uint8_t* data, size_t length, int32_t* outWidth, int32_t* outHeight, bool scaled);

// True when the data starts with the PNG signature.
bool PNG_HasSignature(const uint8_t* data, size_t length);

// The decoder as other parts call it; `flags` is 0.
inline uint32_t* PNG_DecodeToRGBA(const uint8_t* data, size_t size, int32_t* outWidth, int32_t* outHeight, int flags) {
    return ReadPNG(data, size, outWidth, outHeight);
}
inline void PNG_FreeDecodeBuffers() { PNG_Release(); }

// Writes width × height pixels, rows of width × 4 bytes from the top, bytes
// red, green, blue, alpha, as an 8-bit RGBA PNG file into the save area,
// creating missing folders. False (with a console line for encoder
// failures) when the image or the file cannot be written.
bool write_png_file(const char* fileName, const uint8_t* pixels, int32_t width, int32_t height);
