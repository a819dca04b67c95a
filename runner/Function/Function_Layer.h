// Shared helpers of the layer built-in families: argument checks, the
// room and the layer or element an argument names, and the console.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"
#include "Layer/Layer_Main.h"

class CRoom;

namespace LayerArgs {

// Reports `message` (not fatal) when the count differs; true when it does.
bool WrongCount(int argc, int wanted, const char* message);
// A string names the layer, any other value is its id.
CLayer* FindLayer(CRoom* room, DynValue* arg);
// A line on the runner console.
void Console(const char* text);

}  // namespace LayerArgs

#define LAYER_BUILTIN(name) void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)
