// A fresh player instance becomes the player character: the globals that
// follow the player between rooms are reset, the camera is made, the state
// machine gets its named states and starting values, and control is taken
// away until the player object's alarm 3 gives it back.

#include <iterator>

#include "player/movement/CharacterControls.h"

namespace {

// The named states, facings and contact classes: the numbers other objects
// write into the player's state, so they are part of its interface.
void NameStates(rt::Ctx& c) {
    MARK(c); c[iv::STANDING] = 10;
    MARK(c); c[iv::RUNNING] = 11;
    MARK(c); c[iv::DUCKING] = 12;
    MARK(c); c[iv::LOOKING_UP] = 13;
    MARK(c); c[iv::JUMPING] = 15;
    MARK(c); c[iv::FALLING] = 16;
    MARK(c); c[iv::DYING] = 17;
    MARK(c); c[iv::LEFT] = 18;
    MARK(c); c[iv::RIGHT] = 19;
    MARK(c); c[iv::ON_GROUND] = 20;
    MARK(c); c[iv::IN_AIR] = 21;
    MARK(c); c[iv::ON_LADDER] = 22;
    MARK(c); c[iv::BALL] = 23;
    MARK(c); c[iv::AIRBALL] = 24;
    MARK(c); c[iv::GRIP] = 25;
    MARK(c); c[iv::CLIMBING] = 26;
    MARK(c); c[iv::SPIDERBALL] = 27;
    MARK(c); c[iv::BRAKING] = 28;
    MARK(c); c[iv::SJSTART] = 29;
    MARK(c); c[iv::SUPERJUMP] = 30;
    MARK(c); c[iv::SJEND] = 31;
    MARK(c); c[iv::HURT] = 32;
    MARK(c); c[iv::IDLE] = 33;
    MARK(c); c[iv::SAVING] = 34;
    MARK(c); c[iv::SAVINGFX] = 35;
    MARK(c); c[iv::SAVINGSHIP] = 36;
    MARK(c); c[iv::SAVINGSHIPFX] = 37;
    MARK(c); c[iv::GRABBEDGAMMA] = 38;
    MARK(c); c[iv::KNOCKBACK1] = 39;
    MARK(c); c[iv::KNOCKBACK1_LAND] = 40;
    MARK(c); c[iv::KNOCKBACK2] = 41;
    MARK(c); c[iv::KNOCKBACK2_LAND] = 42;
    MARK(c); c[iv::A4EXPL] = 43;
    MARK(c); c[iv::ELEVATOR] = 44;
    MARK(c); c[iv::RECOVER] = 45;
    MARK(c); c[iv::GRABBED] = 49;
    MARK(c); c[iv::WATERJET] = 50;
    MARK(c); c[iv::WDELEVATOR] = 51;
    MARK(c); c[iv::GRABBEDOMEGA] = 52;
    MARK(c); c[iv::GRABBEDQUEEN] = 53;
    MARK(c); c[iv::GRABBEDQUEENMORPH] = 54;
    MARK(c); c[iv::GRABBEDQUEENBELLY] = 55;
    MARK(c); c[iv::LOCKEDBALL] = 60;
    MARK(c); c[iv::DEFEATED] = 100;
}

void SetPhysics(rt::Ctx& c) {
    MARK(c); c[iv::runAcc] = 6.7;
    MARK(c); c[iv::grav] = 0.4;
    MARK(c); c[iv::initialJumpAcc] = -6.5;
    MARK(c); c[iv::jumpTimeTotal] = 60;
    MARK(c); c[iv::maxSlope] = 2;
    MARK(c); c[iv::maxDownSlope] = 2;
    MARK(c); c[iv::frictionRunningX] = 0.3;
    MARK(c); c[iv::frictionJumpingX] = 0.85;
    MARK(c); c[iv::xAccLimit] = 9;
    MARK(c); c[iv::yAccLimit] = 9;
    MARK(c); c[iv::xVelLimit] = 15;
    MARK(c); c[iv::yVelLimit] = 5.7;
    MARK(c); c[iv::JumpVelLimit] = -15;
}

void SetPlayerValues(rt::Ctx& c) {
    MARK(c); c[iv::statetime] = 0;
    MARK(c); c[iv::facing] = 0;
    MARK(c); c[iv::juststarted] = 30;
    MARK(c); c[iv::canbehit] = 1;
    MARK(c); c[iv::canturn] = 1;
    MARK(c); c[iv::idle] = 0;
    MARK(c); c[iv::timetoidle] = 300;
    MARK(c); c[iv::mirror] = 1;
    MARK(c); c[iv::speedmultiplier] = 1;
    MARK(c); c[iv::speedmultiresettimer] = 0;
    MARK(c); c[iv::spinjump_sound] = 4;
    MARK(c); c[iv::aspr1] = 66;
    MARK(c); c[iv::aspr2] = 66;
    MARK(c); c[iv::asprx] = 0;
    MARK(c); c[iv::aspry] = 0;
    MARK(c); c[iv::aspr2x] = 0;
    MARK(c); c[iv::aspr2y] = 0;
    MARK(c); c[iv::aspr2a] = 0;
}

// Every other variable of the state machine starts at 0.
constexpr rt::IVar STARTS_AT_ZERO[] = {
    iv::inwater, iv::waterfall, iv::invincible, iv::vjump, iv::hijump, iv::lockspinjump, iv::airtime,
    iv::turning, iv::landing, iv::morphing, iv::nomorph, iv::mockball, iv::ballbounce, iv::ballfall,
    iv::unmorphing, iv::jumpfwd, iv::walljumping, iv::justwalljumped, iv::aimdirection, iv::noaimup,
    iv::firing, iv::walking, iv::jwalk, iv::aimlock, iv::chargebeam, iv::ibeam, iv::pbeam, iv::wbeam,
    iv::sbeam, iv::novjump, iv::canclimb, iv::fixedx, iv::fixedy, iv::fxtimer, iv::onfire, iv::sbmove,
    iv::sbstate, iv::sball, iv::speedboost_steps, iv::speedboost, iv::shinespark, iv::dash, iv::charge,
    iv::sjdir, iv::sjball, iv::sjtargety, iv::sjtype, iv::armmsl, iv::nofire, iv::burning, iv::plantdrain,
    iv::plantdrainfx, iv::canrun, iv::savechoice, iv::savedisplay, iv::savedone, iv::cmhurt, iv::cmmorph,
    iv::footstep, iv::canrecover, iv::collision_bottom, iv::elevator_target_room, iv::elevator_target_x,
    iv::elevator_target_y, iv::monster_drain, iv::monster_drainfx, iv::queen_drain, iv::queen_drainfx,
};

}  // namespace

DynValue* qvl_Script_characterCreateEvent(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_characterCreateEvent", result, argc, args};
    MARK(c); c[iv::surf] = bi::surface_create(c, 64, 64);
    MARK(c); c[gv::camstartx] = c[bv::x];
    MARK(c); c[gv::camstarty] = c[bv::y];
    // The camera's Create sees the new start but the old targets.
    MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oCamera);
    MARK(c); c[gv::targetx] = c[bv::x];
    MARK(c); c[gv::targety] = c[bv::y];
    MARK(c); c[gv::offsetx] = 0;
    MARK(c); c[gv::offsety] = 0;
    MARK(c); c[gv::itmtext1] = "";
    MARK(c); c[gv::itmtext2] = "";
    MARK(c); c[gv::itemtype] = 0;
    MARK(c); c[gv::objdeactivate] = 1;
    MARK(c); c[gv::myposx] = 0;
    MARK(c); c[gv::myposy] = 0;
    MARK(c); c[gv::mapposx] = 3;
    MARK(c); c[gv::mapposy] = 3;
    MARK(c); c[gv::currentroom] = c[bv::room];
    MARK(c); c[gv::movingobj] = 0;
    MARK(c); c[gv::moverobj] = 0;
    MARK(c); c[gv::monstersalive] = 0;
    NameStates(c);
    SetPlayerValues(c);
    SetPhysics(c);
    for (const rt::IVar v : STARTS_AT_ZERO) {
        MARK(c); c[v] = 0;
    }
    for (const rt::IVar v : CHARACTER_CONTROLS) {
        MARK(c); c[v] = 0;
    }
    MARK(c); c[gv::wbdir] = 0;
    MARK(c); c[gv::savexpos] = 0;
    MARK(c); scr::setCollisionBounds(c, -6, -27, 6, 0);
    MARK(c); c[iv::state] = c[iv::IDLE];
    MARK(c); c[iv::statePrev] = c[iv::state];
    MARK(c); c[iv::statePrevPrev] = c[iv::statePrev];
    MARK(c); c[iv::gravityIntensity] = c[iv::grav];
    MARK(c); c[iv::jumpTime] = c[iv::jumpTimeTotal];
    MARK(c); c[iv::ladderTimer] = 0;
    MARK(c); scr::makeActive(c);
    MARK(c); c[gv::enablecontrol] = 0;
    MARK(c); c[bv::alarm][3] = 300;
    MARK(c); c[iv::empspark] = -4;
    return c.ret();
}
