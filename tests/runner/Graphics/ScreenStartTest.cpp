// Games booted with their window and device, as the program boots them: the
// game header's flags reach the screen, the application surface keeps its
// aspect in a window of another shape, and a room start sizes the window
// to the room.
#include <gtest/gtest.h>

#include <vector>

#include "ContainerRecords.h"
#include "ContainerRecords_Rooms.h"
#include "Function/Function_Window.h"
#include "Graphics/Graphics_Screen.h"
#include "Graphics/Graphics_State.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "IO/IO_Main.h"
#include "Run/Run_FrameTick.h"
#include "Run/Run_State.h"
#include "host/gpu/GpuTestDevice.h"
#include "host/window/Window.h"
#include "support/RunnerHarness.h"

namespace {

// Pixels as 0xRRGGBB; room colours are 0xBBGGRR.
constexpr uint32_t RED = 0xFF0000u, BLUE = 0x0000FFu, GREEN = 0x00FF00u;
constexpr uint32_t BLUE_BGR = 0xFF0000u, GREEN_BGR = 0x00FF00u;

class ScreenStart : public testing::Test {
protected:
    void TearDown() override {
        m_harness.End();
        GR_KeepAspect = false;
        GR_Interpolate = false;
        GR_D3D_SetTextureInterpolation(true);
        g_FrameLoop.displayResetCountdown = 0;
        g_DeviceSizes = m_sizes;
        GR_Window_Set_Colour(m_colour);
        g_IOStep.deviceMouseX[0] = g_IOStep.deviceMouseY[0] = 0;
    }

    // A game with a 64 x 48 window and the rooms in order.
    void Boot(uint32_t infoFlags, const std::vector<container::RoomDesc>& rooms) {
        container::ContainerWriter writer;
        container::HeaderDesc header;
        header.windowWidth = 64;
        header.windowHeight = 48;
        header.infoFlags = infoFlags;
        std::vector<std::optional<container::RoomDesc>> written;
        for (size_t i = 0; i < rooms.size(); ++i) {
            header.roomOrder.push_back(int32_t(i));
            written.emplace_back(rooms[i]);
        }
        container::WriteHeader(writer, header);
        container::WriteOptions(writer, {});
        container::WriteRooms(writer, written, header.bytecodeVersion);
        GR_GraphicsEnabled = true;
        m_harness.Boot(writer.Build(), m_link);
        GR_GraphicsEnabled = false;
        ASSERT_TRUE(m_harness.Running()) << m_harness.RunnerConsole();
    }

    static container::RoomDesc Room(int32_t width, int32_t height, uint32_t colour) {
        container::RoomDesc room;
        room.name = "rm";
        room.width = width;
        room.height = height;
        room.colour = colour;
        return room;
    }

    static uint32_t Pixel(int x, int y) { return gputest::BackPixel(x, y) & 0xFFFFFFu; }
    static void ExpectClientSize(int width, int height, const char* what) {
        int w = 0, h = 0;
        window::GetClientSize(&w, &h);
        EXPECT_EQ(w, width) << what;
        EXPECT_EQ(h, height) << what;
        EXPECT_EQ(g_DeviceSizes.backBufferWidth, width) << what;
        EXPECT_EQ(g_DeviceSizes.backBufferHeight, height) << what;
    }

    RunnerHarness m_harness;
    TestLink m_link;
    DeviceSizes m_sizes = g_DeviceSizes;
    uint32_t m_colour = GR_Window_Get_Colour();
};

TEST_F(ScreenStart, TheHeaderFlagsSetKeepingTheAspectAndTextureInterpolation) {
    const struct {
        uint32_t flags;
        bool keepAspect, interpolate;
    } cases[] = {
        {IFF_Header::INFO_KEEP_ASPECT | IFF_Header::INFO_INTERPOLATE, true, true},
        {0, false, false},
    };
    for (const auto& c : cases) {
        Boot(c.flags, {Room(64, 48, BLUE_BGR)});
        m_harness.Step(1);
        EXPECT_EQ(GR_KeepAspect, c.keepAspect) << c.flags;
        EXPECT_EQ(GR_Interpolate, c.interpolate) << c.flags;
        EXPECT_EQ(GR_D3D_GetTextureInterpolation(), c.interpolate) << c.flags;
        m_harness.End();
    }
}

// The application surface made half as wide keeps its shape in the window:
// bars of the window colour left and right, and the mouse reaches the room
// through the picture.
TEST_F(ScreenStart, AKeptAspectLetterboxesTheApplicationSurfaceAndMapsTheMouseThroughIt) {
    Boot(IFF_Header::INFO_KEEP_ASPECT, {Room(64, 48, BLUE_BGR)});
    GR_Window_Set_Colour(0x0000FFu);
    m_harness.Step(1);
    GR_AppSurface_RequestResize(32, 48);
    m_harness.Step(2);
    EXPECT_EQ(Pixel(2, 24), RED);
    EXPECT_EQ(Pixel(15, 24), RED);
    EXPECT_EQ(Pixel(16, 24), BLUE);
    EXPECT_EQ(Pixel(47, 24), BLUE);
    EXPECT_EQ(Pixel(48, 24), RED);

    // The 64-pixel room is drawn 32 pixels wide from window x 16.
    g_IOStep.deviceMouseX[0] = 24;
    g_IOStep.deviceMouseY[0] = 12;
    EXPECT_EQ(GR_Window_Views_Mouse_X(0), 16);
    EXPECT_EQ(GR_Window_Views_Mouse_Y(0), 12);
}

// The window grows to a bigger room once the device is reset for it, and a
// room with views takes the size of its farthest port.
TEST_F(ScreenStart, ARoomStartSizesTheWindowToTheRoomOrItsViews) {
    container::RoomDesc viewed = Room(200, 200, GREEN_BGR);
    viewed.flags = IFF_Room::FLAG_VIEWS_ENABLED;
    viewed.views[0] = {true, 0, 0, 40, 30, 0, 0, 40, 30};
    viewed.views[2] = {true, 0, 0, 40, 30, 40, 30, 40, 30};
    Boot(IFF_Header::INFO_RESIZABLE, {Room(64, 48, BLUE_BGR), Room(96, 72, BLUE_BGR), viewed});
    m_harness.Step(2);
    ExpectClientSize(64, 48, "the first room fits the header's window");

    Run_NewRoom = 1;
    m_harness.Step(1);
    EXPECT_EQ(g_DeviceSizes.renderWidth, 96);
    EXPECT_EQ(g_DeviceSizes.renderHeight, 72);
    // The window's own size messages start the reset countdown again, so
    // the device follows within two countdowns.
    m_harness.Step(25);
    ExpectClientSize(96, 72, "the bigger room");
    EXPECT_EQ(Pixel(95, 71), BLUE) << "the whole room shows";

    Run_NewRoom = 2;
    m_harness.Step(25);
    ExpectClientSize(80, 60, "the ports");
    EXPECT_EQ(Pixel(79, 59), GREEN);
}

// Shutdown takes every surface with the device, so a game booted again (a
// restart) makes its application surface anew and draws through it.
TEST_F(ScreenStart, AGameBootedAgainDrawsThroughANewApplicationSurface) {
    for (uint32_t colour : {BLUE_BGR, GREEN_BGR}) {
        Boot(IFF_Header::INFO_KEEP_ASPECT, {Room(64, 48, colour)});
        m_harness.Step(1);
        EXPECT_EQ(Pixel(32, 24), colour == BLUE_BGR ? BLUE : GREEN);
        m_harness.End();
    }
}

}  // namespace
