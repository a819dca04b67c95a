// The menus' reading of the controller's inputs: a fresh press is a held
// flag whose counter is still 0, so holding an input never repeats it.
#pragma once

#include <cmath>

namespace title {

inline bool Fresh(rt::Ctx& c, rt::IVar flag, rt::IVar counter) {
    const rt::Val held = c.of(obj::oControl)[flag];
    return std::trunc(held.real()) > 0 && c.of(obj::oControl)[counter] == 0;
}

// A press held into its second step.
inline bool Held(rt::Ctx& c, rt::IVar flag, rt::IVar counter) {
    const rt::Val held = c.of(obj::oControl)[flag];
    return std::trunc(held.real()) > 0 && c.of(obj::oControl)[counter] == 1;
}

inline bool FreshDown(rt::Ctx& c) { return Fresh(c, iv::kDown, iv::kDownPushedSteps); }
inline bool FreshUp(rt::Ctx& c) { return Fresh(c, iv::kUp, iv::kUpPushedSteps); }
inline bool FreshConfirm(rt::Ctx& c) { return Fresh(c, iv::kMenu1, iv::kMenu1PushedSteps); }
inline bool FreshCancel(rt::Ctx& c) { return Fresh(c, iv::kMenu2, iv::kMenu2PushedSteps); }

}  // namespace title
