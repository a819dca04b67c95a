// Modal and asynchronous dialogs through the scripted back-end: the queue
// order, the event maps, cancel answers and line breaks.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Function/Function_Dialog.h"
#include "Function/Function_Interaction.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "Support/Support_Data_Structures.h"
#include "host/dialogs/Dialogs_Scripted.h"
#include "runner/IO/FileBuiltinCall.h"

namespace {

using namespace filecall;

// One delivered event: its number and its map as key -> text form
// (strings as "s:<text>", reals as "r:<value>").
struct Delivered {
    int event;
    std::map<std::string, std::string> entries;
};
std::vector<Delivered> g_delivered;

void Record(int32_t event) {
    Delivered d{event, {}};
    if (CDS_Map* map = DsMap_Find(g_AsyncLoadMapId)) {
        for (CDS_MapElement* e = map->FindFirst(); e; e = map->Next(e)) {
            std::string key = Value_GetStringText(&e->key);
            if (Value_Kind(&e->value) == VALUE_STRING) {
                d.entries[key] = std::string("s:") + Value_GetStringText(&e->value);
            } else {
                char number[64];
                std::snprintf(number, sizeof number, "r:%g", e->value.real);
                d.entries[key] = number;
            }
        }
    }
    g_delivered.push_back(d);
}

dialogs::Answer Ok(const std::string& text, const std::string& password = "") {
    dialogs::Answer a;
    a.ok = true;
    a.text = text;
    a.password = password;
    return a;
}
dialogs::Answer Cancel() { return dialogs::Answer{}; }

class DialogQueue : public testing::Test {
protected:
    void SetUp() override {
        g_delivered.clear();
        g_PerformAsyncEvent = Record;
        Dialog_SetCaption("Test Game");
    }
    void TearDown() override {
        // Deliver whatever is left so no request outlives the test.
        while (DialogQueue_Count() && backend.HasOpen()) {
            backend.AnswerOpen(Cancel());
            HandleAsyncRequests();
        }
        for (HTTP_REQ_CONTEXT* r = g_pHttpHead; r;) {
            HTTP_REQ_CONTEXT* next = r->m_pNext;
            if (dynamic_cast<DIALOG_REQ_CONTEXT*>(r)) {
                r->m_status = ASYNC_STATUS_COMPLETE;
            }
            r = next;
        }
        HandleAsyncRequests();
        DialogQueue_Reset();
        g_PerformAsyncEvent = nullptr;
        Dialog_SetCaption(nullptr);
    }

    dialogs::ScriptedBackend backend;
};

TEST_F(DialogQueue, RequestsAreShownOldestFirstAndAnsweredOneEventEach) {
    int id1 = int(Real(F_ShowMessageAsync, {S("first")}));
    int id2 = int(Real(F_ShowQuestionAsync, {S("second")}));
    int id3 = int(Real(F_GetStringAsync, {S("third"), S("dflt")}));
    EXPECT_LT(id1, id2);
    EXPECT_LT(id2, id3);
    EXPECT_EQ(DialogQueue_Count(), 3);

    const char* expected[] = {"first", "second", "third"};
    const int ids[] = {id1, id2, id3};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(backend.HasOpen()) << i;
        EXPECT_EQ(backend.OpenRequest().text, expected[i]);
        EXPECT_EQ(backend.OpenRequest().caption, "Test Game");
        // Nothing arrives before the answer.
        HandleAsyncRequests();
        EXPECT_EQ(g_delivered.size(), size_t(i));
        backend.AnswerOpen(Ok("x"));
        // The next dialog opens only once this answer is delivered.
        EXPECT_FALSE(backend.HasOpen());
        HandleAsyncRequests();
        ASSERT_EQ(g_delivered.size(), size_t(i + 1));
        EXPECT_EQ(g_delivered[i].event, DIALOG_EVENT);
        EXPECT_EQ(g_delivered[i].entries["id"], "r:" + std::to_string(ids[i]));
    }
    EXPECT_EQ(backend.shown[2].defaultText, "dflt");
    EXPECT_EQ(DialogQueue_Count(), 0);
}

TEST_F(DialogQueue, EventMapsOfEachKind) {
    struct Case {
        const char* name;
        BuiltinFunction f;
        std::vector<std::string> args;
        dialogs::Answer answer;
        std::map<std::string, std::string> map;  // without "id"
    } cases[] = {
        {"message", F_ShowMessageAsync, {"hi"}, Ok("ignored"), {{"status", "r:1"}}},
        {"question yes", F_ShowQuestionAsync, {"q"}, Ok(""), {{"result", "s:1"}, {"value", "r:1"}, {"status", "r:1"}}},
        {"question no", F_ShowQuestionAsync, {"q"}, Cancel(), {{"result", "s:"}, {"value", "r:0"}, {"status", "r:0"}}},
        {"integer 12abc", F_GetStringAsync, {"n", "0"}, Ok("12abc"),
         {{"result", "s:12abc"}, {"value", "r:12"}, {"status", "r:1"}}},
        {"input cancel", F_GetStringAsync, {"n", "7"}, Cancel(),
         {{"result", "s:"}, {"value", "r:0"}, {"status", "r:0"}}},
        {"login", F_GetLoginAsync, {"me", "pw"}, Ok("bob", "s3cr#t"),
         {{"username", "s:bob"}, {"password", "s:s3cr#t"}, {"status", "r:4"}}},
        {"login no name", F_GetLoginAsync, {"", ""}, Ok("", "pw"),
         {{"username", "s:"}, {"password", "s:pw"}, {"status", "r:0"}}},
        {"login cancel", F_GetLoginAsync, {"me", "pw"}, Cancel(),
         {{"username", "s:"}, {"password", "s:"}, {"status", "r:0"}}},
    };
    for (const Case& c : cases) {
        g_delivered.clear();
        std::vector<DynValue> args;
        for (const std::string& a : c.args) args.push_back(S(a));
        int id = int(Real(c.f, args));
        ASSERT_TRUE(backend.AnswerOpen(c.answer)) << c.name;
        HandleAsyncRequests();
        ASSERT_EQ(g_delivered.size(), 1u) << c.name;
        std::map<std::string, std::string> expected = c.map;
        expected["id"] = "r:" + std::to_string(id);
        EXPECT_EQ(g_delivered[0].entries, expected) << c.name;
    }
}

TEST_F(DialogQueue, LoginDefaultsReachTheDialogAndTheAnswerSplitsAtTheName) {
    Real(F_GetLoginAsync, {S("alice"), S("hunter2")});
    ASSERT_TRUE(backend.HasOpen());
    EXPECT_EQ(backend.OpenRequest().kind, dialogs::Kind::Login);
    EXPECT_EQ(backend.OpenRequest().caption, "Login");
    EXPECT_EQ(backend.OpenRequest().defaultText, "alice");
    EXPECT_EQ(backend.OpenRequest().defaultPassword, "hunter2");

    backend.AnswerOpen(Ok("alice", "topsecret"));
    DIALOG_REQ_CONTEXT* request = nullptr;
    for (HTTP_REQ_CONTEXT* r = g_pHttpHead; r; r = r->m_pNext)
        if ((request = dynamic_cast<DIALOG_REQ_CONTEXT*>(r))) break;
    ASSERT_NE(request, nullptr);
    // The result holds name, separator and password until delivery.
    ASSERT_EQ(request->m_dataSize, int32_t(sizeof "alice#topsecret"));
    EXPECT_STREQ(reinterpret_cast<char*>(request->m_data) + 6, "topsecret");
    HandleAsyncRequests();
    ASSERT_EQ(g_delivered.size(), 1u);
    EXPECT_EQ(g_delivered[0].entries["password"], "s:topsecret");
}

TEST_F(DialogQueue, ModalInputWhileAnAsyncDialogIsOpenDoesNotAnswerIt) {
    Real(F_GetStringAsync, {S("async"), S("")});
    backend.QueueModal(Ok("modal answer"));
    EXPECT_EQ(Text(F_GetString, {S("modal"), S("")}), "modal answer");
    HandleAsyncRequests();
    EXPECT_TRUE(g_delivered.empty());
    EXPECT_TRUE(backend.HasOpen());
    EXPECT_EQ(backend.OpenRequest().text, "async");
}

TEST_F(DialogQueue, ModalAnswersAndCancels) {
    backend.QueueModal(Ok("12abc"));
    EXPECT_EQ(Real(F_GetInteger, {S("n"), R(3)}), 12.0);
    backend.QueueModal(Ok("abc"));
    EXPECT_EQ(Real(F_GetInteger, {S("n"), R(3)}), 0.0);
    // Cancelled: get_integer gives no result, get_string the empty text.
    DynValue r = Call(F_GetInteger, {S("n"), R(3)});
    EXPECT_EQ(Value_Kind(&r), VALUE_UNDEFINED);
    EXPECT_EQ(Text(F_GetString, {S("n"), S("default")}), "");
    backend.QueueModal(Ok(""));
    EXPECT_EQ(Real(F_ShowQuestion, {S("sure?")}), 1.0);
    EXPECT_EQ(Real(F_ShowQuestion, {S("sure?")}), 0.0);
    // The default reaches the dialog in its text form.
    ASSERT_GE(backend.shown.size(), 2u);
    EXPECT_EQ(backend.shown[0].defaultText, "3");
}

TEST_F(DialogQueue, MessageTextsBreakAtHashAndFormatNumbers) {
    struct Case {
        DynValue value;
        const char* shown;
    } cases[] = {
        {S("a#b"), "a\rb"},
        {S("a\\#b"), "a#b"},
        {R(12.5), "12.50"},
        {R(3), "3"},
    };
    for (Case& c : cases) {
        backend.shown.clear();
        Call(F_ShowMessage, {c.value});
        ASSERT_EQ(backend.shown.size(), 1u);
        EXPECT_EQ(backend.shown[0].kind, dialogs::Kind::Message);
        EXPECT_EQ(backend.shown[0].text, c.shown);
    }
}

TEST_F(DialogQueue, AnswerForAVanishedRequestIsIgnored) {
    Dialog_SetResult(987654, 1, "nobody");
    Dialog_SetResultData(987654, 3, "abc#d", 5);
    HandleAsyncRequests();
    EXPECT_TRUE(g_delivered.empty());
}

}  // namespace
