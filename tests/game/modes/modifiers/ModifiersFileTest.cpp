// The modifiers file: defaults without a file, the value rules key by key,
// names matched exactly, and the readers of single values.
#include <gtest/gtest.h>

#include "game/modes/modifiers/ModifiersGame.h"

namespace {

using namespace modifierstest;

TEST_F(ModifiersGame, WithoutAFileEveryKeyTakesItsDefault) {
    CreateController();
    const struct {
        rt::IVar variable;
        double value;
    } expected[] = {
        {iv::mod_color1value1, 87},  {iv::mod_color1value2, 111}, {iv::mod_color1value3, 93},
        {iv::mod_color2value1, 229}, {iv::mod_color2value2, 115}, {iv::mod_color2value3, 158},
        {iv::mod_color3value1, 253}, {iv::mod_color3value2, 159}, {iv::mod_color3value3, 167},
        {iv::mod_color4value1, 252}, {iv::mod_color4value2, 252}, {iv::mod_color4value3, 252},
        {iv::mod_etankhealthmult, 1}, {iv::mod_Mstartingcount, 30}, {iv::mod_bramwicks_bombjumps_easy, 1},
        {iv::mod_insanitymode, 0},   {iv::mod_screwattackrun, 1}, {iv::mod_bombrun, 1},
        {iv::mod_powerbombrun, 1},   {iv::mod_usemanualseed, 0},  {iv::mod_seed, 0},
        {iv::mod_backgroundframes, 60}, {iv::mod_backgroundspeed, 8}, {iv::mod_xcoordinate, 57},
        {iv::mod_ycoordinate, 22},   {iv::mod_percentofitems, 1}, {iv::mod_lowhealthwarning, 1},
        {iv::mod_diffmult, 1},       {iv::vkt_quorelsuit, 1},     {iv::mod_randomitems, 1},
        {iv::mod_quorel, 0},         {iv::mod_randomgamebool, 0},
    };
    for (const auto& e : expected) EXPECT_EQ(Num(Control(e.variable)), e.value) << "slot " << e.variable.slot;
    EXPECT_EQ(Num(Global(gv::veyra_message_item_id)), -1);
    EXPECT_EQ(Num(Global(gv::mod_zetahealth)), 300);
    EXPECT_EQ(Num(Global(gv::mod_grabbedgammaPS)), 0.08);
    EXPECT_EQ(Num(Global(gv::mod_coreUlvaneHealthRed)), 3);
    EXPECT_EQ(Num(Global(gv::mod_boss1DfireballR)), 15);
}

TEST_F(ModifiersGame, EachKeyPassesItsRule) {
    CreateController(
        "[ETankHealth]\nMultiplier=-0.5\n"
        "[MissileStartCount]\nStartingCount=12.5\n"
        "[InsanityMode]\nInsanityMode=1\n"
        "[RandomizerSettings]\nBombRun=0.5\nScrewAttackRun=0\n"
        "[RandomizerSeed]\nSeed=-42\nUseManualSeed=3\n"
        "[HXOriginalColorFilter]\nCustomColor1Value1=300\n"
        "[Zeta]\nHealth=100\nDamage=500\n"
        "[Omega]\nDamageBackMissile=-10\nDamageBackSuper=600\n"
        "[NexmawPallox]\nDamage=-5\nHealthBlue=0\n"
        "[NexmawPolvane]\nHealthBlue=7\n"
        "[AncientGuardian]\nDamageFireballRed=99\nDamageHead=abc\n"
        "[Polvane]\nDamageFireballRed=40\n"
        "[Spikes]\ndamage1=50\n");
    EXPECT_EQ(Num(Control(iv::mod_etankhealthmult)), 0.5);
    EXPECT_EQ(Num(Control(iv::mod_Mstartingcount)), 12.5);
    EXPECT_EQ(Num(Control(iv::mod_insanitymode)), 1);
    EXPECT_EQ(Num(Control(iv::mod_bramwicks_bombjumps_easy)), 0);
    EXPECT_EQ(Num(Control(iv::mod_bombrun)), 0.5);
    EXPECT_EQ(Num(Control(iv::mod_screwattackrun)), 0);
    EXPECT_EQ(Num(Control(iv::mod_powerbombrun)), 1);
    EXPECT_EQ(Num(Control(iv::mod_seed)), -42);
    EXPECT_EQ(Num(Control(iv::mod_usemanualseed)), 3);
    EXPECT_EQ(Num(Control(iv::mod_color1value1)), 300);
    EXPECT_EQ(Num(Global(gv::mod_zetahealth)), 300);
    EXPECT_EQ(Num(Global(gv::mod_zetadamage)), 500);
    EXPECT_EQ(Num(Global(gv::mod_omegadamagebackmissile)), 10);
    EXPECT_EQ(Num(Global(gv::mod_omegadamagebacksuper)), 150);
    EXPECT_EQ(Num(Global(gv::mod_coreUlvaneDamage)), -5);
    EXPECT_EQ(Num(Global(gv::mod_coreUlvaneHealthBlue)), 0);
    EXPECT_EQ(Num(Global(gv::mod_corePolvaneHealthBlue)), 7);
    EXPECT_EQ(Num(Global(gv::mod_coreVathrinHealthBlue)), 2);
    EXPECT_EQ(Num(Global(gv::mod_boss1DfireballR)), 15) << "the guardian's key is DamageFirebalRed";
    EXPECT_EQ(Num(Global(gv::mod_boss1Dhead)), 8) << "letters read as 0, below the floor";
    EXPECT_EQ(Num(Global(gv::mod_polvanefireballred)), 40);
    EXPECT_EQ(Num(Global(gv::mod_spikes1)), 3) << "names match case and all";
}

TEST_F(ModifiersGame, CapsFloorsAndInsanityFromTheIssueTable) {
    const struct {
        const char* file;
        rt::IVar variable;
        double value;
    } cases[] = {
        {"[ETankHealth]\nMultiplier=2\n", iv::mod_etankhealthmult, 1},
        {"[ETankHealth]\nMultiplier=0\n", iv::mod_etankhealthmult, 0},
        {"[MissileStartCount]\nStartingCount=99\n", iv::mod_Mstartingcount, 30},
        {"[MissileStartCount]\nStartingCount=-10\n", iv::mod_Mstartingcount, 10},
        {"[InsanityMode]\nInsanityMode=2\n", iv::mod_bramwicks_bombjumps_easy, 1},
        {"[InsanityMode]\nInsanityMode=-1\n", iv::mod_insanitymode, 0},
    };
    CreateController();
    for (const auto& k : cases) {
        h.PutFile("modifiers.ini", k.file);
        Run(control, scr::scr_load_mods);
        EXPECT_EQ(Num(Control(k.variable)), k.value) << k.file;
    }
}

TEST_F(ModifiersGame, TheReadersOfSingleValuesSetHdOnTheCaller) {
    CreateController();
    const struct {
        const char* file;
        const rt::Script& script;
        double hd, result;
    } cases[] = {
        {"", scr::hdM_change, 90000, 90000},
        {"[Zeta]\nHealth=2\n", scr::hdM_change, 600, 600},
        {"[Zeta]\nHealth=0.5\n", scr::hdM_change, 150, 300},
        {"[Zeta]\nHealth=-200\n", scr::hd_change, 200, 300},
        {"[Zeta]\nHealth=-400\n", scr::hd_change, 400, 400},
    };
    for (const auto& k : cases) {
        h.PutFile("modifiers.ini", k.file);
        EXPECT_EQ(Num(Run(control, k.script, "Zeta", "Health", 300)), k.result) << k.file;
        EXPECT_EQ(Num(Control(iv::hd)), k.hd) << k.file;
    }
    EXPECT_EQ(Num(Run(control, scr::hd_change, 3, 4, -7)), 7) << "names that are not strings are the empty name";
    EXPECT_TRUE(Run(control, scr::mod_wat_scr).undefined());
}

TEST_F(ModifiersGame, ValueRulesCompareWithinTheEpsilon) {
    CreateController();
    EXPECT_EQ(Num(Run(control, scr::mod_changes, 5 - 1e-12, 5)), 5 - 1e-12);
    EXPECT_EQ(Num(Run(control, scr::mod_changes, 4, 5)), 5);
    EXPECT_EQ(Num(Run(control, scr::mod_changes_2, -(5 + 1e-12), 5)), 5 + 1e-12);
    EXPECT_EQ(Num(Run(control, scr::mod_changes_2, -6, 5)), 5);
}

}  // namespace
