#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "Buffer/Buffer_SecureMap.h"
#include "Support/Support_DS_Runner.h"
#include "runner/Buffer/BufferFixture.h"

namespace {

class SecureMap : public BufferFixture {
protected:
    // A map of a string, a real and a nested list.
    int32_t SampleMap() {
        int32_t map = DsMap_CreateNew();
        DsMap_AddString(map, "name", "Kira \"the\" first");
        DsMap_AddReal(map, "hp", 99.5);
        int32_t list = DsList_CreateNew();
        DsList_AddInt64(list, 7);
        DsMap_AddList(map, "items", list);
        return map;
    }

    // The pairs of a map as "key=value;" in key order, nested lists shown by their size.
    static std::string Pairs(int32_t id) {
        CDS_Map* map = DsMap_Find(id);
        if (!map) return "<none>";
        std::vector<std::string> pairs;
        for (CDS_MapElement* e = map->FindFirst(); e; e = map->Next(e)) {
            std::string value;
            if (Value_Kind(&e->value) == VALUE_STRING)
                value = Value_GetStringText(&e->value);
            else if (e->value.kind & VALUE_MARK_LIST)
                value = "list of " + std::to_string(g_DsListTable.Find(int32_t(e->value.real))->Size());
            else
                value = std::to_string(e->value.real);
            pairs.push_back(std::string(Value_GetStringText(&e->key)) + "=" + value + ";");
        }
        std::sort(pairs.begin(), pairs.end());
        std::string out;
        for (const std::string& p : pairs) out += p;
        return out;
    }
};

TEST_F(SecureMap, AFileSavedHereLoadsHereAsANewEqualMap) {
    int32_t map = SampleMap();
    std::string before = Pairs(map);
    EXPECT_EQ(Real("ds_map_secure_save", {R(map), S("secure/slot.dat")}), 0);
    std::string file = ReadFile(m_save + "secure/slot.dat");
    ASSERT_GT(file.size(), 80u);
    for (size_t i = 0; i < 80; ++i) EXPECT_TRUE(std::isxdigit(file[i]) && !std::isupper(file[i])) << i;
    EXPECT_EQ(file.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=", 80),
              std::string::npos);

    double loaded = Real("ds_map_secure_load", {S("secure/slot.dat")});
    ASSERT_GE(loaded, 0);
    EXPECT_NE(loaded, map);
    EXPECT_EQ(Pairs(int32_t(loaded)), before);
    EXPECT_EQ(Pairs(map), before);
    EXPECT_EQ(before, "hp=99.500000;items=list of 1;name=Kira \"the\" first;");
}

TEST_F(SecureMap, ATamperedShortOrForeignFileIsRefused) {
    Real("ds_map_secure_save", {R(SampleMap()), S("good.dat")});
    std::string good = ReadFile(m_save + "good.dat");
    for (size_t at : {size_t(0), size_t(7), size_t(8), size_t(41), size_t(79)}) {
        std::string bad = good;
        bad[at] = bad[at] == '0' ? '1' : '0';
        WriteFile(m_save + "bad.dat", bad);
        EXPECT_EQ(Real("ds_map_secure_load", {S("bad.dat")}), -1) << at;
    }
    WriteFile(m_save + "short.dat", good.substr(0, 79));
    EXPECT_EQ(Real("ds_map_secure_load", {S("short.dat")}), -1);
    WriteFile(m_save + "bare.dat", good.substr(0, 80));
    EXPECT_EQ(Real("ds_map_secure_load", {S("bare.dat")}), -1);
    WriteFile(m_save + "unended.dat", good.substr(0, 80) + "e30=");  // "{}" without its terminator still reads
    EXPECT_GE(Real("ds_map_secure_load", {S("unended.dat")}), 0);
    WriteFile(m_save + "nonsense.dat", good.substr(0, 80) + "bm90IGpzb24A");  // "not json"
    EXPECT_EQ(Real("ds_map_secure_load", {S("nonsense.dat")}), -1);
    EXPECT_EQ(Real("ds_map_secure_load", {S("missing.dat")}), -1);
    EXPECT_EQ(Real("ds_map_secure_load", {S("/etc/passwd")}), -1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(SecureMap, AMissingMapSavesAnEmptyOne) {
    Real("ds_map_secure_save", {R(42), S("empty.dat")});
    std::string file = ReadFile(m_save + "empty.dat");
    EXPECT_EQ(file.substr(80), "eyB9AA==");  // "{ }" and its terminator
    double loaded = Real("ds_map_secure_load", {S("empty.dat")});
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(DsMap_Find(int32_t(loaded))->Size(), 0);
}

TEST_F(SecureMap, BuffersTakeTheTextAtTheirPosition) {
    int32_t map = SampleMap();
    int32_t small = NewBuffer(40, buffer_fixed);
    EXPECT_EQ(Real("ds_map_secure_save_buffer", {R(map), R(small)}), -2);
    EXPECT_EQ(Real("ds_map_secure_save_buffer", {R(map), R(77)}), -1);
    EXPECT_EQ(Errors(), "Illegal Buffer Index\n");

    int32_t grow = NewBuffer(1, buffer_grow);
    Call("buffer_write", {R(grow), R(buffer_u8), R(0xAB)});
    EXPECT_EQ(Real("ds_map_secure_save_buffer", {R(map), R(grow)}), 0);
    Call("buffer_seek", {R(grow), R(0), R(1)});
    double loaded = Real("ds_map_secure_load_buffer", {R(grow)});
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(Pairs(int32_t(loaded)), Pairs(map));
    EXPECT_EQ(Buffer_Get(grow)->position, Buffer_Get(grow)->size);  // the read takes the rest of the buffer

    EXPECT_EQ(Real("ds_map_secure_load_buffer", {R(grow)}), -1);  // nothing left to read
    EXPECT_EQ(Real("ds_map_secure_load_buffer", {R(99)}), -1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(SecureMap, TheHeaderIsTheSameForEveryTextOfThisMachine) {
    char* first = SecureMap_MakeHeader();
    char* second = SecureMap_MakeHeader();
    EXPECT_EQ(std::string(first, 81), std::string(second, 81));
    EXPECT_TRUE(SecureMap_CheckHeader(first));
    first[10] = '\0';
    EXPECT_FALSE(SecureMap_CheckHeader(first));
    EXPECT_FALSE(SecureMap_CheckHeader(nullptr));
    MemoryManager_Free(first);
    MemoryManager_Free(second);
}

}  // namespace
