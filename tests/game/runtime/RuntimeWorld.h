// A world for the tests of the game layer: a room with objects, the global
// instance, the built-in variable table, and a link whose code table the
// tests fill with functions written in the layer.
#pragma once

#include <cstdint>

#include "Code/Code_Link_Resolve.h"
#include "Object/ZqObjectBase.h"
#include "Variable/Variable_Access.h"
#include "Variable/Variable_BuiltIn.h"
#include "runner/Object/TestWorld.h"
#include "runtime/Runtime.h"
#include "support/TestLink.h"

class RuntimeWorld {
public:
    static constexpr int32_t GLOBAL_SLOTS = 8;

    RuntimeWorld() {
        Variable_BuiltIn_Init();
        GlobalInstance = ZqObjectBase_Allocate(GLOBAL_SLOTS, VALUE_UNSET, false);
        Variable_InitGlobalFlags();
        link.SetSlots(GLOBAL_SLOTS, TestWorld::SLOT_COUNT);
    }
    ~RuntimeWorld() {
        g_CompiledGameLink = nullptr;
        ZqObjectBase_Free(GlobalInstance);
        GlobalInstance = nullptr;
        Variable_FreeGlobalFlags();
    }
    RuntimeWorld(const RuntimeWorld&) = delete;
    RuntimeWorld& operator=(const RuntimeWorld&) = delete;

    // Makes the link's code table the loaded one; call after the last Add*.
    void Load() { g_CompiledGameLink = link.Record(); }

    // A built-in variable reference resolved as the loader would.
    static rt::BVar Builtin(const char* name) {
        rt::BVar ref{{name, Variable_BuiltIn_Find(name)}};
        return ref;
    }

    TestWorld world;
    TestLink link;
};
