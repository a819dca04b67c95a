// Local push notifications, registered after the steam_ built-ins.

#include "Function/Function_NotYetBuilt.h"
#include "Function/Function_Registration.h"
#include "Runner/Runner_Console.h"

namespace {

constexpr RegistryRow PUSH_BUILTINS[] = {
    {"push_local_notification", Function_NotYetBuilt, 4, 0},
    {"push_get_first_local_notification", Function_NotYetBuilt, 1, 0},
    {"push_get_next_local_notification", Function_NotYetBuilt, 1, 0},
    {"push_cancel_local_notification", Function_NotYetBuilt, 1, 0},
};

}  // namespace

void InitPushFunctions() {
    g_RunnerConsole->Output("InitPushFunctions...");
    Registry_Add(PUSH_BUILTINS);
}
