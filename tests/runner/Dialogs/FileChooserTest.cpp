// The file-name dialogs: a chosen path, and only that path, becomes usable
// outside the game's folders.

#include <gtest/gtest.h>

#include <string>

#include "Function/Function_Interaction.h"
#include "IO/LoadSave.h"
#include "IO/LoadSave_PathList.h"
#include "host/dialogs/Dialogs_Scripted.h"
#include "runner/IO/FileBuiltinCall.h"
#include "runner/IO/SaveAreaFixture.h"

namespace {

using namespace filecall;

dialogs::Answer Chosen(const std::string& path) {
    dialogs::Answer a;
    a.ok = true;
    a.text = path;
    return a;
}

class FileChooser : public SaveAreaFixture {
protected:
    dialogs::ScriptedBackend backend;
};

TEST_F(FileChooser, ChosenPathsJoinTheirListExactly) {
    const std::string outside = m_root + "/outside";
    WriteFile(outside + "/chosen.txt", "x");
    WriteFile(outside + "/other.txt", "y");

    struct Case {
        BuiltinFunction f;
        bool save;
        bool extended;
    } cases[] = {
        {F_GetOpenFilename, false, false},
        {F_GetSaveFilename, true, false},
        {F_GetOpenFilenameExt, false, true},
        {F_GetSaveFilenameExt, true, true},
    };
    for (const Case& c : cases) {
        LoadSave_FreePathList(&g_LoadSaveReadList);
        LoadSave_FreePathList(&g_LoadSaveSaveList);
        backend.shown.clear();
        backend.QueueModal(Chosen(outside + "/chosen.txt"));
        std::vector<DynValue> args = {S("Text|*.txt"), S("chosen.txt")};
        if (c.extended) {
            args.push_back(S(outside));
            args.push_back(S("Pick one"));
        }
        EXPECT_EQ(Text(c.f, args), outside + "/chosen.txt");
        ASSERT_EQ(backend.shown.size(), 1u);
        EXPECT_EQ(backend.shown[0].kind, c.save ? dialogs::Kind::SaveFile : dialogs::Kind::OpenFile);
        EXPECT_EQ(backend.shown[0].filter, "Text|*.txt");
        EXPECT_EQ(backend.shown[0].folder, c.extended ? outside : "");
        EXPECT_EQ(backend.shown[0].text, c.extended ? "Pick one" : "");

        LoadSavePathEntry* list = c.save ? g_LoadSaveSaveList : g_LoadSaveReadList;
        LoadSavePathEntry* otherList = c.save ? g_LoadSaveReadList : g_LoadSaveSaveList;
        EXPECT_TRUE(LoadSave_PathInList(list, (outside + "/chosen.txt").c_str()));
        EXPECT_FALSE(LoadSave_PathInList(list, (outside + "/other.txt").c_str()));
        EXPECT_FALSE(LoadSave_PathInList(otherList, (outside + "/chosen.txt").c_str()));
    }

    // The chosen file reads through the game's file layer; its neighbour does not.
    LoadSave_FreePathList(&g_LoadSaveReadList);
    backend.QueueModal(Chosen(outside + "/chosen.txt"));
    Text(F_GetOpenFilename, {S(""), S("")});
    char path[LOADSAVE_PATH_SIZE];
    EXPECT_TRUE(LoadSave_TranslateBundlePath(path, sizeof path, (outside + "/chosen.txt").c_str()));
    EXPECT_FALSE(LoadSave_TranslateBundlePath(path, sizeof path, (outside + "/other.txt").c_str()));
}

TEST_F(FileChooser, CancelGivesTheEmptyTextAndAllowsNothing) {
    LoadSave_FreePathList(&g_LoadSaveReadList);
    EXPECT_EQ(Text(F_GetOpenFilename, {S("*.*"), S("a.txt")}), "");
    EXPECT_EQ(g_LoadSaveReadList, nullptr);
}

}  // namespace
