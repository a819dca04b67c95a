// The dialog back-ends under the display-less test run: nothing may block
// waiting for a player, and the error box gives the safe answer.

#include <gtest/gtest.h>

#include "host/dialogs/Dialogs.h"
#include "host/dialogs/Dialogs_Scripted.h"

namespace {

void Never(const dialogs::Answer&, void* context) { *static_cast<bool*>(context) = true; }

TEST(DialogBackends, DisplayLessRunsShowNothingAndNeverWait) {
    dialogs::Backend* backends[] = {&dialogs::Silent(), &dialogs::Windowed()};
    for (dialogs::Backend* backend : backends) {
        for (dialogs::Kind kind : {dialogs::Kind::Input, dialogs::Kind::Question, dialogs::Kind::Message,
                                   dialogs::Kind::Login, dialogs::Kind::OpenFile}) {
            dialogs::Request request;
            request.kind = kind;
            request.defaultText = "default";
            dialogs::Answer answer = backend->ShowModal(request);
            EXPECT_FALSE(answer.ok) << int(kind);
            EXPECT_EQ(answer.text, "") << int(kind);
            bool answered = false;
            backend->OpenAsync(request, Never, &answered);
            EXPECT_FALSE(answered) << int(kind);
        }
        EXPECT_EQ(backend->ErrorBoxPress("c", "t", true), dialogs::ErrorButton::None);
    }
}

TEST(DialogBackends, InstalledBackendWinsAndLeavingRestoresTheChoice) {
    dialogs::Backend* before = &dialogs::Current();
    {
        dialogs::ScriptedBackend scripted;
        EXPECT_EQ(&dialogs::Current(), &scripted);
    }
    EXPECT_EQ(&dialogs::Current(), before);
}

TEST(DialogBackends, WipeEmptiesTheText) {
    std::string secret = "hunter2";
    dialogs::Wipe(secret);
    EXPECT_TRUE(secret.empty());
}

}  // namespace
