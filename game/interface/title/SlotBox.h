// The box menus beside a save slot: one mechanism that opens a box, builds
// its option rows, moves the shared cursor, and closes the box before its
// member's close action runs. Members differ in their texts, numbers and
// actions.
#pragma once

#include <initializer_list>

namespace title {

struct BoxText {
    rt::IVar var;
    const char* section;
    const char* key;
};

// What a member's Create gives the pattern.
struct BoxLayout {
    double firstCursor;
    double lastitem;
    double startHeight = 0;
    // The texts in option order; a confirmation's question comes first.
    std::initializer_list<BoxText> texts;
    bool question = false;
    bool placeBySlot = true;
    // The parasite-mode menu also has a place for a fourth row.
    bool fourthPlace = false;
};

// How a member draws its box: the drawn height is h / heightDivisor +
// heightAdd, and the filled rectangle reaches rectangleExtraY further down
// and rectangleExtraX further left.
struct BoxShape {
    double heightDivisor = 1;
    double heightAdd = 0;
    double rectangleExtraY = 0;
    double rectangleExtraX = 0;
};

using BoxAction = void (*)(rt::Ctx&);

struct BoxActions {
    BoxAction confirm;
    BoxAction cancel;  // null: the standard cancel
    BoxAction close;
    double closedAt = 4;  // the height at or below which the box has closed
};

void Box_Create(rt::Ctx& c, const BoxLayout& layout);
void Box_Step(rt::Ctx& c, const BoxActions& actions);
void Box_BuildOptions(rt::Ctx& c, std::initializer_list<rt::IVar> texts, bool question);
void Box_StartClosing(rt::Ctx& c, bool question);
void Box_Draw(rt::Ctx& c, const BoxShape& shape);

// Destroys the option rows 0 to lastitem, for members that end at once.
void Box_DestroyOptions(rt::Ctx& c);
// Wakes the main menu five steps from now and puts its cursor on the slot.
void Box_HandBack(rt::Ctx& c);
// The standard close action: hands back after a cancel.
void Box_HandBackIfCancelled(rt::Ctx& c);
// The difficulty menus' start of a new game.
void Box_StartNewGame(rt::Ctx& c);

}  // namespace title
