// The head variants of the zeta and omega stages: four different zeta heads,
// the rare legendary one, and the omega heads each worn once besides the
// fixed room's.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/modes/modifiers/ModifiersGame.h"

namespace {

using namespace modifierstest;

class HeadVariants : public ModifiersGame {
protected:
    void SetUp() override {
        ModifiersGame::SetUp();
        CreateController();
    }
    double Head(rt::GVar map, const rt::Asset& room) {
        return Num(bi::ds_map_find_value(Ctx(control), Global(map), room));
    }
    double Sprite(const rt::Asset& sprite) { return Num(rt::Val(sprite)); }
};

TEST_F(HeadVariants, EveryZetaRoomWearsItsOwnHeadAndTheLegendaryOneIsRare) {
    const rt::Asset* rooms[] = {&rm::rm_a4h06, &rm::rm_a4h13, &rm::rm_a4a12, &rm::rm_a5c12};
    const std::set<double> shuffled{Sprite(spr::sMZeta_Head), Sprite(spr::sMZeta_Head_Armored),
                                    Sprite(spr::sMZeta_Head_Bulky), Sprite(spr::sMZeta_Head_Elder),
                                    Sprite(spr::sMZeta_Head_Pointy)};
    int legendary = 0;
    for (int seed = 1; seed <= 200; ++seed) {
        bi::random_set_seed(Ctx(control), seed);
        Run(control, scr::randomize_zeta_heads);
        EXPECT_EQ(Num(Get(control, iv::i)), 4);
        std::set<double> worn;
        for (const rt::Asset* room : rooms) worn.insert(Head(gv::zeta_heads, *room));
        ASSERT_EQ(worn.size(), 4u) << seed;
        int rare = 0;
        for (double head : worn) {
            if (head == Sprite(spr::sMZeta_Head_Legendary))
                ++rare;
            else
                EXPECT_EQ(shuffled.count(head), 1u);
        }
        EXPECT_LE(rare, 1);
        legendary += rare;
        bi::ds_map_destroy(Ctx(control), Global(gv::zeta_heads));
    }
    EXPECT_GT(legendary, 0);
    EXPECT_LT(legendary, 20);
}

TEST_F(HeadVariants, TheOmegaHeadsAreEachWornOnceBesidesTheFixedRoom) {
    for (int seed = 1; seed <= 10; ++seed) {
        bi::random_set_seed(Ctx(control), seed);
        Run(control, scr::randomize_omega_types);
        EXPECT_EQ(Num(Get(control, iv::i)), 3);
        EXPECT_EQ(Head(gv::omega_types, rm::rm_a6a09B), Sprite(spr::sMOmega_Head));
        const std::set<double> worn{Head(gv::omega_types, rm::rm_a6b08), Head(gv::omega_types, rm::rm_a6b10),
                                    Head(gv::omega_types, rm::rm_a6b12)};
        EXPECT_EQ(worn, (std::set<double>{Sprite(spr::sMOmega_Head), Sprite(spr::sMOmega_Head_Quorel),
                                          Sprite(spr::sMOmega_Head_Crested)}));
        EXPECT_TRUE(std::isnan(Head(gv::omega_types, rm::rm_a4h06))) << "no entry for another room";
        bi::ds_map_destroy(Ctx(control), Global(gv::omega_types));
    }
}

}  // namespace
