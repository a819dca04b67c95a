// A game booted with rooms of its own: the first room of the order is
// entered by the game start, the frames are stepped through the harness, and
// the events, creation codes and time-line moments log what they see.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ContainerRecords_Rooms.h"
#include "Room/Room_Class.h"
#include "Room/Room_Main.h"
#include "Run/Run_Game.h"
#include "runner/Object/EventGame.h"

class StepGame : public EventGame {
protected:
    using Lines = std::vector<std::string>;

    // Objects and rooms; the room order lists every room that exists, in
    // index order, unless `order` is given.
    void BootRooms(const std::vector<std::optional<container::ObjectDesc>>& objects,
                   const std::vector<std::optional<container::RoomDesc>>& rooms, std::vector<int32_t> order = {}) {
        if (order.empty())
            for (size_t i = 0; i < rooms.size(); ++i)
                if (rooms[i]) order.push_back(int32_t(i));
        container::ContainerWriter writer;
        container::HeaderDesc header;
        header.roomOrder = order;
        container::WriteHeader(writer, header);
        container::WriteOptions(writer, {});
        container::WriteObjects(writer, objects, header.bytecodeVersion);
        container::WriteRooms(writer, rooms, header.bytecodeVersion);
        m_harness.Boot(writer.Build(), m_link);
        ASSERT_TRUE(m_harness.Running());
    }

    static container::RoomDesc Room(const char* name, std::vector<container::RoomInstanceDesc> instances = {},
                                     int32_t creationCode = -1, bool persistent = false) {
        container::RoomDesc room;
        room.name = name;
        room.instances = std::move(instances);
        room.creationCode = creationCode;
        room.persistent = persistent;
        return room;
    }

    static container::RoomInstanceDesc Placed(int32_t object, int32_t id, int32_t code = -1, int32_t x = 0,
                                              int32_t y = 0) {
        container::RoomInstanceDesc placed;
        placed.object = object;
        placed.id = id;
        placed.code = code;
        placed.x = x;
        placed.y = y;
        return placed;
    }

    // The ids of the current room's active list, in list order.
    static std::vector<int32_t> ActiveIds() {
        std::vector<int32_t> ids;
        if (Run_CurrentRoom)
            for (CInstance* i = Run_CurrentRoom->active.first; i; i = i->next) ids.push_back(i->id);
        return ids;
    }

    // What the log holds since the last call, which empties it.
    static Lines Take() {
        Lines taken = seen;
        seen.clear();
        return taken;
    }
};
