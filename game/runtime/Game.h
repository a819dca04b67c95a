// What a game source file includes: the layer and the game's generated
// names (iv::, gv::, bv::, bi::, obj:: and the other asset references).
#pragma once

#include "link/Vocabulary_Names.h"
#include "runtime/Runtime.h"
