#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "host/gpu/GpuTestDraw.h"

using namespace gputest;

namespace {

using GpuTarget = DeviceSuite<16, 16>;

TEST_F(GpuTarget, ClearFillsTheViewportOnly) {
    gpu::SetViewport(2, 3, 4, 5);
    gpu::Clear(gpu::CLEAR_TARGET, 0x80123456u, 1.0f, 0);
    auto pixels = ReadAll(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
            ASSERT_EQ(At(pixels, x, y), inside ? 0x80123456u : 0xFF000000u) << x << "," << y;
        }
}

TEST_F(GpuTarget, DrawingIntoATextureAndSamplingIt) {
    gpu::Texture* rt = gpu::CreateTexture(8, 4, gpu::FORMAT_A8R8G8B8, true, true);
    ASSERT_NE(rt, nullptr);
    ASSERT_TRUE(gpu::SetRenderTarget(0, rt));
    int x, y, w, h;
    gpu::GetViewport(&x, &y, &w, &h);
    EXPECT_EQ(w, 8) << "binding a target resets the viewport to it";
    EXPECT_EQ(h, 4);
    EXPECT_EQ(gpu::TargetWidth(), 8);
    float m[16];
    Ortho2D(m, 8, 4);
    gpu::SetTransform(gpu::TRANSFORM_PROJECTION, m);
    gpu::Clear(gpu::CLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    DrawQuad(0, 0, 4, 2, 0xFFFF0000u);
    uint32_t inTarget[32];
    ASSERT_TRUE(gpu::ReadTarget(0, 0, 8, 4, inTarget));
    EXPECT_EQ(inTarget[0], 0xFFFF0000u);
    EXPECT_EQ(inTarget[4], 0xFF0000FFu);
    EXPECT_EQ(inTarget[8 * 2], 0xFF0000FFu);

    ASSERT_TRUE(gpu::SetRenderTarget(0, nullptr));
    Ortho2D(m, kWidth, kHeight);
    gpu::SetTransform(gpu::TRANSFORM_PROJECTION, m);
    gpu::SetTexture(0, rt);
    DrawQuad(0, 0, 8, 4, 0xFFFFFFFFu);
    auto pixels = ReadAll(kWidth, kHeight);
    EXPECT_EQ(At(pixels, 3, 1), 0xFFFF0000u) << "the target's top row is the texture's top row";
    EXPECT_EQ(At(pixels, 3, 2), 0xFF0000FFu);
    EXPECT_EQ(At(pixels, 5, 0), 0xFF0000FFu);
    uint32_t readBack[32];
    ASSERT_TRUE(gpu::ReadTexture(rt, 0, 0, 8, 4, readBack));
    EXPECT_EQ(0, std::memcmp(readBack, inTarget, sizeof readBack));

    gpu::SetRenderTarget(0, rt);
    gpu::FreeTexture(rt);
    EXPECT_EQ(gpu::GetRenderTarget(0), nullptr);
    EXPECT_EQ(gpu::GetTexture(0), nullptr);
    gpu::SetViewport(0, 0, kWidth, kHeight);
    gpu::Clear(gpu::CLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
    uint32_t p = 0;
    gpu::ReadTarget(0, 0, 1, 1, &p);
    EXPECT_EQ(p, 0xFF00FF00u) << "freeing the bound target falls back to the back buffer";
}

TEST_F(GpuTarget, ClearAndDrawReachEveryBoundTarget) {
    gpu::Texture* a = gpu::CreateTexture(4, 4, gpu::FORMAT_A8R8G8B8, true, true);
    gpu::Texture* b = gpu::CreateTexture(4, 4, gpu::FORMAT_A8R8G8B8, true, false);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(gpu::SetRenderTarget(0, a));
    ASSERT_TRUE(gpu::SetRenderTarget(1, b));
    gpu::Clear(gpu::CLEAR_TARGET, 0xFF336699u, 1.0f, 0);
    uint32_t pa = 0, pb = 0;
    gpu::ReadTexture(a, 3, 3, 1, 1, &pa);
    gpu::ReadTexture(b, 3, 3, 1, 1, &pb);
    EXPECT_EQ(pa, 0xFF336699u);
    EXPECT_EQ(pb, 0xFF336699u);
    EXPECT_FALSE(gpu::SetRenderTarget(4, a));
    gpu::Texture* plain = gpu::CreateTexture(4, 4, gpu::FORMAT_A8R8G8B8, false, false);
    EXPECT_FALSE(gpu::SetRenderTarget(1, plain)) << "only render targets can be drawn into";
    EXPECT_EQ(gpu::GetRenderTarget(1), b);
    gpu::FreeTexture(plain);
    gpu::FreeTexture(b);
    gpu::FreeTexture(a);
}

TEST_F(GpuTarget, UploadsAndReadsRespectRectanglesAndPitch) {
    gpu::Texture* t = gpu::CreateTexture(5, 3, gpu::FORMAT_A8R8G8B8, false, false);
    ASSERT_NE(t, nullptr);
    uint32_t zero[15];
    ASSERT_TRUE(gpu::ReadTexture(t, 0, 0, 5, 3, zero));
    for (uint32_t p : zero) EXPECT_EQ(p, 0u) << "a new texture reads as zero";
    // Two rows of two pixels taken from a source whose rows are 3 pixels apart.
    const uint32_t source[6] = {0x01020304u, 0x05060708u, 0xDEADBEEFu, 0x11121314u, 0x15161718u, 0xDEADBEEFu};
    ASSERT_TRUE(gpu::UploadTexture(t, 3, 1, 2, 2, source, 12));
    uint32_t all[15];
    ASSERT_TRUE(gpu::ReadTexture(t, 0, 0, 5, 3, all));
    EXPECT_EQ(all[1 * 5 + 3], 0x01020304u);
    EXPECT_EQ(all[1 * 5 + 4], 0x05060708u);
    EXPECT_EQ(all[2 * 5 + 3], 0x11121314u);
    EXPECT_EQ(all[2 * 5 + 4], 0x15161718u);
    EXPECT_EQ(all[1 * 5 + 2], 0u);
    const struct {
        int x, y, w, h;
    } outside[] = {{4, 0, 2, 1}, {0, 2, 1, 2}, {-1, 0, 1, 1}, {0, 0, 0, 1}, {0x7FFFFFFF, 0, 2, 1}};
    for (const auto& r : outside) {
        EXPECT_FALSE(gpu::UploadTexture(t, r.x, r.y, r.w, r.h, source, 12));
        EXPECT_FALSE(gpu::ReadTexture(t, r.x, r.y, r.w, r.h, all));
    }
    EXPECT_FALSE(gpu::UploadTexture(t, 0, 0, 2, 1, source, 4)) << "rows shorter than the width";

    gpu::Texture* copy = gpu::CreateTexture(2, 2, gpu::FORMAT_A8R8G8B8, false, false);
    ASSERT_TRUE(gpu::CopyTextureRect(copy, 0, 0, t, 3, 1, 2, 2));
    uint32_t copied[4];
    ASSERT_TRUE(gpu::ReadTexture(copy, 0, 0, 2, 2, copied));
    EXPECT_EQ(copied[0], 0x01020304u);
    EXPECT_EQ(copied[3], 0x15161718u);
    EXPECT_FALSE(gpu::CopyTextureRect(copy, 1, 1, t, 0, 0, 2, 2));
    gpu::FreeTexture(copy);
    gpu::FreeTexture(t);
}

TEST_F(GpuTarget, SixteenBitTexturesKeepTheirNibbles) {
    gpu::Texture* t = gpu::CreateTexture(2, 1, gpu::FORMAT_A4R4G4B4, false, false);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(gpu::TextureFormat(t), gpu::FORMAT_A4R4G4B4);
    const uint16_t pixels[2] = {0xF00Fu, 0x8421u};
    ASSERT_TRUE(gpu::UploadTexture(t, 0, 0, 2, 1, pixels, 4));
    uint16_t back[2] = {};
    ASSERT_TRUE(gpu::ReadTexture(t, 0, 0, 2, 1, back));
    EXPECT_EQ(back[0], 0xF00Fu);
    EXPECT_EQ(back[1], 0x8421u);
    // Sampled: alpha F, red 0, green 0, blue F.
    gpu::SetTexture(0, t);
    DrawQuad(0, 0, 2, 1, 0xFFFFFFFFu);
    uint32_t p = 0;
    gpu::ReadTarget(0, 0, 1, 1, &p);
    EXPECT_EQ(p, 0xFF0000FFu);
    gpu::FreeTexture(t);
}

// Every count the mask offers makes a multisampled colour buffer of the
// back buffer's format; none outside 2, 4, 8 and 16 is offered.
TEST_F(GpuTarget, TheMultisampleMaskOffersOnlyCountsTheDeviceMakes) {
    const int mask = gpu::MultisampleMask();
    EXPECT_EQ(mask & ~(2 | 4 | 8 | 16), 0) << mask;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (maxSamples >= 2) EXPECT_NE(mask & 2, 0) << "two samples are available";
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    for (int samples = 2; samples <= 16; samples *= 2) {
        if (!(mask & samples)) continue;
        while (glGetError() != GL_NO_ERROR) {}
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, 4, 4);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << samples;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &buffer);
}

TEST_F(GpuTarget, TexturesOutsideTheLimitsAreRefused) {
    EXPECT_EQ(gpu::CreateTexture(0, 4, gpu::FORMAT_A8R8G8B8, false, false), nullptr);
    EXPECT_EQ(gpu::CreateTexture(4, -1, gpu::FORMAT_A8R8G8B8, false, false), nullptr);
    EXPECT_EQ(gpu::CreateTexture(gpu::MaxTextureSize() + 1, 4, gpu::FORMAT_A8R8G8B8, false, false), nullptr);
    gpu::Texture* odd = gpu::CreateTexture(300, 200, 99, false, false);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(gpu::TextureWidth(odd), 300) << "the device takes any size";
    EXPECT_EQ(gpu::TextureFormat(odd), gpu::FORMAT_A8R8G8B8);
    gpu::FreeTexture(odd);
}

TEST_F(GpuTarget, ResizingTheBackBufferKeepsDrawingWorking) {
    ASSERT_TRUE(gpu::ResizeBackBuffer(24, 10));
    EXPECT_EQ(gpu::BackBufferWidth(), 24);
    EXPECT_EQ(gpu::BackBufferHeight(), 10);
    int x, y, w, h;
    gpu::GetViewport(&x, &y, &w, &h);
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 10);
    float m[16];
    Ortho2D(m, 24, 10);
    gpu::SetTransform(gpu::TRANSFORM_PROJECTION, m);
    DrawQuad(20, 8, 24, 10, 0xFFFFFFFFu);
    uint32_t p = 0;
    ASSERT_TRUE(gpu::ReadTarget(23, 9, 1, 1, &p));
    EXPECT_EQ(p, 0xFFFFFFFFu);
    EXPECT_FALSE(gpu::ReadTarget(24, 0, 1, 1, &p));
    EXPECT_FALSE(gpu::ResizeBackBuffer(0, 10));
    EXPECT_TRUE(gpu::Present());
    ASSERT_TRUE(gpu::ResizeBackBuffer(kWidth, kHeight));
}

// The back buffer as a copy of a frame-sized target: shown and read from the
// target until something would make the two differ, then copied first.
TEST_F(GpuTarget, ACopyIntoTheBackBufferIsMadeBeforeEitherSideChanges) {
    constexpr uint32_t RED = 0xFFFF0000u, BLUE = 0xFF0000FFu, GREEN = 0xFF00FF00u;
    gpu::Texture* frame = gpu::CreateTexture(kWidth, kHeight, gpu::FORMAT_A8R8G8B8, true, true);
    ASSERT_NE(frame, nullptr);
    auto paint = [&](uint32_t colour) {
        gpu::SetRenderTarget(0, frame);
        gpu::Clear(gpu::CLEAR_TARGET, colour, 1.0f, 0);
        gpu::SetRenderTarget(0, nullptr);
    };
    auto texel = [&](int x, int y) {
        uint32_t p = 0;
        gpu::ReadTexture(frame, x, y, 1, 1, &p);
        return p;
    };

    paint(RED);
    ASSERT_TRUE(gpu::CopyToBackBuffer(frame));
    EXPECT_EQ(BackPixel(5, 5), RED);
    EXPECT_EQ(ReadAll(kWidth, kHeight)[0], RED) << "reading the bound back buffer";
    EXPECT_TRUE(gpu::Present());
    paint(BLUE);
    EXPECT_EQ(BackPixel(5, 5), RED) << "drawing into the target made the copy first";
    EXPECT_EQ(texel(5, 5), BLUE);

    ASSERT_TRUE(gpu::CopyToBackBuffer(frame));
    DrawQuad(0, 0, 2, 2, GREEN);
    EXPECT_EQ(BackPixel(1, 1), GREEN) << "drawing over the copy";
    EXPECT_EQ(BackPixel(5, 5), BLUE);

    paint(RED);
    ASSERT_TRUE(gpu::CopyToBackBuffer(frame));
    const uint32_t white = 0xFFFFFFFFu;
    ASSERT_TRUE(gpu::UploadTexture(frame, 0, 0, 1, 1, &white, 4));
    EXPECT_EQ(BackPixel(0, 0), RED) << "an upload into the target made the copy first";
    paint(BLUE);
    ASSERT_TRUE(gpu::CopyToBackBuffer(frame));
    gpu::Texture* other = gpu::CreateTexture(kWidth, kHeight, gpu::FORMAT_A8R8G8B8, false, false);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(gpu::CopyTextureRect(frame, 0, 0, other, 0, 0, 2, 2));
    EXPECT_EQ(BackPixel(0, 0), BLUE) << "a copy into the target made the copy first";

    // A whole colour clear of the back buffer owes nothing any more.
    ASSERT_TRUE(gpu::CopyToBackBuffer(frame));
    gpu::Clear(gpu::CLEAR_TARGET, GREEN, 1.0f, 0);
    paint(RED);
    EXPECT_EQ(BackPixel(5, 5), GREEN);

    ASSERT_TRUE(gpu::CopyToBackBuffer(frame));
    gpu::FreeTexture(frame);
    EXPECT_EQ(BackPixel(5, 5), RED) << "freeing the target made the copy first";

    // Only frame-sized render targets of 32-bit colour stand in for the back buffer.
    gpu::Texture* small = gpu::CreateTexture(kWidth - 1, kHeight, gpu::FORMAT_A8R8G8B8, true, false);
    gpu::Texture* plain = gpu::CreateTexture(kWidth, kHeight, gpu::FORMAT_A8R8G8B8, false, false);
    gpu::Texture* nibbles = gpu::CreateTexture(kWidth, kHeight, gpu::FORMAT_A4R4G4B4, true, false);
    EXPECT_FALSE(gpu::CopyToBackBuffer(small));
    EXPECT_FALSE(gpu::CopyToBackBuffer(plain));
    EXPECT_FALSE(gpu::CopyToBackBuffer(nibbles));
    EXPECT_FALSE(gpu::CopyToBackBuffer(nullptr));
    EXPECT_EQ(BackPixel(5, 5), RED);
    for (gpu::Texture* t : {small, plain, nibbles, other}) gpu::FreeTexture(t);
}

// What the window shows, read from its framebuffer: a display-less window
// keeps its pixels after the swap. Its first memory row is its bottom.
uint32_t WindowPixel(int x, int yFromBottom) {
    GLint read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    uint32_t p = 0;
    glReadPixels(x, yFromBottom, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &p);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
    return p;
}

TEST_F(GpuTarget, TheWindowShowsTheTopRowAtTheTop) {
    constexpr uint32_t RED = 0xFFFF0000u, BLUE = 0xFF0000FFu, GREEN = 0xFF00FF00u;
    DrawQuad(0, 0, kWidth, 1, RED);
    DrawQuad(0, kHeight - 1, kWidth, kHeight, BLUE);
    DrawQuad(3, 5, 4, 6, GREEN);
    ASSERT_TRUE(gpu::Present());
    EXPECT_EQ(WindowPixel(2, kHeight - 1), RED);
    EXPECT_EQ(WindowPixel(2, 0), BLUE);
    EXPECT_EQ(WindowPixel(3, kHeight - 6), GREEN);
    EXPECT_EQ(WindowPixel(4, kHeight - 6), 0xFF000000u);

    // The same through a copy the back buffer owes.
    gpu::Texture* frame = gpu::CreateTexture(kWidth, kHeight, gpu::FORMAT_A8R8G8B8, true, false);
    ASSERT_NE(frame, nullptr);
    gpu::SetRenderTarget(0, frame);
    gpu::Clear(gpu::CLEAR_TARGET, GREEN, 1.0f, 0);
    DrawQuad(0, 0, kWidth, 1, BLUE);
    gpu::SetRenderTarget(0, nullptr);
    ASSERT_TRUE(gpu::CopyToBackBuffer(frame));
    ASSERT_TRUE(gpu::Present());
    EXPECT_EQ(WindowPixel(2, kHeight - 1), BLUE);
    EXPECT_EQ(WindowPixel(2, 0), GREEN);
    // Drawing goes on as before after a present.
    DrawQuad(0, 0, 1, 1, RED);
    EXPECT_EQ(BackPixel(0, 0), RED);
    EXPECT_EQ(BackPixel(1, 0), BLUE);
    gpu::FreeTexture(frame);
}

// A target's depth clear waits for a draw that tests depth; whatever comes
// between, the test sees the cleared depth.
TEST_F(GpuTarget, DepthClearsOfATargetHoldForTheFirstDepthTest) {
    constexpr uint32_t RED = 0xFFFF0000u, BLUE = 0xFF0000FFu, GREEN = 0xFF00FF00u;
    gpu::Texture* t = gpu::CreateTexture(8, 4, gpu::FORMAT_A8R8G8B8, true, true);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(gpu::SetRenderTarget(0, t));
    Use2DTransforms(8, 4);
    gpu::Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFF000000u, 0.5f, 0);
    // Without a depth test nothing is tested or written.
    DrawQuad(0, 0, 8, 4, BLUE, 0.9f);
    gpu::SetRenderState(gpu::RS_ZENABLE, 1);
    gpu::SetRenderState(gpu::RS_ZWRITEENABLE, 1);
    gpu::SetRenderState(gpu::RS_ZFUNC, gpu::CMP_LESS);
    DrawQuad(0, 0, 4, 4, RED, 0.8f);    // behind the cleared depth
    DrawQuad(4, 0, 8, 4, GREEN, 0.2f);  // in front
    uint32_t p[2] = {};
    ASSERT_TRUE(gpu::ReadTarget(1, 1, 1, 1, &p[0]));
    ASSERT_TRUE(gpu::ReadTarget(6, 1, 1, 1, &p[1]));
    EXPECT_EQ(p[0], BLUE);
    EXPECT_EQ(p[1], GREEN);

    // A clear of part of the depth after a whole one: both hold, in order.
    gpu::SetRenderState(gpu::RS_ZENABLE, 0);
    gpu::Clear(gpu::CLEAR_ZBUFFER, 0, 0.5f, 0);
    gpu::SetViewport(0, 0, 4, 4);
    gpu::Clear(gpu::CLEAR_ZBUFFER, 0, 0.1f, 0);
    gpu::SetViewport(0, 0, 8, 4);
    gpu::SetRenderState(gpu::RS_ZENABLE, 1);
    DrawQuad(0, 0, 8, 4, RED, 0.3f);
    ASSERT_TRUE(gpu::ReadTarget(1, 1, 1, 1, &p[0]));
    ASSERT_TRUE(gpu::ReadTarget(6, 1, 1, 1, &p[1]));
    EXPECT_EQ(p[0], BLUE) << "depth 0.1 there";
    EXPECT_EQ(p[1], RED) << "depth 0.5 there";

    gpu::SetRenderState(gpu::RS_ZENABLE, 0);
    gpu::SetRenderState(gpu::RS_ZWRITEENABLE, 0);
    gpu::SetRenderTarget(0, nullptr);
    gpu::FreeTexture(t);
}

// The back buffer is replaced while it owes a copy: the new one starts cleared.
TEST_F(GpuTarget, ResizingTheBackBufferForgetsAnOwedCopy) {
    gpu::Texture* frame = gpu::CreateTexture(kWidth, kHeight, gpu::FORMAT_A8R8G8B8, true, false);
    ASSERT_NE(frame, nullptr);
    gpu::SetRenderTarget(0, frame);
    gpu::Clear(gpu::CLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    gpu::SetRenderTarget(0, nullptr);
    ASSERT_TRUE(gpu::CopyToBackBuffer(frame));
    ASSERT_TRUE(gpu::ResizeBackBuffer(kWidth, kHeight));
    EXPECT_EQ(BackPixel(5, 5), 0u);
    EXPECT_TRUE(gpu::Present());
    gpu::FreeTexture(frame);
}

TEST(GpuDevice, CreationNeedsAWindowAndHappensOnce) {
    const char* reason = nullptr;
    ASSERT_FALSE(window::Exists());
    EXPECT_FALSE(gpu::CreateDevice(8, 8, &reason));
    EXPECT_STREQ(reason, "There is no window to draw in.");
    ASSERT_TRUE(window::Create("device", 8, 8, window::FLAG_HIDDEN, nullptr));
    EXPECT_FALSE(gpu::CreateDevice(0, 8, &reason));
    ASSERT_TRUE(gpu::CreateDevice(8, 8, &reason));
    EXPECT_FALSE(gpu::CreateDevice(8, 8, &reason));
    EXPECT_GT(gpu::MaxTextureSize(), 0);
    // Records outlive the device and can still be freed afterwards.
    gpu::Texture* t = gpu::CreateTexture(2, 2, gpu::FORMAT_A8R8G8B8, false, false);
    gpu::VertexBuffer* vb = gpu::CreateVertexBuffer(64, false);
    ASSERT_TRUE(t && vb);
    gpu::DestroyDevice();
    EXPECT_FALSE(gpu::DeviceExists());
    uint32_t p;
    EXPECT_FALSE(gpu::ReadTexture(t, 0, 0, 1, 1, &p));
    EXPECT_EQ(gpu::LockVertexBuffer(vb, 0, 16, gpu::LOCK_DISCARD), nullptr);
    gpu::FreeTexture(t);
    gpu::FreeVertexBuffer(vb);
    window::Destroy();
}

}  // namespace
