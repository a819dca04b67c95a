// The game booted in an empty room for the platform engine and the terrain:
// terrain and characters placed by the test, scripts run on them.
#pragma once

#include "game/core/controller/ControllerGame.h"

namespace terraintest {

using controllertest::Num;
using controllertest::Str;

class TerrainGame : public controllertest::ControllerGame {
protected:
    // An instance of the object at (x, y); the sprite, when given, is its
    // collision shape (the terrain objects' own sprites are placeholders).
    int32_t Place(const char* object, double x, double y, const rt::Asset* sprite = nullptr) {
        const int32_t id = h.Create(object, x, y);
        EXPECT_GE(id, 100000) << object;
        if (sprite) Put(id, bv::sprite_index, *sprite);
        return id;
    }
    // A 16x16 solid with its top left corner at (x, y).
    int32_t Solid(double x, double y) { return Place("oSolid1", x, y); }
    // A platform-engine instance with the box (left, top, right, bottom).
    int32_t Engine(const char* object, double x, double y, double l, double t, double r, double b) {
        const int32_t id = Place(object, x, y);
        Run(id, scr::makeActive);
        Run(id, scr::setCollisionBounds, l, t, r, b);
        return id;
    }
    // The standing player's box.
    int32_t Player(double x, double y) { return Engine("oCharacter", x, y, -6, -27, 6, 0); }
    double X(int32_t id) { return Num(Get(id, bv::x)); }
    double Y(int32_t id) { return Num(Get(id, bv::y)); }
};

}  // namespace terraintest
