// The suit-change effects: the pickup's sequence with its phases, drawing
// and the enemies it removes; the gravity chamber's sequence from the
// player's user event to the item message; the unused fading flash.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/player/weapons/damage/DamageGame.h"
#include "game/support/DrawRecorder.h"

void qvl_Object_oSuitChangeFX_Step_0(CInstance* self, CInstance* other);
void qvl_Object_oSuitChangeFX_Draw_0(CInstance* self, CInstance* other);
void qvl_Object_oSuitChangeFX_Alarm_1(CInstance* self, CInstance* other);
void qvl_Object_oGravitySuitChangeFX_Step_0(CInstance* self, CInstance* other);
void qvl_Object_oSuitChangeFX2_Draw_0(CInstance* self, CInstance* other);

namespace {

using namespace damagetest;

const rt::IVar INPUTS[] = {iv::kLeft, iv::kRight, iv::kUp,  iv::kDown, iv::kJump,
                           iv::kJumpPressed, iv::kRun, iv::kAim, iv::kFire, iv::kMissile};

class SuitChange : public DamageGame {
protected:
    void SetUp() override {
        DamageGame::SetUp();
        SetGlobal(gv::SuitChangeX, 200);
        SetGlobal(gv::SuitChangeY, 160);
        SetGlobal(gv::SuitChangeGravity, 0);
        SetGlobal(gv::currentsuit, 0);
    }
    // The player with every control held, as the pickup finds it.
    int32_t Holding(double x, double y) {
        const int32_t p = Target(x, y);
        for (const rt::IVar input : INPUTS) Put(p, input, 1);
        return p;
    }
    bool Exists(int32_t id) { return rt::set(bi::instance_exists(Ctx(id), id)); }
    // Runs an event function with the instance as self and other.
    void Run(void (*event)(CInstance*, CInstance*), int32_t id) { event(h.Instance(id), h.Instance(id)); }
    // The view the drawing sees: 320 x 240 at (40, 30).
    void PutView(int32_t id) {
        Ctx(id)[bv::view_xview][0] = 40;
        Ctx(id)[bv::view_yview][0] = 30;
        Ctx(id)[bv::view_wview][0] = 320;
        Ctx(id)[bv::view_hview][0] = 240;
    }
    static std::string Text(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.10g", v);
        return text;
    }
    static std::vector<std::string> Texts(std::initializer_list<double> values) {
        std::vector<std::string> texts;
        for (double v : values) texts.push_back(Text(v));
        return texts;
    }
};

TEST_F(SuitChange, TheEffectTakesControlAndPlaysBesideThePickup) {
    const int32_t p = Holding(100, 160);
    SetGlobal(gv::enablecontrol, 1);
    const int32_t fx = h.Create("oSuitChangeFX", 100, 160);
    EXPECT_EQ(V(fx, bv::x), 208);
    EXPECT_EQ(V(fx, bv::y), 160);
    EXPECT_EQ(Num(Global(gv::enablecontrol)), 0);
    for (const rt::IVar input : INPUTS) EXPECT_EQ(V(p, input), 0) << input.slot;
    EXPECT_EQ(CallsOf("sfx_stop_loops").size(), 1u);
    EXPECT_EQ(Num(Get(fx, bv::alarm, 1)), 1);
    EXPECT_EQ(Num(Get(fx, bv::alarm, 0)), -1);
    EXPECT_EQ(V(fx, iv::yoffset), 40);
    EXPECT_EQ(V(fx, iv::xoffset), 180);
    EXPECT_EQ(V(fx, iv::eframe), 1);
    EXPECT_EQ(V(fx, iv::drawenergy), 0);
    EXPECT_EQ(V(fx, iv::state), 0);
    EXPECT_EQ(V(fx, bv::sprite_index), Index(spr::sSuitChange));
}

TEST_F(SuitChange, TheQuorelModeShowsItsOwnSprites) {
    Put(control, iv::mod_quorel, 1);
    EXPECT_EQ(V(h.Create("oSuitChangeFX", 0, 0), bv::sprite_index), Index(spr::sSuitChange_quorel));
    EXPECT_EQ(V(h.Create("oSuitChangeFX2", 0, 0), bv::sprite_index), Index(spr::sSuitChangeFX2_quorel));
    Put(control, iv::mod_quorel, 0);
    EXPECT_EQ(V(h.Create("oSuitChangeFX2", 0, 0), bv::sprite_index), Index(spr::sSuitChangeFX2));
}

// In the room of the decoy spheres the sequence plays at a fixed place.
TEST_F(SuitChange, InTheDecoyRoomTheEffectPlaysAtItsFixedPlace) {
    bi::room_goto(Ctx(control), rm::rm_a2a07);
    Step();
    ASSERT_EQ(h.CurrentRoom(), rm::rm_a2a07.id);
    const int32_t fx = h.Create("oSuitChangeFX", 0, 0);
    EXPECT_EQ(V(fx, bv::x), 160) << h.GameConsole();
    EXPECT_EQ(V(fx, bv::y), 208);
}

// The phases' steps: 20 to darken, 10 to reveal the suit, 30 before the band
// and 40 rows at five steps each, 20 to flash white, then the band narrows
// 180, 171, 162, ... to nothing and control returns. The pickup's suit is
// swapped when the flash is full, and the decoy spheres go with it.
TEST_F(SuitChange, TheSequenceRunsItsPhasesAndSwapsTheSuit) {
    const struct {
        double gravity, suitAfter;
    } cases[] = {{0, 1}, {1, 2}};
    for (const auto& k : cases) {
        SetGlobal(gv::SuitChangeGravity, k.gravity);
        SetGlobal(gv::currentsuit, 0);
        SetGlobal(gv::item, 9, 0);
        SetGlobal(gv::enablecontrol, 1);
        FakeCalls().clear();
        const int32_t decoys[] = {Place("oFakeItemBall", 300, 100), Place("oFakeItemBall", 316, 100)};
        const int32_t fx = h.Create("oSuitChangeFX", 0, 0);
        std::map<int, double> phases;
        std::vector<double> widths;
        int step = 0, loopStarted = 0, completed = 0, swapped = 0;
        double state = 0;
        while (Exists(fx) && step < 400) {
            Step();
            ++step;
            if (!Exists(fx)) break;
            if (V(fx, iv::state) != state) phases[step] = state = V(fx, iv::state);
            if (state == 4) widths.push_back(V(fx, iv::xoffset));
            if (!loopStarted && Played("sfx_loop", snd::sndOstrelLoop)) loopStarted = step;
            if (!completed && Played("sfx_play", snd::sndOstrelGet)) completed = step;
            if (!swapped && Num(Global(gv::currentsuit)) != 0) swapped = step;
            if (state < 4) {
                for (const int32_t d : decoys) EXPECT_TRUE(Exists(d)) << step;
            }
        }
        EXPECT_EQ(phases, (std::map<int, double>{{21, 1}, {31, 2}, {261, 3}, {281, 4}})) << k.gravity;
        EXPECT_EQ(loopStarted, 61);
        EXPECT_EQ(completed, 261);
        EXPECT_EQ(Played("sfx_stop", snd::sndOstrelLoop), 1u);
        EXPECT_EQ(swapped, 281);
        EXPECT_EQ(Num(Global(gv::currentsuit)), k.suitAfter) << k.gravity;
        for (const int32_t d : decoys) EXPECT_FALSE(Exists(d));
        ASSERT_GE(widths.size(), 3u);
        EXPECT_EQ(std::vector<double>(widths.begin(), widths.begin() + 3), (std::vector<double>{171, 162, 153}));
        EXPECT_EQ(widths.size(), 56u);
        EXPECT_EQ(widths.back(), 0);
        EXPECT_EQ(step, 337) << "the step after the band has closed";
        EXPECT_EQ(Num(Global(gv::enablecontrol)), 1);
    }
}

TEST_F(SuitChange, TheBandFlickersOnlyWhileItShows) {
    const struct {
        double drawenergy, eframe, after;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {1, 0.5, 1}, {0.6, 0.7, 0}};
    const int32_t fx = h.Create("oSuitChangeFX", 0, 0);
    for (const auto& k : cases) {
        Put(fx, iv::drawenergy, k.drawenergy);
        Put(fx, iv::eframe, k.eframe);
        Ctx(fx)[bv::alarm][1] = -1;
        Run(qvl_Object_oSuitChangeFX_Alarm_1, fx);
        EXPECT_EQ(V(fx, iv::eframe), k.after) << k.drawenergy << " " << k.eframe;
        EXPECT_EQ(Num(Get(fx, bv::alarm, 1)), 2);
    }
}

// The player is drawn a pixel per axis toward the effect; the two tests of
// an axis run one after the other on the updated value.
TEST_F(SuitChange, ThePlayerIsDrawnTowardTheEffect) {
    const struct {
        double x, y, toX, toY;
    } cases[] = {
        {208, 160, 208, 160},     {215, 150, 214, 151},     {200, 170, 201, 169},
        {208.5, 160.5, 208.5, 160.5}, {207.5, 159.5, 208.5, 160.5},
    };
    const int32_t p = Target(208, 160);
    const int32_t fx = h.Create("oSuitChangeFX", 0, 0);
    for (const auto& k : cases) {
        Put(p, bv::x, k.x);
        Put(p, bv::y, k.y);
        Run(qvl_Object_oSuitChangeFX_Step_0, fx);
        EXPECT_EQ(V(p, bv::x), k.toX) << k.x << ", " << k.y;
        EXPECT_EQ(V(p, bv::y), k.toY) << k.x << ", " << k.y;
    }
}

TEST_F(SuitChange, TheDrawingLayersBackdropSuitOldSuitBandCoverAndFlash) {
    SetGlobal(gv::currentsuit, 0);
    const int32_t fx = h.Create("oSuitChangeFX", 0, 0);
    PutView(fx);
    Put(fx, iv::state, 2);
    Put(fx, iv::yoffset, 10);
    Put(fx, iv::drawenergy, 1);
    Put(fx, iv::eframe, 0);
    Put(fx, iv::bg1alpha, 1);
    Put(fx, iv::bg2alpha, 0.25);
    Put(fx, iv::bg3alpha, 0.5);
    Put(fx, iv::xoffset, 100);
    const double suit = Index(spr::sSuitChange), band = Index(spr::sSuitChangeFX1);
    gametest::DrawRecorder draws(
        {"draw_set_colour", "draw_set_alpha", "draw_rectangle", "draw_sprite", "draw_sprite_part", "draw_set_blend_mode"});
    Run(qvl_Object_oSuitChangeFX_Draw_0, fx);
    std::vector<std::pair<std::string, std::vector<std::string>>> calls;
    for (const gametest::DrawCall& call : draws.Calls()) calls.emplace_back(call.name, call.args);
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"draw_set_colour", Texts({0})},
        {"draw_set_alpha", Texts({1})},
        {"draw_rectangle", Texts({40, 30, 365, 275, 0})},
        {"draw_sprite", Texts({suit, 1, 208, 160})},
        {"draw_sprite_part", Texts({suit, 0, 0, 0, 24, 10, 196, 120})},
        {"draw_set_blend_mode", Texts({1})},
        {"draw_sprite", Texts({band, 0, 208, 130})},
        {"draw_set_blend_mode", Texts({0})},
        {"draw_set_colour", Texts({0})},
        {"draw_set_alpha", Texts({0.25})},
        {"draw_rectangle", Texts({40, 30, 365, 275, 0})},
        {"draw_set_colour", Texts({16777215})},
        {"draw_set_alpha", Texts({0.5})},
        {"draw_rectangle", Texts({108, 30, 308, 275, 0})},
    };
    EXPECT_EQ(calls, expected);
}

// What shows of the suit by phase, suit worn, rows left and band.
TEST_F(SuitChange, TheSuitShowsOnlyWhileItIsPosed) {
    const struct {
        double state, suit, yoffset, drawenergy;
        std::vector<std::string> sprites;
    } cases[] = {
        {0, 0, 40, 0, {}},
        {1, 0, 40, 0, {"draw_sprite 1", "draw_sprite_part 0"}},
        {2, 1, 40, 0, {"draw_sprite 1", "draw_sprite_part 1"}},
        {2, 2, 0, 1, {"draw_sprite 1", "draw_sprite 0"}},
        {3, 0, 0, 0, {"draw_sprite 1"}},
        {4, 0, 0, 0, {}},
    };
    const int32_t fx = h.Create("oSuitChangeFX", 0, 0);
    for (const auto& k : cases) {
        SetGlobal(gv::currentsuit, k.suit);
        Put(fx, iv::state, k.state);
        Put(fx, iv::yoffset, k.yoffset);
        Put(fx, iv::drawenergy, k.drawenergy);
        Put(fx, iv::eframe, 0);
        gametest::DrawRecorder draws({"draw_sprite", "draw_sprite_part"});
        Run(qvl_Object_oSuitChangeFX_Draw_0, fx);
        std::vector<std::string> sprites;
        for (const gametest::DrawCall& call : draws.Calls()) sprites.push_back(call.name + " " + call.args[1]);
        EXPECT_EQ(sprites, k.sprites) << "state " << k.state << " suit " << k.suit;
    }
}

// Enemies within the view widened by 80 pixels left and right and 60 up and
// down are removed while the suit is posed; those farther out stay.
TEST_F(SuitChange, EnemiesNearTheViewAreRemovedWhileTheSuitIsPosed) {
    const struct {
        double x, y;
        bool near;
    } places[] = {
        {-39, 100, true},  {-41, 100, false}, {439, 100, true},  {441, 100, false},
        {200, -29, true},  {200, -31, false}, {200, 329, true},  {200, 331, false},
    };
    for (const double state : {0.0, 1.0, 2.0, 3.0, 4.0}) {
        const int32_t fx = h.Create("oSuitChangeFX", 0, 0);
        PutView(fx);
        Put(fx, iv::state, state);
        std::vector<int32_t> enemies;
        for (const auto& k : places) enemies.push_back(Place("oEnemy", k.x, k.y));
        Run(qvl_Object_oSuitChangeFX_Draw_0, fx);
        const bool posed = state > 0 && state < 4;
        for (size_t i = 0; i < enemies.size(); ++i) {
            EXPECT_EQ(Exists(enemies[i]), !(posed && places[i].near))
                << "state " << state << " at " << places[i].x << ", " << places[i].y;
            bi::instance_destroy(Ctx(enemies[i]));
        }
        bi::instance_destroy(Ctx(fx));
        Step();
    }
}

// The gravity chamber: the player's user event starts the sequence, which
// closes the chamber after 60 steps, lights it for 180 after 120 more, opens
// it with the suit granted, and 120 + 320 steps later hands control back with
// the item taken, its map cell marked and the item message shown.
TEST_F(SuitChange, TheGravityChamberGrantsTheSuitAndShowsTheItemMessage) {
    // In the room's middle, where the sequence keeps the player.
    const int32_t p = Holding(Num(Get(control, bv::room_width)) / 2, 160);
    SetGlobal(gv::enablecontrol, 1);
    SetGlobal(gv::itemstaken, 10);
    SetGlobal(gv::itemtype, 3);
    SetGlobal(gv::mapoffsetx, 3);
    SetGlobal(gv::mapoffsety, 4);
    const int32_t pod = Place("oGravityPod", 160, 160);
    Put(pod, iv::closed, 0);
    Put(pod, bv::depth, 50);
    bi::event_user(Ctx(p), 1);
    const std::vector<CInstance*> made = h.InstancesOf("oGravitySuitChangeFX");
    ASSERT_EQ(made.size(), 1u);
    const int32_t fx = made[0]->id;
    EXPECT_EQ(V(fx, bv::x), 160);
    EXPECT_EQ(V(fx, bv::y), 160);
    EXPECT_EQ(Num(Global(gv::enablecontrol)), 0);
    for (const rt::IVar input : INPUTS) EXPECT_EQ(V(p, input), 0) << input.slot;
    EXPECT_EQ(Calls("get_text"), (std::vector<std::string>{"get_text(Items,GravitySuit)",
                                                           "get_text(Items,GravitySuit_Text)"}));
    EXPECT_EQ(V(fx, iv::lights), -4);
    const auto stepTo = [&](int last, int& step) {
        while (step < last) {
            Step();
            ++step;
        }
    };
    int step = 0;
    stepTo(60, step);
    EXPECT_EQ(V(pod, iv::closed), 0);
    stepTo(61, step);
    EXPECT_EQ(V(pod, iv::closed), 1);
    EXPECT_EQ(V(pod, bv::depth), -100);
    stepTo(180, step);
    EXPECT_TRUE(h.InstancesOf("oGravityPodLights").empty());
    stepTo(181, step);
    ASSERT_EQ(h.InstancesOf("oGravityPodLights").size(), 1u);
    EXPECT_EQ(V(fx, iv::lights), h.InstancesOf("oGravityPodLights")[0]->id);
    EXPECT_TRUE(Sounding(snd::sndOstrelLoop));
    stepTo(360, step);
    EXPECT_EQ(Num(Global(gv::item, 9)), 0);
    EXPECT_EQ(h.InstancesOf("oGravityPodLights").size(), 1u);
    stepTo(361, step);
    EXPECT_TRUE(h.InstancesOf("oGravityPodLights").empty());
    EXPECT_FALSE(Sounding(snd::sndOstrelLoop));
    EXPECT_EQ(V(pod, iv::closed), 0);
    EXPECT_EQ(Num(Global(gv::item, 9)), 1);
    EXPECT_EQ(Num(Global(gv::currentsuit)), 2);
    EXPECT_EQ(h.InstancesOf("oGravityOverlay").size(), 1u);
    EXPECT_EQ(Played("sfx_play", snd::sndA4DoorOpen), 1u);
    stepTo(800, step);
    EXPECT_TRUE(Exists(fx));
    EXPECT_EQ(Num(Global(gv::enablecontrol)), 0);
    EXPECT_TRUE(CallsOf("display_itemmsg").empty());
    EXPECT_EQ(V(pod, bv::depth), -100);
    stepTo(801, step);
    EXPECT_FALSE(Exists(fx));
    EXPECT_EQ(V(pod, bv::depth), 50);
    EXPECT_EQ(Num(Global(gv::enablecontrol)), 1);
    EXPECT_EQ(Num(Global(gv::itemstaken)), 11);
    EXPECT_EQ(Num(Ctx(-1)[gv::dmap](3, 4)), 2);
    EXPECT_EQ(Num(Global(gv::itemtype)), 0);
    EXPECT_EQ(Calls("display_itemmsg"),
              std::vector<std::string>{"display_itemmsg(GravitySuit,GravitySuit_Text,,)"});
}

// The player drifts to the room's middle and down to y 160, never up.
TEST_F(SuitChange, InTheChamberThePlayerDriftsToTheMiddleAndDown) {
    const int32_t p = Target(100, 160);
    const double middle = V(p, bv::room_width) / 2;
    const struct {
        double x, y, toX, toY;
    } cases[] = {
        {middle + 5, 160, middle + 4, 160}, {middle - 5, 150, middle - 4, 151},
        {middle, 170, middle, 170},         {middle + 0.5, 159.5, middle + 0.5, 160.5},
    };
    const int32_t fx = h.Create("oGravitySuitChangeFX", 160, 160);
    for (const auto& k : cases) {
        Put(p, bv::x, k.x);
        Put(p, bv::y, k.y);
        Run(qvl_Object_oGravitySuitChangeFX_Step_0, fx);
        EXPECT_EQ(V(p, bv::x), k.toX) << k.x << ", " << k.y;
        EXPECT_EQ(V(p, bv::y), k.toY) << k.x << ", " << k.y;
    }
}

// Nothing in the game makes the flash; it holds for 60 steps, then fades by
// 0.05 a step and goes once its alpha is spent.
TEST_F(SuitChange, TheFlashHoldsThenFadesAway) {
    const int32_t flash = h.Create("oSuitChangeFX2", 50, 60);
    int step = 0;
    std::vector<double> alphas;
    while (Exists(flash) && step < 200) {
        Step();
        ++step;
        if (Exists(flash)) alphas.push_back(V(flash, bv::image_alpha));
    }
    ASSERT_GE(alphas.size(), 61u);
    EXPECT_EQ(alphas[58], 1) << "step 59";
    EXPECT_NEAR(alphas[59], 0.95, 1e-6) << "step 60";
    EXPECT_NEAR(alphas[60], 0.9, 1e-6) << "step 61";
    EXPECT_EQ(step, 80);
}

TEST_F(SuitChange, TheFlashDrawsAdditively) {
    const int32_t flash = h.Create("oSuitChangeFX2", 50, 60);
    Put(flash, bv::image_alpha, 0.375);
    gametest::DrawRecorder draws({"draw_sprite_ext", "draw_set_blend_mode"});
    Run(qvl_Object_oSuitChangeFX2_Draw_0, flash);
    std::vector<std::string> calls;
    for (const gametest::DrawCall& call : draws.Calls()) {
        std::string text = call.name;
        for (const std::string& arg : call.args) text += " " + arg;
        calls.push_back(text);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "draw_set_blend_mode 1",
                         "draw_sprite_ext " + Text(Index(spr::sSuitChangeFX2)) + " -1 50 60 1 1 0 -1 0.375",
                         "draw_set_blend_mode 0"}));
}

}  // namespace
