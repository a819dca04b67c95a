// A room with 16 x 16 box sprites for the motion tests: a mover, solid walls
// and non-solid things placed by position; built-ins are called by name with
// the mover as self, as compiled code calls them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Code/Code_Function.h"
#include "Code/Value.h"
#include "Object/Instance.h"
#include "Object/Instance_Spatial.h"
#include "Object/MP_Grid.h"
#include "Path/Path_Main.h"
#include "runner/Object/TestWorld.h"
#include "runner/Sprite/SpriteFixture.h"

class MotionWorld : public SpriteTest {
protected:
    static constexpr int32_t S_BOX = 0;  // 16 x 16, origin (0, 0), no masks: the box decides
    static constexpr int32_t S_DOT = 1;  // 4 x 4, origin (0, 0), precise, solid only at (1, 1)
    static constexpr int32_t ROOM_W = 200;
    static constexpr int32_t ROOM_H = 100;

    void SetUp() override {
        SpriteTest::SetUp();
        container::SpriteDesc box = Sprite("sBox", 1, {});
        box.width = box.height = 16;
        box.bboxRight = box.bboxBottom = 15;
        container::SpriteDesc dot = Sprite("sDot", 1, {{"....", ".#..", "....", "...."}});
        dot.bboxRight = dot.bboxBottom = 3;
        ASSERT_TRUE(Load(Game({box, dot}))) << Log();
        world = std::make_unique<TestWorld>();
        world->room->width = ROOM_W;
        world->room->height = ROOM_H;
        oMover = world->AddObject();
        oWall = world->AddObject();
        oThing = world->AddObject();
        mover = Place(oMover, 0, 0);
    }

    void TearDown() override {
        MotionGrid_FreeAll();
        Path_Init();
        world.reset();
        SpatialIndex_Destroy();
        SpriteTest::TearDown();
    }

    CInstance* Place(int32_t object, float x, float y, int32_t sprite = S_BOX) {
        CInstance* instance = world->room->AddInstance(x, y, object);
        instance->SetSpriteIndex(sprite);
        instance->solid = object == oWall;
        return instance;
    }

    // The built-in's real result; NaN when it set none.
    double Call(const char* name, std::vector<double> args, CInstance* self = nullptr) {
        int32_t id = -1;
        EXPECT_TRUE(Code_Function_Find(name, &id)) << name;
        std::vector<DynValue> values;
        for (double a : args) values.push_back(Value_Real(a));
        std::vector<DynValue*> pointers;
        for (DynValue& v : values) pointers.push_back(&v);
        DynValue result = Value_Undefined();
        if (id >= 0) Builtin_CallById(self, self, &result, int(values.size()), id, pointers.data());
        const double real = Value_Kind(&result) == VALUE_REAL ? result.real : std::nan("");
        Value_Release(&result);
        return real;
    }
    double Move(const char* name, std::vector<double> args) { return Call(name, std::move(args), mover); }

    void Put(CInstance* instance, float x, float y) {
        instance->SetPosition(x, y);
        instance->xprevious = x;
        instance->yprevious = y;
    }

    std::unique_ptr<TestWorld> world;
    int32_t oMover = 0, oWall = 0, oThing = 0;
    CInstance* mover = nullptr;
};
