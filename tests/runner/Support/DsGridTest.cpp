#include <cmath>

#include "Base/Common_Random.h"
#include "Code/Code_Link.h"
#include "runner/Support/DsFixture.h"
#include "support/CapturedConsole.h"
#include "support/ErrorCapture.h"

namespace {

class DsGrid : public DsFixture {
protected:
    // Rows top to bottom, "/"-separated; cells shown compactly.
    static std::string Dump(const CDS_Grid& g) {
        std::string out;
        for (int32_t y = 0; y < g.m_Height; ++y) {
            if (y) out += "/";
            for (int32_t x = 0; x < g.m_Width; ++x) {
                const DynValue* c = g.Cell(x, y);
                if (x) out += ",";
                out += Value_Kind(c) == VALUE_STRING ? Text(c) : Show(c).substr(2);
            }
        }
        return out;
    }

    // Fills a grid row by row from a list of reals.
    static void Fill(CDS_Grid& g, std::initializer_list<double> cells) {
        int i = 0;
        for (double d : cells) {
            DynValue v = R(d);
            g.SetCell(i % g.m_Width, i / g.m_Width, &v);
            ++i;
        }
    }
};

TEST_F(DsGrid, ApplyOpSetsAddsAndMultiplies) {
    struct Case {
        int op;
        DynValue cell, value;
        std::string expected;
    } cases[] = {
        {DS_GRID_OP_ADD, S("a"), R(1), "r:1"},
        {DS_GRID_OP_ADD, R(1), S("b"), "s:b"},
        {DS_GRID_OP_ADD, S("a"), S("b"), "s:ab"},
        {DS_GRID_OP_ADD, R(2), R(3), "r:5"},
        {DS_GRID_OP_ADD, MakeBool(1), R(3), "r:4"},
        {DS_GRID_OP_MULTIPLY, S("a"), R(3), "s:a"},
        {DS_GRID_OP_MULTIPLY, R(3), S("a"), "r:3"},
        {DS_GRID_OP_MULTIPLY, R(2), R(3), "r:6"},
        {DS_GRID_OP_SET, R(2), S("x"), "s:x"},
        {7, R(2), R(3), "r:2"},
    };
    for (Case& c : cases) {
        DynValue cell;
        Value_CopyConstruct(&cell, &c.cell);
        DsGrid_ApplyOp(c.op, &cell, &c.value);
        EXPECT_EQ(Show(&cell), c.expected) << c.op << " " << Show(&c.cell) << " " << Show(&c.value);
        Value_Release(&cell);
    }
}

TEST_F(DsGrid, JoinedTextsAreNotCut) {
    std::string longText(3000, 'x');
    DynValue cell = MakeString(longText.c_str()), value = S("y");
    DsGrid_ApplyOp(DS_GRID_OP_ADD, &cell, &value);
    EXPECT_EQ(Text(&cell), longText + "y");
    Value_Release(&cell);
}

TEST_F(DsGrid, NumbersAddedToUndefinedCellsAreErrors) {
    ErrorCapture capture;
    DynValue cell = Value_Undefined(), value = R(1);
    DsGrid_ApplyOp(DS_GRID_OP_ADD, &cell, &value);
    EXPECT_TRUE(capture.Raised());
}

TEST_F(DsGrid, RegionsClipAndTakeCornersInAnyOrder) {
    CDS_Grid g(4, 4);
    DynValue one = R(1);
    g.OpRegion(DS_GRID_OP_ADD, 5, 5, -3, -3, &one);
    EXPECT_EQ(g.GetSum(0, 0, 3, 3), 16.0);
    g.OpRegion(DS_GRID_OP_ADD, 2, 1, 1, 2, &one);
    EXPECT_EQ(Dump(g), "1,1,1,1/1,2,2,1/1,2,2,1/1,1,1,1");
    g.OpRegion(DS_GRID_OP_SET, 10, 10, 20, 20, &one);
    EXPECT_EQ(g.GetSum(3, 3, 1, 1), 13.0);
}

TEST_F(DsGrid, DisksCoverCellsWithinTheRadius) {
    struct Case {
        double r;
        std::string cells;
    } cases[] = {
        {1, "0,0,0,0,0/0,0,1,0,0/0,1,1,1,0/0,0,1,0,0/0,0,0,0,0"},
        {0.5, "0,0,0,0,0/0,0,0,0,0/0,0,1,0,0/0,0,0,0,0/0,0,0,0,0"},
    };
    for (const Case& c : cases) {
        CDS_Grid g(5, 5);
        DynValue one = R(1);
        g.OpDisk(DS_GRID_OP_SET, 2, 2, c.r, &one);
        EXPECT_EQ(Dump(g), c.cells) << c.r;
    }
    CDS_Grid g(5, 5);
    DynValue one = R(1);
    g.OpDisk(DS_GRID_OP_SET, 1e300, -1e300, 5, &one);
    g.OpDisk(DS_GRID_OP_SET, std::nan(""), 2, 5, &one);
    EXPECT_EQ(g.GetSum(0, 0, 4, 4), 0.0);
    g.OpDisk(DS_GRID_OP_SET, 0, 0, 100, &one);
    EXPECT_EQ(g.GetDiskSum(0, 0, 100), 25.0);
}

TEST_F(DsGrid, StatisticsCountRealsAsThePartsSay) {
    CDS_Grid g(3, 1);
    DynValue one = R(1), three = R(3), five = S("5");
    g.SetCell(0, 0, &one);
    g.SetCell(1, 0, &three);
    g.SetCell(2, 0, &five);
    EXPECT_EQ(g.GetSum(0, 0, 2, 0), 9.0);
    EXPECT_EQ(g.GetMean(0, 0, 2, 0), 2.0);
    EXPECT_EQ(g.GetDiskSum(1, 0, 1), 4.0);
    EXPECT_EQ(g.GetDiskMean(1, 0, 1), 2.0);
    EXPECT_EQ(g.GetMean(5, 5, 6, 6), 0.0);
}

TEST_F(DsGrid, ExtremesPreferStringsAndWarnOnAMix) {
    CapturedConsole console(g_RunnerConsole);
    CDS_Grid g(3, 1);
    DynValue one = R(1), a = S("a"), two = R(2);
    g.SetCell(0, 0, &one);
    g.SetCell(1, 0, &a);
    g.SetCell(2, 0, &two);
    DynValue result = Value_Undefined();
    g.GetMax(0, 0, 2, 0, &result);
    EXPECT_EQ(Show(&result), "s:a");
    EXPECT_EQ(console.text, "Warning:: ds_grid_get_max called on grid with mix of strings and numerical values\n");
    console.text.clear();
    g.GetMin(0, 0, 2, 0, &result);
    EXPECT_EQ(Show(&result), "r:1");
    EXPECT_NE(console.text.find("ds_grid_get_min"), std::string::npos);
    console.text.clear();
    g.GetMax(2, 0, 0, 0, &result);  // a after 1 then 2: the mix is a string after a number
    console.text.clear();
    g.GetMax(1, 0, 2, 0, &result);  // a first, then 2: a mix only in release mode
    EXPECT_EQ(console.text, "");
    g_DsGridReleaseMode = true;
    g.GetMax(1, 0, 2, 0, &result);
    EXPECT_NE(console.text, "");
    console.text.clear();
    g.GetDiskMin(1, 0, 0.5, &result);
    EXPECT_EQ(Show(&result), "s:a");

    CDS_Grid numbers(2, 1);
    Fill(numbers, {2, 1});
    numbers.GetMax(0, 0, 1, 0, &result);
    EXPECT_EQ(Show(&result), "r:2");
    EXPECT_EQ(console.text, "");
    DynValue untouched = R(42);
    numbers.GetMin(5, 5, 6, 6, &untouched);
    EXPECT_EQ(Show(&untouched), "r:42");
    Value_Release(&result);
}

TEST_F(DsGrid, SearchesFindTheFirstCellInColumnOrder) {
    CDS_Grid g(3, 3);
    Fill(g, {0, 0, 7, 0, 7, 0, 0, 0, 0});  // 7 at (2,0) and (1,1)
    DynValue seven = R(7.000000001), eight = R(8);
    EXPECT_EQ(g.ValueExists(0, 0, 2, 2, &seven), 1.0);
    EXPECT_EQ(g.ValueX(0, 0, 2, 2, &seven), 1.0);
    EXPECT_EQ(g.ValueY(0, 0, 2, 2, &seven), 1.0);
    EXPECT_EQ(g.ValueX(2, 2, 0, 0, &eight), -1.0);
    EXPECT_EQ(g.ValueY(0, 0, 2, 2, &eight), -1.0);
    EXPECT_EQ(g.ValueExists(0, 0, 2, 2, &eight), 0.0);
    EXPECT_EQ(g.ValueDiskX(2, 0, 0.5, &seven), 2.0);
    EXPECT_EQ(g.ValueDiskY(2, 0, 0.5, &seven), 0.0);
    EXPECT_EQ(g.ValueDiskExists(0, 2, 1, &seven), 0.0);
}

TEST_F(DsGrid, GridRegionCopiesWithinOneGridAreSafe) {
    struct Case {
        int x1, y1, x2, y2, x, y;
        std::string after;
    } cases[] = {
        {0, 0, 2, 0, 1, 0, "a,a,b,c"},   // to the right: read from the end
        {1, 0, 3, 0, 0, 0, "b,c,d,d"},   // to the left
        {0, 0, 3, 0, -2, 0, "c,d,c,d"},  // a negative target clips the source
        {0, 0, 3, 0, 3, 0, "a,b,c,a"},   // clipped at the right edge
        {0, 0, 3, 0, 4, 0, "a,b,c,d"},
    };
    for (const Case& c : cases) {
        CDS_Grid g(4, 1);
        const char* letters[] = {"a", "b", "c", "d"};
        for (int i = 0; i < 4; ++i) {
            DynValue v = S(letters[i]);
            g.SetCell(i, 0, &v);
        }
        g.OpGridRegion(DS_GRID_OP_SET, &g, c.x1, c.y1, c.x2, c.y2, c.x, c.y);
        EXPECT_EQ(Dump(g), c.after) << c.x1 << ".." << c.x2 << " to " << c.x;
    }

    CDS_Grid tall(1, 4);
    Fill(tall, {1, 2, 3, 4});
    tall.OpGridRegion(DS_GRID_OP_SET, &tall, 0, 0, 0, 2, 0, 1);
    EXPECT_EQ(Dump(tall), "1/1/2/3");
    CDS_Grid sums(2, 2), source(2, 2);
    Fill(sums, {1, 1, 1, 1});
    Fill(source, {1, 2, 3, 4});
    sums.OpGridRegion(DS_GRID_OP_ADD, &source, 0, 0, 1, 1, 0, 0);
    EXPECT_EQ(Dump(sums), "2,3/4,5");
}

TEST_F(DsGrid, ResizeKeepsTheOverlap) {
    CDS_Grid g(3, 3);
    Fill(g, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    g.Resize(2, 4);
    EXPECT_EQ(Dump(g), "1,2/4,5/7,8/0,0");
    g.Resize(0, 4);
    EXPECT_EQ(g.m_Cells, nullptr);
    g.SetSize(-2, 3);
    EXPECT_EQ(g.m_Width, 0);
}

TEST_F(DsGrid, SortMovesWholeRowsByOneColumn) {
    CDS_Grid g(2, 4);
    Fill(g, {3, 30, 1, 10, 4, 40, 2, 20});
    g.SortByColumn(0, true);
    EXPECT_EQ(Dump(g), "1,10/2,20/3,30/4,40");
    g.SortByColumn(1, false);
    EXPECT_EQ(Dump(g), "4,40/3,30/2,20/1,10");
    g.SortByColumn(2, true);
    g.SortByColumn(-1, true);
    EXPECT_EQ(Dump(g), "4,40/3,30/2,20/1,10");
}

TEST_F(DsGrid, ShuffleIsSeededAndKeepsTheCells) {
    auto shuffled = [&](uint32_t seed) {
        Random_SetSeed(seed);
        CDS_Grid g(3, 2);
        Fill(g, {1, 2, 3, 4, 5, 6});
        g.Shuffle();
        EXPECT_EQ(g.GetSum(0, 0, 2, 1), 21.0);
        return Dump(g);
    };
    EXPECT_EQ(shuffled(5), shuffled(5));
    EXPECT_NE(shuffled(5), "1,2,3/4,5,6");
    // Six cells draw 6 * 8 * 4 numbers.
    Random_SetSeed(5);
    for (int i = 0; i < 192; ++i) Random_Next();
    uint32_t expected = Random_Next();
    shuffled(5);
    EXPECT_EQ(Random_Next(), expected);
}

TEST_F(DsGrid, OpCellWarnsOutsideTheGrid) {
    CapturedConsole console(g_RunnerConsole);
    CDS_Grid g(5, 5);
    DynValue one = R(1);
    g.OpCell(4, DS_GRID_OP_ADD, 5, 0, &one);
    EXPECT_EQ(console.text, "Grid 4, index out of bounds writing [5,0] - size is [5,5]\n");
    g.OpCell(4, DS_GRID_OP_ADD, 4, 4, &one);
    EXPECT_EQ(g.Cell(4, 4)->real, 1.0);
}

TEST_F(DsGrid, CopyAndClear) {
    CDS_Grid a(2, 2), b(1, 1);
    DynValue s = S("s");
    a.Clear(&s);
    b.Copy(&a);
    EXPECT_EQ(Dump(b), "s,s/s,s");
    EXPECT_EQ(s.str->refCount, 9);
    a.Clear(a.Cell(0, 0));
    b.Copy(&b);
    EXPECT_EQ(Dump(b), "s,s/s,s");
}

}  // namespace
