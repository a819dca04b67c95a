// The item location table: the defaults, the location lookup with its
// truncation, the pickup object of an item, and the two predicates.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Object/Object_Class.h"
#include "game/modes/modifiers/ModifiersGame.h"
#include "modes/modifiers/ItemLocations.h"

namespace {

using namespace modifierstest;

TEST_F(ModifiersGame, TheDefaultsPutEveryHomeItemBackAndClearTheModeFlags) {
    CreateController();
    for (const modifiers::ItemLocation& location : modifiers::LOCATIONS) Put(control, location.variable, 1);
    const rt::IVar flags[] = {iv::mod_purerandombool, iv::mod_randomgamebool, iv::mod_splitrandom, iv::mod_quorel,
                              iv::mod_suitchangecheat, iv::veyramessage, iv::mod_vorlaksextreme};
    for (rt::IVar flag : flags) Put(control, flag, 1);
    Run(control, scr::scr_default_global_items);
    for (const modifiers::ItemLocation& location : modifiers::LOCATIONS) {
        EXPECT_EQ(Num(Control(location.variable)), location.number);
        EXPECT_EQ(Num(Run(control, scr::scr_itemchange, location.number)), location.number);
    }
    for (rt::IVar flag : flags) EXPECT_EQ(Num(Control(flag)), 0) << "slot " << flag.slot;
    EXPECT_EQ(Num(Control(iv::mod_plasma)), 14);
    EXPECT_EQ(Num(Control(iv::mod_309)), 309);
}

TEST_F(ModifiersGame, TheLookupTruncatesTowardZeroAndHandsBackOtherNumbers) {
    CreateController();
    Put(control, iv::mod_52, 206);
    Put(control, iv::mod_bombs, 8);
    const struct {
        double n, item;
    } cases[] = {{52.5, 206}, {52, 206}, {1.5, 1.5}, {-0.5, 8}, {1, 1}, {-1, -1}, {400, 400}, {0.9, 8}};
    for (const auto& k : cases) EXPECT_EQ(Num(Run(control, scr::scr_itemchange, k.n)), k.item) << k.n;
    EXPECT_EQ(Str(Run(control, scr::scr_itemchange, "text")), "text");
}

TEST_F(ModifiersGame, ThePickupObjectOfEveryItem) {
    CreateController();
    const struct {
        double n;
        const char* object;
    } cases[] = {{306, "oItemETank_306"}, {0.9, "oItemBomb"}, {0, "oItemBomb"},     {14, "oItemPBeam"},
                 {215, "oItemSM_215"},    {52.7, "oItemM_52"}, {58, "oItemPB_58"}, {13, "oItemSBeam"}};
    for (const auto& k : cases) EXPECT_EQ(Num(Run(control, scr::scr_itemsopen, k.n)), h.ObjectIndex(k.object)) << k.n;
    // Six of them come with indices from the object list, without a parent yet.
    const std::set<std::string> listed{"oItemM_303", "oItemM_304", "oItemM_307", "oItemSM_305", "oItemETank_306",
                                       "oItemPB_301"};
    for (const modifiers::ItemLocation& location : modifiers::LOCATIONS) {
        const int32_t object = h.ObjectIndex(location.pickup->name);
        EXPECT_EQ(Num(Run(control, scr::scr_itemsopen, location.number)), object);
        if (listed.count(location.pickup->name)) continue;
        ASSERT_NE(Object_FindByIndex(object), nullptr) << location.pickup->name;
        EXPECT_EQ(Object_FindByIndex(object)->parent_index, h.ObjectIndex("oItem")) << location.pickup->name;
    }
}

TEST_F(ModifiersGame, AnItemWithoutPickupGivesTheObjectThatDestroysItselfAndSaysSo) {
    CreateController();
    for (double n : {15.0, 1.0, -1.0, 400.0}) EXPECT_EQ(Num(Run(control, scr::scr_itemsopen, n)), 0) << n;
    const std::string console = h.GameConsole();
    for (const char* n : {"15", "1", "-1", "400"})
        EXPECT_NE(console.find(std::string("scr_itemsopen: no pickup object for item ") + n + "\n"), std::string::npos)
            << n;
}

TEST_F(ModifiersGame, TheTwoLocationPredicates) {
    CreateController();
    const struct {
        const rt::Script& script;
        double n, answer;
    } cases[] = {
        {scr::scr_speedbooster_wall, 54, 0},  {scr::scr_speedbooster_wall, 309.9, 0},
        {scr::scr_speedbooster_wall, 56, 1},  {scr::scr_speedbooster_wall, 1, 1},
        {scr::scr_swappables, 8, 0},          {scr::scr_swappables, 252.5, 0},
        {scr::scr_swappables, 9, 1},          {scr::scr_swappables, 251, 1},
    };
    for (const auto& k : cases) EXPECT_EQ(Num(Run(control, k.script, k.n)), k.answer) << k.script.name << " " << k.n;
}

}  // namespace
