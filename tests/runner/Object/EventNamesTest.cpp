// The names error reports give keys and events.
#include <gtest/gtest.h>

#include <string>

#include "Run/Run_Event.h"
#include "runner/Object/TestWorld.h"

namespace {

TEST(EventNames, KeysMouseOtherAndAsyncNumbersHaveTheirTexts) {
    struct Case {
        const char* (*name)(int32_t);
        int32_t number;
        const char* text;
    };
    const Case cases[] = {
        {KeyToName, 0, "<no key>"},           {KeyToName, 1, "<any key>"},
        {KeyToName, 13, "<Enter>"},           {KeyToName, 46, "<Delete>"},
        {KeyToName, 48, "0-key"},             {KeyToName, 90, "Z-key"},
        {KeyToName, 100, "Keypad-4"},         {KeyToName, 109, "Keypad -"},
        {KeyToName, 112, "F1"},               {KeyToName, 123, "F12"},
        {KeyToName, 200, "<unknown>"},        {KeyToName, 58, "<unknown>"},
        {MouseEventName, 3, "No Button"},     {MouseEventName, 11, "Mouse Leave"},
        {MouseEventName, 12, "<unknown>"},    {MouseEventName, 16, "Joystick 1 Left"},
        {MouseEventName, 20, "<unknown>"},    {MouseEventName, 21, "Joystick 1 Button 1"},
        {MouseEventName, 28, "Joystick 1 Button 8"}, {MouseEventName, 29, "<unknown>"},
        {MouseEventName, 34, "Joystick 2 Down"},      {MouseEventName, 35, "<unknown>"},
        {MouseEventName, 43, "Joystick 2 Button 8"},  {MouseEventName, 50, "Glob Left Button"},
        {MouseEventName, 58, "Glob Middle Released"}, {MouseEventName, 59, "<unknown>"},
        {MouseEventName, 61, "Mouse Wheel Down"},     {MouseEventName, 62, "<unknown>"},
        {OtherEventName, 9, "No More Health"},        {OtherEventName, 25, "User Defined 15"},
        {OtherEventName, 26, "<unknown>"},            {OtherEventName, 30, "Close Button"},
        {OtherEventName, 47, "Outside View 7"},       {OtherEventName, 50, "Boundary View 0"},
        {OtherEventName, 58, "Animation Update"},     {OtherEventName, 59, "<unknown>"},
        {AsyncEventName, 62, "HTTP"},                 {AsyncEventName, 64, "<unknown>"},
        {AsyncEventName, 75, "System Event"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.name(c.number), c.text) << c.number;
}

TEST(EventNames, EventsAreNamedByTypeWithTheirNumberOrObject) {
    TestWorld world;
    for (int i = 0; i < 13; ++i) world.AddObject();
    Object_FindByIndex(12)->SetName("oWall");
    struct Case {
        int type;
        int number;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "Create Event"},
        {1, 0, "Destroy Event"},
        {2, 11, "Alarm Event for alarm 11"},
        {3, 2, " Step Event2"},
        {4, 12, " Step EventoWall"},
        {4, 99, " Step Event<undefined>"},
        {5, 65, "Keyboard Event for A-key Key"},
        {6, 60, "Mouse Event for Mouse Wheel Up"},
        {7, 13, "Other Event: User Defined 3"},
        {7, 62, "Async Event: HTTP"},
        {8, 77, "Draw Event"},
        {9, 32, "Key Press Event for <Space> Key"},
        {10, 1, "Key Release Event for <any key> Key"},
        {11, 0, "<Unknown Event>"},
        {EVENT_TYPE_TIMELINE, 4, "<Unknown Event>"},
    };
    for (const Case& c : cases) EXPECT_STREQ(GetEventName(c.type, c.number), c.text) << c.type << "/" << c.number;
}

}  // namespace
