// Item spheres: what breaks a sphere and a decoy, the pickup and flash an
// opened sphere leaves, and the sphere of a collected item at room start.
#include <gtest/gtest.h>

#include "game/world/doors/DoorsGame.h"

void qvl_Object_oItemBall_Other_4(CInstance* self, CInstance* other);

namespace {

using namespace doorstest;

class ItemSpheres : public DoorsGame {
protected:
    void SetUp() override {
        DoorsGame::SetUp();
        Controller();
        SetGlobal(gv::veyra_message_item_id, -1);
    }
    int32_t Sphere(double item, const char* object = "oItemBall") {
        const int32_t id = Place(object, 200, 200);
        if (item >= 0) Put(id, iv::myitem, item);
        return id;
    }
    // A weapon's 16-pixel square over the sphere at (200, 200), held on the
    // square's one frame so that no weapon ends its animation before it
    // meets the sphere.
    int32_t Weapon(const char* object) {
        const int32_t id = Place(object, 200, 184, SQUARE);
        Put(id, iv::wbeam, 0);
        Put(id, bv::image_speed, 0);
        // A power-bomb blast would grow from nothing.
        Put(id, bv::image_xscale, 1);
        Put(id, bv::image_yscale, 1);
        return id;
    }
    double Veyra() { return Num(Global(gv::veyra_message_item_id)); }
};

TEST_F(ItemSpheres, ABeamOpensTheSphereIntoItsPickupAndEndsThere) {
    const int32_t sphere = Sphere(52);
    const int32_t block = Num(Get(sphere, iv::myblock));
    const int32_t beam = Weapon("oBeam");
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FALSE(Alive(sphere));
    EXPECT_FALSE(Alive(block));
    EXPECT_FALSE(Alive(beam));
    EXPECT_EQ(Calls("oBeam Other 10", beam), 1u) << "the beam's impact";
    const std::vector<CInstance*> pickups = h.InstancesOf("oItemM_52");
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(X(pickups[0]->id), 200);
    EXPECT_EQ(Y(pickups[0]->id), 200);
    EXPECT_EQ(Veyra(), 52);
    const std::vector<CInstance*> effects = h.InstancesOf("oFXTrail");
    ASSERT_EQ(effects.size(), 2u);
    const bool flashFirst = Num(Get(effects[0]->id, bv::depth)) == -10;
    const int32_t copy = effects[flashFirst ? 1 : 0]->id, flash = effects[flashFirst ? 0 : 1]->id;
    EXPECT_EQ(Num(Get(copy, bv::depth)), 10) << "the still copy behind the pickup";
    EXPECT_EQ(Num(Get(copy, bv::sprite_index)), Num(rt::Val(spr::sItemBall1)));
    EXPECT_EQ(Num(Get(flash, bv::depth)), -10) << "the flash in front";
    EXPECT_EQ(Num(Get(flash, bv::sprite_index)), Num(rt::Val(spr::sItemBallFX)));
    EXPECT_EQ(Num(Get(flash, iv::additive)), 1);
    EXPECT_FLOAT_EQ(Num(Get(flash, iv::fadespeed)), 0.1);
}

TEST_F(ItemSpheres, AMissileExplodesOnTheSphereAndItsExplosionOpensIt) {
    const int32_t sphere = Sphere(5);
    const int32_t missile = Weapon("oMissile");
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_TRUE(Alive(sphere)) << "the missile does not open it";
    EXPECT_EQ(Calls("oMissile Other 10", missile), 1u);
    bi::instance_destroy(Ctx(missile));
    Weapon("oMissileExpl");
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FALSE(Alive(sphere));
    EXPECT_EQ(h.InstancesOf("oItemOstrel").size(), 1u);
    EXPECT_EQ(Veyra(), 5);
}

TEST_F(ItemSpheres, EveryExplosionAndTheBeamSparkOpenASphere) {
    for (const char* weapon : {"oBombExpl", "oPBombExpl", "oFXAnimSparkItem"}) {
        const int32_t sphere = Sphere(12, "oItemBall3");
        const int32_t w = Weapon(weapon);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_FALSE(Alive(sphere)) << weapon;
        bi::instance_destroy(Ctx(w));
    }
    EXPECT_EQ(h.InstancesOf("oItemWBeam").size(), 3u);
}

TEST_F(ItemSpheres, ASphereWithoutAnItemFlashesAndLeavesNothing) {
    for (const double item : {1.0, -1.0}) {
        const int32_t sphere = Sphere(item);
        const int32_t bomb = Weapon("oBombExpl");
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_FALSE(Alive(sphere));
        EXPECT_EQ(Veyra(), 1) << "an unset item acts as 1";
        EXPECT_EQ(h.InstancesOf("oItem").size(), 0u);
        EXPECT_EQ(h.InstancesOf("oFXTrail").size(), 2u);
        bi::instance_destroy(Ctx(bomb));
        for (CInstance* fx : h.InstancesOf("oFXTrail")) bi::instance_destroy(Ctx(fx->id));
    }
}

TEST_F(ItemSpheres, ADecoyStandsUpToBeamsAndBreaksUnderBombsLeavingOnlyTheFlash) {
    const int32_t decoy = Place("oFakeItemBall", 200, 200);
    const int32_t block = Num(Get(decoy, iv::myblock));
    EXPECT_EQ(Num(Get(decoy, bv::image_speed)), 0);
    const int32_t beam = Weapon("oBeam");
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_TRUE(Alive(decoy));
    EXPECT_EQ(CallsOf("oBeam Other 10").size(), 0u);
    bi::instance_destroy(Ctx(beam));
    Weapon("oPBombExpl");
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_FALSE(Alive(decoy));
    EXPECT_FALSE(Alive(block));
    EXPECT_EQ(Veyra(), -1);
    EXPECT_EQ(h.InstancesOf("oFXTrail").size(), 2u);
    EXPECT_EQ(h.InstancesOf("oItem").size(), 0u);
}

TEST_F(ItemSpheres, ASphereOfACollectedItemGoesAtRoomStartMarkingItsCell) {
    SetGlobal(gv::mapoffsetx, 3);
    SetGlobal(gv::mapoffsety, 4);
    SetGlobal(gv::item, 10, 1);
    Ctx(-1)[gv::dmap](3, 4) = 1;
    const int32_t sphere = Sphere(10);
    const int32_t block = Num(Get(sphere, iv::myblock));
    EXPECT_EQ(Num(Get(sphere, bv::image_speed)), 0.25);
    qvl_Object_oItemBall_Other_4(h.Instance(sphere), h.Instance(sphere));
    EXPECT_FALSE(Alive(sphere));
    EXPECT_FALSE(Alive(block));
    EXPECT_EQ(Num(Ctx(-1)[gv::dmap](3, 4)), 2);
    EXPECT_EQ(Num(Get(sphere, bv::image_speed)), 0.25) << "it animates outside rm_a2a07";
}

}  // namespace
