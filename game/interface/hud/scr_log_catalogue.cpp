// The log book's catalogue: for every log number its title, its pages and
// their pictures in the current language, fetched anew each time the log
// page opens, and the list lines and headings of that page.

namespace {

struct CatalogueEntry {
    int number;
    const char* section;
    const char* title;
    const char* page1;
    const char* page2;  // null: one page
    const rt::Asset* picture1;
    const rt::Asset* picture2;
};

// Every entry but 31, 44 and 45, whose pages are made apart.
const CatalogueEntry CATALOGUE[] = {
    {0, "Logs", "Briefing", "Briefing_Text", nullptr, &bg::bgLogImg00, nullptr},
    {1, "Logs", "Planet", "Planet_Text", nullptr, &bg::bgLogImg01, nullptr},
    {3, "Logs", "Earthquakes", "Earthquakes_Text", nullptr, &bg::bgLogImg03, nullptr},
    {4, "Logs", "ResearchTeam", "ResearchTeam_Text", "ResearchTeam_Text2", &bg::bgLogImg00, &bg::bgLogImg04B},
    {5, "Logs", "RescueTeam", "RescueTeam_Text", "RescueTeam_Text2", &bg::bgLogImg00, &bg::bgLogImg05B},
    {6, "Logs", "Cendral", "Cendral_Text", "Cendral_Text2", &bg::bgLogImg06, &bg::bgLogImg06},
    {10, "Logs", "Monsters", "Monsters_Text", nullptr, &bg::bgLogImg10, nullptr},
    {11, "Logs", "Mutations", "Mutations_Text", nullptr, &bg::bgLogImg11, nullptr},
    {12, "Logs", "AlphaMonster", "AlphaMonster_Text", nullptr, &bg::bgLogImg12, nullptr},
    {13, "Logs", "GammaMonster", "GammaMonster_Text", nullptr, &bg::bgLogImg13, nullptr},
    {14, "Logs", "ZetaMonster", "ZetaMonster_Text", nullptr, &bg::bgLogImg14, nullptr},
    {15, "Logs", "OmegaMonster", "OmegaMonster_Text", nullptr, &bg::bgLogImg15, nullptr},
    {16, "Logs", "QueenMonster", "QueenMonster_Text", nullptr, &bg::bgLogImg16, nullptr},
    {20, "Logs", "Veyra", "Veyra_Text", nullptr, &bg::bgLogImg20, nullptr},
    {21, "Logs", "GoldenTemple", "GoldenTemple_Text", nullptr, &bg::bgLogImg21, nullptr},
    {22, "Logs", "BreedingGrounds", "BreedingGrounds_Text", "BreedingGrounds_Text", &bg::bgLogImg22, &bg::bgLogImg22},
    {23, "Logs", "HydroStation", "HydroStation_Text", nullptr, &bg::bgLogImg23, nullptr},
    {24, "Logs", "IndustrialComplex", "IndustrialComplex_Text", nullptr, &bg::bgLogImg24, nullptr},
    {25, "Logs", "MiningFacility", "MiningFacility_Text", nullptr, &bg::bgLogImg25, nullptr},
    {26, "Logs", "Tower", "Tower_Text", "Tower_Text2", &bg::bgLogImg26A, &bg::bgLogImg26B},
    {27, "Logs", "PowerPlant", "PowerPlant_Text", nullptr, &bg::bgLogImg27, nullptr},
    {28, "Logs", "PowerDistribution", "PowerDistribution_Text", "PowerDistribution_Text2", &bg::bgLogImg28A, &bg::bgLogImg28B},
    {29, "Logs", "GeneticLabs", "GeneticLabs_Text", nullptr, &bg::bgLogImg29, nullptr},
    {30, "Logs", "NativeSpecies", "NativeSpecies_Text", nullptr, &bg::bgLogImg30, nullptr},
    {32, "Logs", "AncientGuardian", "AncientGuardian_Text", nullptr, &bg::bgLogImg32, nullptr},
    {33, "Logs", "Polvane", "Polvane_Text", nullptr, &bg::bgLogImg33, nullptr},
    {34, "Logs", "Vathrin", "Vathrin_Text", nullptr, &bg::bgLogImg34, nullptr},
    {35, "Logs", "Tester", "Tester_Text", nullptr, &bg::bgLogImg35, nullptr},
    {36, "Logs", "TankPrototype", "TankPrototype_Text", nullptr, &bg::bgLogImg36, nullptr},
    {37, "Logs", "Pallox", "Pallox_Text", nullptr, &bg::bgLogImg37, nullptr},
    {38, "Logs", "Genesis", "Genesis_Text", nullptr, &bg::bgLogImg38, nullptr},
    {40, "Logs", "OmegaNest", "OmegaNest_Text", nullptr, &bg::bgLogImg40, nullptr},
    {41, "NewLogs", "Nuclei", "Nuclei_Text", nullptr, &bg::bgLogImg41, nullptr},
    {42, "NewLogs", "Adaptations", "Adaptations_Text", nullptr, &bg::bgLogImg42, nullptr},
    {43, "NewLogs", "Radioactivity", "Radioactivity_Text", nullptr, &bg::bgLogImg43, nullptr},
};

// The head of entry 44's first page: a message in an unknown script, our own
// text, which no language file translates.
const char* const VEYRA_MESSAGE =
    "ＳＥＶＹＲＴ ＳＥＶＮＯ ＫＯＲ ＩＳＨＱＵ ＴＥＬＩＳＨ#"
    "ＳＥＶＹＲＯＸ ＤＲＥＭＩ ＺＡＮＥＴＨ ＯＸＤＲＥ Ｙ ＡＫＲＡＬＫ ＶＯＲＥ#"
    " #"
    "ＺＡＮＫＯＲＶ ＮＯＫ ＴＥＬＲＡ ＴＥＬＶ#"
    " #"
    "ＥＴ ＫＯＲ ＺＡＮＶＯＲＳＥ ＮＯ ＶＯＲＭＩＲＵＭ ＺＡ ＫＯ ＵＭＭＩＲ ＶＯＲＴＥＬＩＳＨ ＩＳＨＧ ＭＩＲＱＵ ＡＫＮＯ ＧＨＡＺＡＮＲ ＫＯＲ ＴＥＬＳＥＶ ＭＩＲＳＥＶ ＮＯＫＶＯＲＡ ＵＭＩＳＨ ＵＭＶ ＫＯＲ#"
    " #"
    "ＫＯＲ ＯＸＫＯＲＮ ＤＲＥＯＸＯ ＮＯＫＮ#"
    " #"
    "Ａ ＹＲ ＥＴ ＬＵＮ ＬＵＮ ＮＯ ＡＫ ＲＡＬＭＩＲ Ｌ ＩＳＨ ＶＯ ＥＴＨ ＭＩＲ##";

const char* const TROOPER_LOG_SEPARATOR = "#-~-~-~-~-~-~-~-~-~-~-~-~-~-~-##";

}  // namespace

DynValue* qvl_Script_load_logs_list(CInstance* self, CInstance* other, DynValue* result, int argc,
                                    DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_load_logs_list", result, argc, args};
    for (const CatalogueEntry& e : CATALOGUE) {
        MARK(c); c[iv::txt][e.number] = scr::get_text(c, e.section, e.title);
        MARK(c); c[iv::pic](e.number, 0) = scr::get_text(c, e.section, e.page1);
        if (e.page2) {
            MARK(c); c[iv::pic](e.number, 1) = scr::get_text(c, e.section, e.page2);
        }
        MARK(c); c[iv::logobj](e.number, 0) = *e.picture1;
        if (e.picture2) {
            MARK(c); c[iv::logobj](e.number, 1) = *e.picture2;
        }
    }
    MARK(c); c[iv::txt][31] = "";
    MARK(c); c[iv::pic](31, 0) = "";
    MARK(c); c[iv::logobj](31, 0) = bg::bgLogImg31;
    if (c[gv::log][44] == 1) {
        MARK(c); c[iv::txt][44] = scr::get_text(c, "NewLogs", "VeyraMessage");
    } else if (c[gv::log][44] == 2) {
        MARK(c); c[iv::txt][44] = scr::get_text(c, "NewLogs", "VeyraMessage2");
    }
    MARK(c); rt::Val translation = scr::get_text(c, "NewLogs", "VeyraMessage_Text");
    MARK(c); c[iv::pic](44, 0) = VEYRA_MESSAGE + translation;
    MARK(c); c[iv::pic](44, 1) = scr::get_text(c, "NewLogs", "VeyraMessage_Text2");
    MARK(c); c[iv::logobj](44, 0) = bg::bgLogImg44A;
    MARK(c); c[iv::logobj](44, 1) = bg::bgLogImg44B;
    MARK(c); c[iv::txt][45] = scr::get_text(c, "NewLogs", "TrooperLogs");
    MARK(c); c[iv::pic](45, 0) = "";
    for (int k = 0; k <= 7; ++k) {
        if (c[gv::l][k] != 0) {
            MARK(c); rt::Val number = bi::string(c, c[gv::l][k]);
            MARK(c); rt::Val text = scr::get_text(c, "NewLogs", "TrooperLogs_Text" + number);
            MARK(c); c[iv::pic](45, 0) += text;
            if (k != 7) {
                MARK(c); c[iv::pic](45, 0) += TROOPER_LOG_SEPARATOR;
            }
        }
    }
    MARK(c); c[iv::logobj](45, 0) = bg::bgLogImg45;
    MARK(c); c[iv::cat][0] = scr::get_text(c, "LogsCategories", "Intel");
    MARK(c); c[iv::cat][1] = scr::get_text(c, "LogsCategories", "Monsters");
    MARK(c); c[iv::cat][2] = scr::get_text(c, "LogsCategories", "TheVeyra");
    MARK(c); c[iv::cat][3] = scr::get_text(c, "LogsCategories", "Hostiles");
    MARK(c); c[iv::cat][4] = scr::get_text(c, "NewLogsCategories", "Federation");
    return c.ret();
}

DynValue* qvl_Script_create_log_label(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_create_log_label", result, argc, args};
    MARK(c); rt::Val label = bi::instance_create(c, 10, 53 + 16 * c[iv::j], obj::oMenuLabel);
    MARK(c); c.of(label)[iv::text] = c.arg(0);
    MARK(c); c.of(label)[iv::bg_width] = 100;
    MARK(c); c[iv::j] += 1;
    MARK(c); return c.ret(label);
}

DynValue* qvl_Script_create_log_entry(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_create_log_entry", result, argc, args};
    if (c[gv::log][c.arg(0)] == 0) return c.ret();
    MARK(c); rt::Val entry = bi::instance_create(c, 10, 53 + 16 * c[iv::j], obj::oLogEntry);
    MARK(c); c.of(entry)[iv::ltext] = c[iv::txt][c.arg(0)];
    MARK(c); c.of(entry)[iv::logid] = c[iv::i];
    MARK(c); c.of(entry)[iv::clognum] = c.arg(0);
    MARK(c); c[iv::upd][c[iv::i]] = entry;
    MARK(c); c[iv::i] += 1;
    MARK(c); c[iv::j] += 1;
    MARK(c); c[iv::lognum] += 1;
    return c.ret();
}
