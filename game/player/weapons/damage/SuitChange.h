// What both suit-change sequences do when they begin: the room's loops fall
// silent and the player lets go of every control until the sequence ends.
#pragma once

#include <initializer_list>

inline void SuitChange_TakeControl(rt::Ctx& c) {
    MARK(c); scr::sfx_stop_loops(c);
    MARK(c); c[gv::enablecontrol] = 0;
    WITH(c, obj::oCharacter) {
        for (const rt::IVar input : {iv::kLeft, iv::kRight, iv::kUp, iv::kDown, iv::kJump, iv::kJumpPressed,
                                     iv::kRun, iv::kAim, iv::kFire, iv::kMissile}) {
            MARK(c); c[input] = 0;
        }
    }
}
