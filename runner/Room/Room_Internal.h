// What the room units share among themselves.
#pragma once

#include <cstdint>

class CInstance;
class CRoom;

constexpr const char* TAG_ROOM_CLASS = "Files/Room/Room_Class";
constexpr const char* TAG_ROOM_MAIN = "Files/Room/Room_Main";

// Takes the instance out of the id map when the map holds this instance
// under its id.
void Room_ForgetId(CInstance* instance);
// Puts a new instance into the room's active list by depth, the id map and
// the spatial index.
void Room_Attach(CRoom* room, CInstance* instance);
// The target's definitions become copies of the source's.
void Room_CopyDefs(CRoom* target, const CRoom* source);
