#include "Object/Object_Load.h"

#include <cstring>

#include "Object/Object_Class.h"
#include "Object/Object_Event.h"
#include "Platform/MemoryManager.h"
#include "Run/Run_Event.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_Chunks.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadReader.h"
#include "Runner/Runner_LoadState.h"

namespace {

constexpr const char* TAG_OBJECT_LOAD = "Files/Object/Object_Load";

// The size of the record up to its shape points, and where they start.
size_t FixedSize(int32_t version) {
    if (version < IFF_Object::FIRST_VERSION_PHYSICS) return IFF_Object::NO_PHYSICS_EVENTS;
    if (version < IFF_Object::FIRST_VERSION_FRICTION) return IFF_Object::SHAPE_POINTS_OLD;
    return IFF_Object::SHAPE_POINTS;
}

uint32_t Word(const IFF_Reader& form, size_t at) {
    uint32_t value = 0;
    form.U32(at, &value);
    return value;
}

float Real(const IFF_Reader& form, size_t at) {
    float value = 0.0f;
    form.F32(at, &value);
    return value;
}

void SetFlag(uint32_t* flags, uint32_t bit, bool on) { *flags = on ? *flags | bit : *flags & ~bit; }

// The index of an object whose parent chain (followed by index, as event
// lookups follow it) comes back to it, or -1. Each object is walked once.
int32_t FindParentCycle(int32_t slots) {
    if (slots <= 0) return -1;
    constexpr uint8_t UNSEEN = 0, ON_PATH = 1, DONE = 2;
    auto* state = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(slots), TAG_OBJECT_LOAD, __LINE__, true));
    int32_t cycle = -1;
    ObjectHashIterator it;
    while (CObject* start = it.Next()) {
        if (cycle >= 0) break;
        CObject* object = start;
        while (object && object->index >= 0 && object->index < slots && state[object->index] == UNSEEN) {
            state[object->index] = ON_PATH;
            object = object->parent_index >= 0 ? Object_FindByIndex(object->parent_index) : nullptr;
        }
        if (object && object->index >= 0 && object->index < slots && state[object->index] == ON_PATH)
            cycle = object->index;
        for (CObject* done = start; done && done->index >= 0 && done->index < slots && state[done->index] == ON_PATH;
             done = done->parent_index >= 0 ? Object_FindByIndex(done->parent_index) : nullptr)
            state[done->index] = DONE;
    }
    MemoryManager_Free(state);
    return cycle;
}

}  // namespace

bool CObject::Load(const IFF_Reader& form, uint32_t record, int32_t version, uint32_t eventLimit,
                   uint32_t collisionLimit, const char** fault) {
    Clear();
    size_t fixed = FixedSize(version);
    if (!form.Record(record, fixed)) {
        *fault = "has a record outside the game data";
        return false;
    }
    uint32_t sprite = Word(form, record + IFF_Object::SPRITE);
    if ((sprite & IFF_Object::SPRITE_HIGH_BITS) == 0) sprite &= ~IFF_Object::SPRITE_SIGN_BIT;
    sprite_index = int32_t(sprite);
    SetFlag(&flags, OBJECT_FLAG_VISIBLE, Word(form, record + IFF_Object::VISIBLE) != 0);
    SetFlag(&flags, OBJECT_FLAG_SOLID, Word(form, record + IFF_Object::SOLID) != 0);
    SetFlag(&flags, OBJECT_FLAG_PERSISTENT, Word(form, record + IFF_Object::PERSISTENT) != 0);
    depth = int32_t(Word(form, record + IFF_Object::DEPTH));
    parent_index = int32_t(Word(form, record + IFF_Object::PARENT));
    mask_index = int32_t(Word(form, record + IFF_Object::MASK));

    size_t events = record + IFF_Object::NO_PHYSICS_EVENTS;
    if (version >= IFF_Object::FIRST_VERSION_PHYSICS) {
        uses_physics = Word(form, record + IFF_Object::USES_PHYSICS) != 0;
        is_sensor = Word(form, record + IFF_Object::IS_SENSOR) != 0;
        collision_shape = int32_t(Word(form, record + IFF_Object::COLLISION_SHAPE));
        density = Real(form, record + IFF_Object::DENSITY);
        restitution = Real(form, record + IFF_Object::RESTITUTION);
        collision_group = int32_t(Word(form, record + IFF_Object::COLLISION_GROUP));
        linear_damping = Real(form, record + IFF_Object::LINEAR_DAMPING);
        angular_damping = Real(form, record + IFF_Object::ANGULAR_DAMPING);
        int32_t points = int32_t(Word(form, record + IFF_Object::SHAPE_POINT_COUNT));
        size_t pointsAt = record + IFF_Object::SHAPE_POINTS_OLD;
        if (version >= IFF_Object::FIRST_VERSION_FRICTION) {
            friction = Real(form, record + IFF_Object::FRICTION);
            awake = Word(form, record + IFF_Object::AWAKE) != 0;
            kinematic = Word(form, record + IFF_Object::KINEMATIC) != 0;
            pointsAt = record + IFF_Object::SHAPE_POINTS;
        }
        if (points < 0 || !form.Fits(pointsAt, size_t(points) * IFF_Object::SHAPE_POINT_SIZE)) {
            *fault = "has shape points outside the game data";
            return false;
        }
        if (points > 0) {
            shape_points = static_cast<ObjectShapePoint*>(
                MemoryManager_Alloc(size_t(points) * sizeof(ObjectShapePoint), TAG_OBJECT_LOAD, __LINE__, false));
            for (int32_t i = 0; i < points; ++i) {
                size_t at = pointsAt + size_t(i) * IFF_Object::SHAPE_POINT_SIZE;
                shape_points[i] = {Real(form, at), Real(form, at + 4)};
            }
        }
        shape_point_count = points;
        events = pointsAt + size_t(points) * IFF_Object::SHAPE_POINT_SIZE;
    }

    uint32_t typeLists = 0;
    if (!form.U32(events + IFF_List::COUNT, &typeLists)) {
        *fault = "has an event block outside the game data";
        return false;
    }
    // Lists past the twelfth have no event type to go to.
    if (typeLists > IFF_Object::EVENT_TYPE_LISTS) typeLists = IFF_Object::EVENT_TYPE_LISTS;
    if (!form.Fits(events + IFF_List::OFFSETS, size_t(typeLists) * 4)) {
        *fault = "has an event block outside the game data";
        return false;
    }
    for (uint32_t type = 0; type < typeLists; ++type) {
        uint32_t list = Word(form, events + IFF_List::OFFSETS + 4 * size_t(type));
        if (list == 0) continue;
        uint32_t entries = 0;
        if (!form.Record(list, 4) || !form.Count(list + IFF_List::COUNT, 4, &entries)) {
            *fault = "has an event list outside the game data";
            return false;
        }
        uint32_t limit = type == uint32_t(EVENT_COLLISION) ? collisionLimit : eventLimit;
        for (uint32_t e = 0; e < entries; ++e) {
            uint32_t entry = Word(form, list + IFF_List::OFFSETS + 4 * size_t(e));
            uint32_t number = 0;
            if (!form.Record(entry, IFF_Object::EVENT_ACTIONS) ||
                !form.U32(entry + IFF_Object::EVENT_NUMBER, &number)) {
                *fault = "has an event entry outside the game data";
                return false;
            }
            if (number >= limit) {
                *fault = "has an event number out of range";
                return false;
            }
            if (!EventSlot(int32_t(type), number)->Load(form, entry + IFF_Object::EVENT_ACTIONS, fault)) return false;
        }
    }
    return true;
}

bool Object_Load(const IFF_ChunkContext& chunk) {
    Object_Init();
    IFF_Reader data = chunk.Chunk();
    IFF_Reader form = chunk.Form();
    uint32_t count = 0;
    if (!data.Count(IFF_List::COUNT, 4, &count))
        return IFF_Fail(chunk.tag, "the object count runs past the end of the chunk");
    Object_SetCount(int32_t(count));
    int32_t version = g_GameHeader.bytecodeVersion;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t record = Word(data, IFF_List::OFFSETS + 4 * size_t(i));
        if (record == 0) continue;
        auto* object = new CObject(int32_t(i));
        const char* fault = nullptr;
        const char* name = nullptr;
        bool ok = object->Load(form, record, version, OBJECT_EVENT_NUMBER_LIMIT, count, &fault);
        if (ok && !form.String(Word(form, record + IFF_Object::NAME), &name)) {
            fault = "has a name that is no string of the game data";
            ok = false;
        }
        if (!ok) {
            delete object;
            Object_Init();
            return IFF_Fail(chunk.tag, "object %u %s", i, fault);
        }
        object->SetName(name);
        Object_Insert(object);
    }
    Object_LinkParents();
    int32_t cycle = FindParentCycle(int32_t(count));
    if (cycle >= 0) {
        Object_Init();
        return IFF_Fail(chunk.tag, "object %d is its own ancestor", cycle);
    }
    return true;
}

bool Object_Prepare() {
    g_RunnerConsole->Output("Preparing %d objects:\n", Object_Count());
    ObjectHashIterator it;
    while (CObject* object = it.Next()) {
        g_RunnerConsole->Output("\tObjects %d: %s\n", object->index, object->name ? object->name : "");
        g_EventObject = object->index;
        if (!object->CompileEvents()) return false;
    }
    Object_LinkParents();
    return true;
}
