// Where rooms, instances and the game step meet the physics world.
#pragma once

class CInstance;
class CPhysicsObject;
class CPhysicsWorld;
class CRoom;

CPhysicsWorld* Physics_CurrentWorld();
CPhysicsObject* Physics_ObjectOf(const CInstance* instance);
// The frame rate the world steps against: the room speed, or the game's
// frame rate in game-speed mode.
float Physics_FrameRate(const CRoom* room);

// The room reader: a world when the room record enables physics.
void Physics_CreateRoomWorld(CRoom* room);
// Room start: the stored room's world copied into the running room.
void Physics_CopyRoomWorld(CRoom* target, const CRoom* source);
void Physics_DestroyRoomWorld(CRoom* room);
// The motion pass: false when the room has no world (instances then move by
// their speeds).
bool Physics_StepRoom(CRoom* room, bool anyOnPath);
// Instance destruction.
void Physics_DeleteInstanceObject(CInstance* instance);
// The change of object: the old body goes, the new object's comes when it
// uses physics.
void Physics_RebuildInstance(CInstance* instance);
// The body the instance's object describes, when it uses physics and the
// room has a world.
void Physics_CreateFromObject(CInstance* instance, CRoom* room);
