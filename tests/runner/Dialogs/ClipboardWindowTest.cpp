// Clipboard built-ins, the priority levels and the runtime-error box.

#include <gtest/gtest.h>

#include <string>

#include "Function/Function_Interaction.h"
#include "Runner/Runner_Error.h"
#include "host/dialogs/Dialogs.h"
#include "host/dialogs/Dialogs_Scripted.h"
#include "runner/IO/FileBuiltinCall.h"

namespace {

using namespace filecall;

TEST(ClipboardBuiltins, RoundTripEmptyTextAndNonStrings) {
    dialogs::ScriptedBackend backend;
    const std::string text = "Gr\xC3\xBC\xC3\x9F" "e \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x8E\xAE";
    Call(F_ClipboardSetText, {S(text)});
    EXPECT_EQ(Real(F_ClipboardHasText, {}), 1.0);
    EXPECT_EQ(Text(F_ClipboardGetText, {}), text);

    // A number is refused and leaves the clipboard as it was.
    EXPECT_EQ(Real(F_ClipboardSetText, {R(42)}), 0.0);
    EXPECT_EQ(Text(F_ClipboardGetText, {}), text);

    Call(F_ClipboardSetText, {S("")});
    EXPECT_EQ(Real(F_ClipboardHasText, {}), 0.0);
    EXPECT_EQ(Text(F_ClipboardGetText, {}), "");
}

TEST(ProgramPriority, LevelsNeverAskForMoreThanHigh) {
    struct Case {
        int level;
        int nice;
    } cases[] = {{-3, 19}, {-2, 10}, {-1, 5}, {0, 0}, {1, -5}, {2, -10}, {3, -10}, {7, 0}, {-4, 0}};
    for (const Case& c : cases) EXPECT_EQ(Interaction_PriorityNice(c.level), c.nice) << c.level;
}

TEST(ErrorBox, ButtonsCopyClearAbortAndIgnore) {
    using B = dialogs::ErrorButton;
    struct Case {
        const char* name;
        bool mayContinue;
        std::vector<B> presses;
        int result;              // 1 abort
        std::string clipboard;   // after the box
        size_t boxesShown;
    } cases[] = {
        {"abort", true, {B::Abort}, 1, "", 1},
        {"ignore", true, {B::Ignore}, 0, "", 1},
        {"copy then ignore", true, {B::Copy, B::Ignore}, 0, "the error", 2},
        {"clear then copy", true, {B::Clear, B::Copy, B::Abort}, 1, "", 3},
        // A fatal error offers no Ignore: a stray press is not taken.
        {"fatal ignore refused", false, {B::Ignore, B::Abort}, 1, "", 2},
        {"fatal closed", false, {}, 1, "", 1},
        {"closed", true, {}, 0, "", 1},
    };
    for (const Case& c : cases) {
        dialogs::ScriptedBackend backend;
        for (B b : c.presses) backend.QueueErrorPress(b);
        char text[] = "the error";
        ErrorForm form{text, c.mayContinue};
        EXPECT_EQ(Interaction_ShowErrorDialog(form), c.result) << c.name;
        EXPECT_EQ(backend.ClipboardGetText(), c.clipboard) << c.name;
        ASSERT_EQ(backend.errors.size(), c.boxesShown) << c.name;
        for (const auto& shown : backend.errors) EXPECT_EQ(shown.canIgnore, c.mayContinue) << c.name;
        EXPECT_EQ(backend.errors[0].text, "the error") << c.name;
    }
}

TEST(ErrorBox, ClearBlanksTheShownText) {
    dialogs::ScriptedBackend backend;
    backend.QueueErrorPress(dialogs::ErrorButton::Clear);
    backend.QueueErrorPress(dialogs::ErrorButton::Ignore);
    char text[] = "boom";
    EXPECT_EQ(Interaction_ShowErrorDialog(ErrorForm{text, true}), 0);
    ASSERT_EQ(backend.errors.size(), 2u);
    EXPECT_EQ(backend.errors[1].text, " ");
}

TEST(Dialogs, SilentBackendShowsNothingAndAnswersCancel) {
    dialogs::Request request;
    request.kind = dialogs::Kind::Input;
    request.defaultText = "x";
    dialogs::Answer a = dialogs::Silent().ShowModal(request);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.text, "");
    EXPECT_TRUE(dialogs::ShowErrorBox("c", "t", false));
    // Under the display-less test run the automatic choice is the silent one.
    EXPECT_EQ(&dialogs::Current(), &dialogs::Silent());
}

}  // namespace

#include <SDL2/SDL.h>

#include "host/window/Window.h"
#include "host/window/Window_Sdl.h"

namespace {

TEST(ApplicationTitle, ReachesTheWindowAsUtf8) {
    const bool created = !window::Exists();
    if (created) ASSERT_TRUE(window::Create("title", 64, 48, window::FLAG_HIDDEN, nullptr));
    const std::string title = "Caf\xC3\xA9 \xE2\x80\x94 \xE6\xB8\xB8\xE6\x88\x8F";
    filecall::Call(F_SetApplicationTitle, {filecall::S(title)});
    EXPECT_EQ(std::string(SDL_GetWindowTitle(window::detail::SdlWindow())), title);
    DynValue handle = filecall::Call(F_WindowHandle, {});
    EXPECT_EQ(Value_Kind(&handle), VALUE_PTR);
    EXPECT_EQ(handle.ptr, static_cast<void*>(window::detail::SdlWindow()));
    if (created) window::Destroy();
}

}  // namespace
