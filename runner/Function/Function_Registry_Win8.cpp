// Store-platform built-ins this platform does not offer, registered after the
// service group.

#include "Function/Function_NotYetBuilt.h"
#include "Function/Function_Registration.h"

namespace {

constexpr RegistryRow WIN8_BUILTINS[] = {
    {"win8_livetile_tile_notification", Function_NotYetBuilt, 4, 0},
    {"win8_livetile_tile_clear", Function_NotYetBuilt, 0, 0},
    {"win8_livetile_badge_notification", Function_NotYetBuilt, 1, 0},
    {"win8_livetile_badge_clear", Function_NotYetBuilt, 0, 0},
    {"win8_livetile_queue_enable", Function_NotYetBuilt, 1, 0},
    {"win8_appbar_enable", Function_NotYetBuilt, 1, 0},
    {"win8_appbar_add_element", Function_NotYetBuilt, 6, 0},
    {"win8_appbar_remove_element", Function_NotYetBuilt, 1, 0},
    {"win8_share_image", Function_NotYetBuilt, 3, 0},
    {"win8_share_screenshot", Function_NotYetBuilt, 2, 0},
    {"win8_share_file", Function_NotYetBuilt, 3, 0},
    {"win8_share_url", Function_NotYetBuilt, 3, 0},
    {"win8_share_text", Function_NotYetBuilt, 3, 0},
    {"win8_settingscharm_add_entry", Function_NotYetBuilt, 2, 0},
    {"win8_settingscharm_add_html_entry", Function_NotYetBuilt, 3, 0},
    {"win8_settingscharm_add_xaml_entry", Function_NotYetBuilt, 4, 0},
    {"win8_settingscharm_set_xaml_property", Function_NotYetBuilt, 4, 0},
    {"win8_settingscharm_get_xaml_property", Function_NotYetBuilt, 3, 0},
    {"win8_settingscharm_remove_entry", Function_NotYetBuilt, 1, 0},
    {"win8_search_enable", Function_NotYetBuilt, 1, 0},
    {"win8_search_disable", Function_NotYetBuilt, 0, 0},
    {"win8_search_add_suggestions", Function_NotYetBuilt, 1, 0},
    {"win8_device_touchscreen_available", Function_NotYetBuilt, 0, 0},
    {"win8_secondarytile_pin", Function_NotYetBuilt, 8, 0},
    {"win8_secondarytile_delete", Function_NotYetBuilt, 1, 0},
    {"win8_secondarytile_badge_notification", Function_NotYetBuilt, 2, 0},
    {"win8_livetile_notification_begin", Function_NotYetBuilt, 1, 0},
    {"win8_livetile_notification_secondary_begin", Function_NotYetBuilt, 2, 0},
    {"win8_livetile_notification_expiry", Function_NotYetBuilt, 1, 0},
    {"win8_livetile_notification_tag", Function_NotYetBuilt, 1, 0},
    {"win8_livetile_notification_text_add", Function_NotYetBuilt, 1, 0},
    {"win8_livetile_notification_image_add", Function_NotYetBuilt, 1, 0},
    {"win8_livetile_notification_end", Function_NotYetBuilt, 0, 0},
};

}  // namespace

void InitWin8Functions() { Registry_Add(WIN8_BUILTINS); }
