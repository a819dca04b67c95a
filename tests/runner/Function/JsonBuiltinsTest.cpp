#include <gtest/gtest.h>

#include <string>

#include "Function/Function_File_Builtins.h"
#include "Support/Support_DS_Runner.h"
#include "Support/Support_Data_Structures.h"
#include "runner/IO/FileBuiltinCall.h"

namespace {

using namespace filecall;

class JsonBuiltins : public testing::Test {
protected:
    void TearDown() override { Ds_DestroyAll(); }

    static DynValue* Member(int32_t mapId, const char* key) {
        CDS_Map* map = DsMap_Find(mapId);
        if (!map) return nullptr;
        DynValue k = MakeString(key);
        CDS_MapElement* e = map->Find(&k);
        Value_Release(&k);
        return e ? &e->value : nullptr;
    }

    static std::string TextOf(const DynValue* v) {
        return v && Value_Kind(v) == VALUE_STRING ? Value_GetStringText(v) : "<not text>";
    }

    // The "default" member of decoding the value, as text.
    static std::string DefaultOf(DynValue value) {
        double id = Real(F_JsonDecode, {value});
        return id < 0 ? "<failed>" : TextOf(Member(int32_t(id), "default"));
    }
};

TEST_F(JsonBuiltins, ObjectsDecodeToMarkedNestedMapsAndLists) {
    double id = Real(F_JsonDecode, {S(R"({"n": 2.5, "s": "x", "t": true, "gone": null,
                                        "o": {"k": "v"}, "a": [1, null, [2]]})")});
    ASSERT_GE(id, 0);
    int32_t map = int32_t(id);
    EXPECT_EQ(Member(map, "n")->real, 2.5);
    EXPECT_EQ(TextOf(Member(map, "s")), "x");
    EXPECT_EQ(Member(map, "t")->real, 1.0);
    EXPECT_EQ(Member(map, "gone"), nullptr);

    DynValue* o = Member(map, "o");
    ASSERT_TRUE(o && (o->kind & VALUE_MARK_MAP));
    EXPECT_EQ(TextOf(Member(int32_t(o->real), "k")), "v");

    DynValue* a = Member(map, "a");
    ASSERT_TRUE(a && (a->kind & VALUE_MARK_LIST));
    CDS_List* list = g_DsListTable.Find(int32_t(a->real));
    ASSERT_EQ(list->Size(), 3);
    EXPECT_EQ(Value_Kind(list->GetElement(1)), VALUE_REAL);
    EXPECT_EQ(list->GetElement(1)->real, 0.0) << "a null element is the real 0";
    EXPECT_TRUE(list->GetElement(2)->kind & VALUE_MARK_LIST);
}

TEST_F(JsonBuiltins, OtherTextIsWrappedAsTheDefaultMember) {
    EXPECT_EQ(DefaultOf(S("  hello world ")), "  hello world ");
    EXPECT_EQ(DefaultOf(R(3)), "3.00");
    EXPECT_EQ(DefaultOf(S(R"(say "hi" \ bye)")), R"(say "hi" \ bye)") << "wrapped text is escaped";
    EXPECT_EQ(DefaultOf(S("{not json}")), "{not json}");
    EXPECT_EQ(DefaultOf(S("")), "");

    double id = Real(F_JsonDecode, {S(" [1, \"two\"] ")});
    ASSERT_GE(id, 0);
    DynValue* d = Member(int32_t(id), "default");
    ASSERT_TRUE(d && (d->kind & VALUE_MARK_LIST));
    EXPECT_EQ(g_DsListTable.Find(int32_t(d->real))->Size(), 2);
}

TEST_F(JsonBuiltins, MalformedJsonFails) {
    // Braces holding a quote could otherwise smuggle members in when the
    // text is retried as a string; arrays have no string fallback at all.
    for (const char* text : {R"({"a": })", R"({"a" 1})", R"({x", "y": "z})", R"(["x" "y"])", "[1, {]", "[]]"})
        EXPECT_EQ(Real(F_JsonDecode, {S(text)}), -1.0) << text;
    EXPECT_EQ(DsMap_Find(0), nullptr) << "a failed decode leaves no map behind";
}

TEST_F(JsonBuiltins, QuotesInPlainTextCannotAddMembers) {
    const char* text = R"(x", "evil": "1)";
    double id = Real(F_JsonDecode, {S(text)});
    ASSERT_GE(id, 0);
    EXPECT_EQ(TextOf(Member(int32_t(id), "default")), text);
    EXPECT_EQ(Member(int32_t(id), "evil"), nullptr);
}

TEST_F(JsonBuiltins, EncodeFollowsTheValueRules) {
    int32_t map = DsMap_CreateNew();
    DsMap_AddReal(map, "r", 1.5);
    DsMap_AddString(map, "s", "q\"uote");
    DsMap_AddInt64(map, "big", (int64_t(5) << 32) + 7);
    CDS_Map* m = DsMap_Find(map);
    DynValue key = Value_Real(2.7), undefined = Value_Undefined();
    m->Add(&key, &undefined);

    std::string text = Text(F_JsonEncode, {R(map)});
    EXPECT_NE(text.find(R"("r": 1.5)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("big": 7)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("2": { })"), std::string::npos) << text;
    EXPECT_EQ(Text(F_JsonEncode, {R(map + 100)}), "");

    double back = Real(F_JsonDecode, {S(text)});
    ASSERT_GE(back, 0);
    EXPECT_EQ(Member(int32_t(back), "r")->real, 1.5);
    EXPECT_EQ(TextOf(Member(int32_t(back), "s")), "q\"uote");
    EXPECT_NE(Member(int32_t(back), "2"), nullptr) << "real keys come back as text";
}

TEST_F(JsonBuiltins, AMapHoldingItselfEncodesWithoutEndlessNesting) {
    int32_t map = DsMap_CreateNew();
    DynValue key = MakeString("self");
    DynValue self = Value_Real(map);
    self.kind |= VALUE_MARK_MAP;
    DsMap_Find(map)->Add(&key, &self);

    std::string text = Text(F_JsonEncode, {R(map)});
    EXPECT_EQ(text.rfind(R"({ "self": { "self": )", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("null"), std::string::npos) << "the cycle is cut";

    // Unmarked again, so freeing the map does not follow the cycle.
    DsMap_Find(map)->Find(&key)->value = Value_Real(0);
    Value_Release(&key);
}

}  // namespace
