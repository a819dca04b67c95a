#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "Platform/MemoryManager.h"
#include "Platform/Platform_Hash.h"

namespace {

constexpr const char* TAG = "Files/Platform/HashTest";

// Keys 1, 5, 9 and -3 share bucket 1 of a four-bucket table.
using SmallTable = CHash<int, 4>;

std::vector<int> Walk(const SmallTable& table) {
    std::vector<int> values;
    SmallTable::Iterator it(table);
    while (int* value = it.Next()) values.push_back(*value);
    return values;
}

TEST(Hash, ChainsKeepTheOrderOfAdding) {
    int v[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    SmallTable table(TAG);
    EXPECT_EQ(SmallTable::Iterator(table).Next(), nullptr);

    table.Add(5, &v[0]);
    table.Add(2, &v[1]);
    table.Add(1, &v[2]);
    table.Add(-3, &v[3]);
    table.Add(5, &v[4]);
    table.Add(-1, &v[5]);
    EXPECT_EQ(table.Count(), 6);
    // Bucket by bucket, each chain in the order of adding.
    EXPECT_EQ(Walk(table), (std::vector<int>{0, 2, 3, 4, 1, 5}));
    EXPECT_EQ(table.Find(1), &v[2]);
    EXPECT_EQ(table.Find(-3), &v[3]);
    EXPECT_EQ(table.Find(9), nullptr);

    // A repeated key answers with its first entry until that one goes.
    EXPECT_EQ(table.Find(5), &v[0]);
    EXPECT_TRUE(table.Delete(5, 0));
    EXPECT_EQ(table.Find(5), &v[4]);

    // Unlinking the middle, the head and the tail of a chain keeps it whole.
    EXPECT_TRUE(table.Delete(-3, 0));
    EXPECT_TRUE(table.Delete(5, 0));
    EXPECT_TRUE(table.Delete(1, 0));
    EXPECT_FALSE(table.Delete(5, 0));
    table.Add(9, &v[6]);
    table.Add(1, &v[7]);
    EXPECT_EQ(Walk(table), (std::vector<int>{6, 7, 1, 5}));
    EXPECT_EQ(table.Count(), 4);

    table.DeleteAll(0);
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.Find(9), nullptr);
    EXPECT_EQ(SmallTable::Iterator(table).Next(), nullptr);
    EXPECT_EQ(v[6], 6);
}

// A value large enough to be counted by the memory manager, which notes
// when it is destroyed and whether the table still held it then.
struct Probe {
    static inline int destroyed = 0;
    static inline bool seenInTable = false;
    static inline const CHash<Probe, 4>* table = nullptr;

    ~Probe() {
        ++destroyed;
        seenInTable = table->Find(key) != nullptr;
    }

    int32_t key = 0;
    char payload[1000] = {};
};

TEST(Hash, DeletionKindDecidesWhatBecomesOfTheValue) {
    for (bool all : {false, true}) {
        for (int kind = 0; kind <= 3; ++kind) {
            SCOPED_TRACE(testing::Message() << (all ? "delete all" : "delete by key") << ", kind " << kind);
            CHash<Probe, 4> table(TAG);
            Probe::table = &table;
            Probe::destroyed = 0;
            int32_t before = MemoryManager_BytesInUse();

            Probe* probe = kind == 1 ? new Probe
                                     : new (MemoryManager_Alloc(sizeof(Probe), TAG, __LINE__, true)) Probe;
            probe->key = 6;
            table.Add(probe->key, probe);
            if (all)
                table.DeleteAll(kind);
            else
                EXPECT_TRUE(table.Delete(probe->key, kind));

            EXPECT_EQ(table.Count(), 0);
            EXPECT_EQ(Probe::destroyed, kind == 1 ? 1 : 0);
            if (kind == 1) {
                EXPECT_FALSE(Probe::seenInTable);
            }
            if (kind == 0) {
                EXPECT_EQ(MemoryManager_BytesInUse(), before + int32_t(sizeof(Probe)));
                MemoryManager_Free(probe);
            }
            EXPECT_EQ(MemoryManager_BytesInUse(), before);
        }
    }
}

}  // namespace
