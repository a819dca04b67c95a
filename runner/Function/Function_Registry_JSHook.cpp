// The script-object hooks: reserved names through which compiled code reaches
// typeof, new, try, throw, literals and for-in walks.

#include "Function/Function_NotYetBuilt.h"
#include "Function/Function_Registration.h"

namespace {

constexpr RegistryRow JS_HOOK_BUILTINS[] = {
    {"$ERROR", Function_NotYetBuilt, 1, 1},
    {"ERROR", Function_NotYetBuilt, 1, 1},
    {"testFailed", Function_NotYetBuilt, 1, 1},
    {"@@typeof@@", Function_NotYetBuilt, 1, 1},
    {"@@new@@", Function_NotYetBuilt, 1, 1},
    {"@@delete@@", Function_NotYetBuilt, 1, 1},
    {"@@try_hook@@", Function_NotYetBuilt, 2, 1},
    {"@@try_unhook@@", Function_NotYetBuilt, 0, 1},
    {"@@throw@@", Function_NotYetBuilt, 1, 1},
    {"@@finish_catch@@", Function_NotYetBuilt, 0, 1},
    {"@@finish_finally@@", Function_NotYetBuilt, 0, 1},
    {"@@script_ref@@", Function_NotYetBuilt, 0, 1},
    {"@@instanceof@@", Function_NotYetBuilt, 2, 1},
    {"@@This@@", Function_NotYetBuilt, 0, 1},
    {"@@Other@@", Function_NotYetBuilt, 0, 1},
    {"@@GlobalScope@@", Function_NotYetBuilt, 0, 1},
    {"@@NewQVLArray@@", Function_NotYetBuilt, 0, 1},
    {"@@NewArray@@", Function_NotYetBuilt, 0, 1},
    {"@@NewObject@@", Function_NotYetBuilt, 0, 1},
    {"@@NewProperty@@", Function_NotYetBuilt, 0, 1},
    {"@@ForInIterator@@", Function_NotYetBuilt, 0, 1},
    {"@@ForInIteratorGetNext@@", Function_NotYetBuilt, 0, 1},
    {"@@ForInIteratorDelete@@", Function_NotYetBuilt, 0, 1},
};

}  // namespace

void InitJSHookFunctions() { Registry_Add(JS_HOOK_BUILTINS); }
