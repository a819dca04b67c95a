// The speed dash's sparks and the after-images of the dash and of the
// spinning jump: how they follow, flicker, fade and end, what they draw, the
// surface a dash after-image keeps, and what the look leaves behind a
// running or spinning player.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/player/weapons/effects/PlayerEffectsGame.h"
#include "game/support/DrawRecorder.h"

namespace {

using namespace playereffectstest;
using gametest::DrawCall;
using gametest::DrawRecorder;

class AfterImages : public PlayerEffectsGame {
protected:
    // The recorded calls one instance made, of one built-in or of all.
    static std::vector<DrawCall> By(const DrawRecorder& draws, const std::string& name, int32_t self) {
        std::vector<DrawCall> found;
        for (const DrawCall& call : name.empty() ? draws.Calls() : draws.Calls(name))
            if (call.self == self) found.push_back(call);
        return found;
    }
    static double Arg(const DrawCall& call, size_t i) { return std::stod(call.args.at(i)); }
    static std::string Text(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.10g", value);
        return text;
    }
};

// Its six frames at half speed last twelve steps; it follows for the first
// three Steps (its alarm ends the following before the fourth).
TEST_F(AfterImages, ADashSparkKeepsLevelWithTheRunnerThreeStepsThenStaysUntilItsAnimationEnds) {
    HoldStill();
    for (const double xVel : {6.0, -6.0}) {
        const int32_t p = Player(200, 160);
        Put(p, iv::state, Get(p, iv::RUNNING));
        Put(p, iv::speedboost, 1);
        Put(p, iv::xVel, xVel);
        const int32_t spark = Make("oSBSpark", 200, 150);
        const double offset = V(spark, iv::xoffset);
        EXPECT_GE(offset, 4);
        EXPECT_LT(offset, 9);
        EXPECT_EQ(V(spark, iv::follow), 1);
        for (int step = 1; step <= 11; ++step) {
            Put(p, bv::x, 200 + xVel * step);
            Step();
            const double followed = 200 + xVel * std::min(step, 3);
            EXPECT_NEAR(V(spark, bv::x), followed + (xVel > 0 ? offset : -offset), 1e-4) << xVel << " " << step;
            EXPECT_EQ(V(spark, bv::y), 150);
            EXPECT_EQ(V(spark, bv::image_xscale), xVel > 0 ? 1 : -1) << "a spark left of the runner is mirrored";
        }
        Step();
        EXPECT_FALSE(Alive(spark)) << xVel;
        bi::instance_destroy(Ctx(p));
    }
}

TEST_F(AfterImages, ADashSparkGoesWhenTheRunOrTheDashEnds) {
    HoldStill();
    const int32_t p = Player(200, 160);
    const struct {
        rt::IVar state;
        double speedboost;
        bool stays;
    } cases[] = {{iv::RUNNING, 1, true},
                 {iv::RUNNING, 1.5, true},
                 {iv::RUNNING, 0.9, false},
                 {iv::STANDING, 1, false},
                 {iv::JUMPING, 1, false}};
    for (const auto& k : cases) {
        Put(p, iv::state, Get(p, k.state));
        Put(p, iv::speedboost, k.speedboost);
        const int32_t spark = Make("oSBSpark", 200, 150);
        Step();
        EXPECT_EQ(Alive(spark), k.stays) << k.state.slot << " " << k.speedboost;
        if (Alive(spark)) bi::instance_destroy(Ctx(spark));
    }
}

// Drawn additively at 0.8 and 0.3 in turn, 0.8 after its first Step.
TEST_F(AfterImages, ADashSparkFlickersAdditively) {
    HoldStill();
    const int32_t p = Player(200, 160);
    Put(p, iv::state, Get(p, iv::RUNNING));
    Put(p, iv::speedboost, 1);
    Put(p, iv::xVel, 6);
    DrawRecorder draws({"draw_sprite_ext", "draw_set_blend_mode"});
    const int32_t spark = Make("oSBSpark", 200, 150);
    for (const double alpha : {0.8, 0.3, 0.8, 0.3}) {
        draws.Clear();
        Step();
        const std::vector<DrawCall> calls = By(draws, "", spark);
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0].name, "draw_set_blend_mode");
        EXPECT_EQ(calls[0].args, std::vector<std::string>{"1"});
        EXPECT_EQ(calls[1].args[0], Text(Index(spr::sSBSpark)));
        EXPECT_EQ(calls[1].args[1], "-1");
        EXPECT_EQ(calls[1].args[5], "1");
        EXPECT_EQ(calls[1].args[6], "0");
        EXPECT_EQ(calls[1].args[7], "-1");
        EXPECT_DOUBLE_EQ(Arg(calls[1], 8), alpha);
        EXPECT_EQ(calls[2].args, std::vector<std::string>{"0"});
    }
}

// Fading by 0.04 (the dash's) or 0.03 (the spin's) a step from their first
// Step, each goes at the first Step its alpha is no longer above zero.
TEST_F(AfterImages, AfterImagesStartFainterWithoutTheScrewAttackAndFadeOutOnTime) {
    HoldStill();
    Player(200, 160);
    const struct {
        const char* object;
        double screwattack, alpha;
        int gone;
    } cases[] = {{"oCharacterTrail", 1, 0.5, 14},
                 {"oCharacterTrail", 0, 0.3, 9},
                 {"oSpaceJumpTrail", 1, 0.5, 18},
                 {"oSpaceJumpTrail", 0, 0.4, 15}};
    for (const auto& k : cases) {
        SetGlobal(gv::screwattack, k.screwattack);
        const int32_t image = Make(k.object, 200, 150);
        EXPECT_FLOAT_EQ(V(image, bv::image_alpha), k.alpha) << k.object << " " << k.screwattack;
        EXPECT_EQ(StepsUntilGone(image, 30), k.gone) << k.object << " " << k.screwattack;
    }
}

// A whole-number suit picks the sprite; a mirrored image turns half a turn
// more; a suit outside the three draws nothing.
TEST_F(AfterImages, TheSpinAfterImageDrawsTheSuitsSpriteOfTheModeMirroredWithAHalfTurn) {
    HoldStill();
    Player(200, 160);
    const struct {
        double suit, quorel, xscale, angle;
        const rt::Asset* sprite;
        double drawn;
    } cases[] = {
        {0, 0, 1, 45, &spr::sSpaceJumpTrail, 45},
        {1, 1, 1, 315, &spr::sSpaceJumpTrailOstrel_quorel, 315},
        {1.7, 0, 1, 0, &spr::sSpaceJumpTrailOstrel, 0},
        {2, 0, -1, 90, &spr::sSpaceJumpTrailGravity, 270},
        {2, 1, -1, 0, &spr::sSpaceJumpTrailGravity_quorel, 180},
        {0, 1, 1, 0, &spr::sSpaceJumpTrail_quorel, 0},
        {3, 0, 1, 0, nullptr, 0},
    };
    DrawRecorder draws({"draw_sprite_ext"});
    for (const auto& k : cases) {
        SetGlobal(gv::currentsuit, k.suit);
        Control(iv::mod_quorel, k.quorel);
        const int32_t image = Make("oSpaceJumpTrail", 200, 143);
        Put(image, bv::image_xscale, k.xscale);
        Put(image, bv::image_angle, k.angle);
        draws.Clear();
        Step();
        const std::vector<DrawCall> drawn = By(draws, "draw_sprite_ext", image);
        const std::string what = std::to_string(k.suit) + " " + std::to_string(k.quorel);
        if (!k.sprite) {
            EXPECT_TRUE(drawn.empty()) << what;
            continue;
        }
        ASSERT_EQ(drawn.size(), 1u) << what;
        EXPECT_EQ(drawn[0].args[0], Text(Index(*k.sprite))) << what;
        EXPECT_EQ((std::vector<std::string>(drawn[0].args.begin() + 1, drawn[0].args.begin() + 6)),
                  (std::vector<std::string>{"0", "200", "143", Text(k.xscale), "1"}))
            << what;
        EXPECT_EQ(Arg(drawn[0], 6), k.drawn) << what;
        EXPECT_EQ(drawn[0].args[7], "16777215") << what;
        EXPECT_NEAR(Arg(drawn[0], 8), 0.37, 1e-6) << "0.4 less a step's fade, " << what;
        bi::instance_destroy(Ctx(image));
    }
}

// The display-less harness makes no surfaces: the recorder answers for
// them. The player's look is copied when it exists, drawn from the trail's
// own surface while that exists, and the surface goes with the trail.
TEST_F(AfterImages, ADashAfterImageFreezesThePlayersLookInASurfaceOfItsOwn) {
    HoldStill();
    RecordCopies();
    const int32_t p = Player(200, 160);
    Put(p, iv::surf, 3);
    for (const bool look : {true, false}) {
        DrawRecorder draws({"surface_create", "surface_exists", "surface_copy", "draw_surface_ext", "surface_free"});
        draws.Answer("surface_create", 7);
        draws.Answer("surface_exists", look ? 1 : 0);
        for (const char* name : {"surface_copy", "draw_surface_ext", "surface_free"}) draws.Answer(name, 1);
        const int32_t trail = Make("oCharacterTrail", 120, 160);
        EXPECT_EQ(V(trail, iv::mysurf), 7);
        EXPECT_EQ(By(draws, "surface_create", trail)[0].args, (std::vector<std::string>{"64", "64"}));
        const std::vector<DrawCall> copied = By(draws, "surface_copy", trail);
        if (!look) {
            EXPECT_TRUE(copied.empty()) << "no look to copy";
            continue;
        }
        ASSERT_EQ(copied.size(), 1u);
        EXPECT_EQ(copied[0].args, (std::vector<std::string>{"7", "0", "0", "3"}));
        Step();
        const std::vector<DrawCall> drawn = By(draws, "draw_surface_ext", trail);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ((std::vector<std::string>(drawn[0].args.begin(), drawn[0].args.begin() + 7)),
                  (std::vector<std::string>{"7", "88", "106", "1", "1", "0", "16777215"}));
        EXPECT_NEAR(Arg(drawn[0], 7), 0.26, 1e-6) << "0.3 less a step's fade";
        draws.Answer("surface_exists", 0);
        draws.Clear();
        EXPECT_EQ(StepsUntilGone(trail, 30), 8) << "a lost surface does not hold the fade up";
        EXPECT_TRUE(By(draws, "draw_surface_ext", trail).empty());
        const std::vector<DrawCall> freed = By(draws, "surface_free", trail);
        ASSERT_EQ(freed.size(), 1u);
        EXPECT_EQ(freed[0].args, std::vector<std::string>{"7"});
    }
}

// A room that ends removes its instances without their Destroy event: each
// after-image alive at the change frees its surface in its Room End.
TEST_F(AfterImages, ARoomChangeDuringADashFreesTheSurfaceOfEveryAfterImage) {
    RecordCopies();
    DrawRecorder draws({"surface_create", "surface_exists", "surface_copy", "surface_free"});
    std::vector<double> made;
    for (int n = 0; n < 100; ++n) made.push_back(1000 + n);
    draws.Answer("surface_create", made);
    draws.Answer("surface_exists", 0);
    draws.Answer("surface_free", 1);
    const int32_t p = Dashing(100, 160);
    for (int step = 0; step < 14; ++step) DashOn(p);
    ASSERT_TRUE(StateIs(p, iv::RUNNING));
    const std::vector<int32_t> trails = Ids("oCharacterTrail");
    ASSERT_GE(trails.size(), 2u);
    std::map<int32_t, std::string> held;
    std::set<std::string> surfaces;
    for (int32_t trail : trails) {
        held[trail] = Text(V(trail, iv::mysurf));
        surfaces.insert(held[trail]);
    }
    ASSERT_EQ(surfaces.size(), trails.size()) << "each keeps a surface of its own";
    draws.Clear();
    DynValue target{};
    target.kind = VALUE_REAL;
    target.real = h.RoomIndex("rm_a0h02a");
    ASSERT_GE(target.real, 0);
    gametest::GameHarness::Real(gametest::GameHarness::CallBuiltin("room_goto", {target}));
    Step();
    ASSERT_EQ(h.CurrentRoom(), h.RoomIndex("rm_a0h02a"));
    EXPECT_EQ(Count("oCharacterTrail"), 0u);
    for (const auto& [trail, surface] : held) {
        const std::vector<DrawCall> freed = By(draws, "surface_free", trail);
        ASSERT_EQ(freed.size(), 1u) << trail;
        EXPECT_EQ(freed[0].args, std::vector<std::string>{surface});
    }
}

// The look leaves a dash after-image one step in six and a spark three
// steps in six, with one dash trail throughout.
TEST_F(AfterImages, ADashLeavesAnAfterImageEverySixStepsAndASparkEveryOtherStep) {
    RecordCopies();
    const int32_t p = Dashing(100, 160);
    std::map<std::string, std::set<int32_t>> seen;
    for (int step = 0; step < 12; ++step) {
        DashOn(p);
        ASSERT_TRUE(StateIs(p, iv::RUNNING)) << step;
        for (const char* object : {"oCharacterTrail", "oSBSpark", "oSBTrail"})
            for (int32_t id : Ids(object)) seen[object].insert(id);
        for (int32_t spark : Ids("oSBSpark")) {
            EXPECT_LE(V(spark, bv::y), 160);
            EXPECT_GT(V(spark, bv::y), 160 - 36);
            if (V(spark, iv::follow) == 1 && V(spark, bv::image_index) > 0)
                EXPECT_NEAR(V(spark, bv::x), V(p, bv::x) + V(spark, iv::xoffset), 1e-4) << "level with the runner";
        }
    }
    EXPECT_EQ(seen["oCharacterTrail"].size(), 2u);
    EXPECT_EQ(seen["oSBSpark"].size(), 6u);
    EXPECT_EQ(seen["oSBTrail"].size(), 1u);
}

// Every step of a spin with the space jump leaves an image 17 pixels above
// the feet, turned with the spin's frame.
TEST_F(AfterImages, ASpinWithTheSpaceJumpLeavesAnImageEveryStep) {
    SetGlobal(gv::spacejump, 1);
    const int32_t p = Spinning(200, 200);
    Put(p, iv::facing, Get(p, iv::LEFT));
    std::set<int32_t> seen;
    for (int step = 1; step <= 3; ++step) {
        Step();
        const int32_t image = int32_t(V(p, iv::mytrail));
        ASSERT_TRUE(Alive(image)) << step;
        EXPECT_TRUE(seen.insert(image).second) << step;
        EXPECT_EQ(V(image, bv::x), V(p, bv::x));
        EXPECT_EQ(V(image, bv::y), V(p, bv::y) - 17);
        EXPECT_FLOAT_EQ(V(image, bv::image_angle), V(p, bv::image_index) * -45);
        EXPECT_EQ(V(image, bv::image_xscale), -1);
    }
    EXPECT_EQ(Count("oSpaceJumpTrail"), 3u);
}

}  // namespace
