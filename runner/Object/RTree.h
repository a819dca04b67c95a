// An R-tree over integer rectangles: at most 6 and at least 2 branches per
// node, quadratic split, nodes taken from blocks of a node pool. Rectangles
// touching along an edge or a corner overlap.
#pragma once

#include <cstddef>
#include <cstdint>

struct RTreeRect {
    int32_t min_x, min_y, max_x, max_y;
};

struct RTreeNode;

struct RTreeBranch {
    RTreeRect rect;
    RTreeNode* child;  // internal nodes
    void* data;        // leaves
};

constexpr int32_t RTREE_MAX_BRANCHES = 6;
constexpr int32_t RTREE_MIN_BRANCHES = 2;

struct RTreeNode {
    int32_t count;
    int32_t level;  // 0 for a leaf; -1 until placed
    RTreeBranch branches[RTREE_MAX_BRANCHES];
};

// Hands out zero-filled nodes from blocks; freed nodes are reused first.
// Blocks go only with the pool.
class RTreeNodePool {
public:
    explicit RTreeNodePool(int32_t nodesPerBlock);
    ~RTreeNodePool();
    RTreeNodePool(const RTreeNodePool&) = delete;
    RTreeNodePool& operator=(const RTreeNodePool&) = delete;

    RTreeNode* Take();
    void Give(RTreeNode* node);

private:
    int32_t m_nodesPerBlock;
    RTreeNode** m_blocks = nullptr;
    int32_t m_blockCount = 0;
    int32_t m_usedInLast = 0;
    RTreeNode* m_free = nullptr;
};

// Returns false to end the search.
using RTreeVisit = bool (*)(void* data, void* user);

class RTree {
public:
    explicit RTree(int32_t nodesPerBlock);
    virtual ~RTree();
    RTree(const RTree&) = delete;
    RTree& operator=(const RTree&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    void Insert(const RTreeRect& rect, void* data);
    // Removes the branch holding `data` below the branches overlapping
    // `rect`; when it is not there and `retry` is set, looks once more over
    // the whole tree. True when it was removed.
    bool Remove(const RTreeRect& rect, void* data, bool retry);
    // Calls `visit` for every leaf branch overlapping the rectangle, depth
    // first in branch order; the number of branches visited.
    int32_t Search(const RTreeRect& rect, RTreeVisit visit, void* user) const;

    const RTreeNode* Root() const { return m_root; }
    // The cover of the root's branches.
    RTreeRect Cover() const;

private:
    struct Reinsert;
    // Adds the branch to a node of `level` below `node`; true when `node`
    // split, the new half in `split`.
    bool InsertAt(const RTreeBranch& branch, RTreeNode* node, RTreeNode** split, int32_t level);
    void InsertBranch(const RTreeBranch& branch, int32_t level);
    // True when the node was full and split, the new half in `split`.
    bool AddBranch(RTreeNode* node, const RTreeBranch& branch, RTreeNode** split);
    RTreeNode* Split(RTreeNode* node, const RTreeBranch& extra);
    bool RemoveBelow(const RTreeRect& rect, void* data, RTreeNode* node, Reinsert* list);
    bool RemoveOnce(const RTreeRect& rect, void* data);
    int32_t SearchBelow(const RTreeNode* node, const RTreeRect& rect, RTreeVisit visit, void* user, bool* go) const;

    RTreeNodePool m_pool;
    RTreeNode* m_root;
};
