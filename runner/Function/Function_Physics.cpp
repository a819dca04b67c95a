#include "Function/Function_Physics.h"

#include <cmath>

#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Physics/PhysicsDebugRender.h"
#include "Physics/PhysicsFixture_Class.h"
#include "Physics/PhysicsObject_Class.h"
#include "Physics/PhysicsWorld_Class.h"
#include "Physics/Physics_Room.h"
#include "Room/Room_Class.h"
#include "Runner/Runner_Error.h"

namespace {

constexpr const char* NO_ROOM = "No room is available to create a physics world for";
constexpr const char* NO_FIXTURE = "The physics fixture does not exist";
constexpr const char* NO_BIND_WORLD = "Cannot bind a fixture if no physics world exists for the current room";
constexpr int32_t TARGET_SELF = -1;
constexpr int32_t TARGET_ALL = -3;
constexpr int32_t FIRST_INSTANCE_ID = 100000;

void Report(const char* message) { ReportRuntimeError(message, false); }

void SetReal(DynValue* result, double value) { Value_SetReal(result, value); }

// The current room's world, reporting the two ways of having none.
CPhysicsWorld* WorldOrReport() {
    if (!Run_CurrentRoom) {
        Report(NO_ROOM);
        return nullptr;
    }
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world) Report(PHYSICS_NO_WORLD);
    return world;
}

CPhysicsFixture* FixtureOrReport(DynValue* args) {
    CPhysicsFixture* fixture = PhysicsFixture_Find(Arg_GetInt32(args, 0));
    if (!fixture) Report(NO_FIXTURE);
    return fixture;
}

bool Usable(const CInstance* instance) { return instance && !instance->marked && !instance->deactivated; }

// Calls fn for every instance the target names: -1 the caller, -3 every
// usable instance of the room, an id that instance (reporting `missing` when
// there is none), else the usable instances of that object.
template <typename Fn>
void ForEachTarget(CInstance* self, int32_t target, const char* missing, Fn fn) {
    if (target == TARGET_SELF) {
        if (self) fn(self);
        return;
    }
    if (target == TARGET_ALL) {
        if (!Run_CurrentRoom) return;
        CInstance* next = nullptr;
        for (CInstance* instance = Run_CurrentRoom->active.first; instance; instance = next) {
            next = instance->next;
            if (Usable(instance)) fn(instance);
        }
        return;
    }
    if (target >= FIRST_INSTANCE_ID) {
        CInstance* instance = Instance_FindById(target);
        if (instance)
            fn(instance);
        else
            Report(missing);
        return;
    }
    CObject* object = Object_FindByIndex(target);
    if (!object) return;
    ObjectInstanceNode* next = nullptr;
    for (ObjectInstanceNode* node = object->all_instances.head; node; node = next) {
        next = node->next;
        if (Usable(node->instance)) fn(node->instance);
    }
}

void Bind(DynValue* result, CInstance* self, DynValue* args, float offsetX, float offsetY) {
    SetReal(result, -1.0);
    CPhysicsFixture* definition = FixtureOrReport(args);
    if (!definition) return;
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world) {
        Report(NO_BIND_WORLD);
        return;
    }
    int32_t last = -1;
    ForEachTarget(self, Arg_GetInt32(args, 1), "  is not valid.", [&](CInstance* instance) {
        last = world->BindFixture(definition, instance, offsetX, offsetY);
    });
    SetReal(result, last);
}

// The calling instance's body with the checks of the force built-ins.
CPhysicsObject* BodyOrReport(CInstance* self, bool needWorld) {
    CPhysicsObject* object = Physics_ObjectOf(self);
    if (!object || !object->body) {
        Report(PHYSICS_NO_OBJECT);
        return nullptr;
    }
    if (needWorld && !Physics_CurrentWorld()) {
        Report(PHYSICS_NO_WORLD);
        return nullptr;
    }
    return object;
}

b2Body* DynamicBody(CPhysicsObject* object) {
    if (!object || object->body->GetType() != b2_dynamicBody) return nullptr;
    object->body->SetAwake(true);
    return object->body;
}

b2Vec2 ScaledPoint(DynValue* args, float scale) {
    return b2Vec2(Arg_GetFloat(args, 0) * scale, Arg_GetFloat(args, 1) * scale);
}

b2Vec2 Vector(DynValue* args) { return b2Vec2(Arg_GetFloat(args, 2), Arg_GetFloat(args, 3)); }

enum class Property { Friction, Density, Restitution };

void GetProperty(DynValue* result, CInstance* self, DynValue* args, Property property) {
    CPhysicsObject* object = Physics_ObjectOf(self);
    if (!object || !object->body) {
        Report(PHYSICS_NO_OBJECT);
        SetReal(result, -1.0);
        return;
    }
    const b2Fixture* fixture = object->GetFixture(Arg_GetInt32(args, 0));
    double value = 0.0;
    if (fixture) {
        if (property == Property::Friction) value = fixture->GetFriction();
        if (property == Property::Density) value = fixture->GetDensity();
        if (property == Property::Restitution) value = fixture->GetRestitution();
    }
    SetReal(result, value);
}

void SetProperty(DynValue* result, CInstance* self, DynValue* args, Property property) {
    CPhysicsObject* object = Physics_ObjectOf(self);
    if (!object || !object->body) {
        Report(PHYSICS_NO_OBJECT);
        return;
    }
    SetReal(result, 0.0);
    b2Fixture* fixture = object->GetFixture(Arg_GetInt32(args, 0));
    if (!fixture) return;
    const float value = Arg_GetFloat(args, 1);
    if (property == Property::Friction) fixture->SetFriction(value);
    if (property == Property::Restitution) fixture->SetRestitution(value);
    if (property == Property::Density) {
        if (!(value >= 0.0f) || !std::isfinite(value)) {
            Report("The density of a fixture must be a number of 0 or more");
            return;
        }
        fixture->SetDensity(value);
        object->body->ResetMassData();
    }
}

// The calling body's fixture shapes overlap any of the target body's.
bool Overlaps(b2Body* body, const b2Transform& placed, const CInstance* target) {
    const CPhysicsObject* other = Physics_ObjectOf(target);
    if (!other || !other->body) return false;
    const b2Transform& at = other->body->GetTransform();
    for (b2Fixture* a = body->GetFixtureList(); a; a = a->GetNext())
        for (b2Fixture* b = other->body->GetFixtureList(); b; b = b->GetNext())
            if (b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, placed, at)) return true;
    return false;
}

}  // namespace

// ---- world ----------------------------------------------------------------------------

void F_PhysicsWorldCreate(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CRoom* room = Run_CurrentRoom;
    if (!room) {
        Report(NO_ROOM);
        return;
    }
    const float scale = Arg_GetFloat(args, 0);
    const int32_t speed = int32_t(Physics_FrameRate(room));
    if (auto* world = static_cast<CPhysicsWorld*>(room->physics_world)) {
        world->scale = scale;
        world->update_speed = speed;
        return;
    }
    room->physics_world = new CPhysicsWorld(scale, speed);
}

void F_PhysicsWorldGravity(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CPhysicsWorld* world = WorldOrReport()) world->SetGravity(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1));
}

void F_PhysicsWorldUpdateSpeed(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CPhysicsWorld* world = WorldOrReport()) world->update_speed = Arg_GetInt32(args, 0);
}

void F_PhysicsWorldUpdateIterations(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CPhysicsWorld* world = WorldOrReport()) world->iterations = Arg_GetInt32(args, 0);
}

void F_PhysicsWorldDrawDebug(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world) {
        Report(PHYSICS_NO_WORLD);
        return;
    }
    world->DrawDebug(Arg_GetUInt32(args, 0));
}

void F_PhysicsPauseEnable(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world) {
        Report("physics_pause_enable() The current room does not have a physics world representation");
        return;
    }
    world->paused = Arg_GetBool(args, 0);
}

// ---- fixture definitions ------------------------------------------------------------------

void F_PhysicsFixtureCreate(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    SetReal(result, PhysicsFixture_Create()->id);
}

void F_PhysicsFixtureSetKinematic(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->kinematic = true;
}

void F_PhysicsFixtureSetAwake(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->awake = Arg_GetBool(args, 1);
}

void F_PhysicsFixtureSetDensity(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->density = Arg_GetFloat(args, 1);
}

void F_PhysicsFixtureSetRestitution(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->restitution = Arg_GetFloat(args, 1);
}

void F_PhysicsFixtureSetFriction(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->friction = Arg_GetFloat(args, 1);
}

void F_PhysicsFixtureSetCollisionGroup(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->group_index = int16_t(Arg_GetInt32(args, 1));
}

void F_PhysicsFixtureSetSensor(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->sensor = Arg_GetBool(args, 1);
}

void F_PhysicsFixtureSetLinearDamping(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->linear_damping = Arg_GetFloat(args, 1);
}

void F_PhysicsFixtureSetAngularDamping(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->angular_damping = Arg_GetFloat(args, 1);
}

void F_PhysicsFixtureSetCircleShape(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CPhysicsFixture* f = FixtureOrReport(args);
    if (!f) return;
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world) {
        Report(PHYSICS_NO_WORLD);
        return;
    }
    f->SetCircle(Arg_GetFloat(args, 1) * world->scale);
}

void F_PhysicsFixtureSetBoxShape(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CPhysicsFixture* f = FixtureOrReport(args);
    if (!f) return;
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world) {
        Report(PHYSICS_NO_WORLD);
        return;
    }
    if (!f->SetBox(Arg_GetFloat(args, 1) * world->scale, Arg_GetFloat(args, 2) * world->scale))
        Report("The box shape of a fixture must have a width and a height above 0");
}

void F_PhysicsFixtureSetEdgeShape(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CPhysicsFixture* f = FixtureOrReport(args);
    if (!f) return;
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world) {
        Report(PHYSICS_NO_WORLD);
        return;
    }
    const float s = world->scale;
    f->SetEdge(Arg_GetFloat(args, 1) * s, Arg_GetFloat(args, 2) * s, Arg_GetFloat(args, 3) * s,
               Arg_GetFloat(args, 4) * s);
}

void F_PhysicsFixtureSetPolygonShape(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->SetPolygon();
}

void F_PhysicsFixtureSetChainShape(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->SetChain(Arg_GetBool(args, 1));
}

void F_PhysicsFixtureAddPoint(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CPhysicsFixture* f = FixtureOrReport(args);
    if (!f) return;
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world) {
        Report(PHYSICS_NO_WORLD);
        return;
    }
    f->AddPoint(Arg_GetFloat(args, 1) * world->scale, Arg_GetFloat(args, 2) * world->scale);
}

void F_PhysicsFixtureBind(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    Bind(result, self, args, 0.0f, 0.0f);
}

void F_PhysicsFixtureBindExt(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    Bind(result, self, args, Arg_GetFloat(args, 2), Arg_GetFloat(args, 3));
}

void F_PhysicsFixtureDelete(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    PhysicsFixture_Delete(Arg_GetInt32(args, 0));
}

// ---- forces -------------------------------------------------------------------------------

void F_PhysicsApplyForce(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (b2Body* body = DynamicBody(BodyOrReport(self, true)))
        body->ApplyForce(Vector(args), ScaledPoint(args, Physics_CurrentWorld()->scale), false);
}

void F_PhysicsApplyImpulse(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (b2Body* body = DynamicBody(BodyOrReport(self, true)))
        body->ApplyLinearImpulse(Vector(args), ScaledPoint(args, Physics_CurrentWorld()->scale), false);
}

void F_PhysicsApplyLocalForce(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (b2Body* body = DynamicBody(BodyOrReport(self, true))) {
        const b2Vec2 point = body->GetWorldPoint(ScaledPoint(args, Physics_CurrentWorld()->scale));
        body->ApplyForce(body->GetWorldVector(Vector(args)), point, false);
    }
}

void F_PhysicsApplyLocalImpulse(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (b2Body* body = DynamicBody(BodyOrReport(self, true))) {
        const b2Vec2 point = body->GetWorldPoint(ScaledPoint(args, Physics_CurrentWorld()->scale));
        body->ApplyLinearImpulse(body->GetWorldVector(Vector(args)), point, false);
    }
}

void F_PhysicsApplyTorque(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (b2Body* body = DynamicBody(BodyOrReport(self, false))) body->ApplyTorque(Arg_GetFloat(args, 0), false);
}

void F_PhysicsApplyAngularImpulse(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (b2Body* body = DynamicBody(BodyOrReport(self, true))) body->ApplyAngularImpulse(Arg_GetFloat(args, 0), false);
}

void F_PhysicsMassProperties(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    CPhysicsObject* object = Physics_ObjectOf(self);
    if (!object || !object->body) {
        Report(PHYSICS_NO_OBJECT);
        return;
    }
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world) {
        Report(PHYSICS_NO_WORLD);
        return;
    }
    b2MassData data;
    data.mass = Arg_GetFloat(args, 0);
    data.center.Set(Arg_GetFloat(args, 1) * world->scale, Arg_GetFloat(args, 2) * world->scale);
    data.I = Arg_GetFloat(args, 3);
    // The library asserts on an inertia that does not exceed the one the
    // mass has about the centre; such data has no meaning, so it is refused.
    const float centreInertia = (data.mass > 0.0f ? data.mass : 1.0f) * b2Dot(data.center, data.center);
    if (!std::isfinite(data.mass) || !std::isfinite(data.I) || (data.I > 0.0f && !(data.I > centreInertia))) {
        Report("The rotational inertia must be greater than the mass times the squared distance of the centre");
        return;
    }
    object->body->SetMassData(&data);
}

// ---- debug drawing and queries ----------------------------------------------------------------

void F_PhysicsDrawDebug(DynValue*, CInstance* self, CInstance*, int, DynValue*) {
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world) {
        Report(PHYSICS_NO_WORLD);
        return;
    }
    CPhysicsObject* object = Physics_ObjectOf(self);
    if (object && object->body) Physics_DrawBodyDebug(world, object->body);
}

void F_PhysicsTestOverlap(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    SetReal(result, 0.0);
    CPhysicsObject* object = Physics_ObjectOf(self);
    if (!object || !object->body) {
        Report(PHYSICS_NO_OBJECT);
        return;
    }
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world) {
        Report(PHYSICS_NO_WORLD);
        return;
    }
    int32_t target = Arg_GetInt32(args, 3);
    if (target == TARGET_SELF) target = self->id;
    const b2Transform placed(ScaledPoint(args, world->scale), b2Rot(Arg_GetFloat(args, 2) * PHYSICS_PI / 180.0f));
    bool found = false;
    ForEachTarget(self, target, "physics_test_overlap:   is not valid.", [&](CInstance* instance) {
        if (!found && Overlaps(object->body, placed, instance)) found = true;
    });
    SetReal(result, found ? 1.0 : 0.0);
}

void F_PhysicsRemoveFixture(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    SetReal(result, -1.0);
    if (!Physics_CurrentWorld()) {
        Report(NO_BIND_WORLD);
        return;
    }
    const int32_t index = Arg_GetInt32(args, 1);
    int32_t outcome = -1;
    ForEachTarget(self, Arg_GetInt32(args, 0), "  is not valid.", [&](CInstance* instance) {
        CPhysicsObject* object = Physics_ObjectOf(instance);
        if (object && object->body) outcome = object->RemoveFixture(index) ? 1 : 0;
    });
    SetReal(result, outcome);
}

void F_PhysicsGetFriction(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    GetProperty(result, self, args, Property::Friction);
}

void F_PhysicsGetDensity(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    GetProperty(result, self, args, Property::Density);
}

void F_PhysicsGetRestitution(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    GetProperty(result, self, args, Property::Restitution);
}

void F_PhysicsSetFriction(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    SetProperty(result, self, args, Property::Friction);
}

void F_PhysicsSetDensity(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    SetProperty(result, self, args, Property::Density);
}

void F_PhysicsSetRestitution(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    SetProperty(result, self, args, Property::Restitution);
}
