// Where instances are: which instance covers a point, meets a shape, would
// meet an instance moved elsewhere, is nearest or furthest, and how far away
// one is. Each query walks instance lists or, in spatial mode, searches the
// room's R-tree for candidates; the instance's collision primitives decide.
//
// Targets are the integer codes every instance built-in reads: -1 self,
// -2 other, -3 every instance of the room, -4 noone, 0 to 99999 an object
// with its descendants, 100000 and up an instance id. Only live instances
// (neither marked for deletion nor deactivated) are found.
//
// The queries keep no state between calls, so the Destroy and Create events
// that position_destroy and position_change run may query again.
#pragma once

#include <cstdint>

#include "Code/Code_With.h"
#include "Object/Instance.h"

// The gap distance_to_object reports when it finds no candidate.
constexpr float QUERY_NO_DISTANCE = 1000000.0f;

// Neither marked for deletion nor deactivated.
inline bool Instance_IsLive(const CInstance* instance) { return !instance->marked && !instance->deactivated; }

// ---- the tests the motion built-ins build on ---------------------------------------

// Whether `self` standing at (x, y) would meet no solid instance, or no
// instance at all. Self's position is restored before returning.
bool Collision_PlaceFree(CInstance* self, float x, float y);
bool Collision_PlaceEmpty(CInstance* self, float x, float y);
// Whether `self` at (x, y) would meet a live instance of the target; -1
// names self (never met), -2 and -4 nothing.
bool Collision_PlaceMeeting(CInstance* self, int32_t target, float x, float y);
// The first live instance of the target that `self` at (x, y) would meet
// (precise); null when none. Self's position is restored.
CInstance* Instance_Place(CInstance* self, float x, float y, int32_t target);
// The first live instance of the target covering the point (precise).
CInstance* Instance_Position(float x, float y, int32_t target);

// ---- shape queries ------------------------------------------------------------------

// The first live instance of the target meeting the shape; null when none.
// `self` and `other` resolve -1 and -2 (either may be null); with `notme`
// self is never the result.
CInstance* Collision_Point(CInstance* self, CInstance* other, float x, float y, int32_t target, bool precise,
                           bool notme);
CInstance* Collision_Rectangle(CInstance* self, CInstance* other, float x1, float y1, float x2, float y2,
                               int32_t target, bool precise, bool notme);
CInstance* Collision_Circle(CInstance* self, CInstance* other, float x, float y, float radius, int32_t target,
                            bool precise, bool notme);
CInstance* Collision_Ellipse(CInstance* self, CInstance* other, float x1, float y1, float x2, float y2,
                             int32_t target, bool precise, bool notme);
CInstance* Collision_Line(CInstance* self, CInstance* other, float x1, float y1, float x2, float y2, int32_t target,
                          bool precise, bool notme);

// position_meeting: -1 and -2 become self's and other's ids. The direct
// entry the compiled game calls gives 1 or 0.
bool Position_Meeting(CInstance* self, CInstance* other, float x, float y, int32_t target);
uint8_t Position_Meeting_Direct(CInstance* self, CInstance* other, float x, float y, int32_t target);

// The live instance of -3 or of an object whose position is nearest to, or
// furthest from, the point; the first in list order wins a tie. Null for
// every other target.
CInstance* Instance_Nearest(float x, float y, int32_t target);
CInstance* Instance_Furthest(float x, float y, int32_t target);

// Destroys (as instance_destroy) or changes (as instance_change) every
// instance of the room covering the point (precise).
void Position_Destroy(float x, float y);
void Position_Change(float x, float y, int32_t objectIndex, bool performEvents);

// From self's bounding box to the point, and to the nearest bounding box of
// a live instance of the target (QUERY_NO_DISTANCE when there is none).
float Distance_ToPoint(CInstance* self, float x, float y);
float Distance_ToObject(CInstance* self, CInstance* other, int32_t target);
