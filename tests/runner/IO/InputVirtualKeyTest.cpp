#include <string>
#include <vector>

#include "Base/IniFile.h"
#include "Buffer/IBuffer.h"
#include "Code/Code_Constant.h"
#include "Graphics/Graphics_Screen.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "InputFixture.h"

namespace {

constexpr int32_t KEY_SPACE = 0x20;

class VirtualKeyTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        IO_CreateVirtualKeys();
    }

    static VirtualKey& Entry(int32_t i) { return g_VirtualKeys.entries[i]; }

    static void Place(int32_t i, int32_t left, int32_t top, int32_t width, int32_t height, int32_t key, int32_t button) {
        Entry(i) = {VIRTUAL_KEY_ACTIVE, uint16_t(i), left, top, left + width, top + height, width, height, 0, 0, key, button};
    }

    // A real click comes after the pointer moved there; the hand-over keeps
    // the pointer at the mouse position.
    static void Click(int32_t x, int32_t y) {
        IO_OnMouseMove(x, y);
        IO_OnMouseDown(1, x, y);
    }

    static std::string KeyFlags(int32_t key) {
        return std::string{IO_KeyDown(key) ? 'H' : '-', IO_KeyPressed(key) ? 'P' : '-', IO_KeyReleased(key) ? 'R' : '-'};
    }
};

TEST_F(VirtualKeyTest, ACoveredKeyIsPressedThenHeldThenReleased) {
    Place(0, 100, 100, 50, 50, KEY_SPACE, 0);
    Click(120, 130);
    const char* expected[] = {"-P-", "H--", "H--"};
    for (const char* flags : expected) {
        Frame();
        EXPECT_EQ(KeyFlags(KEY_SPACE), flags);
    }
    IO_OnMouseUp(1, 120, 130);
    Frame();
    EXPECT_EQ(KeyFlags(KEY_SPACE), "--R");
    Frame();
    EXPECT_EQ(KeyFlags(KEY_SPACE), "---");
    EXPECT_EQ(IO_GetPointerSlot(true, 0).state, 0u) << "the test clears the slot it read";
}

TEST_F(VirtualKeyTest, WhichEntriesAPointerReaches) {
    const struct {
        const char* name;
        int32_t entry;
        int32_t key, button;
        int32_t x, y;  // the click, in window pixels
        bool down;
    } cases[] = {
        {"inside", 0, KEY_SPACE, 0, 10, 10, true},
        {"left and top edges count", 0, KEY_SPACE, 0, 0, 0, true},
        {"right edge is outside", 0, KEY_SPACE, 0, 20, 10, false},
        {"bottom edge is outside", 0, KEY_SPACE, 0, 10, 20, false},
        {"the 32nd entry can be hit", 31, KEY_SPACE, 0, 5, 5, true},
        {"the 33rd entry never goes down", 32, KEY_SPACE, 0, 5, 5, false},
        {"the 40th entry never goes down", 39, KEY_SPACE, 0, 5, 5, false},
    };
    for (const auto& c : cases) {
        SetUp();
        Place(c.entry, 0, 0, 20, 20, c.key, c.button);
        Click(c.x, c.y);
        Frame();
        EXPECT_EQ(IO_KeyPressed(KEY_SPACE), c.down) << c.name;
    }
}

TEST_F(VirtualKeyTest, AKeyCanDriveAMouseButtonOrNothing) {
    for (int32_t x : {5, 25, 45}) {
        SetUp();
        Place(0, 0, 0, 10, 10, 0, 3);
        Place(1, 20, 0, 10, 10, 0, 0);
        Place(2, 40, 0, 10, 10, 0, 7);
        Click(x, 5);
        Frame();
        Frame();
        EXPECT_EQ(IO_MouseButtonDown(3, 0), x == 5) << x;
        EXPECT_FALSE(IO_MouseButtonDown(2, 0)) << x;
        EXPECT_FALSE(IO_KeyboardCheck(1)) << x << ": no key moved";
    }
}

// The input update takes the display's transform each time, so a GUI of half
// the window's size is hit where the window shows it.
TEST_F(VirtualKeyTest, PointerPositionsGoThroughTheDisplaysGuiTransform) {
    const DeviceSizes sizes = g_DeviceSizes;
    const GUISettings gui = g_GUI;
    g_DeviceSizes.backBufferWidth = g_DeviceSizes.renderWidth = 640;
    g_DeviceSizes.backBufferHeight = g_DeviceSizes.renderHeight = 480;
    g_GUI.width = 320;
    g_GUI.height = 240;
    Place(0, 100, 100, 10, 10, KEY_SPACE, 0);
    const struct {
        int32_t x, y;  // the click, in window pixels
        bool down;
    } cases[] = {{205, 205, true}, {105, 105, false}, {219, 219, true}, {221, 200, false}};
    for (const auto& c : cases) {
        Click(c.x, c.y);
        Frame();
        EXPECT_EQ(IO_KeyPressed(KEY_SPACE), c.down) << c.x << ", " << c.y;
        IO_OnMouseUp(1, c.x, c.y);
        Frame();
    }
    g_DeviceSizes = sizes;
    g_GUI = gui;
}

TEST_F(VirtualKeyTest, FreeEntriesAndResets) {
    EXPECT_EQ(IO_FindFreeVirtualKey(), 0);
    Place(0, 0, 0, 1, 1, KEY_SPACE, 0);
    Place(1, 0, 0, 1, 1, KEY_SPACE, 0);
    EXPECT_EQ(IO_FindFreeVirtualKey(), 2);
    IO_DeleteVirtualKey(0);
    IO_DeleteVirtualKey(-1);
    IO_DeleteVirtualKey(128);
    EXPECT_EQ(IO_FindFreeVirtualKey(), 0);
    for (int32_t i = 0; i < IO_VIRTUAL_KEY_MAX; ++i) Entry(i).flags = VIRTUAL_KEY_ACTIVE;
    EXPECT_EQ(IO_FindFreeVirtualKey(), -1);
    IO_ResetVirtualKeys();
    EXPECT_EQ(IO_FindFreeVirtualKey(), 0);
    IO_FreeVirtualKeys();
    EXPECT_EQ(IO_FindFreeVirtualKey(), -1) << "no table, no entry";
    IO_UpdateVirtualKeys();
}

TEST_F(VirtualKeyTest, SavedGamesCarryTheTable) {
    Place(0, 1, 2, 3, 4, KEY_SPACE, 0);
    Place(5, -10, 20, 30, 40, 0, 2);
    Entry(5).flags |= VIRTUAL_KEY_VISIBLE;
    Entry(5).u = 7;
    Buffer_Standard buffer(16, buffer_grow, 1);
    IO_SaveVirtualKeys(&buffer);
    EXPECT_EQ(buffer.GetPosition(), 4 + 4 + 128 * (2 + 2 + 40)) << "1,538 values";

    std::vector<VirtualKey> saved(g_VirtualKeys.entries, g_VirtualKeys.entries + IO_VIRTUAL_KEY_MAX);
    IO_ResetVirtualKeys();
    buffer.Seek(0, 0);
    EXPECT_TRUE(IO_LoadVirtualKeys(&buffer));
    for (int32_t i = 0; i < IO_VIRTUAL_KEY_MAX; ++i) {
        const VirtualKey& a = saved[i];
        const VirtualKey& b = Entry(i);
        EXPECT_TRUE(a.flags == b.flags && a.index == b.index && a.left == b.left && a.top == b.top &&
                    a.right == b.right && a.bottom == b.bottom && a.width == b.width && a.height == b.height &&
                    a.u == b.u && a.v == b.v && a.key == b.key && a.button == b.button)
            << "entry " << i;
    }
}

TEST_F(VirtualKeyTest, LoadingRefusesForeignOrShortBlocks) {
    auto block = [](const std::vector<int32_t>& head, int32_t entries) {
        auto* b = new Buffer_Standard(16, buffer_grow, 1);
        for (int32_t v : head) {
            DynValue value = Value_Real(v);
            b->Write(buffer_s32, &value);
        }
        for (int32_t e = 0; e < entries; ++e) {
            DynValue flags = Value_Real(VIRTUAL_KEY_ACTIVE), index = Value_Real(e), five = Value_Real(5);
            b->Write(buffer_s16, &flags);
            b->Write(buffer_s16, &index);
            for (int i = 0; i < 10; ++i) b->Write(buffer_s32, &five);
        }
        b->Seek(0, 0);
        return b;
    };
    const struct {
        const char* name;
        std::vector<int32_t> head;
        int32_t entries;
        bool loaded;
        int32_t count;     // of the table afterwards
        int32_t position;  // of the buffer afterwards, when it matters
    } cases[] = {
        {"wrong tag", {850, 1}, 1, false, 128, 4},
        {"negative count", {851, -1}, 0, false, 128, -1},
        {"fewer entries than the count says", {851, 3}, 2, false, 128, -1},
        {"a smaller table", {851, 2}, 2, true, 2, 8 + 2 * 44},
        {"a larger table keeps its fixed size", {851, 130}, 130, true, 128, 8 + 130 * 44},
    };
    for (const auto& c : cases) {
        SetUp();
        IBuffer* buffer = block(c.head, c.entries);
        EXPECT_EQ(IO_LoadVirtualKeys(buffer), c.loaded) << c.name;
        EXPECT_EQ(g_VirtualKeys.count, c.count) << c.name;
        if (c.position >= 0) EXPECT_EQ(buffer->GetPosition(), c.position) << c.name;
        delete buffer;
    }
}

TEST_F(VirtualKeyTest, OptionsFileButtons) {
    IniFile* options = new IniFile(nullptr, false);
    options->ParseText(
        "[IO_VIRTUAL_BUTTONS]\nNUM_BUTTONS=9\nTEXTURE=pad.png\n"
        "[IO_BUTTON_0]\nX=10\nY=20\nW=30\nH=40\nU=1\nV=2\nKEY=VK_LEFT\n"
        "[IO_BUTTON_1]\nKEY=vk_left\n"
        "[IO_BUTTON_2]\nKEY=VK_NOSUCHKEY\n"
        "[IO_BUTTON_3]\nKEY=MB_LEFT\nBUTTON=MB_RIGHT\n"
        "[IO_BUTTON_4]\nKEY=\" A\"\n"
        "[IO_BUTTON_5]\nKEY=Q\nBUTTON=2\n"
        "[IO_BUTTON_6]\n"
        "[IO_BUTTON_7]\nKEY=z\n");
    Code_Constant_AddReal("VK_LEFT", 37);
    Code_Constant_AddReal("MB_RIGHT", 2);
    IO_ReadVirtualButtons(options);
    EXPECT_STREQ(g_VirtualKeys.textureName, "pad.png");

    const struct {
        int32_t key, button;
    } expected[] = {{37, 0}, {'v', 0}, {0, 0}, {0, 2}, {0, 0}, {'Q', 0}, {0, 0}, {'z', 0}, {0, 0}};
    for (int32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(Entry(i).key, expected[i].key) << i;
        EXPECT_EQ(Entry(i).button, expected[i].button) << i;
        EXPECT_EQ(Entry(i).flags, VIRTUAL_KEY_ACTIVE) << i << ": active, not visible";
    }
    EXPECT_EQ(Entry(0).right, 40);
    EXPECT_EQ(Entry(0).bottom, 60);
    EXPECT_EQ(Entry(0).v, 2);
    EXPECT_EQ(Entry(9).flags, 0);

    IO_FreeVirtualKeys();
    IO_ReadVirtualButtons(options);
    EXPECT_STREQ(g_VirtualKeys.textureName, "pad.png") << "before the table exists only the texture is kept";
    IO_FreeVirtualKeyTexture();
    delete options;
}

TEST_F(VirtualKeyTest, AHugeButtonCountStopsAtAFullTable) {
    IniFile* options = new IniFile(nullptr, false);
    options->ParseText("[IO_VIRTUAL_BUTTONS]\nNUM_BUTTONS=2000000000\n[IO_BUTTON_3]\nKEY=K\n");
    IO_ReadVirtualButtons(options);
    EXPECT_EQ(IO_FindFreeVirtualKey(), -1);
    EXPECT_EQ(Entry(3).key, 'K');
    EXPECT_EQ(g_VirtualKeys.textureName, nullptr);
    delete options;
}

TEST(VirtualKeyDrawTest, RectanglesScaleIntoTheWindowBetweenTheLetterbox) {
    const VirtualKey key = {VIRTUAL_KEY_ACTIVE | VIRTUAL_KEY_VISIBLE, 0, 10, 20, 110, 70, 100, 50, 0, 0, 32, 0};
    const struct {
        float refW, refH, winW, winH, x0, y0;
        IO_WindowRect expected;
    } cases[] = {
        {640, 480, 640, 480, 0, 0, {10, 20, 110, 70}},
        {320, 240, 640, 480, 0, 0, {20, 40, 220, 140}},
        {640, 480, 840, 480, 100, 0, {110, 20, 210, 70}},
    };
    for (const auto& c : cases) {
        IO_WindowRect r = IO_VirtualKeyWindowRect(key, c.refW, c.refH, c.winW, c.winH, c.x0, c.y0);
        EXPECT_FLOAT_EQ(r.left, c.expected.left);
        EXPECT_FLOAT_EQ(r.top, c.expected.top);
        EXPECT_FLOAT_EQ(r.right, c.expected.right);
        EXPECT_FLOAT_EQ(r.bottom, c.expected.bottom);
    }
}

}  // namespace
