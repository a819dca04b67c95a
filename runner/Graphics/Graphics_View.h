// The room views of the legacy room format: following an instance within
// borders and at limited speed, the port scale, and drawing the room once
// for one view.
#pragma once

#include "Graphics_API/Graphics_API_Device.h"

class CRoom;
struct CCamera;
struct RoomView;

// Moves a view rectangle's start (x, y) after a followed object (index
// below 100000) or instance, within the borders, the room and the speeds
// (negative: unlimited); false, moving nothing, without a live target.
bool GR_View_FollowTarget(int32_t target, float* x, float* y, float width, float height, float borderX, float borderY,
                          float speedX, float speedY, const CRoom* room);

// Moves one view after its followed instance (object index below 100000,
// else instance id); nothing when there is no live target.
void GR_View_Follow(RoomView* view, const CRoom* room);
// A room view's camera for this frame: after its target, else rebuilt
// when its rectangle was changed; one with an update script is left alone.
void GR_Camera_Update(CCamera* camera, const CRoom* room);
// Moves every visible view after its instance and works out the port scale.
void GR_Views_Update();
// Draws the room for the view whose viewport and matrices are set.
void GR_Draw_View(const ViewBounds& rect);
