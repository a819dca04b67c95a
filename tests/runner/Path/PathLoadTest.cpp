#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "../Runner/LoadTestFixture.h"
#include "ContainerDescription.h"
#include "ContainerRecords_Paths.h"
#include "Path/Path_Main.h"

namespace {

class PathLoad : public LoadTest {
protected:
    void TearDown() override {
        Path_Init();
        LoadTest::TearDown();
    }

    static std::vector<std::optional<container::PathDesc>> Paths() {
        container::PathDesc line{"pLine", 0, false, 4, {{0, 0, 100}, {30, 40, 50}}};
        container::PathDesc loop{"pLoop", 1, true, 3, {{0, 0, 100}, {64, 0, 100}, {64, 64, 100}}};
        return {line, std::nullopt, loop};
    }

    std::vector<uint8_t> Game(std::vector<size_t>* records = nullptr) {
        container::ContainerWriter writer;
        WriteGame(writer);
        std::vector<size_t> positions = container::WritePaths(writer, Paths());
        if (records) *records = positions;
        return writer.Build();
    }
};

TEST_F(PathLoad, RecordsBecomePathsWithTheirPointsAndSettings) {
    ASSERT_TRUE(Load(Game())) << Log();
    ASSERT_EQ(Path_Count(), 3);
    EXPECT_FALSE(Path_Exists(1)) << "an offset of 0 leaves the slot empty";
    EXPECT_EQ(Path_Find("pLoop"), 2);

    const CPath* line = Path_Get(0);
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(Path_GetName(0), "pLine");
    EXPECT_FALSE(line->GetClosed());
    EXPECT_EQ(line->GetNumber(), 2);
    EXPECT_FLOAT_EQ(line->GetLength(), 50.0f) << "the length table is computed at load";
    EXPECT_FLOAT_EQ(line->GetSpeed(0.5f), 75.0f);

    const CPath* loop = Path_Get(2);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->GetKind(), PATH_KIND_SMOOTH);
    EXPECT_TRUE(loop->GetClosed());
    EXPECT_EQ(loop->GetPrecision(), 3);
    EXPECT_EQ(loop->GetPoint(2).y, 64.0f);
    EXPECT_GT(loop->GetInterpolatedCount(), 3);
}

TEST_F(PathLoad, APointCountPastTheEndFailsTheLoadAndEmptiesTheTable) {
    std::vector<size_t> records;
    std::vector<uint8_t> bytes = Game(&records);
    SetWord(bytes, ChunkData(bytes, IFF_TAG_PATH) + records[2] + 16, 0x10000000);
    EXPECT_FALSE(Load(bytes));
    EXPECT_TRUE(Logged("PATH")) << Log();
    EXPECT_EQ(Path_Count(), 0);
}

TEST_F(PathLoad, PrecisionIsClampedAtReadAndNonFinitePointsEndTheCurve) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    container::ContainerWriter writer;
    WriteGame(writer);
    container::WritePaths(writer, {container::PathDesc{"pUnder", 1, true, -1, {{0, 0, 100}, {64, 0, 100}, {64, 64, 100}}},
                                   container::PathDesc{"pOver", 1, false, 1000, {{0, 0, 100}, {64, 0, 100}, {64, 64, 100}}},
                                   container::PathDesc{"pWild", 1, true, 8, {{0, 0, 100}, {inf, 0, 100}, {nan, 64, 100}}}});
    ASSERT_TRUE(Load(writer.Build())) << Log();
    ASSERT_EQ(Path_Count(), 3);
    EXPECT_EQ(Path_Get(0)->GetPrecision(), 0);
    EXPECT_EQ(Path_Get(1)->GetPrecision(), 8);
    EXPECT_LE(Path_Get(1)->GetInterpolatedCount(), 2 + 255);
    EXPECT_EQ(Path_Get(2)->GetPrecision(), 8);
    EXPECT_EQ(Path_Get(2)->GetNumber(), 3);
}

TEST_F(PathLoad, TheDescriptionWritesPathItems) {
    const std::vector<uint8_t> bytes = container::BuildFromDescription(
        "path pZig 0 1 2 0,0,100 10,0,100 10,10,25\n"
        "path pNone 1 0 4\n");
    ASSERT_TRUE(Load(bytes)) << Log();
    ASSERT_EQ(Path_Count(), 2);
    EXPECT_TRUE(Path_Get(0)->GetClosed());
    EXPECT_EQ(Path_Get(0)->GetPoint(2).speed, 25.0f);
    EXPECT_EQ(Path_Get(1)->GetNumber(), 0);
    for (const char* bad : {"path p 0 0 4 1,2\n", "path p 0 0 4 1,2,3,4\n", "path p 0 0\n", "path p 0 0 4 a,b,c\n"})
        EXPECT_THROW(container::BuildFromDescription(bad), std::invalid_argument) << bad;
}

}  // namespace
