// The expansion tanks: their message texts, the first tank's full sequence
// and the later ones' pop-up, what each grants, and the randomizer's sprite.
#include <gtest/gtest.h>

#include <optional>

#include "game/core/controller/ControllerGame.h"

namespace {

using namespace controllertest;

std::string TextArg(DynValue** args, int i) {
    DynValue copy;
    Value_CopyConstruct(&copy, args[i]);
    return GameHarness::Text(copy);
}

// The language texts: "Section/Key", an energy text with its "|" marks.
DynValue* FakeGetText(CInstance*, CInstance*, DynValue* result, int argc, DynValue** args) {
    const std::string key = argc >= 2 ? TextArg(args, 0) + "/" + TextArg(args, 1) : "";
    Value_SetString(result, key == "Items/EnergyTank_Text" ? "A|B|C" : key.c_str());
    return result;
}

// Part n of a text split at a one-character separator.
DynValue* FakeStringSplit(CInstance*, CInstance*, DynValue* result, int, DynValue** args) {
    const std::string text = TextArg(args, 0), separator = TextArg(args, 2);
    int n = int(args[1]->real);
    size_t start = 0;
    for (; n > 0 && start != std::string::npos; --n) {
        start = text.find(separator, start);
        if (start != std::string::npos) ++start;
    }
    const std::string part = start == std::string::npos ? "" : text.substr(start, text.find(separator, start) - start);
    Value_SetString(result, part.c_str());
    return result;
}

class TankScripts : public ControllerGame {
protected:
    void TearDown() override {
        popup.reset();
        split.reset();
        getText.reset();
        ControllerGame::TearDown();
    }
    void SetUp() override {
        ControllerGame::SetUp();
        // The game's code table is loaded now: the fakes take their entries.
        getText.emplace(scr::get_text, FakeGetText);
        split.emplace(scr::string_split, FakeStringSplit);
        popup.emplace(scr::popup_text, Record<scr::popup_text>);
        control = h.Create("oControl", 0, 0);
        Put(control, iv::mod_Mstartingcount, 30);
        Put(control, iv::mod_etankhealthmult, 1);
        tank = h.Create("oItem", 64, 64);
        Put(tank, iv::active, 1);
        Put(tank, iv::itemtype, 0);
        SetGlobal(gv::difficulty, 0);
        SetGlobal(gv::opmslstyle, 0);
        FakeCalls().clear();
    }
    std::vector<std::string> PopUps() const {
        std::vector<std::string> texts;
        for (const FakeCall& call : FakeCalls())
            if (call.script == "popup_text") texts.push_back(call.args.at(0));
        return texts;
    }

    std::optional<rt::ScriptFake> getText, split, popup;
    int32_t control = -4, tank = -4;
};

TEST_F(TankScripts, TheFirstMissileTankGetsTheFullSequenceAndLaterOnesAPopUp) {
    SetGlobal(gv::maxmissiles, 30);
    SetGlobal(gv::missiles, 12);
    SetGlobal(gv::mtanks, 0);
    Run(tank, scr::scr_missile_character_event);
    EXPECT_EQ(Num(Get(tank, iv::itemtype)), 0);
    EXPECT_TRUE(PopUps().empty());
    EXPECT_EQ(Num(Global(gv::maxmissiles)), 35);
    EXPECT_EQ(Num(Global(gv::missiles)), 35);
    EXPECT_EQ(Num(Global(gv::mtanks)), 1);

    Run(tank, scr::scr_missile_character_event);
    EXPECT_EQ(Num(Get(tank, iv::itemtype)), 1);
    EXPECT_EQ(PopUps(), std::vector<std::string>{"Notifications/MissileTank"});
    EXPECT_EQ(Num(Global(gv::maxmissiles)), 40);
    EXPECT_EQ(Num(Global(gv::mtanks)), 2);
}

TEST_F(TankScripts, HardDifficultyGrantsLess) {
    SetGlobal(gv::difficulty, 2);
    SetGlobal(gv::maxmissiles, 30);
    SetGlobal(gv::maxpbombs, 0);
    SetGlobal(gv::ptanks, 0);
    Run(tank, scr::scr_missile_character_event);
    EXPECT_EQ(Num(Global(gv::maxmissiles)), 32);
    Run(tank, scr::scr_powerbomb_character_event);
    EXPECT_EQ(Num(Global(gv::maxpbombs)), 1);
    EXPECT_EQ(Num(Global(gv::pbombs)), 1);
    EXPECT_EQ(Num(Global(gv::ptanks)), 1);
}

TEST_F(TankScripts, EnergyTanksShowAndAddTheMultipliedAmount) {
    Put(control, iv::mod_etankhealthmult, 1.5);
    Run(tank, scr::scr_energytank_create);
    EXPECT_EQ(Str(Get(tank, iv::text1)), "Items/EnergyTank");
    EXPECT_EQ(Str(Get(tank, iv::text2)), "A150B") << "only the parts before the second mark";
    EXPECT_EQ(Str(Get(tank, iv::btn1_name)), "");
    SetGlobal(gv::maxhealth, 99);
    SetGlobal(gv::etanks, 0);
    Run(tank, scr::scr_energytank_character_event);
    EXPECT_TRUE(PopUps().empty()) << "the first energy tank";
    EXPECT_EQ(Num(Global(gv::maxhealth)), 249);
    EXPECT_EQ(Num(Global(gv::playerhealth)), 249);
    EXPECT_EQ(Num(Global(gv::etanks)), 1);
}

TEST_F(TankScripts, AnInactiveTankDoesNothing) {
    Put(tank, iv::active, 0);
    SetGlobal(gv::maxmissiles, 40);
    Run(tank, scr::scr_missile_character_event);
    EXPECT_EQ(Num(Global(gv::maxmissiles)), 40);
    EXPECT_EQ(Num(Get(tank, iv::itemtype)), 0);
    EXPECT_TRUE(FakeCalls().empty());
}

TEST_F(TankScripts, TheSpriteChoosesTheTexts) {
    Put(tank, bv::sprite_index, spr::sItemSuperMissile);
    SetGlobal(gv::opmslstyle, 1);
    Run(tank, scr::scr_item_create_text);
    EXPECT_EQ(Str(Get(tank, iv::text1)), "Items/SuperMissileTank");
    EXPECT_EQ(Str(Get(tank, iv::btn1_name)), "Missile");
    SetGlobal(gv::difficulty, 2);
    Put(tank, bv::sprite_index, spr::sItemMissile);
    Run(tank, scr::scr_item_create_text);
    EXPECT_EQ(Str(Get(tank, iv::text2)), "Items/MissileTank_TextHard");
    Put(tank, iv::text1, "kept");
    Put(tank, bv::sprite_index, 465);
    Run(tank, scr::scr_item_create_text);
    EXPECT_EQ(Str(Get(tank, iv::text1)), "kept") << "an upgrade sprite";
}

TEST_F(TankScripts, TheRandomizerGivesEachExpansionItsKindsSprite) {
    const struct {
        double item;
        const rt::Asset* sprite;  // null: unchanged
    } cases[] = {{50, &spr::sItemEnergyTank}, {110, &spr::sItemSuperMissile}, {58.7, &spr::sItemPowerBomb},
                 {52, &spr::sItemMissile},    {309, &spr::sItemMissile},      {5, nullptr},
                 {170, nullptr},              {216, nullptr}};
    for (const auto& k : cases) {
        Put(tank, bv::sprite_index, 465);
        Run(tank, scr::src_items_rando, k.item);
        EXPECT_EQ(Num(Get(tank, bv::sprite_index)), k.sprite ? Num(rt::Val(*k.sprite)) : 465) << k.item;
    }
}

}  // namespace
