// Local push notifications, registered after the steam_ built-ins.

#include "Function/Function_Registration.h"
#include "Function/Function_Unsupported.h"
#include "Runner/Runner_Console.h"

namespace {

constexpr RegistryRow PUSH_BUILTINS[] = {
    {"push_local_notification", F_PushLocalNotification, 4, 0},
    {"push_get_first_local_notification", F_UnsupportedMinusOne, 1, 0},
    {"push_get_next_local_notification", F_UnsupportedMinusOne, 1, 0},
    {"push_cancel_local_notification", F_UnsupportedMinusOne, 1, 0},
};

}  // namespace

void InitPushFunctions() {
    g_RunnerConsole->Output("InitPushFunctions...");
    Registry_Add(PUSH_BUILTINS);
}
