#include "Physics/Physics_Room.h"

#include <cmath>
#include <cstdio>

#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Object/Object_Find.h"
#include "Physics/PhysicsFixture_Class.h"
#include "Physics/PhysicsObject_Class.h"
#include "Physics/PhysicsWorld_Class.h"
#include "Room/Room_Class.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_LoadState.h"

namespace {

constexpr int32_t SHAPE_CIRCLE = 0;

}  // namespace

CPhysicsWorld* Physics_CurrentWorld() {
    return Run_CurrentRoom ? static_cast<CPhysicsWorld*>(Run_CurrentRoom->physics_world) : nullptr;
}

CPhysicsObject* Physics_ObjectOf(const CInstance* instance) {
    return instance ? static_cast<CPhysicsObject*>(instance->physics_object) : nullptr;
}

float Physics_FrameRate(const CRoom* room) {
    if (g_GameHeader.newFormat) return float(g_GameSpeedTiming.GetFPS());
    return room ? float(room->speed) : 0.0f;
}

void Physics_CreateRoomWorld(CRoom* room) {
    if (!room->physics || room->physics_world) return;
    auto* world = new CPhysicsWorld(room->pixels_to_metres, int32_t(Physics_FrameRate(room)));
    world->SetGravity(float(room->gravity_x), float(room->gravity_y));
    room->physics_world = world;
}

void Physics_CopyRoomWorld(CRoom* target, const CRoom* source) {
    Physics_DestroyRoomWorld(target);
    if (source->physics_world)
        target->physics_world = new CPhysicsWorld(*static_cast<const CPhysicsWorld*>(source->physics_world));
}

void Physics_DestroyRoomWorld(CRoom* room) {
    delete static_cast<CPhysicsWorld*>(room->physics_world);
    room->physics_world = nullptr;
}

bool Physics_StepRoom(CRoom* room, bool anyOnPath) {
    auto* world = static_cast<CPhysicsWorld*>(room->physics_world);
    if (!world) return false;
    world->Step(Physics_FrameRate(room), anyOnPath, room);
    return true;
}

void Physics_DeleteInstanceObject(CInstance* instance) {
    delete static_cast<CPhysicsObject*>(instance->physics_object);
    instance->physics_object = nullptr;
}

void Physics_RebuildInstance(CInstance* instance) {
    if (!Run_CurrentRoom || !Run_CurrentRoom->physics_world) return;
    Physics_DeleteInstanceObject(instance);
    Physics_CreateFromObject(instance, Run_CurrentRoom);
}

void Physics_CreateFromObject(CInstance* instance, CRoom* room) {
    auto* world = static_cast<CPhysicsWorld*>(room->physics_world);
    const CObject* object = instance->object;
    if (!world || !object || !object->uses_physics) return;
    const char* name = Object_GetName(instance->object_index);
    if (!name) name = "<undefined>";
    char text[1024];
    CPhysicsFixture definition(0);
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    const float xs = instance->image_xscale;
    const float ys = instance->image_yscale;
    const ObjectShapePoint* points = object->shape_points;
    const int32_t count = points ? object->shape_point_count : 0;
    if (object->collision_shape == SHAPE_CIRCLE) {
        if (count < 2) {
            std::snprintf(text, sizeof text, "Corrupt shape data for %s\n", name);
            ShowErrorMessage(text, false);
            return;
        }
        if (std::fabs(xs - ys) >= 0.0001f) {
            std::snprintf(text, sizeof text,
                          "Image scale for physics object using circle collision should not vary across axes: %s\n", name);
            ShowErrorMessage(text, false);
        }
        definition.SetCircle(points[1].x * world->scale * xs);
        offsetX = -points[0].x * xs;
        offsetY = -points[0].y * xs;
    } else {
        definition.SetPolygon();
        const bool reverse = xs * ys < 0.0f;
        for (int32_t i = 0; i < count; ++i) {
            const ObjectShapePoint& p = points[reverse ? count - 1 - i : i];
            definition.points.emplace_back(p.x * world->scale * xs, p.y * world->scale * ys);
        }
    }
    definition.sensor = object->is_sensor;
    definition.group_index = int16_t(object->collision_group);
    definition.density = object->density;
    definition.restitution = object->restitution;
    definition.linear_damping = object->linear_damping;
    definition.angular_damping = object->angular_damping;
    definition.friction = object->friction;
    definition.awake = object->awake;
    definition.kinematic = object->kinematic;
    world->BindFixture(&definition, instance, offsetX, offsetY);
}
