// OBJT and TMLN: objects with their events, and time lines with their
// moments. Each event or moment is an action list of "run code" actions
// whose code ids index the compiled game's code table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ContainerWriter.h"

namespace container {

struct ObjectEventDesc {
    int32_t type = 0;
    uint32_t number = 0;
    // One action per code id (the runner runs the first); empty writes an
    // action list with no actions.
    std::vector<int32_t> codeIds;
};

struct ShapePointDesc {
    float x = 0.0f;
    float y = 0.0f;
};

struct ObjectDesc {
    std::optional<std::string> name;  // none writes the offset 0
    uint32_t sprite = 0xFFFFFFFF;     // the word as stored
    bool visible = true;
    bool solid = false;
    int32_t depth = 0;
    bool persistent = false;
    int32_t parent = IFF_Object::PARENT_NONE;
    int32_t mask = -1;
    // Written from byte-code version 6 (friction, awake and kinematic from 9).
    bool usesPhysics = false;
    bool isSensor = false;
    int32_t collisionShape = 1;
    float density = 0.5f;
    float restitution = 0.1f;
    int32_t collisionGroup = 0;
    float linearDamping = 0.1f;
    float angularDamping = 0.1f;
    float friction = 0.2f;
    bool awake = true;
    bool kinematic = false;
    std::vector<ShapePointDesc> shapePoints;
    // Events in the order they are listed within their type's list.
    std::vector<ObjectEventDesc> events;
    // The number of event-type lists written (types past it are dropped).
    uint32_t typeLists = IFF_Object::EVENT_TYPE_LISTS;
};

// The slot of each object (a missing one writes the offset 0). Returns the
// position of each record in the OBJT chunk (missing ones: 0).
std::vector<size_t> WriteObjects(ContainerWriter& writer, const std::vector<std::optional<ObjectDesc>>& objects,
                                 int bytecodeVersion);

struct MomentDesc {
    int32_t time = 0;
    std::vector<int32_t> codeIds;  // as for ObjectEventDesc
};

struct TimeLineDesc {
    std::string name;
    std::vector<MomentDesc> moments;  // written in the order given
};

// Returns the position of each record in the TMLN chunk (missing ones: 0).
std::vector<size_t> WriteTimeLines(ContainerWriter& writer, const std::vector<std::optional<TimeLineDesc>>& timeLines);

}  // namespace container
