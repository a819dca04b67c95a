// The instance and room commands through their built-ins: creation,
// destruction and object change with their events and errors, room requests
// with their fatal errors, and the built-ins that edit table rooms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Background/Background_Main.h"
#include "Run/Run_Command.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Error.h"
#include "runner/Run/StepGame.h"
#include "support/Values.h"

namespace {

class Commands : public StepGame {
protected:
    static void Note(CInstance* self, CInstance*) {
        seen.push_back(std::string(Object_GetNameOrIndex(g_EventObject)) + ":" + std::to_string(g_EventType) + " #" +
                       std::to_string(self->id));
    }

    // Objects "a" and "b" logging Create and Destroy; rooms 0 and 2 with a
    // hole at 1; the order is [0, 2]. Room 0 holds one "a" (id 10).
    void BootGame() {
        const int32_t note = Code("note", Note);
        BootRooms({Object("a", {Event(EVENT_CREATE, 0, note), Event(EVENT_DESTROY, 0, note)}),
                   Object("b", {Event(EVENT_CREATE, 0, note), Event(EVENT_DESTROY, 0, note)})},
                  {Room("rm_zero", {Placed(0, 10)}), std::nullopt, Room("rm_two")});
        Take();
        self = Instance_FindById(10);
        ASSERT_NE(self, nullptr);
    }

    double Call(const char* name, std::vector<DynValue> args = {}) { return EventGame::Call(name, self, self, args); }

    CInstance* self = nullptr;
};

TEST_F(Commands, CreationRunsCreateAtOnceOrReportsAMissingObject) {
    BootGame();
    const double id = Call("instance_create", {MakeInt32(3), MakeInt32(4), MakeInt32(1)});
    EXPECT_EQ(Take(), (Lines{"b:0 #" + std::to_string(int32_t(id))}));
    CInstance* made = Instance_FindById(int32_t(id));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->create_done, 1);
    EXPECT_EQ(made->x, 3.0f);
    EXPECT_EQ(made->y, 4.0f);

    const double deep = Call("instance_create_depth", {MakeInt32(0), MakeInt32(0), MakeInt32(-7), MakeInt32(0)});
    EXPECT_EQ(Instance_FindById(int32_t(deep))->depth, -7.0f);
    EXPECT_EQ(Run_CurrentRoom->active.first->id, int32_t(deep)) << "the nearest instance comes first";
    Take();

    struct Case {
        const char* name;
        std::vector<DynValue> args;
    };
    const Case missing[] = {
        {"instance_create", {MakeInt32(0), MakeInt32(0), MakeInt32(99)}},
        {"instance_create_depth", {MakeInt32(0), MakeInt32(0), MakeInt32(0), MakeInt32(-1)}},
        {"instance_create_layer", {MakeInt32(0), MakeInt32(0), MakeString("Instances"), MakeInt32(99)}},
    };
    for (const Case& c : missing) {
        const int32_t before = Run_CurrentRoom->active.count;
        EXPECT_EQ(Call(c.name, c.args), -1.0) << c.name;
        EXPECT_NE(std::string(Error_LastText()).find("Creating instance for non-existing object: "),
                  std::string::npos)
            << c.name;
        EXPECT_EQ(Run_CurrentRoom->active.count, before) << c.name;
    }
    EXPECT_TRUE(seen.empty());

    // A room of the legacy format has no layers.
    EXPECT_EQ(Call("instance_create_layer", {MakeInt32(0), MakeInt32(0), MakeInt32(5), MakeInt32(1)}), -1.0);
    EXPECT_NE(m_harness.GameConsole().find("Specified layer does not exist"), std::string::npos);
    EXPECT_TRUE(seen.empty());
}

TEST_F(Commands, DestroyRunsOnceAndTheInstanceGoesAfterThePass) {
    BootGame();
    Call("instance_destroy");
    Call("instance_destroy");
    EXPECT_EQ(Take(), (Lines{"a:1 #10"}));
    EXPECT_EQ(g_PendingDeletionCount, 1);
    EXPECT_EQ(self->marked, 1);
    EXPECT_EQ(Instance_FindById(10), self) << "removed only after the pass";
    m_harness.Step(1);
    EXPECT_EQ(Instance_FindById(10), nullptr);
}

TEST_F(Commands, ChangeRunsDestroyAndCreateUnlessTheObjectIsTheSame) {
    BootGame();
    Call("instance_change", {MakeInt32(0), MakeBool(true)});
    EXPECT_TRUE(Take().empty()) << "changing into its own object does nothing";

    Call("instance_change", {MakeInt32(99), MakeBool(true)});
    EXPECT_NE(std::string(Error_LastText()).find("Asking to change into non-existing object: 99"), std::string::npos);
    EXPECT_EQ(self->object_index, 0);

    Call("instance_change", {MakeInt32(1), MakeBool(true)});
    EXPECT_EQ(Take(), (Lines{"a:1 #10", "b:0 #10"}));
    EXPECT_EQ(self->object_index, 1);

    // Once destroyed, a change with events runs only Create.
    Call("instance_destroy");
    Take();
    Call("instance_change", {MakeInt32(0), MakeBool(true)});
    EXPECT_EQ(Take(), (Lines{"a:0 #10"}));
}

TEST_F(Commands, RoomRequestsOutsideTheTableEndTheGame) {
    struct Case {
        const char* what;
        void (*request)();
        int32_t pending;
        const char* message;  // null: no error
    };
    const Case cases[] = {
        {"goto", [] { Command_GotoRoom(2); }, 2, nullptr},
        {"goto a hole", [] { Command_GotoRoom(1); }, ROOM_CHANGE_QUIT, "Unexisting room number: 1"},
        {"goto beyond", [] { Command_GotoRoom(40); }, ROOM_CHANGE_QUIT, "Unexisting room number: 40"},
        {"next", [] { Command_NextRoom(); }, 2, nullptr},
        {"previous of the first", [] { Command_PreviousRoom(); }, ROOM_CHANGE_QUIT,
         "Moving to previous room before the first room."},
        {"restart", [] { Command_RestartRoom(); }, 0, nullptr},
    };
    BootGame();
    for (const Case& c : cases) {
        g_RunGame.transitionKind = 3;
        c.request();
        EXPECT_EQ(Run_NewRoom, c.pending) << c.what;
        EXPECT_EQ(TakeBackFatalError(), c.message != nullptr) << c.what;
        if (c.message) {
            EXPECT_NE(std::string(Error_LastText()).find(c.message), std::string::npos) << c.what;
            EXPECT_NE(std::string(Error_LastText()).find("FATAL ERROR"), std::string::npos) << c.what;
        } else {
            EXPECT_EQ(g_RunGame.transitionKind, 0) << c.what;
        }
        Run_NewRoom = ROOM_CHANGE_NONE;
    }

    Command_NextRoom();
    m_harness.Step(1);
    ASSERT_EQ(Run_RoomIndex, 2);
    Room_Goto_Next_Direct();
    EXPECT_EQ(Run_NewRoom, ROOM_CHANGE_QUIT);
    EXPECT_TRUE(TakeBackFatalError());
    EXPECT_NE(std::string(Error_LastText()).find("Moving to next room after the last room."), std::string::npos);
}

TEST_F(Commands, RoomOrderQueries) {
    BootGame();
    struct Case {
        const char* name;
        int32_t room;
        double expected;
    };
    const Case cases[] = {
        {"room_next", 0, 2}, {"room_next", 2, -1},     {"room_next", -5, -1}, {"room_previous", 2, 0},
        {"room_previous", 0, -1}, {"room_previous", 1, -1}, {"room_exists", 1, 0},  {"room_exists", 2, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Call(c.name, {MakeInt32(c.room)}), c.expected) << c.name << " " << c.room;
    EXPECT_EQ(CallText("room_get_name", {MakeInt32(2)}), "rm_two");
    EXPECT_EQ(CallText("room_name", {MakeInt32(1)}), "<undefined>");
}

TEST_F(Commands, RoomBuiltinsEditTheTableRoomOnly) {
    BootGame();
    CRoom* table = Room_Get(2);
    ASSERT_NE(table, nullptr);
    RoomBackground before[ROOM_BACKGROUND_COUNT];
    std::memcpy(before, table->backgrounds, sizeof before);
    Call("room_set_background", {MakeInt32(2), MakeInt32(8), MakeBool(true), MakeBool(false), MakeInt32(0),
                                 MakeInt32(1), MakeInt32(2), MakeBool(true), MakeBool(true), MakeInt32(0),
                                 MakeInt32(0), MakeInt32(1)});
    Call("room_set_background", {MakeInt32(1), MakeInt32(0), MakeBool(true), MakeBool(false), MakeInt32(0),
                                 MakeInt32(1), MakeInt32(2), MakeBool(true), MakeBool(true), MakeInt32(0),
                                 MakeInt32(0), MakeInt32(1)});
    EXPECT_EQ(std::memcmp(before, table->backgrounds, sizeof before), 0);

    table->backgrounds[3].xscale = 4.0f;
    Call("room_set_background", {MakeInt32(2), MakeInt32(3), MakeBool(true), MakeBool(true), MakeInt32(7),
                                 MakeInt32(11), MakeInt32(12), MakeBool(false), MakeBool(true), MakeInt32(2),
                                 MakeInt32(-3), Value_Real(0.5)});
    const RoomBackground& slot = table->backgrounds[3];
    EXPECT_EQ(slot.visible, 1);
    EXPECT_EQ(slot.index, 7);
    EXPECT_EQ(slot.x, 11.0f);
    EXPECT_EQ(slot.htiled, 0);
    EXPECT_EQ(slot.vspeed, -3.0f);
    EXPECT_EQ(slot.xscale, 1.0f);

    Call("room_set_width", {MakeInt32(2), MakeInt32(999)});
    Call("room_set_caption", {MakeInt32(2), MakeString("Two")});
    EXPECT_EQ(table->width, 999);
    EXPECT_STREQ(table->caption, "Two");
    EXPECT_NE(Run_CurrentRoom, table);

    const int32_t background = Background_AddEmpty();
    const double tile = Call("room_tile_add_ext", {MakeInt32(2), MakeInt32(background), MakeInt32(0), MakeInt32(0),
                                                   MakeInt32(16), MakeInt32(16), MakeInt32(32), MakeInt32(48),
                                                   MakeInt32(5), MakeInt32(2), MakeInt32(1), Value_Real(0.5)});
    ASSERT_EQ(table->tile_defs.count, 1);
    EXPECT_EQ(table->tile_defs.items[0].id, int32_t(tile));
    EXPECT_EQ(table->tile_defs.items[0].colour, 0x7FFFFFFFu);
    EXPECT_EQ(table->tile_defs.items[0].xscale, 2.0f);

    EXPECT_EQ(Call("room_tile_add", {MakeInt32(2), MakeInt32(background + 1), MakeInt32(0), MakeInt32(0),
                                     MakeInt32(16), MakeInt32(16), MakeInt32(0), MakeInt32(0), MakeInt32(0)}),
              -1.0);
    EXPECT_NE(std::string(Error_LastText()).find("Background does not exist."), std::string::npos);
    EXPECT_EQ(Call("room_tile_add", {MakeInt32(1), MakeInt32(background), MakeInt32(0), MakeInt32(0), MakeInt32(16),
                                     MakeInt32(16), MakeInt32(0), MakeInt32(0), MakeInt32(0)}),
              -1.0);

    const double placed = Call("room_instance_add", {MakeInt32(2), MakeInt32(7), MakeInt32(9), MakeInt32(1)});
    EXPECT_EQ(Call("room_instance_add", {MakeInt32(1), MakeInt32(7), MakeInt32(9), MakeInt32(1)}), -1.0);
    // The next visit of the room creates what was added.
    Command_GotoRoom(2);
    m_harness.Step(1);
    ASSERT_NE(Instance_FindById(int32_t(placed)), nullptr);
    EXPECT_EQ(Instance_FindById(int32_t(placed))->x, 7.0f);
    EXPECT_EQ(Run_CurrentRoom->width, 999);
}

}  // namespace
