// For suites that draw sprite frames on a display-less device and probe
// the back buffer: the runner's device for the suite, a frame begun and
// cleared to black around each test, and one texture page of solid square
// frames for the game the test loads.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "../Runner/LoadTestFixture.h"
#include "ContainerRecords.h"
#include "ContainerRecords_Textures.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Clear.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "host/gpu/GpuTestDevice.h"
#include "runner/Graphics_API/RunnerDevice.h"

class FrameDrawTest : public LoadTest {
protected:
    static constexpr int W = 64, H = 48;
    static constexpr int FRAME = 8;

    static void SetUpTestSuite() { runnerdevice::Open(W, H); }
    static void TearDownTestSuite() { runnerdevice::Close(); }

    // Begins the frame the test draws into; call after the game is loaded.
    static void StartDrawing() {
        GR_D3D_StartFrame();
        GR_D3D_Clear(0xFF000000u, 1.0f, 0, 7);
    }
    static void EndDrawing() {
        GR_Batch_Flush();
        GR_D3D_FinishFrame(false);
    }

    // One page of FRAME x FRAME frames side by side, one opaque frame per
    // colour (0xRRGGBB); returns the positions of their page entries, in
    // colour order, for a sprite's frames.
    static std::vector<size_t> WriteSolidFrames(container::ContainerWriter& writer,
                                                const std::vector<uint32_t>& colours) {
        const int count = int(colours.size());
        std::vector<container::TexturePageEntryDesc> entries;
        for (int i = 0; i < count; ++i)
            entries.push_back({int16_t(FRAME * i), 0, FRAME, FRAME, 0, 0, FRAME, FRAME, FRAME, FRAME, 0});
        std::vector<uint32_t> pixels;
        for (int y = 0; y < FRAME; ++y)
            for (int x = 0; x < count * FRAME; ++x) pixels.push_back(0xFF000000u | colours[size_t(x / FRAME)]);
        container::WriteTexturePages(writer, {{0, count * FRAME, FRAME, pixels, {}}});
        return container::WriteTexturePageEntries(writer, entries);
    }

    // A back-buffer pixel as 0xRRGGBB, once everything queued is drawn.
    static uint32_t Pixel(int x, int y) {
        GR_Batch_Flush();
        return gputest::BackPixel(x, y) & 0xFFFFFFu;
    }
    // The triangles a draw adds to the batch.
    static int32_t TrianglesOf(const std::function<void()>& draw) {
        GR_Batch_Flush();
        int32_t before = GR_Batch_Statistics().triangles;
        draw();
        GR_Batch_Flush();
        return GR_Batch_Statistics().triangles - before;
    }
};
