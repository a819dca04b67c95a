// The Vorlak's tuning table, the census that moves the lava stage on, the
// scan notice, and gamma creation.
#include <gtest/gtest.h>

#include "game/enemies/common/EnemyGame.h"
#include "host/dialogs/Dialogs_Scripted.h"

namespace {

using namespace enemytest;

class Vorlak : public EnemyGame {
protected:
    void SetUp() override {
        EnemyGame::SetUp();
        for (int n = 99; n >= 0; --n) SetGlobal(gv::vordead, n, 0);
        SetGlobal(gv::lavastate, 0);
        SetGlobal(gv::timeofday, 0);
        SetGlobal(gv::monstersalive, 0);
        SetGlobal(gv::mod_alphagammaH, 1);
        SetGlobal(gv::mod_alphagammaD, 1);
        fakes.emplace_back(scr::mus_gamma_monster, Record<scr::mus_gamma_monster>);
    }
    void Dead(int first, int last, double flag = 1) {
        for (int n = first; n <= last; ++n) SetGlobal(gv::vordead, n, flag);
    }
    double Lava() { return Num(Global(gv::lavastate)); }
};

TEST_F(Vorlak, AClearedGroupMovesTheLavaOnAndOneCallCanPassSeveralStages) {
    const int32_t caller = Enemy(0, 0);
    Dead(0, 4);
    Run(caller, scr::check_areaclear);
    EXPECT_EQ(Lava(), 2);
    EXPECT_EQ(Count("oBigQuake"), 2u);
    Dead(5, 11);
    SetGlobal(gv::vordead, 12, 2);
    Run(caller, scr::check_areaclear);
    EXPECT_EQ(Lava(), 2) << "a flag of 2 is not dead";
    SetGlobal(gv::vordead, 12, 0.5);
    Run(caller, scr::check_areaclear);
    EXPECT_EQ(Lava(), 2);
    SetGlobal(gv::vordead, 12, 1);
    Dead(13, 24);
    Run(caller, scr::check_areaclear);
    EXPECT_EQ(Lava(), 5);
    EXPECT_EQ(Num(Global(gv::timeofday)), 1);
    EXPECT_EQ(Count("oBigQuake"), 5u);
}

TEST_F(Vorlak, TheSeventhStageNeedsEveryFlagFromZeroToForty) {
    const int32_t caller = Enemy(0, 0);
    SetGlobal(gv::lavastate, 7);
    Dead(1, 40);
    Dead(41, 99);
    Run(caller, scr::check_areaclear);
    EXPECT_EQ(Lava(), 7);
    Dead(0, 0);
    Run(caller, scr::check_areaclear);
    EXPECT_EQ(Lava(), 11);
    Run(caller, scr::check_areaclear);
    EXPECT_EQ(Lava(), 11) << "nothing passes the last stage";
    EXPECT_EQ(Count("oBigQuake"), 4u);
}

TEST_F(Vorlak, TheTuningTableIsAdjustedForDifficultyAndModifiers) {
    const struct {
        double number, difficulty, health, damage;
        double maxspeedx, maxspeedy, myaccelx, myaccely, myhealth, starthealth, mydamage, candodge;
    } cases[] = {
        {0, 0, 1, 1, 2.5, 2, 0.07, 0.09, 40, 50, 7, 0},
        {10, 2, 1, 1, 5.25, 3.6, 0.135, 0.12, 70, 70, 18, 1},
        {2.7, 1, 1, 1, 2.8, 2.2, 0.05, 0.1, 70, 70, 9, 0},
        {0.5, 1, 1, 1, 2.5, 2, 0.07, 0.09, 50, 50, 7, 0},
        {39, 1, 2, 1, 2.4, 2, 0.12, 0.09, 240, 120, 35, 1},
        {39, 0, 2, 0.5, 2.4, 2, 0.12, 0.09, 220, 120, 17.5, 1},
        {42, 2, 1, 1, 1.5, 1.2, 1.5, 1.2, 33, 33, 3, 0},
    };
    for (const auto& k : cases) {
        const int32_t m = Place("oMGamma", 0, 0);
        // The stage's own values, which a number without a row keeps.
        for (rt::IVar v : {iv::maxspeedx, iv::maxspeedy, iv::myaccelx, iv::myaccely}) Put(m, v, 1);
        Put(m, iv::myhealth, 33);
        Put(m, iv::damage, 3);
        SetGlobal(gv::difficulty, k.difficulty);
        SetGlobal(gv::mod_alphagammaH, k.health);
        SetGlobal(gv::mod_alphagammaD, k.damage);
        Run(m, scr::set_monster_vars, k.number);
        const std::string at = "number " + std::to_string(k.number);
        EXPECT_DOUBLE_EQ(Num(Get(m, iv::maxspeedx)), k.maxspeedx) << at;
        EXPECT_DOUBLE_EQ(Num(Get(m, iv::maxspeedy)), k.maxspeedy) << at;
        EXPECT_DOUBLE_EQ(Num(Get(m, iv::myaccelx)), k.myaccelx) << at;
        EXPECT_DOUBLE_EQ(Num(Get(m, iv::myaccely)), k.myaccely) << at;
        EXPECT_EQ(Num(Get(m, iv::myhealth)), k.myhealth) << at;
        EXPECT_EQ(Num(Get(m, iv::starthealth)), k.starthealth) << at;
        EXPECT_EQ(Num(Get(m, iv::damage)), k.mydamage) << at;
        EXPECT_EQ(Num(Get(m, iv::candodge)), k.candodge) << at;
        bi::instance_destroy(Ctx(m));
    }
}

TEST_F(Vorlak, RowsLeaveTheGammaOnlyValuesToTheStageWhereTheyHaveNone) {
    const int32_t m = Place("oMGamma", 0, 0);
    Put(m, iv::canspmove2, 7);
    Put(m, iv::elecrotspeed, 9);
    Run(m, scr::set_monster_vars, 4);
    EXPECT_EQ(Num(Get(m, iv::canspmove2)), 7);
    EXPECT_EQ(Num(Get(m, iv::elecrotspeed)), 9);
    EXPECT_EQ(Num(Get(m, iv::hitandrun)), 1);
    EXPECT_EQ(Num(Get(m, iv::givebackhp)), 100);
    Run(m, scr::set_monster_vars, 16);
    EXPECT_EQ(Num(Get(m, iv::canspmove2)), 1);
    EXPECT_EQ(Num(Get(m, iv::elecrotspeed)), 5);
    EXPECT_EQ(Num(Get(m, iv::hitandrun)), 0);
    Run(m, scr::set_monster_vars, 1);
    EXPECT_EQ(Num(Get(m, iv::fallondeath)), 1);
}

TEST_F(Vorlak, AGammaComesWithItsShellAndTheIntroOnlyWhenAlone) {
    SetGlobal(gv::difficulty, 1);
    SetGlobal(gv::mod_alphagammaD, 2);
    const int32_t caller = Enemy(0, 0);
    Run(caller, scr::create_gamma, 300, 200, 12, -1);
    ASSERT_EQ(Count("oMGamma"), 1u);
    const int32_t gamma = h.InstancesOf("oMGamma")[0]->id;
    EXPECT_EQ(Num(Get(caller, iv::vor)), gamma);
    EXPECT_EQ(Num(Get(gamma, iv::facing)), -1);
    EXPECT_EQ(Num(Get(gamma, iv::myid)), 12);
    EXPECT_EQ(Num(Get(gamma, iv::elecrotspeed)), 5);
    const int32_t shell = int32_t(Num(Get(gamma, iv::shell)));
    ASSERT_EQ(Count("oMAlphaShell"), 1u);
    EXPECT_EQ(h.InstancesOf("oMAlphaShell")[0]->id, shell);
    EXPECT_EQ(Num(Get(shell, bv::sprite_index)), spr::sMGammaShell.id);
    EXPECT_EQ(Num(Get(shell, iv::damage)), 50) << "the adjusted damage";
    EXPECT_EQ(Num(Get(shell, iv::hpush)), 5);
    EXPECT_EQ(Num(Get(shell, iv::vpush)), -3);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"sfx_stop(" + Sound(snd::sndMGammaIntro) + ")",
                                                 "sfx_play(" + Sound(snd::sndMGammaIntro) + ")",
                                                 "mus_gamma_monster()"}));
    EXPECT_EQ(Num(Global(gv::monstersalive)), 1);
    FakeCalls().clear();
    Run(caller, scr::create_gamma, 100, 200, 13, 1);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Num(Global(gv::monstersalive)), 2);
}

TEST_F(Vorlak, OneScanNoticeAtATime) {
    const int32_t trigger = Enemy(0, 0);
    Run(trigger, scr::scan_monsters, 4, 57);
    ASSERT_EQ(Count("oScanMonster"), 1u);
    const int32_t notice = h.InstancesOf("oScanMonster")[0]->id;
    EXPECT_EQ(Num(Get(trigger, iv::lognumber)), notice);
    EXPECT_EQ(Num(Get(notice, iv::ammount)), 4);
    EXPECT_EQ(Num(Get(notice, iv::eventno)), 57);
    Run(trigger, scr::scan_monsters, 9, 58);
    EXPECT_EQ(Count("oScanMonster"), 1u);
    EXPECT_EQ(Num(Get(notice, iv::ammount)), 4);
}

dialogs::Answer Typed(const char* text) {
    dialogs::Answer answer;
    answer.ok = true;
    answer.text = text;
    return answer;
}

TEST_F(Vorlak, TheDeveloperJumpRevivesACreatureOfZeroToTwelveAndGoesToItsRoom) {
    dialogs::ScriptedBackend backend;
    const int32_t caller = Enemy(0, 0);
    Dead(0, 20);
    for (const char* outside : {"13", "-1"}) {
        backend.QueueModal(Typed(outside));
        Run(caller, scr::goto_monster);
        EXPECT_EQ(Num(Global(gv::vordead, 13)), 1) << outside << ": no flag changes";
        ASSERT_EQ(h.Step(1), 1);
        EXPECT_EQ(Num(Get(caller, bv::room)), rm::rm_a0h02.id) << outside << ": no room change";
    }
    ASSERT_FALSE(backend.shown.empty());
    EXPECT_EQ(backend.shown[0].text, "Goto Monster...");
    SetGlobal(gv::vordead, 11, 0);
    backend.QueueModal(Typed("12"));
    Run(caller, scr::goto_monster);
    EXPECT_EQ(Num(Global(gv::vordead, 12)), 0);
    EXPECT_EQ(Num(Global(gv::vordead, 11)), 1);
    EXPECT_EQ(Num(Global(gv::targetx)), 602);
    EXPECT_EQ(Num(Global(gv::camstartx)), 602);
    EXPECT_EQ(Num(Global(gv::targety)), 144);
    EXPECT_EQ(Num(Global(gv::camstarty)), 144);
    EXPECT_EQ(Num(Get(caller, iv::targetroom)), rm::rm_a2c07.id);
    ASSERT_EQ(h.Step(2), 2);
    EXPECT_EQ(Num(Get(control, bv::room)), rm::rm_a2c07.id);
}

}  // namespace
