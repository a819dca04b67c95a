// Built-ins of services this platform does not offer: advertising, store
// rating, social networks, phone tiles, haptics, analytics, the maker's
// cloud, console and store services, store-platform tiles and local push
// notifications. Games written for several platforms call them all, so each
// answers a fixed value (and some a fixed console line) and the game goes on.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

#define UNSUPPORTED_BUILTIN(name) void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)

// Leaves the result undefined.
UNSUPPORTED_BUILTIN(F_UnsupportedNothing);
UNSUPPORTED_BUILTIN(F_UnsupportedZero);
UNSUPPORTED_BUILTIN(F_UnsupportedMinusOne);
UNSUPPORTED_BUILTIN(F_UnsupportedEmptyText);

// Advertising slots 0 to 4 are checked even though nothing is shown.
UNSUPPORTED_BUILTIN(F_AdsDisable);
UNSUPPORTED_BUILTIN(F_AdsMove);
UNSUPPORTED_BUILTIN(F_AdsDisplaySize);

UNSUPPORTED_BUILTIN(F_FacebookStatus);

// Phone live tiles: the tile setters by name, the two other messages.
UNSUPPORTED_BUILTIN(F_WinphoneTileTitle);
UNSUPPORTED_BUILTIN(F_WinphoneTileBackTitle);
UNSUPPORTED_BUILTIN(F_WinphoneTileBackContent);
UNSUPPORTED_BUILTIN(F_WinphoneTileBackContentWide);
UNSUPPORTED_BUILTIN(F_WinphoneTileFrontImage);
UNSUPPORTED_BUILTIN(F_WinphoneTileFrontImageSmall);
UNSUPPORTED_BUILTIN(F_WinphoneTileFrontImageWide);
UNSUPPORTED_BUILTIN(F_WinphoneTileBackImage);
UNSUPPORTED_BUILTIN(F_WinphoneTileBackImageWide);
UNSUPPORTED_BUILTIN(F_WinphoneTileIconImage);
UNSUPPORTED_BUILTIN(F_WinphoneTileSmallIconImage);
UNSUPPORTED_BUILTIN(F_WinphoneTileSmallBackgroundImage);
// Prints the not-supported line; undefined.
UNSUPPORTED_BUILTIN(F_WinphoneNotSupported);
// Prints the not-supported line; 0.
UNSUPPORTED_BUILTIN(F_WinphoneNotSupportedZero);
UNSUPPORTED_BUILTIN(F_WinphoneTileCycleImages);

UNSUPPORTED_BUILTIN(F_AnalyticsEventExt);

UNSUPPORTED_BUILTIN(F_Win8Unsupported);
UNSUPPORTED_BUILTIN(F_PushLocalNotification);

#undef UNSUPPORTED_BUILTIN
