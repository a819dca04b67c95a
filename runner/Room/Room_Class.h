// Rooms: the live instances of a room in two lists, active (ordered by
// depth) and deactivated, linked through the instances' next and prev.
#pragma once

#include <cstddef>
#include <cstdint>

class CInstance;

struct RoomInstanceList {
    CInstance* first;
    CInstance* last;
    int32_t count;
};

// Puts the instance after the last one whose sort depth is not greater than
// its depth, so equal depths keep their order of insertion; its sort depth
// becomes its depth.
void ActiveList_Insert(RoomInstanceList* list, CInstance* instance);
// Unlinks the instance from either list of the room.
void ActiveList_Remove(RoomInstanceList* list, CInstance* instance);
// Appends the instance at the end of the deactivated list.
void DeactivatedList_Append(RoomInstanceList* list, CInstance* instance);

class CRoom {
public:
    CRoom();
    // Deletes the instances of both lists (the deactivated ones when the
    // delete mode says so).
    ~CRoom();
    CRoom(const CRoom&) = delete;
    CRoom& operator=(const CRoom&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    // A new instance with the next instance id, in its object's lists, the
    // active list and the instance id map. Runs no event.
    CInstance* AddInstance(float x, float y, int32_t objectIndex);
    // Takes the instance out of the id map and its list, and deletes it.
    void RemoveInstance(CInstance* instance);
    // Removes every marked instance of the active list; marked instances of
    // the deactivated list stay until they are activated again.
    void RemoveMarkedInstances();
    // Moves the instances whose deactivated flag changed between the two
    // lists and in or out of their objects' lists.
    void ProcessActivation();
    // Every instance of the list leaves the id map and is deleted.
    void ClearActive();
    void ClearDeactivated();

    // The room's speed in frames per second, as stored.
    int32_t GetSpeed() const { return speed; }

    RoomInstanceList active;
    RoomInstanceList deactivated;
    int32_t delete_mode;  // 1: clearing the deactivated list deletes its instances
    int32_t speed = 0;
    bool persistent = false;  // kept between visits; its instances still get events while the room changes
};

// The room being played; null between rooms and after the game ended.
extern CRoom* Run_CurrentRoom;
