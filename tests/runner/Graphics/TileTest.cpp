// The live tiles of the current room through the tile built-ins: ids and
// growth, fields, missing ids, layer edits and lookups, the depth sort.
#include <gtest/gtest.h>

#include "Background/Background_Main.h"
#include "BuiltinCalls.h"
#include "Function/Function_Registration.h"
#include "Room/Room_Class.h"

namespace {

class Tiles : public testing::Test, public BuiltinCalls {
protected:
    void SetUp() override {
        Code_Function_Free();
        InitGraphicFunctions();
        Background_Clear();
        background = Background_AddEmpty();
        SetLastTileID(1000);
        saved = Run_CurrentRoom;
        room = new CRoom();
        Run_CurrentRoom = room;
    }
    void TearDown() override {
        Run_CurrentRoom = saved;
        delete room;
        Background_Clear();
        Code_Function_Free();
    }

    // tile_add of a w x h tile of the background at (x, y).
    double Add(double x, double y, double depth, double w = 10, double h = 10) {
        return Real("tile_add", {R(background), R(0), R(0), R(w), R(h), R(x), R(y), R(depth)});
    }
    std::vector<double> Ids() { return Array("tile_get_ids", {}); }

    int32_t background = -1;
    CRoom* room = nullptr;
    CRoom* saved = nullptr;
};

TEST_F(Tiles, AddedTilesTakeTheNextIdsAndGrowByTen) {
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Add(i, 0, 5), 1001 + i);
    EXPECT_EQ(room->tile_capacity, 10);
    EXPECT_EQ(Add(50, 0, 5), 1011);
    EXPECT_EQ(room->tile_capacity, 20);
    EXPECT_EQ(Real("tile_get_count", {}), 11);
    EXPECT_EQ(Real("tile_get_id", {R(3)}), 1004);
    EXPECT_EQ(Real("tile_get_id", {R(11)}), -1);
    EXPECT_EQ(Real("tile_get_id", {R(-1)}), -1);

    EXPECT_EQ(Real("tile_add", {R(background + 7), R(0), R(0), R(1), R(1), R(0), R(0), R(0)}), -1);
    EXPECT_NE(Errors().find("Background does not exist."), std::string::npos);
    EXPECT_EQ(Real("tile_get_count", {}), 11);
}

TEST_F(Tiles, SettersAndGettersShareEachField) {
    double id = Add(3, 4, 7);
    // The fresh tile's defaults.
    const struct {
        const char* getter;
        double value;
    } defaults[] = {{"tile_get_x", 3},      {"tile_get_y", 4},          {"tile_get_depth", 7},
                    {"tile_get_width", 10}, {"tile_get_xscale", 1},     {"tile_get_blend", 0xFFFFFF},
                    {"tile_get_alpha", 1},  {"tile_get_visible", 1},    {"tile_get_background", double(background)}};
    for (const auto& d : defaults) EXPECT_EQ(Real(d.getter, {R(id)}), d.value) << d.getter;

    const struct {
        const char* setter;
        std::vector<double> values;
        std::vector<const char*> getters;
    } cases[] = {
        {"tile_set_position", {12.5, -3}, {"tile_get_x", "tile_get_y"}},
        {"tile_set_region", {1, 2, 3, 4}, {"tile_get_left", "tile_get_top", "tile_get_width", "tile_get_height"}},
        {"tile_set_scale", {2, 0.5}, {"tile_get_xscale", "tile_get_yscale"}},
        {"tile_set_depth", {-20}, {"tile_get_depth"}},
        {"tile_set_blend", {0x123456}, {"tile_get_blend"}},
        {"tile_set_alpha", {2}, {"tile_get_alpha"}},  // not clamped
        {"tile_set_visible", {0}, {"tile_get_visible"}},
        {"tile_set_background", {9}, {"tile_get_background"}},
    };
    for (const auto& c : cases) {
        std::vector<DynValue> args{R(id)};
        for (double v : c.values) args.push_back(R(v));
        Call(c.setter, args);
        for (size_t i = 0; i < c.getters.size(); ++i)
            EXPECT_EQ(Real(c.getters[i], {R(id)}), c.values[i]) << c.setter << " " << c.getters[i];
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(Tiles, MissingIdsAreReportedOnceAndAnswerZero) {
    double id = Add(0, 0, 0);
    // Each reports the missing tile exactly once and changes nothing.
    auto reportedOnce = [&](const char* name) {
        std::string errors = Errors();
        size_t first = errors.find("Tile does not exist.");
        EXPECT_NE(first, std::string::npos) << name;
        if (first != std::string::npos) {
            EXPECT_EQ(errors.find("Tile does not exist.", first + 1), std::string::npos) << name;
        }
    };
    const char* getters[] = {"tile_get_x",      "tile_get_y",       "tile_get_left",       "tile_get_top",
                             "tile_get_width",  "tile_get_height",  "tile_get_depth",      "tile_get_visible",
                             "tile_get_xscale", "tile_get_yscale",  "tile_get_blend",      "tile_get_alpha",
                             "tile_get_background"};
    for (const char* getter : getters) {
        EXPECT_EQ(Real(getter, {R(77)}), 0) << getter;
        reportedOnce(getter);
    }
    const struct {
        const char* setter;
        int extra;
    } setters[] = {{"tile_set_position", 2}, {"tile_set_region", 4},     {"tile_set_scale", 2},
                   {"tile_set_depth", 1},    {"tile_set_blend", 1},      {"tile_set_alpha", 1},
                   {"tile_set_visible", 1},  {"tile_set_background", 1}, {"tile_delete", 0}};
    for (const auto& s : setters) {
        std::vector<DynValue> args{R(77)};
        for (int i = 0; i < s.extra; ++i) args.push_back(R(3));
        Call(s.setter, args);
        reportedOnce(s.setter);
    }
    EXPECT_EQ(Real("tile_exists", {R(77)}), 0);
    EXPECT_EQ(Real("tile_exists", {R(id)}), 1);
    EXPECT_EQ(Real("tile_get_x", {R(id)}), 0);
    EXPECT_EQ(Real("tile_get_count", {}), 1);
}

TEST_F(Tiles, LayerFindPicksTheNearestCentreAndTheFirstOnATie) {
    double a = Add(0, 0, 3, 20, 20);   // centre (10, 10)
    double b = Add(8, 0, 3, 20, 20);   // centre (18, 10)
    Add(4, 0, 3, 20, 20);              // centre (14, 10)
    double other = Add(0, 0, 4, 40, 40);
    EXPECT_EQ(Real("tile_layer_find", {R(3), R(17), R(10)}), b);
    EXPECT_EQ(Real("tile_layer_find", {R(3), R(9), R(10)}), a);
    EXPECT_EQ(Real("tile_layer_find", {R(3), R(12), R(10)}), a) << "a and c are both 2 away";
    EXPECT_EQ(Real("tile_layer_find", {R(3), R(27), R(10)}), b) << "only b reaches x 27";
    EXPECT_EQ(Real("tile_layer_find", {R(3), R(28), R(10)}), -1) << "the far edge is outside";
    EXPECT_EQ(Real("tile_layer_find", {R(4), R(39), R(39)}), other);
}

TEST_F(Tiles, LayerEditsActOnOneDepthAndKeepTheOrder) {
    double a = Add(0, 0, 1), b = Add(20, 0, 2), c = Add(40, 0, 1), d = Add(60, 0, 2);
    Call("tile_layer_shift", {R(2), R(5), R(-5)});
    EXPECT_EQ(Real("tile_get_x", {R(b)}), 25);
    EXPECT_EQ(Real("tile_get_y", {R(d)}), -5);
    EXPECT_EQ(Real("tile_get_x", {R(a)}), 0);
    Call("tile_layer_hide", {R(1)});
    EXPECT_EQ(Real("tile_get_visible", {R(c)}), 0);
    EXPECT_EQ(Real("tile_get_visible", {R(d)}), 1);
    Call("tile_layer_show", {R(1)});
    EXPECT_EQ(Real("tile_get_visible", {R(c)}), 1);

    Call("tile_layer_delete_at", {R(2), R(26), R(2)});
    EXPECT_EQ(Ids(), (std::vector<double>{a, c, d}));
    Call("tile_delete", {R(a)});
    EXPECT_EQ(Real("tile_get_id", {R(0)}), c) << "deleting keeps the order of the others";
    Call("tile_layer_depth", {R(2), R(9)});
    EXPECT_EQ(Real("tile_get_depth", {R(d)}), 9);
    EXPECT_EQ(Array("tile_get_ids_at_depth", {R(9)}), (std::vector<double>{d}));
    EXPECT_EQ(Array("tile_get_ids_at_depth", {R(2)}), (std::vector<double>{0})) << "no tile at that depth";

    Call("tile_layer_delete", {R(1)});
    Call("tile_layer_delete", {R(9)});
    EXPECT_EQ(Real("tile_get_count", {}), 0);
    EXPECT_EQ(room->tiles, nullptr);
    EXPECT_EQ(room->tile_capacity, 0);
    EXPECT_EQ(Call("tile_get_ids_at_depth", {R(9)}).kind, uint32_t(VALUE_UNDEFINED)) << "no tiles at all";
    EXPECT_EQ(Call("tile_get_ids", {}).kind, uint32_t(VALUE_UNDEFINED));
    EXPECT_EQ(Errors(), "");

    Call("tile_get_ids", {R(1)});
    EXPECT_NE(Errors().find("Incorrect argument count"), std::string::npos);
}

TEST_F(Tiles, TheDrawOrderSortIsStableAndOnlyWhenBroken) {
    const float depths[] = {5, 1, 5, 7, 1, 7};
    for (float depth : depths) Add(0, 0, depth);
    std::vector<double> before = Ids();
    room->SortTilesByDepth();
    std::vector<double> after = Ids();
    // Descending depth; equal depths keep their order.
    EXPECT_EQ(after, (std::vector<double>{before[3], before[5], before[0], before[2], before[1], before[4]}));
    Call("tile_set_depth", {R(after[5]), R(100)});
    EXPECT_EQ(Ids(), after) << "setting a depth does not re-sort";
    room->SortTilesByDepth();
    EXPECT_EQ(Ids()[0], after[5]);
    std::vector<double> sorted = Ids();
    room->SortTilesByDepth();
    EXPECT_EQ(Ids(), sorted);
}

TEST_F(Tiles, LookupsByIdStayRightAcrossSortsDeletionsAndAdditions) {
    const float depths[] = {5, 1, 5, 7, 1, 7, 3, 9};
    std::vector<double> ids;
    for (float depth : depths) ids.push_back(Add(0, 0, depth));
    auto alphaOf = [&](double id) { return Real("tile_get_alpha", {R(id)}); };
    for (size_t i = 0; i < ids.size(); ++i) Call("tile_set_alpha", {R(ids[i]), R(0.1 * double(i))});
    room->SortTilesByDepth();
    Call("tile_delete", {R(ids[2])});
    const double added = Add(0, 0, 4);
    Call("tile_set_alpha", {R(added), R(0.9)});
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i == 2) continue;
        EXPECT_FLOAT_EQ(alphaOf(ids[i]), float(0.1 * double(i))) << ids[i];
    }
    EXPECT_FLOAT_EQ(alphaOf(added), 0.9f);
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(Real("tile_exists", {R(ids[2])}), 0) << "a deleted id is not found";
    room->SortTilesByDepth();
    Call("tile_delete", {R(ids[0])});
    EXPECT_FLOAT_EQ(alphaOf(ids[7]), 0.7f);
    EXPECT_FLOAT_EQ(alphaOf(ids[1]), 0.1f);
}

TEST_F(Tiles, WithoutARoomTheBuiltinsDoNothing) {
    Run_CurrentRoom = nullptr;
    EXPECT_EQ(Add(0, 0, 0), -1);
    EXPECT_EQ(Real("tile_get_count", {}), 0);
    EXPECT_EQ(Real("tile_layer_find", {R(0), R(0), R(0)}), -1);
    Call("tile_layer_delete", {R(0)});
    EXPECT_EQ(Real("tile_get_x", {R(1001)}), 0);
    EXPECT_NE(Errors().find("Tile does not exist."), std::string::npos);
}

}  // namespace
