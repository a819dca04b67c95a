// The runner's built-in image bundle. Its images are drawn here, once, into
// "RAW " blocks: white pixels whose alpha carries the shape.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Font/Font_Builtin.h"
#include "Graphics_API/TexturesM.h"
#include "Particle/Particle_Main.h"

namespace {

constexpr int32_t IMAGE_COUNT = 17;
constexpr float PI_F = 3.14159265358979f;

struct Bundle {
    const uint8_t* data = nullptr;
    size_t length = 0;
    int32_t count = 0;
    size_t totalSize = 0;
};
Bundle g_bundle;

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

uint32_t Get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Value noise in [0, 1] with a fixed lattice, so the images never change.
float Hash(int32_t x, int32_t y, uint32_t salt) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

float Noise(float x, float y, uint32_t salt) {
    const auto x0 = int32_t(std::floor(x)), y0 = int32_t(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const float a = Hash(x0, y0, salt), b = Hash(x0 + 1, y0, salt);
    const float c = Hash(x0, y0 + 1, salt), d = Hash(x0 + 1, y0 + 1, salt);
    const float top = a + (b - a) * fx, bottom = c + (d - c) * fx;
    return top + (bottom - top) * fy;
}

// Coverage of a shape at a pixel; (dx, dy) from the centre in units of the
// half size, r the distance.
float ShapeAlpha(int32_t shape, float dx, float dy) {
    const float r = std::sqrt(dx * dx + dy * dy);
    const float theta = std::atan2(dy, dx);
    const float edge = 1.0f / 32.0f;
    switch (shape) {
        case 0: return std::fabs(dx) < 0.07f && std::fabs(dy) < 0.07f ? 1.0f : 0.0f;  // pixel
        case 1: return Clamp01((0.95f - r) / edge);                                   // disk
        case 2: return 1.0f;                                                           // square
        case 3: return std::fabs(dy) < 0.07f ? 1.0f : 0.0f;                             // line
        case 4: {                                                                      // star
            const float spike = 0.38f + 0.57f * std::pow(std::fabs(std::cos(2.5f * theta)), 6.0f);
            return Clamp01((spike - r) / edge);
        }
        case 5: return Clamp01((0.08f - std::fabs(r - 0.86f)) / edge);  // circle
        case 6: return Clamp01(1.0f - std::fabs(r - 0.7f) / 0.25f);     // ring
        case 7: return Clamp01(1.0f - r * r);                          // sphere
        case 8: {                                                      // flare
            const float glow = std::pow(Clamp01(1.0f - r), 3.0f);
            const float rays = Clamp01(1.0f - r) * std::pow(std::fabs(std::cos(2.0f * theta)), 40.0f);
            return Clamp01(glow + rays);
        }
        case 9: {  // spark
            const float cross = Clamp01(1.0f - std::min(std::fabs(dx), std::fabs(dy)) / 0.06f) * Clamp01(1.0f - r);
            return Clamp01(cross + std::pow(Clamp01(1.0f - 2.5f * r), 2.0f));
        }
        case 10: {  // explosion
            const float n = Noise(dx * 4.0f + 8.0f, dy * 4.0f + 8.0f, 10);
            return Clamp01((1.0f - r) * (0.6f + 0.8f * n));
        }
        case 11: {  // cloud
            const float n = 0.6f * Noise(dx * 3.0f + 8.0f, dy * 3.0f + 8.0f, 11) +
                            0.4f * Noise(dx * 6.0f + 8.0f, dy * 6.0f + 8.0f, 12);
            return Clamp01((1.0f - r) * 1.6f * n);
        }
        case 12: {  // smoke
            const float n = Noise(dx * 5.0f + 8.0f, dy * 5.0f + 8.0f, 13);
            return Clamp01(std::pow(Clamp01(1.0f - r), 1.5f) * (0.5f + n));
        }
        case 13: {  // snow: six arms and a core
            const float arm = std::pow(std::fabs(std::cos(3.0f * theta)), 60.0f) * Clamp01((0.95f - r) / edge);
            return Clamp01(arm + Clamp01((0.2f - r) / edge));
        }
        default: return 1.0f;
    }
}

void AppendRaw(std::vector<uint8_t>& out, int32_t width, int32_t height, const uint8_t* alpha) {
    const size_t at = out.size();
    out.resize(at + RawImage::PIXELS + size_t(width) * size_t(height) * 4);
    std::memcpy(&out[at], "RAW ", 4);
    Put32(out, at + RawImage::WIDTH, uint32_t(width));
    Put32(out, at + RawImage::HEIGHT, uint32_t(height));
    Put32(out, at + RawImage::KIND, RawImage::KIND_RGBA8);
    uint8_t* px = &out[at + RawImage::PIXELS];
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
        px[4 * i] = px[4 * i + 1] = px[4 * i + 2] = 255;
        px[4 * i + 3] = alpha[i];
    }
}

std::vector<uint8_t> MakeBundle() {
    std::vector<uint8_t> out(4 + 8 * size_t(IMAGE_COUNT), 0);
    Put32(out, 0, IMAGE_COUNT);
    auto begin = [&](int32_t k) { Put32(out, 8 + 8 * size_t(k), uint32_t(out.size())); };
    auto end = [&](int32_t k) {
        Put32(out, 4 + 8 * size_t(k), uint32_t(out.size() - Get32(&out[8 + 8 * size_t(k)])));
    };
    constexpr int32_t N = PARTICLE_SHAPE_SIZE;
    std::vector<uint8_t> alpha(size_t(N) * N);
    for (int32_t k = 0; k < 15; ++k) {
        for (int32_t y = 0; y < N; ++y) {
            for (int32_t x = 0; x < N; ++x) {
                const float dx = (float(x) + 0.5f - N / 2.0f) / (N / 2.0f);
                const float dy = (float(y) + 0.5f - N / 2.0f) / (N / 2.0f);
                const float a = k == 0 ? 1.0f : ShapeAlpha(k - 1, dx, dy);
                alpha[size_t(y) * N + size_t(x)] = uint8_t(std::lround(a * 255.0f));
            }
        }
        begin(k);
        AppendRaw(out, N, N, alpha.data());
        end(k);
    }
    std::vector<uint8_t> font(size_t(FONT_BUILTIN_IMAGE_WIDTH) * FONT_BUILTIN_IMAGE_HEIGHT);
    Font_BuiltinImage(font.data());
    begin(15);
    AppendRaw(out, FONT_BUILTIN_IMAGE_WIDTH, FONT_BUILTIN_IMAGE_HEIGHT, font.data());
    end(15);
    const uint8_t opaque = 255;
    begin(16);
    AppendRaw(out, 1, 1, &opaque);
    end(16);
    return out;
}

}  // namespace

const std::vector<uint8_t>& BuiltinImages_Bundle() {
    static const std::vector<uint8_t> bundle = MakeBundle();
    return bundle;
}

bool BuiltinImages_Init(const uint8_t* bundle, size_t length) {
    g_bundle = Bundle{};
    if (!bundle || length < 4) return false;
    const uint32_t count = Get32(bundle);
    if (count > (length - 4) / 8) return false;
    size_t total = 0;
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t size = Get32(bundle + 4 + 8 * size_t(k));
        const uint32_t offset = Get32(bundle + 8 + 8 * size_t(k));
        if (offset > length || size > length - offset) return false;
        total += size;
    }
    g_bundle = Bundle{bundle, length, int32_t(count), total};
    return true;
}

int32_t BuiltinImages_Count() { return g_bundle.count; }

DeviceTexture* BuiltinImages_Get(int32_t k) {
    if (k < 0 || k >= g_bundle.count) return nullptr;
    const uint32_t size = Get32(g_bundle.data + 4 + 8 * size_t(k));
    const uint32_t offset = Get32(g_bundle.data + 8 + 8 * size_t(k));
    TextureImageInfo info{};
    return GR_D3D_Texture_CreateFromImage(g_bundle.data + offset, size, &info, 0);
}
