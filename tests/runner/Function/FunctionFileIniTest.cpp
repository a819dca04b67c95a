#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Function/Function_File_Ini.h"
#include "Runner/Runner_Error.h"
#include "runner/IO/SaveAreaFixture.h"
#include "support/ErrorCapture.h"
#include "support/Values.h"

namespace {

class IniBuiltins : public SaveAreaFixture {
protected:
    void TearDown() override {
        DynValue r = Call(F_IniClose, {});
        Value_Release(&r);
        SaveAreaFixture::TearDown();
    }

    static DynValue Call(BuiltinFunction f, std::vector<DynValue> args) {
        DynValue result = Value_Undefined();
        f(&result, nullptr, nullptr, int(args.size()), args.data());
        for (DynValue& a : args) Value_Release(&a);
        return result;
    }

    static std::string Text(BuiltinFunction f, std::vector<DynValue> args) {
        DynValue r = Call(f, std::move(args));
        EXPECT_EQ(Value_Kind(&r), VALUE_STRING);
        std::string text = Value_Kind(&r) == VALUE_STRING ? Value_GetStringText(&r) : "";
        Value_Release(&r);
        return text;
    }

    static double Real(BuiltinFunction f, std::vector<DynValue> args) {
        DynValue r = Call(f, std::move(args));
        EXPECT_EQ(Value_Kind(&r), VALUE_REAL);
        return r.real;
    }

    static DynValue S(const char* text) { return MakeString(text); }
    static DynValue R(double d) { return Value_Real(d); }

    // Whether the last calls reported a runtime error naming the message.
    bool Reported(const std::string& message) {
        bool found = gameLog.text.find(message) != std::string::npos;
        gameLog.text.clear();
        return found;
    }
};

TEST_F(IniBuiltins, WithoutAnOpenFileReadsAndChangesAreErrors) {
    DynValue r = Call(F_IniReadString, {S("s"), S("k"), S("d")});
    EXPECT_EQ(Value_Kind(&r), VALUE_UNDEFINED);
    EXPECT_TRUE(Reported("Trying to read from undefined INI file"));

    EXPECT_EQ(Real(F_IniReadReal, {S("s"), S("k"), R(4.5)}), 4.5);
    EXPECT_TRUE(Reported("Trying to read from undefined INI file"));

    for (BuiltinFunction f : {F_IniWriteString, F_IniWriteReal}) {
        DynValue w = Call(f, {S("s"), S("k"), f == F_IniWriteReal ? R(1) : S("v")});
        EXPECT_EQ(Value_Kind(&w), VALUE_UNDEFINED);
        EXPECT_TRUE(Reported("Trying to read from undefined INI file"));
    }
    r = Call(F_IniKeyExists, {S("s"), S("k")});
    EXPECT_EQ(Value_Kind(&r), VALUE_UNDEFINED);
    EXPECT_TRUE(Reported("Trying to read from undefined INI file"));

    Value_Release(&r);
    r = Call(F_IniKeyDelete, {S("s"), S("k")});
    EXPECT_TRUE(Reported("Trying to change undefined INI file"));
    r = Call(F_IniSectionDelete, {S("s")});
    EXPECT_TRUE(Reported("Trying to change undefined INI file"));

    EXPECT_EQ(Text(F_IniClose, {}), "");
    EXPECT_EQ(Ini_ReadReal("s", "k", 2.0), 2.0);
    EXPECT_TRUE(Reported("Trying to read from undefined INI file"));
}

TEST_F(IniBuiltins, AFileFoundNowhereIsCreatedOnTheFirstWriteBack) {
    Call(F_IniOpen, {S("settings/options.ini")});
    EXPECT_EQ(Real(F_IniSectionExists, {S("Screen")}), 0.0);
    Call(F_IniWriteReal, {S("Screen"), S("Scale"), R(0.5)});
    Call(F_IniWriteString, {S("Screen"), S("Name"), S("Player One")});
    EXPECT_FALSE(Exists(m_save + "settings/options.ini"));

    const std::string expected = "[Screen]\r\nName=\"Player One\"\r\nScale=\"0.500000\"\r\n";
    EXPECT_EQ(Text(F_IniClose, {}), expected);
    EXPECT_EQ(ReadFile(m_save + "settings/options.ini"), expected);
    EXPECT_EQ(gameLog.text, "");

    Ini_Open("settings/options.ini");
    EXPECT_EQ(Ini_ReadReal("Screen", "Scale", 9), 0.5);
    EXPECT_EQ(Real(F_IniReadReal, {S("Screen"), S("Name"), R(9)}), 0.0);
    EXPECT_EQ(Real(F_IniReadReal, {S("Screen"), S("Gone"), R(9)}), 9.0);
    EXPECT_EQ(Text(F_IniReadString, {S("Screen"), S("Name"), S("d")}), "Player One");
    EXPECT_EQ(Text(F_IniReadString, {S("Screen"), S("Gone"), R(5)}), "5");
    EXPECT_EQ(Text(F_IniReadString, {S("Screen"), S("Gone"), R(2.5)}), "2.50");
    EXPECT_EQ(Text(F_IniReadString, {S("Screen"), S("Gone"), S("text")}), "text");
    Ini_WriteReal("Screen", "Scale", 3);
    EXPECT_EQ(Ini_ReadReal("Screen", "Scale", 0), 3.0);
}

TEST_F(IniBuiltins, ExistenceAndDeletion) {
    Call(F_IniOpenFromString, {S("[a]\nx=1\ny=2\n[b]\nz=3\n")});
    EXPECT_EQ(Real(F_IniKeyExists, {S("a"), S("x")}), 1.0);
    EXPECT_EQ(Real(F_IniKeyExists, {S("a"), S("z")}), 0.0);
    EXPECT_EQ(Real(F_IniSectionExists, {S("b")}), 1.0);

    Call(F_IniKeyDelete, {S("a"), S("x")});
    Call(F_IniSectionDelete, {S("b")});
    EXPECT_EQ(Real(F_IniKeyExists, {S("a"), S("x")}), 0.0);
    EXPECT_EQ(Real(F_IniSectionExists, {S("b")}), 0.0);
    EXPECT_EQ(Text(F_IniClose, {}), "[a]\r\ny=\"2\"\r\n");
    EXPECT_EQ(gameLog.text, "");
}

TEST_F(IniBuiltins, FlushCommandWritesAtOnceAndKeepsTheFileOpen) {
    Call(F_IniOpen, {S("flush.ini")});
    Call(F_IniWriteString, {S("s"), S("k"), S("v")});
    Call(F_IniWriteString, {S("SYSTEM_COMMAND"), S("INI_FILE_FLUSH"), S("LATER")});
    EXPECT_FALSE(Exists(m_save + "flush.ini"));
    EXPECT_EQ(Real(F_IniSectionExists, {S("SYSTEM_COMMAND")}), 0.0);

    Call(F_IniWriteString, {S("SYSTEM_COMMAND"), S("INI_FILE_FLUSH"), S("NOW")});
    EXPECT_EQ(ReadFile(m_save + "flush.ini"), "[s]\r\nk=\"v\"\r\n");
    EXPECT_EQ(Text(F_IniReadString, {S("s"), S("k"), S("")}), "v");
}

TEST_F(IniBuiltins, OpeningAnotherFileClosesTheCurrentOne) {
    Call(F_IniOpen, {S("first.ini")});
    Call(F_IniWriteString, {S("s"), S("k"), S("1")});
    Call(F_IniOpenFromString, {S("[t]\nk=2\n")});
    EXPECT_EQ(ReadFile(m_save + "first.ini"), "[s]\r\nk=\"1\"\r\n");
    EXPECT_EQ(Text(F_IniReadString, {S("t"), S("k"), S("")}), "2");

    // A file made from a text is never written anywhere.
    Call(F_IniWriteString, {S("t"), S("k"), S("3")});
    Call(F_IniOpen, {S("second.ini")});
    EXPECT_EQ(Text(F_IniReadString, {S("t"), S("k"), S("none")}), "none");

    // A name that gives no text changes nothing.
    Call(F_IniWriteString, {S("u"), S("k"), S("4")});
    Call(F_IniOpen, {S("")});
    {
        ErrorCapture capture;
        Call(F_IniOpen, {R(7)});
        EXPECT_TRUE(capture.Raised());
    }
    EXPECT_EQ(Text(F_IniReadString, {S("u"), S("k"), S("none")}), "4");
    EXPECT_FALSE(Exists(m_save + "second.ini"));
}

TEST_F(IniBuiltins, TheRegistrarAddsTheFamilyWithItsArgumentCounts) {
    InitIniFunctions();
    const std::pair<const char*, int> expected[] = {
        {"ini_open", 1},          {"ini_open_from_string", 1}, {"ini_close", 0},      {"ini_read_string", 3},
        {"ini_read_real", 3},     {"ini_write_string", 3},     {"ini_write_real", 3}, {"ini_key_exists", 2},
        {"ini_section_exists", 1}, {"ini_key_delete", 2},      {"ini_section_delete", 1},
    };
    int32_t previous = -1;
    for (const auto& [name, count] : expected) {
        SCOPED_TRACE(name);
        int32_t id = -1;
        ASSERT_TRUE(Code_Function_Find(name, &id));
        EXPECT_GT(id, previous);
        previous = id;
        const char* found = nullptr;
        BuiltinFunction function = nullptr;
        int argumentCount = -2;
        bool flag = true;
        Code_Function_GetInfo(id, &found, &function, &argumentCount, &flag);
        EXPECT_EQ(argumentCount, count);
    }
}

}  // namespace
