// Every pose the look names exists in its six forms, each with the pose's
// frame count: the frame reset on a sprite change and the animation's end
// depend on it.
#include <gtest/gtest.h>

#include <string>

#include "game/player/look/LookGame.h"

namespace {

using namespace looktest;

struct Family {
    const char* power;
    double frames;
};
constexpr Family FAMILIES[] = {
    {"sStandRight", 4}, {"sStandLeft", 4}, {"sStandAimUR", 4}, {"sStandAimDR", 4},
    {"sStandAimUp", 4}, {"sStandAimUL", 4}, {"sStandAimDL", 4}, {"sStandAimUpL", 4},
    {"sIdleRight", 12}, {"sIdleLeft", 12}, {"sLand", 3}, {"sTurn", 2},
    {"sRunRight", 10}, {"sRunAimR", 10}, {"sRunAimUR", 10}, {"sRunAimDR", 10},
    {"sRunLeft", 10}, {"sRunAimL", 10}, {"sRunAimUL", 10}, {"sRunAimDL", 10},
    {"sWalkRight", 10}, {"sWalkAimR", 10}, {"sWalkAimUR", 10}, {"sWalkAimDR", 10},
    {"sWalkAimUp", 10}, {"sWalkLeft", 10}, {"sWalkAimL", 10}, {"sWalkAimUL", 10},
    {"sWalkAimDL", 10}, {"sWalkAimUpL", 10}, {"sUnmorph", 2}, {"sCrouchTurn", 2},
    {"sCrouch", 4}, {"sJumpRight", 8}, {"sJumpLeft", 8}, {"sSpacejump", 8},
    {"sAirTurn", 2}, {"sJAimDwnTR", 2}, {"sJAimDwnTL", 2}, {"sVjump", 5},
    {"sJAimDwnR", 1}, {"sJAimDwnL", 1}, {"sWalljump", 3}, {"sWalljumpL", 3},
    {"sMorph", 2}, {"sMorphBallTurn", 7}, {"sMorphBall", 8}, {"sAirMorphBall", 8},
    {"sSpiderMorphBall", 8}, {"sGrip", 4}, {"sGripL", 4}, {"sGripAimR", 4},
    {"sGripAimL", 4}, {"sGripAimUR", 4}, {"sGripAimUL", 4}, {"sGripAimDR", 4},
    {"sGripAimDL", 4}, {"sGripAimUpR", 4}, {"sGripAimUpL", 4}, {"sGripAimDwnR", 4},
    {"sGripAimDwnL", 4}, {"sGripTurnR", 1}, {"sGripTurnL", 1}, {"sClimb", 14},
    {"sClimbL", 14}, {"sBrakeR", 3}, {"sBrakeL", 3}, {"sSJumpStart", 4},
    {"sSJumpStartL", 4}, {"sSJumpUpR", 9}, {"sSJumpUpL", 9}, {"sSJumpR", 3},
    {"sSJumpL", 3}, {"sBittenL", 3}, {"sHurtR", 3}, {"sHurtL", 3},
    {"sFront", 4}, {"sFrontR", 1}, {"sFrontL", 1}, {"sKnockbackR", 3},
    {"sKnockbackL", 3}, {"sKnockLandR", 4}, {"sKnockLandL", 4}, {"sAimR", 4},
    {"sAimUR", 4}, {"sAimDR", 4}, {"sAimUpR", 4}, {"sAimLcr", 4},
    {"sAimUL", 4}, {"sAimDLcr", 4}, {"sAimUpL", 4}, {"sAimRst", 4},
    {"sAimL", 4}, {"sAimLst", 4}, {"sAimDL", 4}, {"sTAimR", 2},
    {"sTAimUR", 2}, {"sTAimDR", 2}, {"sTAimUpR", 2}, {"sTAimL", 2},
    {"sTAimUL", 2}, {"sTAimDL", 2}, {"sTAimUpL", 2}, {"sTAimRst", 2},
    {"sTAimLst", 2},
};

TEST_F(LookGame, EveryPoseHasItsSixFormsWithOneFrameCount) {
    rt::Ctx& c = Ctx(control);
    for (const Family& f : FAMILIES) {
        const std::string power = f.power, rest = power.substr(1);
        for (const std::string& name : {power, "sV" + rest, "sG" + rest, power + "_quorel", power + "_quorel_ostrel",
                                        power + "_quorel_gravity"}) {
            const rt::Val sprite = bi::asset_get_index(c, name.c_str());
            ASSERT_GE(Num(sprite), 0) << name;
            EXPECT_EQ(Num(bi::sprite_get_number(c, sprite)), f.frames) << name;
        }
    }
}

}  // namespace
