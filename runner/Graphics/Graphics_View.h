// The room views of the legacy room format: following an instance within
// borders and at limited speed, the port scale, and drawing the room once
// for one view.
#pragma once

#include "Graphics_API/Graphics_API_Device.h"

class CRoom;
struct RoomView;

// Moves one view after its followed instance (object index below 100000,
// else instance id); nothing when there is no live target.
void GR_View_Follow(RoomView* view, const CRoom* room);
// Moves every visible view after its instance and works out the port scale.
void GR_Views_Update();
// Draws the room for the view whose viewport and matrices are set.
void GR_Draw_View(const ViewBounds& rect);
