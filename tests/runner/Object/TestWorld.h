// A small world for the tests of instances, with-loops and variable access:
// an empty objects table, a current room, instance ids from 100,001 up, and
// everything torn down again afterwards.
#pragma once

#include <initializer_list>
#include <vector>

#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Room/Room_Class.h"

class TestWorld {
public:
    static constexpr int32_t SLOT_COUNT = 16;

    TestWorld() {
        Object_Init();
        SetLastInstanceID(100000);
        g_InstanceSlotCount = SLOT_COUNT;
        room = new CRoom();
        Run_CurrentRoom = room;
    }

    ~TestWorld() {
        delete room;
        InstanceHash_Clear(0);
        DepthChangedList.Free();
        ObjectChangedList.Free();
        ActivationChangedList.Free();
        Object_FreeAll();
        Run_CurrentRoom = nullptr;
    }

    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // A new object with that parent (-1 none) and default depth.
    int32_t AddObject(int32_t parent = -1, int32_t depth = 0) {
        int32_t index = Object_Add();
        CObject* object = Object_FindByIndex(index);
        object->SetParent(parent);
        object->depth = depth;
        return index;
    }

    CInstance* Add(int32_t objectIndex) { return room->AddInstance(0.0f, 0.0f, objectIndex); }

    // Deactivates the instance as the activation built-ins do: the flag is
    // set and the move between the room's lists waits for the end of the pass.
    void Deactivate(CInstance* instance) {
        instance->deactivated = 1;
        ActivationChangedList.AddUnique(instance);
    }

    // Finishes the pending activation changes, as the end of a pass does.
    void FinishPass() {
        room->ProcessActivation();
        ActivationChangedList.Clear();
    }

    static std::vector<int32_t> Ids(const RoomInstanceList& list) {
        std::vector<int32_t> ids;
        for (CInstance* i = list.first; i; i = i->next) ids.push_back(i->id);
        return ids;
    }

    static std::vector<int32_t> Ids(const ObjectInstanceList& list) {
        std::vector<int32_t> ids;
        for (ObjectInstanceNode* n = list.head; n; n = n->next) ids.push_back(n->instance->id);
        return ids;
    }

    static std::vector<int32_t> Ids(std::initializer_list<const CInstance*> instances) {
        std::vector<int32_t> ids;
        for (const CInstance* i : instances) ids.push_back(i->id);
        return ids;
    }

    CRoom* room;
};
