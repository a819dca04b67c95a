// Drawing the live tiles of a room: each tile is a rectangle of its
// background's picture, tinted by its blend colour and alpha.
#pragma once

#include <cstdint>

class CRoom;
struct RoomTile;

// Draws one tile when it is visible and its background has a picture.
void Room_DrawTile(const RoomTile& tile);
// Draws, in array order, every visible tile of the room at that depth.
void Room_DrawTilesAtDepth(const CRoom* room, float depth);
