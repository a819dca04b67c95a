// Legacy sounds added, replaced, queried and deleted by scripts, and the
// folders their files may come from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Graphics/BuiltinCalls.h"
#include "Function/Function_Registration.h"
#include "IO/LoadSave.h"
#include "Runner/Runner_Options.h"
#include "Sound/Sound_Legacy.h"

namespace {

class SoundBuiltins : public testing::Test, public BuiltinCalls {
protected:
    void SetUp() override {
        m_newAudio = g_GameOptions.newAudio;
        g_GameOptions.newAudio = false;
        SaveArea_SetGameName("SoundBuiltinsTest");
        Sound_Free();
        Code_Function_Free();
        InitResourceFunctions(RegistrationFlags{});
        const std::string bytes = "RIFF-not-decoded-here";
        ASSERT_TRUE(LoadSave_WriteSaveFile("beep.wav", bytes.data(), bytes.size()));
        ASSERT_TRUE(LoadSave_WriteSaveFile("tune.ogg", bytes.data(), bytes.size()));
    }
    void TearDown() override {
        LoadSave_DeleteSaveFile("beep.wav");
        LoadSave_DeleteSaveFile("tune.ogg");
        Sound_Free();
        Code_Function_Free();
        g_GameOptions.newAudio = m_newAudio;
    }
    static DynValue Text(const char* text) {
        DynValue v = Value_Undefined();
        Value_SetString(&v, text);
        return v;
    }
    std::string Name(double index) {
        DynValue r = Call("sound_get_name", {R(index)});
        return Value_Kind(&r) == VALUE_STRING ? Value_GetStringText(&r) : "<not text>";
    }

    bool m_newAudio = false;
};

TEST_F(SoundBuiltins, AddedSoundsAnswerTheirQueriesUntilDeleted) {
    const double id = Real("sound_add", {Text("beep.wav"), R(SOUND_KIND_MUSIC), R(0)});
    ASSERT_GE(id, 0);
    EXPECT_EQ(Real("sound_exists", {R(id)}), 1);
    EXPECT_EQ(Real("sound_get_kind", {R(id)}), SOUND_KIND_MUSIC);
    EXPECT_EQ(Real("sound_get_preload", {R(id)}), 0);
    const std::string name = Name(id);
    EXPECT_EQ(name.substr(name.size() - 8), "beep.wav") << name;

    EXPECT_EQ(Real("sound_replace", {R(id), Text("tune.ogg"), R(SOUND_KIND_NORMAL), R(1)}), 1);
    EXPECT_EQ(Real("sound_get_kind", {R(id)}), SOUND_KIND_NORMAL);
    EXPECT_EQ(Real("sound_get_preload", {R(id)}), 1);

    EXPECT_EQ(Real("sound_delete", {R(id)}), 1);
    EXPECT_EQ(Errors(), "");
    struct Case {
        const char* query;
        double expected;
    } absent[] = {{"sound_exists", 0}, {"sound_get_kind", -1}, {"sound_get_preload", 0}};
    for (const Case& c : absent) EXPECT_EQ(Real(c.query, {R(id)}), c.expected) << c.query;
    EXPECT_EQ(Name(id), "<undefined>");
    EXPECT_EQ(Real("audio_delete", {R(id)}), 0);
    EXPECT_NE(Errors().find("Trying to delete non-existing sound."), std::string::npos);
}

TEST_F(SoundBuiltins, FilesOutsideTheGameAndSaveFoldersAreRefused) {
    const double kept = Real("sound_add", {Text("beep.wav"), R(0), R(1)});
    ASSERT_GE(kept, 0);
    struct Case {
        const char* file;
    } cases[] = {{"missing.wav"}, {"/etc/passwd"}, {"../../../../etc/passwd"}, {""}};
    for (const Case& c : cases) {
        EXPECT_EQ(Real("sound_add", {Text(c.file), R(0), R(1)}), -1) << c.file;
        // Replacing with such a file leaves the sound as it was.
        EXPECT_EQ(Real("sound_replace", {R(kept), Text(c.file), R(3), R(0)}), 0) << c.file;
        EXPECT_EQ(Real("sound_get_kind", {R(kept)}), 0) << c.file;
    }
    EXPECT_EQ(Real("sound_replace", {R(kept + 5), Text("tune.ogg"), R(0), R(1)}), 0);
    Errors();
}

TEST_F(SoundBuiltins, TheAudioEngineLeavesTheLegacyTableAlone) {
    g_GameOptions.newAudio = true;
    for (const char* name : {"sound_add", "sound_delete"}) {
        std::vector<DynValue> args = std::string(name) == "sound_add"
                                         ? std::vector<DynValue>{Text("beep.wav"), R(0), R(1)}
                                         : std::vector<DynValue>{R(0)};
        DynValue r = Call(name, std::move(args));
        EXPECT_EQ(Value_Kind(&r), uint32_t(VALUE_UNDEFINED)) << name;
    }
    EXPECT_EQ(Sound_Count(), 0);
    EXPECT_EQ(Name(0), "<undefined>");
    Errors();
}

}  // namespace
