// Room start and room end through the harness: the order of Create events,
// creation codes, Game Start, the room's creation code and Room Start;
// persistent rooms and persistent instances across room changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Run/Run_Command.h"
#include "Run/Run_State.h"
#include "runner/Run/StepGame.h"

namespace {

class RoomSwitch : public StepGame {
protected:
    static void Note(CInstance* self, CInstance*) {
        seen.push_back(std::string(Object_GetNameOrIndex(g_EventObject)) + ":" + std::to_string(g_EventType) + "/" +
                       std::to_string(g_EventNumber) + " #" + std::to_string(self->id));
    }
    // Creation codes (of placed instances and of rooms) log whom they run on.
    static void CodeNote(CInstance* self, CInstance* other) {
        seen.push_back("code #" + std::to_string(self->id) + (self == other ? "" : " other differs"));
    }

    static std::string Line(const char* object, int32_t type, int32_t number, int32_t id) {
        return std::string(object) + ":" + std::to_string(type) + "/" + std::to_string(number) + " #" +
               std::to_string(id);
    }

    // Asks for the room and runs the frame that goes there.
    void Go(int32_t room) {
        Command_GotoRoom(room);
        m_harness.Step(1);
    }

    // How many instances of the current room's active list have the id.
    static int CountActive(int32_t id) {
        int n = 0;
        for (int32_t i : ActiveIds()) n += i == id;
        return n;
    }

    container::ObjectDesc Watched(const char* name, bool persistent = false) {
        const int32_t note = Code("note", Note);
        container::ObjectDesc object = Object(name, {Event(EVENT_CREATE, 0, note), Event(EVENT_OTHER, 2, note),
                                                     Event(EVENT_OTHER, 4, note), Event(EVENT_OTHER, 5, note)});
        object.persistent = persistent;
        return object;
    }
};

TEST_F(RoomSwitch, PlacedInstancesThenGameStartThenRoomCodeThenRoomStart) {
    const int32_t code = Code("code", CodeNote);
    container::RoomDesc first = Room("rm_first", {Placed(0, 10, code), Placed(1, 11), Placed(0, 12, code)}, code);
    BootRooms({Watched("a"), Watched("b")}, {first, Room("rm_second", {Placed(1, 20, code)}, code)});
    EXPECT_EQ(Take(), (Lines{
                          Line("a", 0, 0, 10), "code #10",
                          Line("b", 0, 0, 11),
                          Line("a", 0, 0, 12), "code #12",
                          Line("a", 7, 2, 10), Line("b", 7, 2, 11), Line("a", 7, 2, 12),
                          "code #0",  // the room's code runs on a blank instance
                          Line("a", 7, 4, 10), Line("b", 7, 4, 11), Line("a", 7, 4, 12),
                      }));
    EXPECT_EQ(Run_RoomIndex, 0);
    for (int32_t id : {10, 11, 12}) EXPECT_EQ(Instance_FindById(id)->create_done, 1) << id;

    // A later room: no Game Start.
    Go(1);
    EXPECT_EQ(Take(), (Lines{Line("a", 7, 5, 10), Line("b", 7, 5, 11), Line("a", 7, 5, 12), Line("b", 0, 0, 20),
                             "code #20", "code #0", Line("b", 7, 4, 20)}));
    EXPECT_EQ(Instance_FindById(10), nullptr);
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{20}));
}

TEST_F(RoomSwitch, PersistentRoomsKeepTheirInstancesAndPersistentInstancesTravel) {
    const int32_t code = Code("code", CodeNote);
    container::RoomDesc home = Room("rm_home", {Placed(0, 10), Placed(1, 11)}, code, true);
    BootRooms({Watched("hero", true), Watched("rock")}, {home, Room("rm_away", {Placed(1, 20)}, code)});
    Take();
    Instance_FindById(11)->x = 123.0f;

    Go(1);
    EXPECT_EQ(Take(), (Lines{Line("hero", 7, 5, 10), Line("rock", 7, 5, 11), Line("rock", 0, 0, 20), "code #0",
                             Line("rock", 7, 4, 20), Line("hero", 7, 4, 10)}));
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{20, 10}));
    EXPECT_EQ(Instance_FindById(11), nullptr) << "the home room's rock waits outside the id map";

    // Back home: no Create, no room code, but Room Start; the rock kept its
    // state and the hero is there once.
    Go(0);
    EXPECT_EQ(Take(), (Lines{Line("rock", 7, 5, 20), Line("hero", 7, 5, 10), Line("rock", 7, 4, 11),
                             Line("hero", 7, 4, 10)}));
    ASSERT_NE(Instance_FindById(11), nullptr);
    EXPECT_EQ(Instance_FindById(11)->x, 123.0f);
    EXPECT_EQ(CountActive(10), 1);
    EXPECT_EQ(Object_FindByIndex(1)->own_instances.count, 1);

    // The room left behind was not persistent: it is made again.
    Go(1);
    EXPECT_EQ(Take(), (Lines{Line("rock", 7, 5, 11), Line("hero", 7, 5, 10), Line("rock", 0, 0, 20), "code #0",
                             Line("rock", 7, 4, 20), Line("hero", 7, 4, 10)}));
}

TEST_F(RoomSwitch, APersistentInstancePlacedInTheRoomItComesBackToIsNotCreatedTwice) {
    BootRooms({Watched("hero", true)}, {Room("rm_start", {Placed(0, 10)}), Room("rm_next", {})});
    Take();
    Instance_FindById(10)->y = 77.0f;
    Go(1);
    Go(0);
    // Room 0 is made again with its placed hero; the travelling hero takes
    // its place with its own state and gets no second Create.
    EXPECT_EQ(Take(), (Lines{Line("hero", 7, 5, 10), Line("hero", 7, 4, 10), Line("hero", 7, 5, 10),
                             Line("hero", 7, 4, 10)}));
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{10}));
    EXPECT_EQ(Instance_FindById(10)->y, 77.0f);
    EXPECT_EQ(Instance_FindById(10)->carried_over, 0);
}

TEST_F(RoomSwitch, ARoomChangeAskedForInTheFirstRoomIsMadeAtOnce) {
    struct Leave {
        static void Next(CInstance* self, CInstance* other) {
            Note(self, other);
            Command_NextRoom();
        }
    };
    container::ObjectDesc leaver = Watched("leaver");
    leaver.events[0].codeIds = {Code("next", Leave::Next)};
    BootRooms({leaver, Watched("stay")}, {Room("rm_a", {Placed(0, 10)}), Room("rm_b", {Placed(1, 20)})});
    // Create asks for the next room: Game Start and Room Start of the first
    // room do not run while the change is pending.
    EXPECT_EQ(Take(), (Lines{Line("leaver", 0, 0, 10), Line("leaver", 7, 5, 10), Line("stay", 0, 0, 20),
                             Line("stay", 7, 4, 20)}));
    EXPECT_EQ(Run_RoomIndex, 1);
    EXPECT_EQ(Run_NewRoom, ROOM_CHANGE_NONE);
}

}  // namespace
