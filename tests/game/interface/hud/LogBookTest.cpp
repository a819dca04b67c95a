// The log book's state and catalogue: the reset for a new game, entries
// found and updated with their notices, trooper logs, scans, pick-ups, the
// catalogue in the current language and the log page's list lines.
#include <gtest/gtest.h>

#include <set>

#include "game/core/controller/ControllerGame.h"

namespace {

using namespace controllertest;

class LogBook : public ControllerGame {
protected:
    void PrepareGameFolder() override {
        h.PutFile("lang/languages.txt", "english.ini\n");
        h.PutFile("lang/english.ini",
                  "[Logs]\nBriefing=Briefing title\nBriefing_Text=Briefing page\nResearchTeam_Text2=Second page\n"
                  "BreedingGrounds_Text=Nest page\n"
                  "[NewLogs]\nTrooperLogs=Trooper logs\nTrooperLogs_Text5=Five\nTrooperLogs_Text8=Eight\n"
                  "VeyraMessage=Message\nVeyraMessage2=Message read\nVeyraMessage_Text=Translated\n"
                  "[LogsCategories]\nIntel=Intel\nHostiles=Hostiles\n[NewLogsCategories]\nFederation=Federation\n"
                  "[ScanEvents]\nNewLog=New\nNewLog_Text=New |\nUpdateLog=Updated\nUpdateLog_Text=Updated |\n");
    }
    void TearDown() override {
        EXPECT_TRUE(h.Running()) << h.GameConsole();
        ControllerGame::TearDown();
    }
    void SetUp() override {
        ControllerGame::SetUp();
        page = h.Create("oLogScreenControl", 0, 0);
        ASSERT_GT(page, 0);
        Run(page, scr::init_languages);
        Run(page, scr::reset_logs_list);
        SetGlobal(gv::gotolog, -1);
        SetGlobal(gv::ophudshowlogmsg, 1);
    }
    double Log(int n) { return Num(Global(gv::log, n)); }
    double NewLog(int n) { return Num(Global(gv::newlog, n)); }
    std::vector<CInstance*> Notices() { return h.InstancesOf("oNotification"); }
    int32_t page = -1;
};

TEST_F(LogBook, ANewGameFindsSevenEntriesUnreadAndNoTrooperLog) {
    Run(page, scr::add_log, 3);
    Run(page, scr::add_trooper_log, 4);
    Run(page, scr::reset_logs_list);
    const std::set<int> start = {0, 1, 4, 5, 10, 20, 30};
    for (int n = 0; n < 50; ++n) {
        EXPECT_EQ(Log(n), start.count(n) ? 1 : 0) << n;
        EXPECT_EQ(NewLog(n), start.count(n) ? 1 : 0) << n;
    }
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Num(Global(gv::l, k)), 0) << k;
}

TEST_F(LogBook, AFoundEntryRaisesOneNoticeOnce) {
    Run(page, scr::add_log, 3);
    EXPECT_EQ(Log(3), 1);
    EXPECT_EQ(NewLog(3), 1);
    EXPECT_EQ(Num(Global(gv::gotolog)), 3);
    auto notices = Notices();
    ASSERT_EQ(notices.size(), 1u);
    const int32_t notice = notices[0]->id;
    EXPECT_EQ(Num(Get(page, iv::notif)), notice);
    EXPECT_EQ(Str(Get(notice, iv::text1)), "New");
    EXPECT_EQ(Str(Get(notice, iv::text2)), "New |");
    EXPECT_EQ(Str(Get(notice, iv::btn1_name)), "Start");
    EXPECT_EQ(Str(Get(notice, iv::btn2_name)), "");
    EXPECT_EQ(Num(Get(notice, bv::alarm, 0)), 360);
    SetGlobal(gv::gotolog, -1);
    Run(page, scr::add_log, 3);
    EXPECT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Num(Global(gv::gotolog)), -1);
    Run(page, scr::add_log, 11);
    EXPECT_EQ(Notices().size(), 2u) << "a notice that is showing stays";
    EXPECT_EQ(Num(Global(gv::gotolog)), 11);
}

TEST_F(LogBook, UpdatesMoveOnlyFoundEntriesAndTheOptionOnlyHidesTheNotice) {
    SetGlobal(gv::ophudshowlogmsg, 0);
    Run(page, scr::update_log, 3);
    EXPECT_EQ(Log(3), 0) << "not found yet";
    Run(page, scr::update_log, 4);
    EXPECT_EQ(Log(4), 2);
    EXPECT_EQ(NewLog(4), 1);
    EXPECT_EQ(Num(Global(gv::gotolog)), 4);
    EXPECT_TRUE(Notices().empty());
    SetGlobal(gv::ophudshowlogmsg, 1);
    Run(page, scr::update_log, 4);
    EXPECT_TRUE(Notices().empty()) << "already updated";
    Run(page, scr::update_log, 5);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Str(Get(Notices()[0]->id, iv::text1)), "Updated");
}

TEST_F(LogBook, TrooperLogsFillFromTheEndAndReMarkTheirEntry) {
    Run(page, scr::add_trooper_log, 5);
    EXPECT_EQ(Num(Global(gv::l, 7)), 5);
    EXPECT_EQ(Log(45), 1);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Str(Get(Notices()[0]->id, iv::text1)), "New");
    SetGlobal(gv::newlog, 45, 0);
    SetGlobal(gv::gotolog, -1);
    Run(page, scr::add_trooper_log, 2);
    EXPECT_EQ(Num(Global(gv::l, 6)), 2);
    EXPECT_EQ(Log(45), 1);
    EXPECT_EQ(NewLog(45), 1);
    EXPECT_EQ(Num(Global(gv::gotolog)), 45);
    ASSERT_EQ(Notices().size(), 2u);
    EXPECT_EQ(Str(Get(Notices()[1]->id, iv::text1)), "Updated");
    for (int t = 0; t < 7; ++t) Run(page, scr::add_trooper_log, 1);
    EXPECT_EQ(Num(Global(gv::l, 0)), 1);
    EXPECT_EQ(Num(Global(gv::l, 7)), 5) << "a full list records nothing more";
}

TEST_F(LogBook, ScansStartOnlyForTheirState) {
    Run(page, scr::scan_log, 12, "Scanning", 180, 0);
    auto scans = h.InstancesOf("oScanning");
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_EQ(Num(Get(page, iv::lognumber)), scans[0]->id);
    EXPECT_EQ(Num(Get(scans[0]->id, iv::mode)), 12);
    EXPECT_EQ(Str(Get(scans[0]->id, iv::text)), "Scanning");
    EXPECT_EQ(Num(Get(scans[0]->id, bv::alarm, 0)), 180);
    EXPECT_EQ(Num(Get(scans[0]->id, iv::trooperlog)), 0);
    Run(page, scr::scan_log, 4, "Scanning", 180, 1);
    EXPECT_EQ(h.InstancesOf("oScanning").size(), 1u) << "an update waits for no scan";
    Run(page, scr::scan_log, 13, "Scanning", 120, 0);
    EXPECT_EQ(h.InstancesOf("oScanning").size(), 2u) << "a finding scan runs beside another";
    Run(page, scr::scan_log, 0, "Scanning", 120, 0);
    Run(page, scr::scan_log, 3, "Scanning", 120, 1);
    EXPECT_EQ(h.InstancesOf("oScanning").size(), 2u);
    for (CInstance* scan : h.InstancesOf("oScanning")) bi::instance_destroy(Ctx(scan->id));
    h.Step(1);
    Run(page, scr::scan_log, 4, "Scanning", 180, 1);
    ASSERT_EQ(h.InstancesOf("oScanning").size(), 1u);
    EXPECT_EQ(Num(Get(h.InstancesOf("oScanning")[0]->id, iv::trooperlog)), 1);
}

TEST_F(LogBook, PickUpsArePlacedOnlyForWhatIsNotCollected) {
    Run(page, scr::create_log_trigger, 0, 0, 10, 20, -50, 1);
    EXPECT_TRUE(h.InstancesOf("oLogTrigger").empty()) << "entry 0 is found";
    Run(page, scr::create_log_trigger, 0, 44, 440, 111, 0, 0);
    auto triggers = h.InstancesOf("oLogTrigger");
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(Num(Get(triggers[0]->id, bv::x)), 440);
    EXPECT_EQ(Num(Get(triggers[0]->id, iv::yoffset)), 0);
    EXPECT_EQ(Num(Get(triggers[0]->id, iv::lognum)), 44);
    EXPECT_EQ(Num(Get(triggers[0]->id, bv::visible)), 0);
    Run(page, scr::add_trooper_log, 3);
    Run(page, scr::create_log_trigger, 1, 3, 0, 0, 0, 1);
    EXPECT_EQ(h.InstancesOf("oLogTrigger").size(), 1u) << "trooper log 3 is collected";
    Run(page, scr::create_log_trigger, 1, 6, 50, 60, -50, 1);
    triggers = h.InstancesOf("oLogTrigger");
    ASSERT_EQ(triggers.size(), 2u);
    EXPECT_EQ(Num(Get(triggers[1]->id, iv::trooperlognum)), 6);
    EXPECT_EQ(Num(Get(triggers[1]->id, iv::yoffset)), -50);
}

TEST_F(LogBook, HintsAreClearedWithTheCallersCounter) {
    for (int n = 0; n < 20; ++n) SetGlobal(gv::hint, n, 1);
    Run(page, scr::reset_hints);
    EXPECT_EQ(Num(Get(page, iv::i)), 20);
    for (int n = 0; n < 20; ++n) EXPECT_EQ(Num(Global(gv::hint, n)), 0) << n;
}

TEST_F(LogBook, TheCatalogueComesFromTheCurrentLanguage) {
    SetGlobal(gv::l, 7, 8);
    SetGlobal(gv::l, 6, 5);
    SetGlobal(gv::log, 44, 2);
    Run(page, scr::load_logs_list);
    rt::Ctx& c = Ctx(page);
    EXPECT_EQ(Str(c[iv::txt][0]), "Briefing title");
    EXPECT_EQ(Str(c[iv::pic](0, 0)), "Briefing page");
    EXPECT_EQ(Num(c[iv::logobj](0, 0)), Num(rt::Val(bg::bgLogImg00)));
    EXPECT_EQ(Str(c[iv::pic](4, 1)), "Second page");
    EXPECT_EQ(Num(c[iv::logobj](4, 1)), Num(rt::Val(bg::bgLogImg04B)));
    EXPECT_EQ(Str(c[iv::pic](22, 1)), "Nest page");
    EXPECT_EQ(Str(c[iv::txt][3]), "[!]");
    EXPECT_EQ(Str(c[iv::txt][31]), "");
    EXPECT_EQ(Str(c[iv::txt][44]), "Message read");
    const std::string veyra = Str(c[iv::pic](44, 0));
    ASSERT_GT(veyra.size(), 734u);
    EXPECT_EQ(veyra.substr(veyra.size() - 12), "##Translated");
    EXPECT_EQ(Num(bi::string_length(c, veyra.substr(0, 734).c_str())), 286);
    EXPECT_EQ(Str(c[iv::txt][45]), "Trooper logs");
    EXPECT_EQ(Str(c[iv::pic](45, 0)), "Five#-~-~-~-~-~-~-~-~-~-~-~-~-~-~-##Eight");
    EXPECT_EQ(Str(c[iv::cat][0]), "Intel");
    EXPECT_EQ(Str(c[iv::cat][3]), "Hostiles");
    EXPECT_EQ(Str(c[iv::cat][4]), "Federation");
}

TEST_F(LogBook, WithNoTrooperLogTheirPageIsEmpty) {
    Run(page, scr::load_logs_list);
    EXPECT_EQ(Str(Ctx(page)[iv::pic](45, 0)), "");
}

TEST_F(LogBook, TheListHasAHeadingPerCategoryAndALinePerFoundEntry) {
    Run(page, scr::load_logs_list);
    Put(page, iv::i, 0);
    Put(page, iv::j, 0);
    Put(page, iv::lognum, 0);
    const rt::Val label = Run(page, scr::create_log_label, "Intel");
    EXPECT_EQ(Num(Get(label.i32(), bv::y)), 53);
    EXPECT_EQ(Str(Get(label.i32(), iv::text)), "Intel");
    EXPECT_EQ(Num(Get(label.i32(), iv::bg_width)), 100);
    Run(page, scr::create_log_entry, 0);
    Run(page, scr::create_log_entry, 3);
    Run(page, scr::create_log_entry, 1);
    auto entries = h.InstancesOf("oLogEntry");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(Num(Get(entries[1]->id, bv::y)), 85);
    EXPECT_EQ(Num(Get(entries[1]->id, iv::logid)), 1);
    EXPECT_EQ(Num(Get(entries[1]->id, iv::clognum)), 1);
    EXPECT_EQ(Str(Get(entries[0]->id, iv::ltext)), "Briefing title");
    EXPECT_EQ(Num(Ctx(page)[iv::upd][1]), entries[1]->id);
    EXPECT_EQ(Num(Get(page, iv::i)), 2);
    EXPECT_EQ(Num(Get(page, iv::j)), 3);
    EXPECT_EQ(Num(Get(page, iv::lognum)), 2);
}

TEST_F(LogBook, TheOlderBuilderListsFoundAndUpdatedEntriesOfACategory) {
    Run(page, scr::load_logs_list);
    Run(page, scr::update_log, 4);
    Put(page, iv::sep, 20);
    Run(page, scr::create_log_category, 0);
    auto rows = h.InstancesOf("oLog");
    ASSERT_EQ(rows.size(), 4u) << "0, 1, 4 and 5";
    EXPECT_EQ(Num(Get(rows[2]->id, bv::y)), 104);
    EXPECT_EQ(Num(Get(rows[2]->id, iv::clognum)), 4);
    EXPECT_EQ(Num(Get(page, iv::max_log)), 3);
    Run(page, scr::create_log_category, 1);
    EXPECT_EQ(h.InstancesOf("oLog").size(), 1u) << "only entry 10";
}

}  // namespace
