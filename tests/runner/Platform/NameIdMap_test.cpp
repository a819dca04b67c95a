#include "Platform/NameIdMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NameIdMap, HashIsMurmur3WithBit31Cleared) {
    struct Case {
        const char* text;
        uint32_t hash;
    };
    const Case cases[] = {
        {"hello", 0x248bfa47},
        {"The quick brown fox jumps over the lazy dog", 0x2e4ff723},
        {"abc", 0xb3dd93fa & 0x7fffffff},
        {"string copy", 0xba5b6731 & 0x7fffffff},
        // The empty text hashes to 0, the mark of an empty entry.
        {"", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(NameIdMap::Hash(c.text), c.hash) << c.text;
}

TEST(NameIdMap, GrowsPastEightyPercentAndFindsEveryName) {
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) names.push_back("name_" + std::to_string(i));

    NameIdMap map;
    int32_t id = -1;
    EXPECT_FALSE(map.Find("name_0", &id));
    for (int i = 0; i < 6; ++i) map.Insert(names[i].c_str(), i);
    EXPECT_EQ(map.Capacity(), 8u);
    map.Insert(names[6].c_str(), 6);
    EXPECT_EQ(map.Capacity(), 16u);

    for (int i = 7; i < 1000; ++i) map.Insert(names[i].c_str(), i);
    EXPECT_EQ(map.Count(), 1000u);
    EXPECT_EQ(map.Capacity(), 2048u);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(map.Find(names[i].c_str(), &id)) << names[i];
        ASSERT_EQ(id, i);
    }
    EXPECT_FALSE(map.Find("name_1000", &id));
    EXPECT_FALSE(map.Find("", &id));
}

TEST(NameIdMap, SameNamePointerIsUpdatedInPlace) {
    static const char name[] = "Array Set Value";
    NameIdMap map;
    map.Insert(name, 3);
    map.Insert(name, 9);
    int32_t id = -1;
    EXPECT_EQ(map.Count(), 1u);
    ASSERT_TRUE(map.Find(name, &id));
    EXPECT_EQ(id, 9);

    // Another copy of the same text is found by its hash.
    std::string copy = name;
    ASSERT_TRUE(map.Find(copy.c_str(), &id));
    EXPECT_EQ(id, 9);

    map.Clear();
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_FALSE(map.Find(name, &id));
}

}  // namespace
