// The hold scripts and the compiled game have on instances: whether
// instances of a target exist, how many, the n-th one, copies, and
// deactivation and activation. Targets are the codes of Instance_Query.h.
//
// Object and activation moves between lists wait for the end of the event
// pass, so the existence test and the count also look at the pending lists
// for instances that changed during the pass. Activation takes effect for
// every query at once through the instance's deactivated flag.
#pragma once

#include <cstdint>

class CInstance;

bool Instance_Exists(CInstance* self, CInstance* other, int32_t target);
int32_t Instance_Number(CInstance* self, CInstance* other, int32_t target);
// The n-th live instance of -3 (depth order), of an object (its list order)
// or the instance of an id (n = 0 only); null when there is none.
CInstance* Instance_Find(int32_t target, int32_t n);
// The n-th instance of the room's active list, counting every instance in
// it; null when n is out of range.
CInstance* Instance_IdGet(int32_t n);

// A new instance of self's object with self's whole state and its own id,
// to be re-sorted by depth after the pass; its Create event runs when
// `performEvent` is set. Null without self or a room.
CInstance* Instance_Copy(CInstance* self, bool performEvent);

// Instances marked for deletion are left alone by the all, object and
// region forms. With `notme`, self stays (or becomes) active again.
void Instance_DeactivateAll(CInstance* self, bool notme);
void Instance_DeactivateObject(CInstance* self, CInstance* other, int32_t target);
void Instance_ActivateAll();
void Instance_ActivateObject(CInstance* self, CInstance* other, int32_t target);
// The region runs from (left, top) to (left + width, top + height), edges
// inside. With `inside` the instances touching or inside it change, else
// those wholly outside it. An instance with a sprite or a mask is judged by
// its bounding box, any other by its position.
void Instance_DeactivateRegion(CInstance* self, float left, float top, float width, float height, bool inside,
                               bool notme);
void Instance_ActivateRegion(float left, float top, float width, float height, bool inside);

// The entries the compiled game calls without an argument array.
uint8_t Instance_Exists_Direct(CInstance* self, CInstance* other, int32_t target);
int32_t Instance_Number_Direct(CInstance* self, CInstance* other, int32_t target);
