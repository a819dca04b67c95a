#include "Graphics/Graphics_Image_Bitmap32.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "Platform/MemoryManager.h"
#include "Platform/TBitmap.h"

namespace {

constexpr const char* TAG_BITMAP32 = "Files/Graphics/Graphics_Bitmap32";

uint32_t OpaquePixel(uint32_t colour) {
    return 0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

uint8_t* Rows(TBitmap* bitmap, int32_t* stride) {
    uint8_t* first = nullptr;
    int32_t size = 0;
    bitmap->GetScanline(0, &first, &size);
    *stride = bitmap->RowSize();
    return first;
}

TBitmap* NewTBitmap(int32_t format, int32_t w, int32_t h) {
    TBitmap* bitmap = TBitmap_New();
    bitmap->SetFormat(format);
    bitmap->SetWidth(w);
    bitmap->SetHeight(h);
    return bitmap;
}

}  // namespace

uint32_t ColourMix(uint32_t colour1, uint32_t colour2, double t) {
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        double a = double(colour1 >> shift & 0xFF), b = double(colour2 >> shift & 0xFF);
        double mixed = std::nearbyint(a * (1.0 - t) + b * t);
        result |= uint32_t(std::clamp(mixed, 0.0, 255.0)) << shift;
    }
    return result;
}

bool CBitmap32::Allocate(int32_t w, int32_t h) {
    // The byte size is a 32-bit field: a bigger picture stays invalid rather
    // than wrapping its size.
    if (w < 1 || h < 1 || int64_t(w) * h * 4 > INT32_MAX) return false;
    m_width = w;
    m_height = h;
    m_byteSize = w * h * 4;
    m_pixels = static_cast<uint32_t*>(MM_ALLOC_ZERO(size_t(m_byteSize), TAG_BITMAP32));
    m_valid = true;
    return true;
}

void CBitmap32::FreePixels() {
    if (m_pixels) MemoryManager_Free(m_pixels);
    m_pixels = nullptr;
    m_byteSize = 0;
}

CBitmap32::~CBitmap32() {
    FreePixels();
    m_valid = false;
}

CBitmap32::CBitmap32(const CBitmap32& other) : m_valid(other.m_valid), m_width(other.m_width), m_height(other.m_height) {
    if (other.m_valid && other.m_pixels && Allocate(m_width, m_height))
        std::memcpy(m_pixels, other.m_pixels, size_t(m_byteSize));
}

CBitmap32::CBitmap32(const CBitmap32& other, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!other.m_valid || x < 0 || y < 0 || w < 1 || h < 1 || int64_t(x) + w > other.m_width ||
        int64_t(y) + h > other.m_height)
        return;
    if (!Allocate(w, h)) return;
    for (int32_t row = 0; row < h; ++row)
        std::memcpy(m_pixels + size_t(row) * w, other.m_pixels + size_t(y + row) * other.m_width + x, size_t(w) * 4);
}

CBitmap32::CBitmap32(int32_t w, int32_t h, uint32_t colour) {
    if (!Allocate(std::max(w, 1), std::max(h, 1))) return;
    std::fill(m_pixels, m_pixels + size_t(m_width) * m_height, OpaquePixel(colour));
}

CBitmap32::CBitmap32(TBitmap* bitmap, bool removeBackground, bool smooth) {
    ReadConverted(bitmap);
    if (removeBackground) {
        RemoveBackground();
        if (smooth) SmoothEdges();
    }
}

CBitmap32::CBitmap32(TBitmap* bitmap, bool removeBackground, bool smooth, bool keepAlpha) {
    if (keepAlpha)
        ReadRaw(bitmap);
    else
        ReadConverted(bitmap);
    if (removeBackground) {
        RemoveBackground();
        if (smooth) SmoothEdges();
    }
}

void CBitmap32::ReadConverted(TBitmap* bitmap) {
    if (!bitmap || bitmap->GetWidth() < 1 || bitmap->GetHeight() < 1) return;
    TBitmap* source = bitmap;
    TBitmap* copy = nullptr;
    if (bitmap->GetFormat() != TBITMAP_24BIT && bitmap->GetFormat() != TBITMAP_32BIT) {
        copy = NewTBitmap(TBITMAP_32BIT, bitmap->GetWidth(), bitmap->GetHeight());
        copy->Assign(bitmap);
        source = copy;
    }
    int32_t stride = 0;
    const uint8_t* rows = Rows(source, &stride);
    if (rows && Allocate(source->GetWidth(), source->GetHeight())) {
        const int32_t step = source->GetFormat() == TBITMAP_24BIT ? 3 : 4;
        for (int32_t y = 0; y < m_height; ++y) {
            const uint8_t* p = rows + size_t(y) * size_t(stride);
            uint32_t* out = m_pixels + size_t(y) * m_width;
            for (int32_t x = 0; x < m_width; ++x, p += step)
                out[x] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
    }
    source->ReleaseScanline();
    delete copy;
}

void CBitmap32::ReadRaw(TBitmap* bitmap) {
    if (!bitmap || bitmap->GetFormat() != TBITMAP_32BIT || bitmap->GetWidth() < 1 || bitmap->GetHeight() < 1) return;
    int32_t stride = 0;
    const uint8_t* rows = Rows(bitmap, &stride);
    if (rows && Allocate(bitmap->GetWidth(), bitmap->GetHeight())) {
        for (int32_t y = 0; y < m_height; ++y)
            std::memcpy(m_pixels + size_t(y) * m_width, rows + size_t(y) * size_t(stride), size_t(m_width) * 4);
    }
    bitmap->ReleaseScanline();
}

CBitmap32::CBitmap32(int32_t w, int32_t h, uint32_t colour1, uint32_t colour2, int32_t kind) {
    const int32_t bw = std::max(w, 1), bh = std::max(h, 1);
    TBitmap* bitmap = NewTBitmap(TBITMAP_24BIT, bw, bh);
    int32_t stride = 0;
    uint8_t* rows = Rows(bitmap, &stride);
    auto put = [&](int32_t x, int32_t y, uint32_t colour) {
        uint8_t* p = rows + size_t(y) * size_t(stride) + size_t(x) * 3;
        p[0] = uint8_t(colour >> 16);
        p[1] = uint8_t(colour >> 8);
        p[2] = uint8_t(colour);
    };
    // Sizes below 1 are drawn as 1 so that no ratio divides by zero.
    const double W = bw, H = bh, m = std::min(W, H) / 2.0;
    for (int32_t y = 0; rows && y < bh && kind != 3; ++y) {
        for (int32_t x = 0; x < bw; ++x) {
            double t;
            switch (kind) {
                case 0: t = x / W; break;
                case 1: t = y / H; break;
                case 2: t = std::min(std::min(double(x), W - 1 - x), std::min(double(y), H - 1 - y)) / m; break;
                case 4: t = std::min(double(x), W - 1 - x) / (W / 2); break;
                case 5: t = std::min(double(y), H - 1 - y) / (H / 2); break;
                default: continue;
            }
            put(x, y, ColourMix(colour1, colour2, t));
        }
    }
    if (rows && kind == 3) {
        // Ring i covers the pixels inside the ellipse inscribed in the
        // rectangle inset by i, and later rings overwrite earlier ones. The
        // rings shrink as i grows, so each pixel takes the colour of the last
        // ring that covers it, found by halving instead of painting every ring.
        const double cx = W / 2, cy = H / 2;
        auto covers = [&](int32_t i, int32_t x, int32_t y) {
            if (x < i || x > bw - 1 - i || y < i || y > bh - 1 - i) return false;
            const double rx = (W - 2 * i) / 2, ry = (H - 2 * i) / 2;
            const double dx = x - cx, dy = y - cy;
            return dx * dx / (rx * rx) + dy * dy / (ry * ry) <= 1.0;
        };
        const int32_t rings = int32_t(std::ceil(m));
        for (int32_t y = 0; y < bh; ++y)
            for (int32_t x = 0; x < bw; ++x) {
                if (rings < 1 || !covers(0, x, y)) {
                    put(x, y, colour1);
                    continue;
                }
                int32_t low = 0, high = rings - 1;
                while (low < high) {
                    const int32_t mid = low + (high - low + 1) / 2;
                    if (covers(mid, x, y))
                        low = mid;
                    else
                        high = mid - 1;
                }
                put(x, y, ColourMix(colour1, colour2, low / m));
            }
    }
    bitmap->ReleaseScanline();
    CBitmap32 converted(bitmap, false, false);
    Assign(converted);
    delete bitmap;
}

void CBitmap32::Assign(const CBitmap32& other) {
    if (&other == this) return;
    FreePixels();
    m_valid = other.m_valid;
    m_width = other.m_width;
    m_height = other.m_height;
    m_byteSize = other.m_byteSize;
    if (m_byteSize > 0 && other.m_pixels) {
        m_pixels = static_cast<uint32_t*>(MM_ALLOC(size_t(m_byteSize), TAG_BITMAP32));
        std::memcpy(m_pixels, other.m_pixels, size_t(m_byteSize));
    }
}

void CBitmap32::RemoveBackground() {
    if (!m_valid || !m_pixels) return;
    const uint32_t key = m_pixels[size_t(m_height - 1) * m_width] & 0xFFFFFF;
    const size_t count = size_t(m_width) * m_height;
    for (size_t i = 0; i < count; ++i)
        if ((m_pixels[i] & 0xFFFFFF) == key) m_pixels[i] &= 0xFFFFFF;
    BleedColours();
}

void CBitmap32::BleedColours() {
    if (!m_valid || !m_pixels) return;
    auto opaque = [&](int32_t x, int32_t y) { return m_pixels[size_t(y) * m_width + x] >= 0x01000000u; };
    for (int32_t y = 0; y < m_height; ++y) {
        for (int32_t x = 0; x < m_width; ++x) {
            uint32_t& pixel = m_pixels[size_t(y) * m_width + x];
            if (pixel >= 0x01000000u) continue;
            int32_t nx = -1, ny = -1;
            if (x > 0 && opaque(x - 1, y)) nx = x - 1, ny = y;
            else if (x + 1 < m_width && opaque(x + 1, y)) nx = x + 1, ny = y;
            else if (y > 0 && opaque(x, y - 1)) nx = x, ny = y - 1;
            else if (y + 1 < m_height && opaque(x, y + 1)) nx = x, ny = y + 1;
            if (nx >= 0) pixel = m_pixels[size_t(ny) * m_width + nx] & 0xFFFFFF;
        }
    }
}

void CBitmap32::SmoothEdges() {
    if (!m_valid || !m_pixels) return;
    for (int32_t y = 0; y < m_height; ++y) {
        for (int32_t x = 0; x < m_width; ++x) {
            if (m_pixels[size_t(y) * m_width + x] >= 0x01000000u) continue;
            for (int32_t by = std::max(y - 1, 0); by <= std::min(y + 1, m_height - 1); ++by)
                for (int32_t bx = std::max(x - 1, 0); bx <= std::min(x + 1, m_width - 1); ++bx) {
                    uint32_t& p = m_pixels[size_t(by) * m_width + bx];
                    if (p > 0x1FFFFFFFu) p -= 0x20000000u;
                }
        }
    }
}

void CBitmap32::SetAlphaFromBitmap(const CBitmap32* other) {
    if (!m_valid || !m_pixels || !other || !other->m_pixels) return;
    const int32_t w = std::min(m_width, other->m_width), h = std::min(m_height, other->m_height);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t o = other->m_pixels[size_t(y) * other->m_width + x];
            const uint32_t grey = ((o >> 16 & 0xFF) + (o >> 8 & 0xFF) + (o & 0xFF)) / 3;
            uint32_t& p = m_pixels[size_t(y) * m_width + x];
            p = std::min(p & 0xFF000000u, grey << 24) | (p & 0xFFFFFF);
        }
}

void CBitmap32::Stretch(int32_t w, int32_t h) {
    if (!m_valid || !m_pixels || w < 1 || h < 1 || (w == m_width && h == m_height)) return;
    if (int64_t(w) * h * 4 > INT32_MAX) return;
    auto* pixels = static_cast<uint32_t*>(MM_ALLOC_ZERO(size_t(w) * size_t(h) * 4, TAG_BITMAP32));
    for (int32_t y = 0; y < h; ++y) {
        const int64_t sy = int64_t(y) * m_height / h;
        for (int32_t x = 0; x < w; ++x) {
            const int64_t sx = int64_t(x) * m_width / w;
            if (sx < m_width && sy < m_height) pixels[size_t(y) * w + x] = m_pixels[size_t(sy) * m_width + sx];
        }
    }
    FreePixels();
    m_pixels = pixels;
    m_width = w;
    m_height = h;
    m_byteSize = w * h * 4;
}

Bitmap32Rect* CBitmap32::GetOpaqueBounds() const {
    auto* rect = static_cast<Bitmap32Rect*>(MM_ALLOC_ZERO(sizeof(Bitmap32Rect), TAG_BITMAP32));
    if (!m_valid || !m_pixels) return rect;
    *rect = {m_width - 1, m_height - 1, 0, 0};
    for (int32_t y = 0; y < m_height; ++y)
        for (int32_t x = 0; x < m_width; ++x) {
            if (m_pixels[size_t(y) * m_width + x] < 0x01000000u) continue;
            rect->left = std::min(rect->left, x);
            rect->right = std::max(rect->right, x);
            rect->top = std::min(rect->top, y);
            rect->bottom = std::max(rect->bottom, y);
        }
    return rect;
}

TBitmap* CBitmap32::ToTBitmap() const {
    if (!m_valid || !m_pixels) return nullptr;
    TBitmap* bitmap = NewTBitmap(TBITMAP_32BIT, m_width, m_height);
    int32_t stride = 0;
    uint8_t* rows = Rows(bitmap, &stride);
    for (int32_t y = 0; rows && y < m_height; ++y) {
        uint8_t* p = rows + size_t(y) * size_t(stride);
        for (int32_t x = 0; x < m_width; ++x, p += 4) {
            const uint32_t w = m_pixels[size_t(y) * m_width + x];
            p[0] = uint8_t(w >> 16);
            p[1] = uint8_t(w >> 8);
            p[2] = uint8_t(w);
            p[3] = uint8_t(w >> 24);
        }
    }
    bitmap->ReleaseScanline();
    return bitmap;
}
