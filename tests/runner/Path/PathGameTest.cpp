// A path read from the game data and followed in the game step: the motion
// pass moves the instance and raises End of Path when the path ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContainerRecords_Paths.h"
#include "Path/Path_Main.h"
#include "runner/Run/StepGame.h"

namespace {

class PathGame : public StepGame {
protected:
    static void Note(CInstance* self, CInstance*) {
        seen.push_back("end " + std::to_string(int(self->x)) + "," + std::to_string(int(self->y)));
    }

    void BootWithPaths(const std::vector<std::optional<container::ObjectDesc>>& objects,
                       const std::vector<std::optional<container::PathDesc>>& paths, container::RoomDesc room) {
        container::ContainerWriter writer;
        container::HeaderDesc header;
        header.roomOrder = {0};
        container::WriteHeader(writer, header);
        container::WriteOptions(writer, {});
        container::WriteObjects(writer, objects, header.bytecodeVersion);
        container::WritePaths(writer, paths);
        container::WriteRooms(writer, {room}, header.bytecodeVersion);
        m_harness.Boot(writer.Build(), m_link);
        ASSERT_TRUE(m_harness.Running());
    }
};

TEST_F(PathGame, AnInstanceWalksALoadedPathAndHearsItsEnd) {
    const int32_t note = Code("note", Note);
    container::PathDesc corner{"pCorner", 0, false, 4, {{0, 0, 100}, {40, 0, 100}, {40, 40, 50}}};
    BootWithPaths({Object("walker", {Event(EVENT_OTHER, 8, note)})}, {corner},
                  Room("rm_a", {Placed(0, 10, -1, 100, 100)}));
    const int32_t pCorner = Path_Find("pCorner");
    ASSERT_EQ(pCorner, 0);
    CInstance* walker = Instance_FindById(10);
    ASSERT_NE(walker, nullptr);

    Call("path_start", walker, walker, {Value_Real(pCorner), Value_Real(20), Value_Real(0), Value_Real(0)});
    EXPECT_EQ(walker->path_index, pCorner);
    EXPECT_FLOAT_EQ(walker->path_xstart, 100) << "a relative path starts where the instance stands";

    // 20 pixels a step while the point speed is 100; slower towards the last
    // point, whose speed is 50.
    struct Expect {
        float x, y;
    } steps[] = {{120, 100}, {140, 100}, {140, 120}, {140, 135}, {140, 140}};
    for (const Expect& e : steps) {
        m_harness.Step(1);
        EXPECT_NEAR(walker->x, e.x, 1e-3);
        EXPECT_NEAR(walker->y, e.y, 1e-3);
    }
    EXPECT_EQ(Take(), Lines{"end 140,140"}) << "End of Path runs once, at the end";
    EXPECT_EQ(walker->path_index, -1);
    m_harness.Step(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_FLOAT_EQ(walker->x, 140) << "stopped: it stays";

    Call("path_start", walker, walker, {Value_Real(pCorner), Value_Real(40), Value_Real(1), Value_Real(1)});
    EXPECT_FLOAT_EQ(walker->x, 0) << "absolute: to the path's start";
    Call("path_end", walker, walker);
    m_harness.Step(1);
    EXPECT_FLOAT_EQ(walker->x, 0) << "path_end stops the walk";
    EXPECT_EQ(walker->path_index, -1);
}

}  // namespace
