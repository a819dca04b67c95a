#include "Object/RTree.h"

#include <algorithm>
#include <cstring>

#include "Platform/MemoryManager.h"

namespace {

constexpr const char* TAG_RTREE = "Files/Object/RTree";
// A full node and the branch that did not fit.
constexpr int32_t SPLIT_BRANCHES = RTREE_MAX_BRANCHES + 1;
// A group stops taking branches here, so the other keeps its minimum.
constexpr int32_t SPLIT_GROUP_LIMIT = SPLIT_BRANCHES - RTREE_MIN_BRANCHES;

float Area(const RTreeRect& r) {
    return float(int64_t(r.max_x) - r.min_x) * float(int64_t(r.max_y) - r.min_y);
}

RTreeRect Combine(const RTreeRect& a, const RTreeRect& b) {
    return {std::min(a.min_x, b.min_x), std::min(a.min_y, b.min_y), std::max(a.max_x, b.max_x),
            std::max(a.max_y, b.max_y)};
}

bool Overlap(const RTreeRect& a, const RTreeRect& b) {
    return !(a.min_x > b.max_x || b.min_x > a.max_x || a.min_y > b.max_y || b.min_y > a.max_y);
}

RTreeRect NodeCover(const RTreeNode* node) {
    if (node->count == 0) return {0, 0, 0, 0};
    RTreeRect cover = node->branches[0].rect;
    for (int32_t i = 1; i < node->count; ++i) cover = Combine(cover, node->branches[i].rect);
    return cover;
}

// The branch needing the least growth to take in the rectangle; on equal
// growth the smaller one; on equal area the first.
int32_t PickBranch(const RTreeRect& rect, const RTreeNode* node) {
    int32_t best = 0;
    float bestGrowth = 0.0f, bestArea = 0.0f;
    for (int32_t i = 0; i < node->count; ++i) {
        const float area = Area(node->branches[i].rect);
        const float growth = Area(Combine(rect, node->branches[i].rect)) - area;
        if (i == 0 || growth < bestGrowth || (growth == bestGrowth && area < bestArea)) {
            best = i;
            bestGrowth = growth;
            bestArea = area;
        }
    }
    return best;
}

// Moves the node's last branch into the slot.
void DisconnectBranch(RTreeNode* node, int32_t index) {
    node->branches[index] = node->branches[node->count - 1];
    --node->count;
}

}  // namespace

// ---- node pool -------------------------------------------------------------------------

RTreeNodePool::RTreeNodePool(int32_t nodesPerBlock) : m_nodesPerBlock(nodesPerBlock > 0 ? nodesPerBlock : 1) {}

RTreeNodePool::~RTreeNodePool() {
    for (int32_t b = 0; b < m_blockCount; ++b) MemoryManager_Free(m_blocks[b]);
    MemoryManager_Free(m_blocks);
}

RTreeNode* RTreeNodePool::Take() {
    RTreeNode* node;
    if (m_free) {
        node = m_free;
        std::memcpy(&m_free, node, sizeof m_free);
    } else {
        if (m_blockCount == 0 || m_usedInLast == m_nodesPerBlock) {
            m_blocks = static_cast<RTreeNode**>(MemoryManager_Realloc(
                m_blocks, size_t(m_blockCount + 1) * sizeof(RTreeNode*), TAG_RTREE, __LINE__));
            m_blocks[m_blockCount++] = static_cast<RTreeNode*>(
                MemoryManager_Alloc(size_t(m_nodesPerBlock) * sizeof(RTreeNode), TAG_RTREE, __LINE__, true));
            m_usedInLast = 0;
        }
        node = &m_blocks[m_blockCount - 1][m_usedInLast++];
    }
    node->count = 0;
    node->level = -1;
    return node;
}

void RTreeNodePool::Give(RTreeNode* node) {
    std::memcpy(node, &m_free, sizeof m_free);
    m_free = node;
}

// ---- tree ---------------------------------------------------------------------------------

// The nodes a removal left with too few branches; one per level at most,
// and a tree of 32-bit many entries at two per node is under 32 levels.
struct RTree::Reinsert {
    static constexpr int32_t CAPACITY = 64;
    RTreeNode* nodes[CAPACITY];
    int32_t count = 0;
};

void* RTree::operator new(size_t size) { return MemoryManager_Alloc(size, TAG_RTREE, __LINE__, true); }

void RTree::operator delete(void* block) { MemoryManager_Free(block); }

RTree::RTree(int32_t nodesPerBlock) : m_pool(nodesPerBlock), m_root(m_pool.Take()) { m_root->level = 0; }

RTree::~RTree() = default;

RTreeRect RTree::Cover() const { return NodeCover(m_root); }

bool RTree::AddBranch(RTreeNode* node, const RTreeBranch& branch, RTreeNode** split) {
    if (node->count < RTREE_MAX_BRANCHES) {
        node->branches[node->count++] = branch;
        return false;
    }
    *split = Split(node, branch);
    return true;
}

bool RTree::InsertAt(const RTreeBranch& branch, RTreeNode* node, RTreeNode** split, int32_t level) {
    if (node->level > level) {
        const int32_t i = PickBranch(branch.rect, node);
        RTreeNode* below = nullptr;
        if (!InsertAt(branch, node->branches[i].child, &below, level)) {
            node->branches[i].rect = Combine(branch.rect, node->branches[i].rect);
            return false;
        }
        node->branches[i].rect = NodeCover(node->branches[i].child);
        return AddBranch(node, RTreeBranch{NodeCover(below), below, nullptr}, split);
    }
    return AddBranch(node, branch, split);
}

void RTree::InsertBranch(const RTreeBranch& branch, int32_t level) {
    RTreeNode* split = nullptr;
    if (!InsertAt(branch, m_root, &split, level)) return;
    RTreeNode* root = m_pool.Take();
    root->level = m_root->level + 1;
    root->branches[0] = RTreeBranch{NodeCover(m_root), m_root, nullptr};
    root->branches[1] = RTreeBranch{NodeCover(split), split, nullptr};
    root->count = 2;
    m_root = root;
}

void RTree::Insert(const RTreeRect& rect, void* data) { InsertBranch(RTreeBranch{rect, nullptr, data}, 0); }

RTreeNode* RTree::Split(RTreeNode* node, const RTreeBranch& extra) {
    RTreeBranch all[SPLIT_BRANCHES];
    for (int32_t i = 0; i < RTREE_MAX_BRANCHES; ++i) all[i] = node->branches[i];
    all[RTREE_MAX_BRANCHES] = extra;
    float areas[SPLIT_BRANCHES];
    for (int32_t i = 0; i < SPLIT_BRANCHES; ++i) areas[i] = Area(all[i].rect);

    // Seeds: the pair that would waste the most area together.
    int32_t seed0 = 0, seed1 = 1;
    float worst = 0.0f;
    bool first = true;
    for (int32_t i = 0; i < SPLIT_BRANCHES - 1; ++i)
        for (int32_t j = i + 1; j < SPLIT_BRANCHES; ++j) {
            const float waste = Area(Combine(all[i].rect, all[j].rect)) - areas[i] - areas[j];
            if (first || waste > worst) {
                worst = waste;
                seed0 = i;
                seed1 = j;
                first = false;
            }
        }

    int32_t group[SPLIT_BRANCHES];
    std::fill(group, group + SPLIT_BRANCHES, -1);
    int32_t counts[2] = {0, 0};
    RTreeRect cover[2];
    float coverArea[2];
    auto assign = [&](int32_t i, int32_t g) {
        cover[g] = counts[g] == 0 ? all[i].rect : Combine(cover[g], all[i].rect);
        coverArea[g] = Area(cover[g]);
        group[i] = g;
        ++counts[g];
    };
    assign(seed0, 0);
    assign(seed1, 1);

    while (counts[0] + counts[1] < SPLIT_BRANCHES && counts[0] < SPLIT_GROUP_LIMIT && counts[1] < SPLIT_GROUP_LIMIT) {
        float biggest = -1.0f;
        int32_t chosen = -1, chosenGroup = 0;
        for (int32_t i = 0; i < SPLIT_BRANCHES; ++i) {
            if (group[i] >= 0) continue;
            const float growth0 = Area(Combine(all[i].rect, cover[0])) - coverArea[0];
            const float growth1 = Area(Combine(all[i].rect, cover[1])) - coverArea[1];
            float difference = growth1 - growth0;
            int32_t g = 0;
            if (difference < 0.0f) {
                g = 1;
                difference = -difference;
            }
            if (chosen < 0 || difference > biggest || (difference == biggest && counts[g] < counts[chosenGroup])) {
                biggest = difference;
                chosen = i;
                chosenGroup = g;
            }
        }
        assign(chosen, chosenGroup);
    }
    if (counts[0] + counts[1] < SPLIT_BRANCHES) {
        const int32_t rest = counts[0] >= SPLIT_GROUP_LIMIT ? 1 : 0;
        for (int32_t i = 0; i < SPLIT_BRANCHES; ++i)
            if (group[i] < 0) assign(i, rest);
    }

    RTreeNode* other = m_pool.Take();
    other->level = node->level;
    node->count = 0;
    for (int32_t i = 0; i < SPLIT_BRANCHES; ++i) {
        RTreeNode* into = group[i] == 0 ? node : other;
        into->branches[into->count++] = all[i];
    }
    return other;
}

bool RTree::RemoveBelow(const RTreeRect& rect, void* data, RTreeNode* node, Reinsert* list) {
    if (node->level > 0) {
        for (int32_t i = 0; i < node->count; ++i) {
            if (!Overlap(rect, node->branches[i].rect)) continue;
            RTreeNode* child = node->branches[i].child;
            if (!RemoveBelow(rect, data, child, list)) continue;
            if (child->count >= RTREE_MIN_BRANCHES) {
                node->branches[i].rect = NodeCover(child);
            } else {
                list->nodes[list->count++] = child;
                DisconnectBranch(node, i);
            }
            return true;
        }
        return false;
    }
    for (int32_t i = 0; i < node->count; ++i) {
        if (node->branches[i].data != data) continue;
        DisconnectBranch(node, i);
        return true;
    }
    return false;
}

bool RTree::RemoveOnce(const RTreeRect& rect, void* data) {
    Reinsert list;
    if (!RemoveBelow(rect, data, m_root, &list)) return false;
    for (int32_t n = 0; n < list.count; ++n) {
        RTreeNode* node = list.nodes[n];
        for (int32_t i = 0; i < node->count; ++i) InsertBranch(node->branches[i], node->level);
        m_pool.Give(node);
    }
    if (m_root->count == 1 && m_root->level > 0) {
        RTreeNode* child = m_root->branches[0].child;
        m_pool.Give(m_root);
        m_root = child;
    }
    return true;
}

bool RTree::Remove(const RTreeRect& rect, void* data, bool retry) {
    if (RemoveOnce(rect, data)) return true;
    return retry && RemoveOnce(Cover(), data);
}

int32_t RTree::SearchBelow(const RTreeNode* node, const RTreeRect& rect, RTreeVisit visit, void* user,
                           bool* go) const {
    int32_t hits = 0;
    for (int32_t i = 0; i < node->count && *go; ++i) {
        const RTreeBranch& branch = node->branches[i];
        if (!Overlap(rect, branch.rect)) continue;
        if (node->level > 0) {
            hits += SearchBelow(branch.child, rect, visit, user, go);
        } else {
            ++hits;
            if (visit && !visit(branch.data, user)) *go = false;
        }
    }
    return hits;
}

int32_t RTree::Search(const RTreeRect& rect, RTreeVisit visit, void* user) const {
    bool go = true;
    return SearchBelow(m_root, rect, visit, user, &go);
}
