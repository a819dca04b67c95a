// Store-platform built-ins this platform does not offer, registered after the
// service group.

#include "Function/Function_Registration.h"
#include "Function/Function_Unsupported.h"

namespace {

constexpr RegistryRow WIN8_BUILTINS[] = {
    {"win8_livetile_tile_notification", F_Win8Unsupported, 4, 0},
    {"win8_livetile_tile_clear", F_Win8Unsupported, 0, 0},
    {"win8_livetile_badge_notification", F_Win8Unsupported, 1, 0},
    {"win8_livetile_badge_clear", F_Win8Unsupported, 0, 0},
    {"win8_livetile_queue_enable", F_Win8Unsupported, 1, 0},
    {"win8_appbar_enable", F_Win8Unsupported, 1, 0},
    {"win8_appbar_add_element", F_Win8Unsupported, 6, 0},
    {"win8_appbar_remove_element", F_Win8Unsupported, 1, 0},
    {"win8_share_image", F_Win8Unsupported, 3, 0},
    {"win8_share_screenshot", F_Win8Unsupported, 2, 0},
    {"win8_share_file", F_Win8Unsupported, 3, 0},
    {"win8_share_url", F_Win8Unsupported, 3, 0},
    {"win8_share_text", F_Win8Unsupported, 3, 0},
    {"win8_settingscharm_add_entry", F_Win8Unsupported, 2, 0},
    {"win8_settingscharm_add_html_entry", F_Win8Unsupported, 3, 0},
    {"win8_settingscharm_add_xaml_entry", F_Win8Unsupported, 4, 0},
    {"win8_settingscharm_set_xaml_property", F_Win8Unsupported, 4, 0},
    {"win8_settingscharm_get_xaml_property", F_Win8Unsupported, 3, 0},
    {"win8_settingscharm_remove_entry", F_Win8Unsupported, 1, 0},
    {"win8_search_enable", F_Win8Unsupported, 1, 0},
    {"win8_search_disable", F_Win8Unsupported, 0, 0},
    {"win8_search_add_suggestions", F_Win8Unsupported, 1, 0},
    {"win8_device_touchscreen_available", F_Win8Unsupported, 0, 0},
    {"win8_secondarytile_pin", F_Win8Unsupported, 8, 0},
    {"win8_secondarytile_delete", F_Win8Unsupported, 1, 0},
    {"win8_secondarytile_badge_notification", F_Win8Unsupported, 2, 0},
    {"win8_livetile_notification_begin", F_Win8Unsupported, 1, 0},
    {"win8_livetile_notification_secondary_begin", F_Win8Unsupported, 2, 0},
    {"win8_livetile_notification_expiry", F_Win8Unsupported, 1, 0},
    {"win8_livetile_notification_tag", F_Win8Unsupported, 1, 0},
    {"win8_livetile_notification_text_add", F_Win8Unsupported, 1, 0},
    {"win8_livetile_notification_image_add", F_Win8Unsupported, 1, 0},
    {"win8_livetile_notification_end", F_Win8Unsupported, 0, 0},
};

}  // namespace

void InitWin8Functions() { Registry_Add(WIN8_BUILTINS); }
