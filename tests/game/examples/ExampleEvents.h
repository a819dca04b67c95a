// Two object events and two scripts written in the game layer: an object
// that moves, makes instances in a with-loop, leaves with-loops by break and
// by return, and on its third step calls a script that adds a number to a
// text, which is a runtime error. Their vocabulary is their own and is
// resolved by name when the example game loads.
#pragma once

#include "Code/Code_Link.h"
#include "game/support/GameHarness.h"
#include "runtime/Runtime.h"

namespace example {

namespace iv {
inline constexpr rt::IVar speed{0};
inline constexpr rt::IVar steps{1};
inline constexpr rt::IVar made{2};
inline constexpr rt::IVar restoredAfterBreak{3};
inline constexpr rt::IVar restoredAfterReturn{4};
inline constexpr rt::IVar firstSpawn{5};
inline constexpr rt::IVar spawnSeen{6};
}  // namespace iv

namespace scr {
inline constexpr rt::Script scr_exampleFirstSpawn{"scr_exampleFirstSpawn", 0};
inline constexpr rt::Script scr_exampleFail{"scr_exampleFail", 1};
}  // namespace scr

// The game line the failing script marks for its faulty statement.
constexpr int32_t FAIL_GAME_LINE = 3;

void qvl_Object_oExample_Create_0(CInstance* self, CInstance* other);
void qvl_Object_oExample_Step_0(CInstance* self, CInstance* other);
DynValue* qvl_Script_scr_exampleFirstSpawn(CInstance* self, CInstance* other, DynValue* result, int argc,
                                           DynValue** args);
DynValue* qvl_Script_scr_exampleFail(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args);

// Enters the scripts (at the code ids their records name), the events and
// the references into the harness's link, and answers the manifest that
// places one oExample and two markers in the first room.
gametest::Manifest ExampleGame(gametest::GameHarness& harness);

}  // namespace example
