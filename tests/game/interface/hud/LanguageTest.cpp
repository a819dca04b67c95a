// The language list built from "lang/languages.txt" and the lookup of texts
// in the current language's file.
#include <gtest/gtest.h>

#include "game/core/controller/ControllerGame.h"

namespace {

using namespace controllertest;

class Languages : public ControllerGame {
protected:
    void PrepareGameFolder() override {
        h.PutFile("lang/languages.txt", "english.ini\r\nmissing.ini\r\ngerman.ini\r\n");
        h.PutFile("lang/english.ini",
                  "[Header]\nLanguage=English\n[Misc]\nQuoted=\"one#two;three\"\nBare=one#two\n"
                  "Semi=one;two\n");
        h.PutFile("lang/german.ini", "[Header]\nLanguage=Deutsch\n");
    }
    int32_t Caller() {
        if (caller < 0) caller = h.Create("oPopupText", 0, 0);
        return caller;
    }
    std::string Text(const char* section, const char* key) {
        return Str(Run(Caller(), scr::get_text, section, key));
    }
    int32_t caller = -1;
};

TEST_F(Languages, ListsTheFilesThatExistInListOrderWithoutTheLineBreaks) {
    Run(Caller(), scr::init_languages);
    EXPECT_EQ(Num(Get(Caller(), iv::i)), 2);
    EXPECT_EQ(Num(Global(gv::currentlanguage)), 0);
    EXPECT_EQ(Str(Global(gv::language, 0)), h.GameFolder() + "lang/english.ini");
    EXPECT_EQ(Str(Global(gv::language, 1)), h.GameFolder() + "lang/german.ini");
    EXPECT_EQ(Num(bi::array_length_1d(Ctx(-1), Global(gv::language))), 2);
}

TEST_F(Languages, LooksTextsUpInTheCurrentLanguage) {
    Run(Caller(), scr::init_languages);
    EXPECT_EQ(Text("Header", "Language"), "English");
    EXPECT_EQ(Text("Misc", "Quoted"), "one#two;three");
    EXPECT_EQ(Text("Misc", "Bare"), "one");
    EXPECT_EQ(Text("Misc", "Semi"), "one");
    EXPECT_EQ(Text("Misc", "Absent"), "[!]");
    EXPECT_EQ(Text("Nowhere", "Language"), "[!]");
    SetGlobal(gv::currentlanguage, 1.7);
    EXPECT_EQ(Text("Header", "Language"), "Deutsch") << "the index is truncated";
}

TEST_F(Languages, ClosesTheIniFileTheCallerHadOpen) {
    Run(Caller(), scr::init_languages);
    rt::Ctx& c = Ctx(Caller());
    bi::ini_open(c, "mine.ini");
    const char* const texts[] = {"Own", "Key", "kept"};
    std::vector<DynValue> args(3);
    for (int n = 0; n < 3; ++n) Value_MakeString(&args[n], texts[n]);
    GameHarness::Real(GameHarness::CallBuiltin("ini_write_string", std::move(args), c.self));
    EXPECT_EQ(Text("Header", "Language"), "English");
    bi::ini_open(c, "mine.ini");
    EXPECT_EQ(Str(bi::ini_read_string(c, "Own", "Key", "")), "kept") << "written back when get_text closed it";
    bi::ini_close(c);
}

class NoLanguages : public Languages {
    void PrepareGameFolder() override { h.PutFile("lang/languages.txt", ""); }
};

TEST_F(NoLanguages, AnEmptyListListsNothingAndEveryTextIsMissing) {
    EXPECT_EQ(Text("Header", "Language"), "[!]") << "before any list";
    Run(Caller(), scr::init_languages);
    EXPECT_EQ(Num(Get(Caller(), iv::i)), 0);
    EXPECT_EQ(Text("Header", "Language"), "[!]");
    EXPECT_TRUE(h.Running());
}

class NoListFile : public Languages {
    void PrepareGameFolder() override {}
};

TEST_F(NoListFile, AMissingListListsNothing) {
    Run(Caller(), scr::init_languages);
    EXPECT_EQ(Num(Get(Caller(), iv::i)), 0);
    EXPECT_EQ(Text("Header", "Language"), "[!]");
}

class MissingLanguageFile : public Languages {
    void PrepareGameFolder() override {
        h.PutFile("lang/languages.txt", "english.ini\n");
        h.PutFile("lang/english.ini", "[Header]\nLanguage=English\n");
    }
};

TEST_F(MissingLanguageFile, AFileGoneAfterTheListWasBuiltReadsAsMissingTexts) {
    Run(Caller(), scr::init_languages);
    SetGlobal(gv::language, 0, (h.GameFolder() + "lang/gone.ini").c_str());
    EXPECT_EQ(Text("Header", "Language"), "[!]");
}

}  // namespace
