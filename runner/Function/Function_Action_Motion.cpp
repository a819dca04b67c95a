// Actions that move, create, destroy and change the calling instance, set
// its sprite, alarms and time line. Without a calling instance they do
// nothing (a call from outside any instance has nothing to act on).
#include <cmath>
#include <cstring>

#include "Base/Common_Random.h"
#include "Function/Function_Action.h"
#include "Object/Instance.h"
#include "Object/Instance_MotionPlanning.h"
#include "Object/Instance_Query.h"
#include "Object/Object_Find.h"
#include "Room/Room_Class.h"
#include "Run/Run_Command.h"
#include "Run/Run_Event.h"
#include "Runner/Runner_Error.h"
#include "Sprite/Sprite_Main.h"
#include "Variable/Variable_CRC32.h"

bool Action_Relative = false;

namespace {

constexpr int MOVE_DIRECTION_COUNT = 9;
constexpr int MOVE_STOP = 4;
// The 3 x 3 grid of action_move read from its bottom row up.
constexpr float MOVE_DIRECTIONS[MOVE_DIRECTION_COUNT] = {225, 270, 315, 180, 0, 0, 135, 90, 45};
constexpr int MOVE_RANDOM_TRIES = 99;
constexpr int RANDOM_OBJECT_COUNT = 4;
constexpr int32_t ALL_INSTANCES = -3;

float F(DynValue* args, int i) { return Arg_GetFloat(args, i); }
int32_t I(DynValue* args, int i) { return Arg_GetInt32(args, i); }

// A coordinate drawn in [low, high), snapped down to the grid when one is
// given. An empty range (a box exactly as wide as the room) keeps `low`:
// there is nothing to draw from.
float RandomCoordinate(int32_t low, int32_t high, int32_t snap) {
    double value = low;
    if (high > low) value = low + double(Random_Int(high - low));
    if (snap > 0) value = snap * std::floor(value / snap);
    return float(value);
}

}  // namespace

void Action_Move(CInstance* self, const char* directions, double speed) {
    if (!directions || std::strlen(directions) != MOVE_DIRECTION_COUNT) {
        ReportRuntimeError("Wrong argument to action_move().", false);
        return;
    }
    if (!std::strchr(directions, '1')) return;
    if (Action_Relative) speed += self->speed;
    self->SetSpeed(float(speed));
    int32_t index = 0;
    do {
        index = int32_t(Random_Int(MOVE_DIRECTION_COUNT));
    } while (directions[index] != '1');
    if (index == MOVE_STOP) {
        self->SetDirection(0.0f);
        self->SetSpeed(0.0f);
        return;
    }
    self->SetDirection(MOVE_DIRECTIONS[index]);
}

CInstance* Action_CreateObject(CInstance* self, int32_t objectIndex, float x, float y) {
    return Action_CreateObjectMotion(self, objectIndex, x, y, NAN, NAN);
}

// A NaN speed marks the plain creation: nothing is set before the Create
// event.
CInstance* Action_CreateObjectMotion(CInstance* self, int32_t objectIndex, float x, float y, float speed,
                                     float direction) {
    if (!Object_Exists(objectIndex) || !Run_CurrentRoom) {
        ReportRuntimeError(String_WithInt("Creating instance for non-existing object: ", objectIndex), false);
        return nullptr;
    }
    if (Action_Relative && self) {
        x += self->x;
        y += self->y;
    }
    CInstance* made = Run_CurrentRoom->AddInstance(x, y, objectIndex);
    if (!std::isnan(speed)) {
        made->SetSpeed(speed);
        made->SetDirection(direction);
    }
    Instance_PerformEvent(made, made, EVENT_CREATE, 0);
    made->create_done = 1;
    return made;
}

void Instance_Destroy(CInstance* instance) { Command_Destroy(instance); }

void F_ActionNothing(DynValue*, CInstance*, CInstance*, int, DynValue*) {}

void F_ActionSetSprite(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    Command_SetSprite(self, I(args, 0));
    const float scale = F(args, 1);
    if (scale > 0.0f) {
        self->SetImageXScale(scale);
        self->SetImageYScale(scale);
    }
}

void F_ActionSetRelative(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Action_Relative = Arg_GetBool(args, 0);
}

void F_ActionMove(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    const char* directions = Value_Kind(&args[0]) == VALUE_STRING ? Value_GetStringText(&args[0]) : nullptr;
    Action_Move(self, directions, Arg_GetReal(args, 1));
}

void F_ActionSetMotion(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    if (Action_Relative) {
        self->AddMotion(F(args, 0), F(args, 1));
        return;
    }
    self->SetDirection(F(args, 0));
    self->SetSpeed(F(args, 1));
}

void F_ActionSetHSpeed(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) self->SetHSpeed(Action_Rel(F(args, 0), self->hspeed));
}

void F_ActionSetVSpeed(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) self->SetVSpeed(Action_Rel(F(args, 0), self->vspeed));
}

void F_ActionSetGravity(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    self->gravity_direction = Action_Rel(F(args, 0), self->gravity_direction);
    self->gravity = Action_Rel(F(args, 1), self->gravity);
}

void F_ActionSetFriction(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) self->friction = Action_Rel(F(args, 0), self->friction);
}

void F_ActionMovePoint(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) Motion_TowardsPoint(self, Action_Rel(F(args, 0), self->x), Action_Rel(F(args, 1), self->y), F(args, 2));
}

void F_ActionMoveTo(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) self->SetPosition(Action_Rel(F(args, 0), self->x), Action_Rel(F(args, 1), self->y));
}

void F_ActionMoveStart(DynValue*, CInstance* self, CInstance*, int, DynValue*) {
    if (self) self->SetPosition(self->xstart, self->ystart);
}

void F_ActionMoveRandom(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self || !Run_CurrentRoom) return;
    const int32_t hsnap = I(args, 0);
    const int32_t vsnap = I(args, 1);
    int32_t xlow = 0, xhigh = Run_CurrentRoom->width;
    int32_t ylow = 0, yhigh = Run_CurrentRoom->height;
    if (Sprite_Exists(self->sprite_index) || Sprite_Exists(self->mask_index)) {
        self->RefreshBoundingBox();
        xlow = int32_t(std::rint(self->x - self->bbox_left));
        xhigh = int32_t(std::rint(Run_CurrentRoom->width + self->x - self->bbox_right));
        ylow = int32_t(std::rint(self->y - self->bbox_top));
        yhigh = int32_t(std::rint(Run_CurrentRoom->height + self->y - self->bbox_bottom));
    }
    for (int i = 0; i < MOVE_RANDOM_TRIES; ++i) {
        const float x = RandomCoordinate(xlow, xhigh, hsnap);
        const float y = RandomCoordinate(ylow, yhigh, vsnap);
        if (Collision_PlaceFree(self, x, y)) {
            self->SetPosition(x, y);
            return;
        }
    }
}

void F_ActionSnap(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) Motion_Snap(self, F(args, 0), F(args, 1));
}

void F_ActionWrap(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    const int32_t direction = I(args, 0);
    Motion_Wrap(self, direction == 0 || direction == 2, direction == 1 || direction == 2);
}

void F_ActionReverseXDir(DynValue*, CInstance* self, CInstance*, int, DynValue*) {
    if (self) self->SetHSpeed(-self->hspeed);
}

void F_ActionReverseYDir(DynValue*, CInstance* self, CInstance*, int, DynValue*) {
    if (self) self->SetVSpeed(-self->vspeed);
}

void F_ActionMoveContact(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) Motion_Contact(self, F(args, 0), F(args, 1), Arg_GetBool(args, 2));
}

void F_ActionBounce(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) Motion_Bounce(self, Arg_GetBool(args, 0), Arg_GetBool(args, 1));
}

void F_ActionPath(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) self->StartPath(I(args, 0), F(args, 1), 1.0f, 0.0f, !Arg_GetBool(args, 3), I(args, 2));
}

void F_ActionPathEnd(DynValue*, CInstance* self, CInstance*, int, DynValue*) {
    if (self) self->StartPath(-1, 0.0f, 1.0f, 0.0f, false, 0);
}

void F_ActionPathPosition(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) self->SetPathPosition(Action_Rel(F(args, 0), self->path_position));
}

void F_ActionPathSpeed(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) self->SetPathSpeed(Action_Rel(F(args, 0), self->path_speed));
}

void F_ActionLinearStep(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    Motion_LinearStep(self, Action_Rel(F(args, 0), self->x), Action_Rel(F(args, 1), self->y), F(args, 2),
                      ALL_INSTANCES, Arg_GetBool(args, 3));
}

void F_ActionPotentialStep(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    Motion_PotentialStep(self, Action_Rel(F(args, 0), self->x), Action_Rel(F(args, 1), self->y), F(args, 2),
                         ALL_INSTANCES, I(args, 3) > 0);
}

void F_ActionKillObject(DynValue*, CInstance* self, CInstance*, int, DynValue*) { Instance_Destroy(self); }

void F_ActionCreateObject(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    Action_CreateObject(self, I(args, 0), F(args, 1), F(args, 2));
}

void F_ActionCreateObjectMotion(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    Action_CreateObjectMotion(self, I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}

void F_ActionCreateObjectRandom(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    int32_t objects[RANDOM_OBJECT_COUNT];
    bool any = false;
    for (int i = 0; i < RANDOM_OBJECT_COUNT; ++i) {
        objects[i] = I(args, i);
        any = any || Object_Exists(objects[i]);
    }
    if (!any) return;
    int32_t chosen = -1;
    do {
        chosen = objects[Random_Int(RANDOM_OBJECT_COUNT)];
    } while (!Object_Exists(chosen));
    Action_CreateObject(self, chosen, F(args, 4), F(args, 5));
}

void F_ActionChangeObject(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) Command_ChangeInstance(self, I(args, 0), Arg_GetBool(args, 1));
}

void F_ActionKillPosition(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    const float x = self ? Action_Rel(F(args, 0), self->x) : F(args, 0);
    const float y = self ? Action_Rel(F(args, 1), self->y) : F(args, 1);
    Position_Destroy(x, y);
}

void F_ActionSpriteSet(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    Command_SetSprite(self, I(args, 0));
    const float subimage = F(args, 1);
    if (subimage >= 0.0f) self->image_index = subimage;
    self->image_speed = F(args, 2);
}

void F_ActionSpriteTransform(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    float xscale = F(args, 0);
    float yscale = F(args, 1);
    const int32_t mirror = I(args, 3);
    if (mirror == 1 || mirror == 3) xscale = -xscale;
    if (mirror == 2 || mirror == 3) yscale = -yscale;
    self->SetImageXScale(xscale);
    self->SetImageYScale(yscale);
    self->SetImageAngle(F(args, 2));
}

void F_ActionSpriteColour(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    self->image_blend = uint32_t(I(args, 0));
    self->image_alpha = F(args, 1);
}

void F_ActionSetAlarm(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    int32_t steps = I(args, 0);
    const int32_t alarm = I(args, 1);
    if (Action_Relative && self->GetAlarm(uint32_t(alarm)) >= 0) steps += self->GetAlarm(uint32_t(alarm));
    self->SetAlarm(uint32_t(alarm), steps);
}

void F_ActionSetTimeline(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    self->timeline_index = I(args, 0);
    self->timeline_position = F(args, 1);
    self->timeline_running = 1;
}

void F_ActionSetTimelinePosition(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) self->timeline_position = Action_Rel(F(args, 0), self->timeline_position);
}

void F_ActionSetTimelineSpeed(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (self) self->timeline_speed = Action_Rel(F(args, 0), self->timeline_speed);
}

void F_ActionTimelineSet(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    self->timeline_index = I(args, 0);
    self->timeline_position = F(args, 1);
    self->timeline_running = I(args, 2) == 0 ? 1 : 0;
    self->timeline_loop = I(args, 3) == 1 ? 1 : 0;
}

void F_ActionTimelineStart(DynValue*, CInstance* self, CInstance*, int, DynValue*) {
    if (self) self->timeline_running = 1;
}

void F_ActionTimelinePause(DynValue*, CInstance* self, CInstance*, int, DynValue*) {
    if (self) self->timeline_running = 0;
}

void F_ActionTimelineStop(DynValue*, CInstance* self, CInstance*, int, DynValue*) {
    if (!self) return;
    self->timeline_position = 0.0f;
    self->timeline_running = 0;
}
