#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "Object/RTree.h"

namespace {

using Hits = std::vector<intptr_t>;

void* Tag(intptr_t n) { return reinterpret_cast<void*>(n); }

bool Collect(void* data, void* user) {
    static_cast<Hits*>(user)->push_back(reinterpret_cast<intptr_t>(data));
    return true;
}

Hits Find(const RTree& tree, RTreeRect rect) {
    Hits hits;
    tree.Search(rect, Collect, &hits);
    std::sort(hits.begin(), hits.end());
    return hits;
}

// Walks the tree checking what every search relies on: each branch covers
// its child's branches, non-root nodes hold 2 to 6 branches, children sit
// one level down, and the leaves hold each entry once. Returns the entries.
void CheckNode(const RTreeNode* node, bool root, std::multiset<intptr_t>* entries) {
    ASSERT_GE(node->level, 0);
    ASSERT_LE(node->count, RTREE_MAX_BRANCHES);
    if (!root) ASSERT_GE(node->count, RTREE_MIN_BRANCHES);
    for (int32_t i = 0; i < node->count; ++i) {
        const RTreeBranch& branch = node->branches[i];
        if (node->level == 0) {
            entries->insert(reinterpret_cast<intptr_t>(branch.data));
            continue;
        }
        const RTreeNode* child = branch.child;
        ASSERT_EQ(child->level, node->level - 1);
        for (int32_t j = 0; j < child->count; ++j) {
            const RTreeRect& inner = child->branches[j].rect;
            EXPECT_LE(branch.rect.min_x, inner.min_x);
            EXPECT_LE(branch.rect.min_y, inner.min_y);
            EXPECT_GE(branch.rect.max_x, inner.max_x);
            EXPECT_GE(branch.rect.max_y, inner.max_y);
        }
        CheckNode(child, false, entries);
    }
}

std::multiset<intptr_t> CheckTree(const RTree& tree) {
    std::multiset<intptr_t> entries;
    CheckNode(tree.Root(), true, &entries);
    return entries;
}

TEST(RTree, TheSeventhEntrySplitsTheRootIntoTwoLeaves) {
    RTree tree(4);
    for (intptr_t n = 1; n <= 6; ++n) tree.Insert({int32_t(n * 10), 0, int32_t(n * 10 + 5), 5}, Tag(n));
    EXPECT_EQ(tree.Root()->level, 0);
    EXPECT_EQ(tree.Root()->count, 6);

    tree.Insert({70, 0, 75, 5}, Tag(7));
    const RTreeNode* root = tree.Root();
    ASSERT_EQ(root->level, 1);
    ASSERT_EQ(root->count, 2);
    EXPECT_EQ(root->branches[0].child->level, 0);
    EXPECT_EQ(root->branches[1].child->level, 0);
    EXPECT_EQ(root->branches[0].child->count + root->branches[1].child->count, 7);
    // The two far ends seed the two groups, so the halves do not overlap.
    EXPECT_LT(std::min(root->branches[0].rect.max_x, root->branches[1].rect.max_x),
              std::max(root->branches[0].rect.min_x, root->branches[1].rect.min_x));
    EXPECT_EQ(CheckTree(tree), (std::multiset<intptr_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Find(tree, {0, 0, 100, 10}), (Hits{1, 2, 3, 4, 5, 6, 7}));
}

TEST(RTree, EdgesAndCornersThatTouchOverlap) {
    RTree tree(4);
    tree.Insert({0, 0, 10, 10}, Tag(1));
    tree.Insert({10, 0, 20, 10}, Tag(2));   // shares the edge x = 10
    tree.Insert({20, 10, 30, 20}, Tag(3));  // shares only the corner (20, 10) with 2
    tree.Insert({31, 0, 40, 10}, Tag(4));   // one column clear of 3
    struct Case {
        const char* what;
        RTreeRect query;
        Hits hits;
    } cases[] = {
        {"over the first box", {0, 0, 10, 10}, {1, 2}},
        {"over the second box", {10, 0, 20, 10}, {1, 2, 3}},
        {"over the third box", {20, 10, 30, 20}, {2, 3}},
        {"a point on the shared edge", {10, 5, 10, 5}, {1, 2}},
        {"the gap between 3 and 4", {30, 11, 30, 11}, {3}},
        {"nowhere", {50, 50, 60, 60}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Find(tree, c.query), c.hits) << c.what;
}

TEST(RTree, ASearchEndsWhenTheVisitSaysSo) {
    RTree tree(4);
    for (intptr_t n = 1; n <= 20; ++n) tree.Insert({0, 0, 1, 1}, Tag(n));
    int visits = 0;
    auto stopAtThree = [](void*, void* user) { return ++*static_cast<int*>(user) < 3; };
    EXPECT_EQ(tree.Search({0, 0, 1, 1}, stopAtThree, &visits), 3);
    EXPECT_EQ(visits, 3);
}

TEST(RTree, RemovalFindsAnEntryByItsDataAndRetriesOverTheWholeTree) {
    RTree tree(4);
    for (intptr_t n = 1; n <= 30; ++n)
        tree.Insert({int32_t(n * 7 % 100), int32_t(n * 13 % 100), int32_t(n * 7 % 100 + 3), int32_t(n * 13 % 100 + 3)},
                    Tag(n));
    // Entry 5 is at (35, 65); asked for far away, only the retry finds it.
    EXPECT_FALSE(tree.Remove({500, 500, 501, 501}, Tag(5), false));
    EXPECT_TRUE(tree.Remove({500, 500, 501, 501}, Tag(5), true));
    EXPECT_FALSE(tree.Remove({0, 0, 1000, 1000}, Tag(5), true));
    // Under a rectangle that overlaps, the data decides, not the rectangle.
    EXPECT_TRUE(tree.Remove({0, 0, 1000, 1000}, Tag(6), false));
    std::multiset<intptr_t> left = CheckTree(tree);
    EXPECT_EQ(left.size(), 28u);
    EXPECT_EQ(left.count(5), 0u);
    EXPECT_EQ(left.count(6), 0u);
}

// Inserting and removing many entries in a scattered order keeps the tree
// well formed and every search equal to a plain scan.
TEST(RTree, ManyInsertionsAndRemovalsAgreeWithAPlainScan) {
    RTree tree(8);
    struct Entry {
        RTreeRect rect;
        bool present;
    };
    std::vector<Entry> entries;
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
        seed = seed * 214013u + 2531011u;
        return int32_t((seed >> 16) % range);
    };
    for (int n = 0; n < 400; ++n) {
        int32_t x = next(1000), y = next(1000);
        entries.push_back({{x, y, x + next(40), y + next(40)}, true});
        tree.Insert(entries.back().rect, Tag(n + 1));
    }
    for (int n = 0; n < 400; n += 3) {
        ASSERT_TRUE(tree.Remove(entries[size_t(n)].rect, Tag(n + 1), false)) << n;
        entries[size_t(n)].present = false;
    }
    std::multiset<intptr_t> expectedAll;
    for (size_t n = 0; n < entries.size(); ++n)
        if (entries[n].present) expectedAll.insert(intptr_t(n + 1));
    EXPECT_EQ(CheckTree(tree), expectedAll);

    for (int q = 0; q < 50; ++q) {
        int32_t x = next(1000), y = next(1000);
        RTreeRect query{x, y, x + next(200), y + next(200)};
        Hits expected;
        for (size_t n = 0; n < entries.size(); ++n) {
            const RTreeRect& r = entries[n].rect;
            if (entries[n].present && r.min_x <= query.max_x && query.min_x <= r.max_x && r.min_y <= query.max_y &&
                query.min_y <= r.max_y)
                expected.push_back(intptr_t(n + 1));
        }
        EXPECT_EQ(Find(tree, query), expected) << q;
    }

    for (size_t n = 0; n < entries.size(); ++n)
        if (entries[n].present) ASSERT_TRUE(tree.Remove(entries[n].rect, Tag(intptr_t(n + 1)), false)) << n;
    EXPECT_EQ(tree.Root()->count, 0);
    EXPECT_EQ(tree.Root()->level, 0);
}

}  // namespace
