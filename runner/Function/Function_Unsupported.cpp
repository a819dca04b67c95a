#include "Function/Function_Unsupported.h"

#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"

namespace {

constexpr const char* PHONE_NOT_SUPPORTED = "Windows Phone functionality not supported on this platform\n";
constexpr int32_t AD_SLOTS = 5;

bool SlotValid(DynValue* args, int index) {
    double slot = Arg_GetReal(args, index);
    if (slot >= 0.0 && slot < double(AD_SLOTS)) return true;
    ReportRuntimeError("Illegal advertising slot number", false);
    return false;
}

struct TileSetter {
    const char* name;
    const char* parameter;
};

constexpr TileSetter TILE_SETTERS[] = {
    {"winphone_tile_title", "title"},
    {"winphone_tile_back_title", "title"},
    {"winphone_tile_back_content", "content"},
    {"winphone_tile_back_content_wide", "content"},
    {"winphone_tile_front_image", "filename"},
    {"winphone_tile_front_image_small", "filename"},
    {"winphone_tile_front_image_wide", "filename"},
    {"winphone_tile_back_image", "filename"},
    {"winphone_tile_back_image_wide", "filename"},
    {"winphone_tile_icon_image", "filename"},
    {"winphone_tile_small_icon_image", "filename"},
    {"winphone_tile_small_background_image", "filename"},
};

void TileSetter(DynValue* result, int argc, DynValue* args, int which) {
    if (argc == 1 && Value_Kind(&args[0]) == VALUE_STRING)
        g_RunnerConsole->Output("%s", PHONE_NOT_SUPPORTED);
    else
        g_RunnerConsole->Output("incorrect arguments to %s( %s )\n", TILE_SETTERS[which].name,
                                TILE_SETTERS[which].parameter);
    Value_SetReal(result, 0.0);
}

}  // namespace

void F_UnsupportedNothing(DynValue*, CInstance*, CInstance*, int, DynValue*) {}
void F_UnsupportedZero(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetReal(result, 0.0); }
void F_UnsupportedMinusOne(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetReal(result, -1.0); }
void F_UnsupportedEmptyText(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetString(result, ""); }

void F_AdsDisable(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc > 0) SlotValid(args, 0);
}

void F_AdsMove(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc > 2) SlotValid(args, 2);
}

void F_AdsDisplaySize(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc > 0 && !SlotValid(args, 0)) return;
    Value_SetReal(result, 0.0);
}

void F_FacebookStatus(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetString(result, "IDLE"); }

#define TILE_SETTER(function, index) \
    void function(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) { \
        TileSetter(result, argc, args, index); \
    }
TILE_SETTER(F_WinphoneTileTitle, 0)
TILE_SETTER(F_WinphoneTileBackTitle, 1)
TILE_SETTER(F_WinphoneTileBackContent, 2)
TILE_SETTER(F_WinphoneTileBackContentWide, 3)
TILE_SETTER(F_WinphoneTileFrontImage, 4)
TILE_SETTER(F_WinphoneTileFrontImageSmall, 5)
TILE_SETTER(F_WinphoneTileFrontImageWide, 6)
TILE_SETTER(F_WinphoneTileBackImage, 7)
TILE_SETTER(F_WinphoneTileBackImageWide, 8)
TILE_SETTER(F_WinphoneTileIconImage, 9)
TILE_SETTER(F_WinphoneTileSmallIconImage, 10)
TILE_SETTER(F_WinphoneTileSmallBackgroundImage, 11)
#undef TILE_SETTER

void F_WinphoneNotSupported(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    g_RunnerConsole->Output("%s", PHONE_NOT_SUPPORTED);
}

void F_WinphoneNotSupportedZero(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    g_RunnerConsole->Output("%s", PHONE_NOT_SUPPORTED);
    Value_SetReal(result, 0.0);
}

void F_WinphoneTileCycleImages(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc >= 1 && argc <= 9 && Value_Kind(&args[0]) == VALUE_STRING) {
        g_RunnerConsole->Output("%s", PHONE_NOT_SUPPORTED);
        Value_SetReal(result, 0.0);
        return;
    }
    g_RunnerConsole->Output("incorrect arguments to winphone_tile_cycle_images( filename1, filename2, ... up to filename9 )\n");
    ReportRuntimeError("Illegal argument count", false);
}

void F_AnalyticsEventExt(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    // Nothing is sent on this platform; the pairs are still checked so a
    // malformed call shows up here as it would elsewhere.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (Value_Kind(&args[i]) != VALUE_STRING || Value_Kind(&args[i + 1]) != VALUE_REAL) {
            ShowErrorMessage("malformed analytics parameter must be string, number pair", false);
            return;
        }
    }
}

void F_Win8Unsupported(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, 0.0);
    g_RunnerConsole->Output("Windows8 functionality not supported\n");
}

void F_PushLocalNotification(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, 0.0);
    g_RunnerConsole->Output("Push notification functionality not supported on this platform\n");
}
