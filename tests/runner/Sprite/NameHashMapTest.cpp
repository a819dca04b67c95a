#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "Sprite/Sprite_NameMap.h"

namespace {

class NameMap : public testing::Test {
protected:
    void TearDown() override { m_map.Free(); }

    const char* Name(const std::string& text) { return m_names.emplace_back(text).c_str(); }

    // `count` names whose hashes all start their probe at the same entry.
    std::vector<const char*> SameHome(size_t count) {
        std::vector<const char*> names;
        uint32_t home = NameHashMap::Hash("home0") & uint32_t(m_map.Capacity() - 1);
        for (int i = 0; names.size() < count; ++i) {
            std::string text = "home" + std::to_string(i);
            if ((NameHashMap::Hash(text.c_str()) & uint32_t(m_map.Capacity() - 1)) == home) names.push_back(Name(text));
        }
        return names;
    }

    NameHashMap m_map{128};
    std::deque<std::string> m_names;  // keys must stay where they are
};

TEST_F(NameMap, HashesAreMurmurHash3WithTheTopBitCleared) {
    EXPECT_EQ(NameHashMap::Hash("hello"), 0x248bfa47u);
    EXPECT_EQ(NameHashMap::Hash("spr_64232"), 0x17f2c3afu);
}

TEST_F(NameMap, TheHundredAndFourthInsertionDoublesTheCapacityFirst) {
    m_map.Init();
    EXPECT_EQ(m_map.GrowThreshold(), 102);
    std::vector<const char*> keys;
    for (int i = 0; i < 104; ++i) {
        keys.push_back(Name("sprite_" + std::to_string(i)));
        m_map.Insert(keys.back(), i);
        EXPECT_EQ(m_map.Capacity(), i < 103 ? 128 : 256) << "after insertion " << i + 1;
    }
    EXPECT_EQ(m_map.Count(), 104);
    EXPECT_EQ(m_map.GrowThreshold(), 204);
    for (int i = 0; i < 104; ++i) {
        int32_t at = m_map.Find(keys[size_t(i)]);
        ASSERT_GE(at, 0) << keys[size_t(i)];
        EXPECT_EQ(m_map.ValueAt(at), i);
    }
    EXPECT_EQ(m_map.Find("sprite_104"), -1);
}

TEST_F(NameMap, RemovingFromAProbeRunKeepsTheRestOfTheRunFindable) {
    for (size_t removed : {0u, 1u, 3u}) {
        SCOPED_TRACE(removed);
        m_map.Init();
        std::vector<const char*> run = SameHome(4);
        for (size_t i = 0; i < run.size(); ++i) m_map.Insert(run[i], int32_t(i));
        m_map.Remove(run[removed]);
        EXPECT_EQ(m_map.Count(), 3);
        for (size_t i = 0; i < run.size(); ++i) {
            int32_t at = m_map.Find(run[i]);
            if (i == removed) {
                EXPECT_EQ(at, -1);
            } else {
                ASSERT_GE(at, 0) << run[i];
                EXPECT_EQ(m_map.ValueAt(at), int32_t(i));
            }
        }
    }
}

TEST_F(NameMap, TheSameKeyInsertedAgainTakesTheNewValue) {
    const char* key = Name("sWall");
    m_map.Insert(key, 1);
    m_map.Insert(key, 7);
    EXPECT_EQ(m_map.ValueAt(m_map.Find("sWall")), 7);
    m_map.Remove(key);
    EXPECT_EQ(m_map.Find("sWall"), -1) << "one entry held the key";

    // A copy of the text is another key: both entries stay, the first is found.
    const char* copy = Name("sWall");
    m_map.Insert(key, 1);
    m_map.Insert(copy, 2);
    EXPECT_EQ(m_map.ValueAt(m_map.Find("sWall")), 1);
    m_map.Remove(key);
    EXPECT_EQ(m_map.ValueAt(m_map.Find("sWall")), 2);
}

}  // namespace
