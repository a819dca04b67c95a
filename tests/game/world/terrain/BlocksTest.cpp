// Breaking blocks, the destroyed block's crumbling and regrowth, and the
// spikes' damage.
#include <gtest/gtest.h>

#include <optional>

#include "game/world/terrain/TerrainGame.h"

namespace {

using namespace terraintest;
using controllertest::FakeCall;
using controllertest::FakeCalls;
using controllertest::Record;

class Blocks : public TerrainGame {
protected:
    void SetUp() override {
        TerrainGame::SetUp();
        stop.emplace(scr::sfx_stop, Record<scr::sfx_stop>);
        play.emplace(scr::sfx_play, Record<scr::sfx_play>);
        hurt.emplace(scr::damage_player, Record<scr::damage_player>);
    }
    void Break(int32_t block) { bi::event_user(Ctx(block), 0); }
    // The one destroyed block of the room.
    int32_t Remnant() {
        const std::vector<CInstance*> all = h.InstancesOf("oDestroyedBlock");
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? -1 : all[0]->id;
    }
    std::vector<FakeCall> CallsOf(const char* script) {
        std::vector<FakeCall> found;
        for (const FakeCall& call : FakeCalls())
            if (call.script == script) found.push_back(call);
        return found;
    }
    double Sprite(int32_t id) { return Num(Get(id, bv::sprite_index)); }
    static double Index(const rt::Asset& asset) { return Num(rt::Val(asset)); }

    std::optional<rt::ScriptFake> stop, play, hurt;
};

TEST_F(Blocks, ABrokenBlockCrumblesLiesGoneAndGrowsBack) {
    const int32_t block = Place("oBlockShoot", 160, 160);
    Put(block, iv::material, 2);
    Break(block);
    EXPECT_FALSE(rt::set(bi::instance_exists(Ctx(-1), block)));
    const int32_t r = Remnant();
    EXPECT_EQ(Num(Get(r, iv::type)), 0);
    EXPECT_EQ(Num(Get(r, iv::regentime)), 240);
    EXPECT_EQ(Num(Get(r, bv::alarm, 0)), 240);
    ASSERT_EQ(CallsOf("sfx_stop").size(), 1u);
    EXPECT_EQ(CallsOf("sfx_play").size(), 1u);
    EXPECT_EQ(FakeCalls()[0].script, "sfx_stop") << "the sound is stopped before it plays again";
    EXPECT_EQ(FakeCalls()[0].args, std::vector<std::string>{"209"});

    for (int step = 1; step <= 3; ++step) {
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Sprite(r), Index(spr::sBlockShoot)) << step;
        EXPECT_EQ(Num(Get(r, bv::image_index)), 0) << step;
    }
    for (int step = 4; step <= 9; ++step) {
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Sprite(r), Index(spr::sBlockDestroy)) << step;
        EXPECT_EQ(Num(Get(r, bv::image_index)), 0.5 * (step - 3)) << step;
        EXPECT_EQ(Num(Get(r, bv::visible)), 1) << step;
    }
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(r, bv::visible)), 0) << "step 10";
    EXPECT_EQ(Num(Get(r, iv::state)), 1);

    ASSERT_EQ(h.Step(229), 229);
    EXPECT_EQ(Num(Get(r, iv::state)), 1) << "step 239";
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(r, iv::state)), 2) << "step 240: regrowth starts";
    EXPECT_EQ(Num(Get(r, bv::visible)), 1);
    EXPECT_EQ(Num(Get(r, bv::image_index)), 2.5);
    ASSERT_EQ(h.Step(5), 5);
    EXPECT_TRUE(h.InstancesOf("oBlockShoot").empty()) << "step 245";
    ASSERT_EQ(h.Step(1), 1);
    const std::vector<CInstance*> grown = h.InstancesOf("oBlockShoot");
    ASSERT_EQ(grown.size(), 1u) << "step 246";
    const int32_t b = grown[0]->id;
    EXPECT_EQ(X(b), 160);
    EXPECT_EQ(Y(b), 160);
    EXPECT_EQ(Num(Get(b, bv::visible)), 1);
    EXPECT_EQ(Num(Get(b, iv::material)), 0);
    EXPECT_EQ(Num(Get(b, iv::tileid)), 0);
    EXPECT_EQ(Num(Get(b, iv::regentime)), 240);
    EXPECT_TRUE(h.InstancesOf("oDestroyedBlock").empty());
}

TEST_F(Blocks, RegrowthWaitsAnotherPeriodWhileThePlayerIsInTheCell) {
    const int32_t block = Place("oBlockBomb", 160, 160);
    Break(block);
    const int32_t r = Remnant();
    EXPECT_EQ(Sprite(r), Index(spr::sBlockBomb));
    ASSERT_EQ(h.Step(245), 245);
    const int32_t p = NewCharacter(160, 160);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Get(r, iv::state)), 0) << "it crumbles again";
    EXPECT_EQ(Num(Get(r, bv::alarm, 0)), 240);
    EXPECT_TRUE(h.InstancesOf("oBlockBomb").empty());
    bi::instance_destroy(Ctx(p));
    // The camera the player's creation made follows no one now.
    for (CInstance* camera : h.InstancesOf("oCamera")) bi::instance_destroy(Ctx(camera->id));
    ASSERT_EQ(h.Step(245), 245);
    EXPECT_TRUE(h.InstancesOf("oBlockBomb").empty());
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(h.InstancesOf("oBlockBomb").size(), 1u) << "240 + 6 steps after the failed attempt";
}

TEST_F(Blocks, ABlockThatMayNotRegrowStaysGone) {
    const int32_t block = Place("oBlockMissile", 160, 160);
    Put(block, iv::regentime, -1);
    Break(block);
    const int32_t r = Remnant();
    ASSERT_EQ(h.Step(300), 300);
    EXPECT_EQ(Num(Get(r, iv::state)), 1);
    EXPECT_TRUE(h.InstancesOf("oBlockMissile").empty());
}

TEST_F(Blocks, EachKindLeavesItsTypeAndSymbol) {
    const struct {
        const char* object;
        double type;
        const rt::Asset* symbol;
    } cases[] = {{"oBlockShoot", 0, &spr::sBlockShoot},     {"oBlockBomb", 1, &spr::sBlockBomb},
                 {"oBlockMissile", 2, &spr::sBlockMissile}, {"oBlockSMissile", 3, &spr::sBlockSMissile},
                 {"oBlockSpeed", 4, &spr::sBlockSpeed},     {"oBlockPBomb", 6, &spr::sBlockPBomb},
                 {"oBlockScrew", 7, &spr::sBlockScrew}};
    double x = 0;
    for (const auto& k : cases) {
        const int32_t block = Place(k.object, x, 64);
        Put(block, iv::link_id, 3);
        Put(block, iv::delay, 7);
        Break(block);
        const std::vector<CInstance*> all = h.InstancesOf("oDestroyedBlock");
        ASSERT_FALSE(all.empty());
        const int32_t r = all.back()->id;
        EXPECT_EQ(X(r), x) << k.object;
        EXPECT_EQ(Num(Get(r, iv::type)), k.type) << k.object;
        EXPECT_EQ(Sprite(r), Index(*k.symbol)) << k.object;
        EXPECT_EQ(Num(Get(r, iv::link_id)), 3) << k.object;
        EXPECT_EQ(Num(Get(r, iv::delay)), 7) << k.object;
        x += 16;
    }
    EXPECT_EQ(CallsOf("sfx_play").size(), 7u);
}

TEST_F(Blocks, ASpeedBlockTouchedFromBelowBreaksAStepLater) {
    const int32_t block = Place("oBlockSpeed", 160, 160);
    Ctx(block)[bv::alarm][0] = 1;
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(h.Instance(block), nullptr);
    EXPECT_EQ(Num(Get(Remnant(), iv::type)), 4);
}

TEST_F(Blocks, ALinkGroupBreaksOnceEvenWhenItsTouchedMemberIsHitTwice) {
    const int32_t a = Place("oBlockShoot", 0, 0);
    const int32_t b = Place("oBlockShoot", 16, 0);
    const int32_t other = Place("oBlockShoot", 32, 0);
    for (int32_t id : {a, b}) Put(id, iv::link_id, 1);
    Put(other, iv::link_id, 2);
    for (int32_t id : {a, b, other}) Put(id, iv::regentime, 5);
    Run(a, scr::check_linkid);
    Break(a);
    EXPECT_EQ(h.InstancesOf("oDestroyedBlock").size(), 2u);
    EXPECT_NE(h.Instance(other), nullptr);
    EXPECT_EQ(CallsOf("sfx_play").size(), 2u);
    ASSERT_EQ(h.Step(20), 20);
    EXPECT_EQ(h.InstancesOf("oBlockShoot").size(), 3u) << "one block grows back in each cell";
}

// What the item menus answer for every item: the missile pickup.
DynValue* MissilePickup(CInstance*, CInstance*, DynValue* result, int, DynValue**) {
    const rt::Val pickup = obj::oMPickup;
    Value_Assign(result, &pickup.v);
    return result;
}

TEST_F(Blocks, TheBombItemBlockDropsItsItemWhileItIsUncollected) {
    rt::ScriptFake open(scr::scr_itemsopen, MissilePickup);
    const int32_t control = Place("oControl", 0, 0);
    controllertest::GiveStartedState(h.Instance(control));
    Put(control, iv::mod_158, 4);
    for (double collected : {0, 1}) {
        SetGlobal(gv::item, 4, collected);
        const int32_t block = Place("oBlockBombItem", 160, 160);
        EXPECT_EQ(Num(Get(block, iv::regentime)), 240) << "its Create runs the solid's";
        const int32_t blast = Place("oBombExpl", 160, 160, &spr::sSolid);
        // The one-frame square would end the explosion before it touched.
        Put(blast, bv::image_speed, 0);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(h.Instance(block), nullptr);
        const std::vector<CInstance*> drops = h.InstancesOf("oMPickup");
        ASSERT_EQ(drops.size(), collected == 0 ? 1u : 0u);
        for (CInstance* drop : drops) {
            EXPECT_EQ(X(drop->id), 160);
            EXPECT_EQ(Y(drop->id), 176);
            bi::instance_destroy(Ctx(drop->id));
        }
        EXPECT_EQ(Num(Get(Remnant(), iv::type)), 1);
        bi::instance_destroy(Ctx(Remnant()));
        bi::instance_destroy(Ctx(blast));
    }
}

}  // namespace
