// JPEG and GIF files held in memory, decoded into 32-bit pixel words
// 0xAARRGGBB (B, G, R, A bytes in memory), rows top first without gaps.
#pragma once

#include <cstddef>
#include <cstdint>

// Images wider or higher than this, with more pixels in all (256 MiB of
// pixel words), or with more pixels than their bytes could describe, are
// refused before anything is allocated for them, so a lying header cannot
// size a huge allocation.
constexpr int32_t IMAGE_MAX_DIMENSION = 16384;
constexpr uint64_t IMAGE_MAX_PIXELS = uint64_t(1) << 26;
constexpr uint64_t IMAGE_MAX_PIXELS_PER_BYTE = 4096;
// What the JPEG library may hold for one image beyond the result, e.g. the
// coefficients of a progressive file.
constexpr long JPEG_MAX_WORKING_MEMORY = 256L << 20;

// True when an image of width × height may be decoded from `size` bytes.
bool Image_SizeIsPlausible(int64_t width, int64_t height, size_t size);

// A new memory-manager block of width × height words that the caller frees,
// or null when the data is not a readable image. A corrupt stream fails this
// decode only: the library's message goes to the console and null comes back.
// Data that ends early decodes what it holds; the rest stays grey (JPEG) or
// zero (GIF).
uint32_t* JPEG_DecodeToRGBA(const uint8_t* data, size_t size, int32_t* outWidth, int32_t* outHeight);
// The first image of the file at its place on the logical screen, through
// its own colour table or the global one; index `transparent` of the
// graphic-control block becomes alpha 0.
uint32_t* GIF_DecodeToRGBA(const uint8_t* data, size_t size, int32_t* outWidth, int32_t* outHeight);
