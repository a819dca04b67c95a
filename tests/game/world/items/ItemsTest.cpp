// Pickups: the activation delay, the collection (record, count, map mark,
// message, removal), the removal at room start, the upgrades' grants and
// messages, the generic tanks and the numbered expansions.
#include <gtest/gtest.h>

#include "game/world/doors/DoorsGame.h"
#include "world/items/ItemNumbers.h"

void qvl_Object_oItem_Other_4(CInstance* self, CInstance* other);

namespace {

using namespace doorstest;

class Items : public DoorsGame {
protected:
    void SetUp() override {
        DoorsGame::SetUp();
        control = Controller();
        player = Player(1000, 1000);
        h.Create("oCamera", 0, 0);
        SetGlobal(gv::mapoffsetx, 10);
        SetGlobal(gv::mapoffsety, 20);
        SetGlobal(gv::itemstaken, 0);
        SetGlobal(gv::veyra_message_item_id, -1);
        Put(control, iv::veyramessage, 0);
    }
    // The player over the pickup standing at (x, y).
    void Touch(double x, double y) {
        Put(player, bv::x, x + 8);
        Put(player, bv::y, y);
    }
    double Mark(int x, int y) { return Num(Ctx(-1)[gv::dmap](x, y)); }
    void SetMark(int x, int y, double v) { Ctx(-1)[gv::dmap](x, y) = v; }
    int32_t control = -1, player = -1;
};

TEST_F(Items, AnExpansionIsCollectedOnlyOnceActiveAndHandsOverToTheItemScene) {
    for (const double difficulty : {0, 2}) {
        SetGlobal(gv::difficulty, difficulty);
        Put(control, iv::mod_Mstartingcount, 15);
        SetGlobal(gv::maxmissiles, 15);
        SetGlobal(gv::item, 52, 0);
        SetMark(10, 20, 1);
        const int32_t pickup = Place("oItemM_52", 100, 200);
        Touch(100, 200);
        ASSERT_EQ(h.Step(29), 29);
        EXPECT_EQ(Num(Global(gv::item, 52)), 0) << "contact before alarm 0 does nothing";
        EXPECT_TRUE(Alive(pickup));
        const int32_t room = h.CurrentRoom();
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Num(Global(gv::item, 52)), 1);
        EXPECT_EQ(h.CurrentRoom(), h.RoomIndex("itemroom"));
        EXPECT_EQ(Num(Global(gv::transitiontype)), 3);
        EXPECT_EQ(Num(Global(gv::currentroom)), room);
        EXPECT_EQ(Num(Global(gv::itemtype)), 0) << "the first missile expansion shows the full scene";
        EXPECT_EQ(Num(Global(gv::maxmissiles)), difficulty == 2 ? 17 : 20);
        EXPECT_EQ(Num(Global(gv::missiles)), difficulty == 2 ? 17 : 20);
        EXPECT_EQ(Mark(10, 20), 2) << "no other pickup near";
        EXPECT_EQ(CallsOf("oControl Other 12").size(), 1u);
        bi::room_goto(Ctx(control), room);
        ASSERT_EQ(h.Step(1), 1);
        FakeCalls().clear();
    }
    EXPECT_EQ(Num(Global(gv::itemstaken)), 2);
}

TEST_F(Items, TheMapCellKeepsItsMarkWhileAnotherPickupStandsNear) {
    rt::ScriptFake message(scr::display_itemmsg, Record<scr::display_itemmsg>);
    SetGlobal(gv::item, 52, 0);
    SetMark(10, 20, 1);
    const int32_t pickup = Place("oItemM_52", 100, 200);
    Place("oItemM_53", 280, 200);
    Put(pickup, iv::active, 1);
    Put(pickup, bv::visible, 0);
    Touch(100, 200);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Global(gv::item, 52)), 1);
    EXPECT_EQ(Mark(10, 20), 1) << "164 pixels from another pickup";
    EXPECT_EQ(h.InstancesOf("oFXTrail").size(), 0u) << "an invisible pickup leaves no copy";
    ASSERT_EQ(CallsOf("display_itemmsg").size(), 1u);
}

TEST_F(Items, APickupOfTheLastSphereOpenedCountsTowardTheLogTrigger) {
    rt::ScriptFake message(scr::display_itemmsg, Record<scr::display_itemmsg>);
    SetGlobal(gv::veyra_message_item_id, 10);
    for (const auto& [object, counts] : {std::pair{"oItemCBeam", 1.0}, std::pair{"oItemIBeam", 1.0}}) {
        const int32_t pickup = Place(object, 100, 200);
        Put(pickup, iv::active, 1);
        Touch(100, 200);
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Num(Get(control, iv::veyramessage)), counts) << object;
        ASSERT_EQ(h.InstancesOf("oFXTrail").size(), 1u) << "a fading copy of the pickup";
        bi::instance_destroy(Ctx(h.InstancesOf("oFXTrail")[0]->id));
    }
    EXPECT_EQ(Num(Global(gv::cbeam)), 1);
    EXPECT_EQ(Num(Global(gv::ibeam)), 1);
}

TEST_F(Items, AtRoomStartACollectedPickupMarksItsCellAndGoes) {
    SetGlobal(gv::item, 52, 1);
    SetGlobal(gv::item, 53, 0);
    SetMark(10, 20, 1);
    SetMark(11, 20, 1);
    const int32_t collected = Place("oItemM_52", 100, 200);
    const int32_t open = Place("oItemM_53", 420, 200);
    qvl_Object_oItem_Other_4(h.Instance(open), h.Instance(open));
    qvl_Object_oItem_Other_4(h.Instance(collected), h.Instance(collected));
    EXPECT_FALSE(Alive(collected));
    EXPECT_TRUE(Alive(open));
    EXPECT_EQ(Mark(10, 20), 2);
    EXPECT_EQ(Mark(11, 20), 1);
}

TEST_F(Items, UpgradesTakeTheirNumbersAndMessages) {
    struct Case {
        const char* object;
        double number;
        const char* name;
        const char* button;
    };
    const Case cases[] = {
        {"oItemBomb", 0, "Bombs", "Fire"},           {"oItemPowergrip", 1, "PowerGrip", ""},
        {"oItemJumpBall", 3, "JumpBall", "Jump"},    {"oItemHijump", 4, "HiJump", ""},
        {"oItemOstrel", 5, "OstrelSuit", ""},        {"oItemSpaceJump", 6, "SpaceJump", ""},
        {"oItemSpeedBooster", 7, "SpeedBooster", ""}, {"oItemScrewAttack", 8, "ScrewAttack", ""},
        {"oItemGravity", 9, "GravitySuit", ""},      {"oItemCBeam", 10, "ChargeBeam", "Fire"},
        {"oItemIBeam", 11, "IceBeam", ""},           {"oItemWBeam", 12, "WaveBeam", ""},
        {"oItemSBeam", 13, "KirvexBeam", ""},        {"oItemPBeam", 14, "PlasmaBeam", ""},
    };
    for (const Case& k : cases) {
        const int32_t id = Place(k.object, 100, 200);
        EXPECT_EQ(Num(Get(id, iv::itemid)), k.number) << k.object;
        EXPECT_EQ(Str(Get(id, iv::text1)), Str(scr::get_text(Ctx(id), "Items", k.name))) << k.object;
        EXPECT_EQ(Str(Get(id, iv::text2)), Str(scr::get_text(Ctx(id), "Items", (std::string(k.name) + "_Text").c_str()))) << k.object;
        EXPECT_EQ(Str(Get(id, iv::btn1_name)), k.button) << k.object;
        EXPECT_EQ(Num(Get(id, iv::active)), 0);
        EXPECT_FLOAT_EQ(Num(Get(id, bv::image_speed)), std::string(k.object) == "oItemSpeedBooster" ? 0.5 : 0.2);
    }
}

TEST_F(Items, TheSpiderBallNamesTheControlsOfTheOptionsAsTheyStand) {
    struct Case {
        double spider, aim;
        const char *key, *button1, *button2;
    };
    const Case cases[] = {
        {0, 0, "SpiderBallPress_Text1", "Aim", ""},  {0, 1, "SpiderBallPress_Text2", "Aim", "Aim2"},
        {1, 0, "SpiderBallPress_Text1", "Down", ""}, {1, 1, "SpiderBallPress_Text1", "Down", ""},
        {2, 0, "SpiderBallHold_Text1", "Aim", ""},   {2, 1, "SpiderBallHold_Text2", "Aim", "Aim2"},
        {3, 0, "", "", ""},
    };
    for (const Case& k : cases) {
        SetGlobal(gv::opspdstyle, k.spider);
        SetGlobal(gv::opaimstyle, k.aim);
        const int32_t id = Place("oItemSpiderBall", 100, 200);
        const std::string text = *k.key ? Str(scr::get_text(Ctx(id), "Items", k.key)) : "";
        EXPECT_EQ(Str(Get(id, iv::text2)), text) << k.spider << " " << k.aim;
        EXPECT_EQ(Str(Get(id, iv::btn1_name)), k.button1);
        EXPECT_EQ(Str(Get(id, iv::btn2_name)), k.button2);
    }
}

TEST_F(Items, UpgradesGrantOnlyWhenCollectedButSomeActOnEveryTouch) {
    rt::ScriptFake message(scr::display_itemmsg, Record<scr::display_itemmsg>);
    SetGlobal(gv::bomb, 0);
    SetGlobal(gv::event, 50, 0);
    Put(player, iv::spinjump_sound, 77);
    const int32_t bomb = Place("oItemBomb", 100, 200);
    const int32_t jump = Place("oItemSpaceJump", 100, 200);
    Touch(100, 200);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Global(gv::bomb)), 0);
    EXPECT_EQ(Num(Global(gv::event, 50)), 1) << "every step of contact";
    EXPECT_EQ(Calls("sfx_stop", 77), 1u);
    ASSERT_EQ(h.Step(29), 29);
    EXPECT_FALSE(Alive(bomb));
    EXPECT_FALSE(Alive(jump));
    EXPECT_EQ(Num(Global(gv::bomb)), 1);
    EXPECT_EQ(Num(Global(gv::spacejump)), 1);
    EXPECT_EQ(Num(Global(gv::item, 0)), 1);
    EXPECT_EQ(Num(Global(gv::item, 6)), 1);
}

TEST_F(Items, ASuitChangePlaysOnlyForASuitOnTheFloorWithRoomAbove) {
    rt::ScriptFake message(scr::display_itemmsg, Record<scr::display_itemmsg>);
    struct Case {
        const char* suit;
        bool floor, ceiling;
        double change;
        int alarm;
    };
    const Case cases[] = {{"oItemOstrel", true, false, 1, 1}, {"oItemOstrel", false, false, 0, 1},
                          {"oItemGravity", true, true, 0, 4}, {"oItemGravity", true, false, 1, 4}};
    double x = 100;
    for (const Case& k : cases) {
        const int32_t suit = Place(k.suit, x, 200);
        Put(suit, iv::active, 1);
        if (k.floor) Place("oSolid1", x, 200);
        if (k.ceiling) Place("oSolid1", x, 170);
        Touch(x, 200);
        Ctx(player)[bv::alarm][1] = -1;
        Ctx(player)[bv::alarm][4] = -1;
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Num(Global(gv::SuitChange)), k.change) << k.suit << " " << k.floor << k.ceiling;
        EXPECT_EQ(Num(Global(gv::SuitChangeX)), x);
        EXPECT_EQ(Num(Global(gv::SuitChangeGravity)), k.alarm == 4 ? 1 : 0);
        EXPECT_EQ(Num(Get(player, bv::alarm, k.alarm)), 1) << "the player's alarm runs out in the next step";
        x += 100;
    }
}

TEST_F(Items, AGenericTankRemovesItselfAsItIsMade) {
    for (const char* tank : {"oItemMissileTank", "oItemSMissileTank", "oItemPBombTank", "oItemEnergyTank"}) {
        const int32_t id = h.Create(tank, 100, 200);
        EXPECT_FALSE(Alive(id)) << tank;
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_TRUE(h.InstancesOf(tank).empty());
    }
}

TEST_F(Items, EveryExpansionTakesItsNumberAndTheMessageOfItsKind) {
    struct Case {
        const char* object;
        double number;
        const rt::Asset* sprite;
        const char* name;
    };
#define EXPANSION_CASE(KIND, N) {"oItem" #KIND "_" #N, N, &SPRITE_##KIND, NAME_##KIND},
    const rt::Asset& SPRITE_M = spr::sItemMissile;
    const rt::Asset& SPRITE_SM = spr::sItemSuperMissile;
    const rt::Asset& SPRITE_ETank = spr::sItemEnergyTank;
    const rt::Asset& SPRITE_PB = spr::sItemPowerBomb;
    const char* NAME_M = "MissileTank";
    const char* NAME_SM = "SuperMissileTank";
    const char* NAME_ETank = "EnergyTank";
    const char* NAME_PB = "PowerBombTank";
    const Case cases[] = {ITEM_EXPANSIONS(EXPANSION_CASE)};
#undef EXPANSION_CASE
    ASSERT_EQ(std::size(cases), 74u);
    int kinds[4] = {};
    for (const Case& k : cases) {
        const int32_t id = Place(k.object, 100, 200);
        EXPECT_EQ(Num(Get(id, iv::itemid)), k.number) << k.object;
        EXPECT_EQ(Num(Get(id, bv::sprite_index)), Num(rt::Val(*k.sprite))) << k.object;
        EXPECT_EQ(Str(Get(id, iv::text1)), Str(scr::get_text(Ctx(id), "Items", k.name))) << k.object;
        EXPECT_EQ(Num(Get(id, bv::depth)), -1);
        kinds[k.sprite == &SPRITE_M ? 0 : k.sprite == &SPRITE_SM ? 1 : k.sprite == &SPRITE_ETank ? 2 : 3]++;
        bi::instance_destroy(Ctx(id));
    }
    EXPECT_EQ(kinds[0], 44);
    EXPECT_EQ(kinds[1], 10);
    EXPECT_EQ(kinds[2], 10);
    EXPECT_EQ(kinds[3], 10);
}

TEST_F(Items, ALaterExpansionOfAKindShowsTheShortNoticeAndRaisesItsCapacity) {
    rt::ScriptFake message(scr::display_itemmsg, Record<scr::display_itemmsg>);
    SetGlobal(gv::difficulty, 0);
    SetGlobal(gv::maxsmissiles, 2);
    SetGlobal(gv::stanks, 1);
    const int32_t pickup = Place("oItemSM_110", 100, 200);
    Put(pickup, iv::active, 1);
    Touch(100, 200);
    ASSERT_EQ(h.Step(1), 1);
    EXPECT_EQ(Num(Global(gv::itemtype)), 1);
    EXPECT_EQ(Num(Global(gv::maxsmissiles)), 4);
    EXPECT_EQ(Num(Global(gv::smissiles)), 4);
    EXPECT_EQ(Num(Global(gv::stanks)), 2);
    EXPECT_EQ(Num(Global(gv::item, 110)), 1);
}

}  // namespace
