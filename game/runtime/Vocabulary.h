// The names game code is written with. The generators emit, per name, one of
// these records:
//
//     namespace iv  { inline constexpr rt::IVar state{412}; }           // instance slot
//     namespace gv  { inline constexpr rt::GVar event{3}; }             // global slot
//     namespace bv  { extern rt::BVar x; }                              // built-in variable
//     namespace bi  { extern rt::Builtin instance_create; }             // built-in function
//     namespace obj { extern rt::Asset oControl; }                      // asset (obj spr snd rm bg fnt sh tl)
//     namespace scr { inline constexpr rt::Script scr_foo{"scr_foo", 12}; }  // code id
//
// with the definitions of the extern records in one generated source file:
//
//     rt::BVar bv::x{"x", -1};
//     rt::Builtin bi::instance_create{"instance_create", -1};
//     rt::Asset obj::oControl{{"oControl", rt::ASSET_OBJECT, 427}};     // -1 where not fixed
//
// BVar and Builtin are the runner's link references, so the link record lists
// them (&bv::x, &bi::instance_create) and the loader fills their ids; Asset
// is the runner's asset reference, listed in g_CompiledAssetRefs.
#pragma once

#include <cstdint>

#include "Code/Code_Link.h"
#include "Code/Code_Link_Resolve.h"
#include "runtime/Val.h"

namespace rt {

class Ctx;

// User variable slot n of an instance (0 … instance slot count - 1).
struct IVar {
    int32_t slot;
};

// User variable slot n of the global instance.
struct GVar {
    int32_t slot;
};

// A built-in variable (x, y, sprite_index, …); id filled at load.
struct BVar : CompiledVariableRef {};

constexpr int32_t ASSET_OBJECT = ASSET_KIND_OBJECT;
constexpr int32_t ASSET_SPRITE = ASSET_KIND_SPRITE;
constexpr int32_t ASSET_SOUND = ASSET_KIND_SOUND;
constexpr int32_t ASSET_ROOM = ASSET_KIND_ROOM;
constexpr int32_t ASSET_BACKGROUND = ASSET_KIND_BACKGROUND;
constexpr int32_t ASSET_FONT = ASSET_KIND_FONT;
constexpr int32_t ASSET_SHADER = ASSET_KIND_SHADER;
constexpr int32_t ASSET_TIMELINE = ASSET_KIND_TIMELINE;
constexpr int32_t ASSET_PATH = ASSET_KIND_PATH;

// An asset by name; its index (id) is filled, or checked where the game's
// data fixes it, when the container is loaded.
struct Asset : CompiledAssetRef {};

// Calls pass their arguments as values, each read once before the call. A
// script may write its arguments, so they are the call's own copies.
constexpr int MAX_CALL_ARGS = 64;
Val Builtin_Call(Ctx& c, const CompiledFunctionRef& ref, int argc, Val* args) noexcept;
Val Script_Call(Ctx& c, int32_t codeId, const char* name, int argc, Val* args) noexcept;

// A built-in function; id filled at load (-1 when the runner has no such
// built-in: calling it raises an error naming it).
struct Builtin : CompiledFunctionRef {
    Val operator()(Ctx& c) const noexcept { return Builtin_Call(c, *this, 0, nullptr); }
    template <class... A>
    Val operator()(Ctx& c, const A&... a) const noexcept {
        static_assert(sizeof...(A) <= MAX_CALL_ARGS, "too many arguments");
        Val args[] = {Val(a)...};
        return Builtin_Call(c, *this, int(sizeof...(A)), args);
    }
};

// A compiled script, called through its entry of the code table.
struct Script {
    const char* name;
    int32_t codeId;
    Val operator()(Ctx& c) const noexcept { return Script_Call(c, codeId, name, 0, nullptr); }
    template <class... A>
    Val operator()(Ctx& c, const A&... a) const noexcept {
        static_assert(sizeof...(A) <= MAX_CALL_ARGS, "too many arguments");
        Val args[] = {Val(a)...};
        return Script_Call(c, codeId, name, int(sizeof...(A)), args);
    }
};

}  // namespace rt
