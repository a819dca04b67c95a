// What the platform tells of the display: its dots per inch and the map of
// video adapters, from the window system's displays and the driver.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Function/Pellux_Platform.h"
#include "Support/Support_DS_Runner.h"
#include "Support/Support_Data_Structures.h"
#include "host/gpu/Gpu.h"
#include "host/window/Window.h"
#include "runner/Graphics_API/RunnerDevice.h"
#include "support/Values.h"

namespace {

TEST(PlatformDriverVersion, TheLastDottedNumberGivesTheTwoWords) {
    const struct {
        const char* text;
        uint32_t high, low;
    } cases[] = {
        {"4.5 (Core Profile) Mesa 22.3.6", 22u << 16 | 3u, 6u << 16},
        {"3.3.0 NVIDIA 535.54.03", 535u << 16 | 54u, 3u << 16},
        {"1.2.3.4.5", 1u << 16 | 2u, 3u << 16 | 4u},
        {"4.6", 4u << 16 | 6u, 0},
        {"70000.1", (70000u & 0xFFFFu) << 16 | 1u, 0},
        {"version 2. final", 0, 0},
        {"Mesa22.3", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        uint32_t high = 7, low = 7;
        Platform_DriverVersionWords(c.text, &high, &low);
        EXPECT_EQ(high, c.high) << c.text;
        EXPECT_EQ(low, c.low) << c.text;
    }
}

class PlatformDisplay : public testing::Test {
protected:
    static void SetUpTestSuite() { runnerdevice::Open(64, 48); }
    static void TearDownTestSuite() { runnerdevice::Close(); }
    void TearDown() override { Ds_DestroyAll(); }

    static const DynValue* Member(int32_t mapId, const std::string& key) {
        CDS_Map* map = DsMap_Find(mapId);
        if (!map) return nullptr;
        DynValue k = MakeString(key.c_str());
        CDS_MapElement* e = map->Find(&k);
        Value_Release(&k);
        return e ? &e->value : nullptr;
    }
    static std::string Text(int32_t mapId, const std::string& key) {
        const DynValue* v = Member(mapId, key);
        return v && Value_Kind(v) == VALUE_STRING ? Value_GetStringText(v) : "<not text>";
    }
};

TEST_F(PlatformDisplay, OsInfoDescribesEveryDisplayWithTheDriversAdapter) {
    ASSERT_GT(window::GetDisplayCount(), 0);
    ASSERT_STRNE(gpu::AdapterDescription(), "");
    const int32_t info = Platform_GetInfo();
    ASSERT_NE(DsMap_Find(info), nullptr);
    EXPECT_EQ(DsMap_Find(info)->Size(), 5 * window::GetDisplayCount());

    uint32_t high = 0, low = 0;
    Platform_DriverVersionWords(gpu::DriverVersion(), &high, &low);
    EXPECT_NE(high, 0u) << gpu::DriverVersion();
    EXPECT_EQ(Text(info, "video_adapter_0_name"), gpu::AdapterDescription());
    EXPECT_EQ(Text(info, "video_adapter_0_device_name"), window::GetDisplayName(0));
    const DynValue* versionHigh = Member(info, "video_adapter_0_driver_version_high");
    ASSERT_NE(versionHigh, nullptr);
    EXPECT_EQ(versionHigh->real, double(high));
    const std::string identifier = Text(info, "video_adapter_0_device_identifier");
    EXPECT_TRUE(std::regex_match(identifier, std::regex(R"(\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\})")))
        << identifier;
    EXPECT_EQ(Text(Platform_GetInfo(), "video_adapter_0_device_identifier"), identifier) << "the same driver, the same id";
}

TEST_F(PlatformDisplay, DotsPerInchComeFromTheDisplayOrAreTheUsual96) {
    float horizontal = 0.0f, vertical = 0.0f;
    const bool told = window::GetDisplayDpi(&horizontal, &vertical);
    EXPECT_EQ(Platform_GetDpiX(), told ? double(std::lround(horizontal)) : 96.0);
    EXPECT_EQ(Platform_GetDpiY(), told ? double(std::lround(vertical)) : 96.0);
}

}  // namespace
