// A booted game with a room that holds a physics world: objects whose
// Collision events log what the contact looked like, and helpers to give
// instances bodies through the fixture built-ins.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Physics/PhysicsObject_Class.h"
#include "Physics/PhysicsWorld_Class.h"
#include "Physics/Physics_Room.h"
#include "Runner/Runner_Error.h"
#include "runner/Object/EventGame.h"
#include "support/ErrorCapture.h"

struct SeenContact {
    int32_t self;
    int32_t other;
    int32_t points;
    float x0, y0;
    float nx, ny;
};

class PhysicsGame : public EventGame {
public:
    static inline std::vector<SeenContact> contacts;
    // Run inside every logged Collision event when set.
    static inline void (*onCollision)(CInstance* self, CInstance* other) = nullptr;

    static void LogContact(CInstance* self, CInstance* other) {
        CPhysicsWorld* world = Physics_CurrentWorld();
        SeenContact seen{self->id, other->id, world->GetContactPointCount(self), 0, 0, 0, 0};
        world->GetContactPoint(self, 0, &seen.x0, &seen.y0);
        world->GetContactNormal(self, 0, &seen.nx, &seen.ny);
        contacts.push_back(seen);
        if (onCollision) onCollision(self, other);
    }

protected:
    void SetUp() override {
        EventGame::SetUp();
        contacts.clear();
        onCollision = nullptr;
    }

    // Boots `count` objects ("o0", "o1", ...); every object listed in
    // `pairs[i]` gets a Collision event with object i's partners.
    void BootObjects(int32_t count, const std::vector<std::pair<int32_t, int32_t>>& pairs, float scale = 0.1f,
                     int32_t speed = 30) {
        const int32_t code = Code("physics_log_contact", LogContact);
        std::vector<std::optional<container::ObjectDesc>> objects;
        for (int32_t i = 0; i < count; ++i) {
            std::vector<container::ObjectEventDesc> events;
            for (auto [a, b] : pairs)
                if (a == i) events.push_back(Event(EVENT_COLLISION, uint32_t(b), code));
            names.push_back("o" + std::to_string(i));
            objects.push_back(Object(names.back().c_str(), events));
        }
        Boot(objects);
        m_room->speed = speed;
        m_room->physics_world = new CPhysicsWorld(scale, speed);
    }

    CPhysicsWorld* World() { return static_cast<CPhysicsWorld*>(m_room->physics_world); }

    double Call(const char* name, CInstance* self, std::vector<DynValue> args = {}) {
        return EventGame::Call(name, self, nullptr, std::move(args));
    }

    // A box fixture definition (half sizes in pixels) with that density.
    int32_t BoxFixture(float halfWidth, float halfHeight, float density) {
        const int32_t f = int32_t(Call("physics_fixture_create", nullptr));
        Call("physics_fixture_set_box_shape", nullptr, {Value_Real(f), Value_Real(halfWidth), Value_Real(halfHeight)});
        Call("physics_fixture_set_density", nullptr, {Value_Real(f), Value_Real(density)});
        return f;
    }

    CInstance* BoxAt(int32_t object, float x, float y, float halfWidth, float halfHeight, float density) {
        CInstance* instance = Add(object, x, y);
        const int32_t f = BoxFixture(halfWidth, halfHeight, density);
        EXPECT_EQ(Call("physics_fixture_bind", instance, {Value_Real(f), Value_Real(-1)}), 0.0);
        Call("physics_fixture_delete", nullptr, {Value_Real(f)});
        return instance;
    }

    static b2Body* Body(CInstance* instance) { return Physics_ObjectOf(instance)->body; }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) Physics_StepRoom(m_room, false);
    }

    // Whether the last error shown holds the text (any text for ""); the
    // last error is emptied, so each check sees only what came after it.
    static bool LastErrorHas(const char* text) {
        const std::string last = Error_LastText();
        ShowErrorMessage("", false);
        return text[0] ? last.find(text) != std::string::npos : !last.empty();
    }

    std::vector<std::string> names;
};
