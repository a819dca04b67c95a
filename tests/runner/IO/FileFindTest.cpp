#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Function/Function_Registration.h"
#include "IO/LoadSave_FileFind.h"
#include "runner/IO/SaveAreaFixture.h"
#include "support/Values.h"

namespace {

TEST(FileMask, WildcardsAndLetterCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*", "anything.txt", true},        {"*.*", "noextension", true}, {"*.*", "a.b.c", true},
        {"*.png", "Title.PNG", true},       {"*.png", "title.pngx", false}, {"t?tle.png", "title.png", true},
        {"t?tle.png", "ttle.png", false},   {"save*.sav", "save12.sav", true}, {"save*.sav", "save12.bak", false},
        {"*a*b*", "xxaxxbxx", true},        {"*a*b*", "xxbxxaxx", false},   {"data.*", "data", true},
        {"data.*", "database", false},      {"exact.txt", "exact.txt", true}, {"exact.txt", "exact.txt2", false},
    };
    for (const Case& c : cases) EXPECT_EQ(File_MaskMatches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

class FileFind : public SaveAreaFixture {
protected:
    void SetUp() override {
        SaveAreaFixture::SetUp();
        WriteFile(m_save + "lang/b.png", "1");
        WriteFile(m_save + "lang/a.png", "1");
        WriteFile(m_save + "lang/notes.txt", "1");
        std::filesystem::create_directories(m_save + "lang/sub.png");
        WriteFile(m_game + "/lang/a.png", "1");
        WriteFile(m_game + "/lang/C.png", "1");
        WriteFile(m_game + "/lang/.hidden.png", "1");
        m_list = FileFindList{0, nullptr, 0};
    }
    void TearDown() override {
        FileFindList_Clear(&m_list);
        SaveAreaFixture::TearDown();
    }

    std::vector<std::string> Find(double attributes) {
        FileFindList_Clear(&m_list);
        File_FindFiles(&m_list, (m_save + "lang/*.png").c_str(), (m_game + "/lang/*.png").c_str(), attributes);
        return std::vector<std::string>(m_list.names, m_list.names + m_list.count);
    }

    FileFindList m_list;
};

TEST_F(FileFind, SaveFolderNamesComeFirstAndNoNameTwice) {
    EXPECT_EQ(Find(0), (std::vector<std::string>{"a.png", "b.png", ".hidden.png", "C.png"}));
    EXPECT_EQ(Find(0x10), (std::vector<std::string>{"a.png", "b.png", "sub.png", ".hidden.png", "C.png"}));
    EXPECT_EQ(Find(0x02), (std::vector<std::string>{".hidden.png"}));
    EXPECT_EQ(Find(0x20), (std::vector<std::string>{"a.png", "b.png", ".hidden.png", "C.png"}));
    chmod((m_save + "lang/b.png").c_str(), 0444);
    EXPECT_EQ(Find(0x01), (std::vector<std::string>{"b.png"}));
    chmod((m_save + "lang/b.png").c_str(), 0644);
}

TEST_F(FileFind, AttributesOfTheFirstMatch) {
    EXPECT_EQ(File_GetAttributes((m_save + "lang/a.png").c_str()), 0x20);
    EXPECT_EQ(File_GetAttributes((m_save + "lang/A.PNG").c_str()), 0x20);
    EXPECT_EQ(File_GetAttributes((m_save + "lang/sub.png").c_str()), 0x10);
    EXPECT_EQ(File_GetAttributes((m_game + "/lang/.hidden.png").c_str()), 0x22);
    EXPECT_EQ(File_GetAttributes((m_save + "lang/none.png").c_str()), 0);
    EXPECT_EQ(File_GetAttributes(""), 0);
}

// The built-ins translate their masks, so a search never leaves the save and game folders.
class FileFindBuiltins : public FileFind {
protected:
    void SetUp() override {
        FileFind::SetUp();
        int32_t id;
        if (!Code_Function_Find("file_find_first", &id)) InitFileFunctions();
    }
    void TearDown() override {
        Call("file_find_close", {});
        FileFind::TearDown();
    }
    std::string Call(const char* name, std::vector<DynValue> args) {
        int32_t id = -1;
        EXPECT_TRUE(Code_Function_Find(name, &id));
        std::vector<DynValue*> pointers;
        for (DynValue& a : args) pointers.push_back(&a);
        DynValue result = Value_Undefined();
        Builtin_CallById(nullptr, nullptr, &result, int(args.size()), id, pointers.data());
        std::string text = Value_Kind(&result) == VALUE_STRING ? Value_GetStringText(&result)
                                                               : std::to_string(int(result.real));
        Value_Release(&result);
        for (DynValue& a : args) Value_Release(&a);
        return text;
    }
};

TEST_F(FileFindBuiltins, ListNamesOneByOne) {
    EXPECT_EQ(Call("file_find_first", {MakeString("lang/*.png"), Value_Real(0)}), "a.png");
    EXPECT_EQ(Call("file_find_next", {}), "b.png");
    EXPECT_EQ(Call("file_find_next", {}), ".hidden.png");
    EXPECT_EQ(Call("file_find_next", {}), "C.png");
    EXPECT_EQ(Call("file_find_next", {}), "");
    EXPECT_EQ(Call("file_find_next", {}), "");
    Call("file_find_close", {});
    EXPECT_EQ(Call("file_find_next", {}), "");

    EXPECT_EQ(Call("file_find_first", {MakeString("/etc/*"), Value_Real(0)}), "");
    EXPECT_EQ(Call("file_find_first", {MakeString("../*"), Value_Real(0x10)}), "");
    EXPECT_EQ(Call("file_find_first", {MakeString("lang/*.txt"), Value_Real(0)}), "notes.txt");
}

TEST_F(FileFindBuiltins, AttributesLookInTheSaveFolderThenTheGameFolder) {
    EXPECT_EQ(Call("file_attributes", {MakeString("lang/C.png"), Value_Real(0)}), "32");
    EXPECT_EQ(Call("file_attributes", {MakeString("lang/sub.png"), Value_Real(0)}), "16");
    EXPECT_EQ(Call("file_attributes", {MakeString("lang/none"), Value_Real(0)}), "0");
    EXPECT_EQ(Call("file_attributes", {MakeString("/etc/passwd"), Value_Real(0)}), "0");
}

}  // namespace
