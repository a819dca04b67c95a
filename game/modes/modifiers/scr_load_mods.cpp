// The modifiers file "modifiers.ini": its general settings and fixed start
// values on oControl, the creature, boss and hazard values in globals, and
// the two value rules whose bound is each key's own default.
#include <initializer_list>

namespace {

enum class Rule { PLAIN, FLOOR, CAP };

struct ModKey {
    const char* section;
    const char* key;
    double fallback;
    Rule rule;
};

// Reads a key and passes it through its rule.
rt::Val ReadKey(rt::Ctx& c, const ModKey& k) {
    MARK(c); rt::Val value = bi::ini_read_real(c, k.section, k.key, k.fallback);
    switch (k.rule) {
    case Rule::FLOOR: MARK(c); value = scr::mod_changes(c, value, k.fallback); break;
    case Rule::CAP: MARK(c); value = scr::mod_changes_2(c, value, k.fallback); break;
    case Rule::PLAIN: break;
    }
    return value;
}

void ReadInto(rt::Ctx& c, rt::IVar variable, const ModKey& k) {
    rt::Val value = ReadKey(c, k);
    MARK(c); c.of(obj::oControl)[variable] = value;
}

void SetAll(rt::Ctx& c, std::initializer_list<rt::IVar> variables, double value) {
    for (rt::IVar v : variables) {
        MARK(c); c.of(obj::oControl)[v] = value;
    }
}

struct GlobalKey {
    ModKey key;
    rt::GVar variable;
};

// The creature, boss and hazard values in the file's reading order. The
// guardian's red fireball is "DamageFirebalRed": players' files spell it so.
const GlobalKey CREATURE_KEYS[] = {
    {{"AlphaGamma", "Health", 1, Rule::FLOOR}, gv::mod_alphagammaH},
    {{"AlphaGamma", "Damage", 1, Rule::FLOOR}, gv::mod_alphagammaD},
    {{"Gamma", "Electric", 40, Rule::FLOOR}, gv::mod_gammaelectric},
    {{"GrabbedGamma", "PowerSuit", 0.08, Rule::FLOOR}, gv::mod_grabbedgammaPS},
    {{"GrabbedGamma", "OstrelSuit", 0.05, Rule::FLOOR}, gv::mod_grabbedgammaVS},
    {{"GrabbedGamma", "GravitySuit", 0.03, Rule::FLOOR}, gv::mod_grabbedgammaGS},
    {{"Zeta", "Health", 300, Rule::FLOOR}, gv::mod_zetahealth},
    {{"Zeta", "Damage", 50, Rule::FLOOR}, gv::mod_zetadamage},
    {{"Zeta", "DamageSlash1", 80, Rule::FLOOR}, gv::mod_zetadamageslash1},
    {{"Zeta", "DamageSlash2", 80, Rule::FLOOR}, gv::mod_zetadamageslash2},
    {{"Zeta", "DamageAcid", 40, Rule::FLOOR}, gv::mod_zetadamageacid},
    {{"Omega", "Health", 320, Rule::FLOOR}, gv::mod_omegahealth},
    {{"Omega", "DamageBackMissile", 30, Rule::CAP}, gv::mod_omegadamagebackmissile},
    {{"Omega", "DamageBackSuper", 150, Rule::CAP}, gv::mod_omegadamagebacksuper},
    {{"Omega", "Damage", 100, Rule::FLOOR}, gv::mod_omegadamage},
    {{"Omega", "DamageGroundHit", 10, Rule::FLOOR}, gv::mod_omegadamagegroundhit},
    {{"Omega", "DamageFlame", 150, Rule::FLOOR}, gv::mod_omegadamageflame},
    {{"Omega", "DamageProjectile", 250, Rule::FLOOR}, gv::mod_omegadamageprojectile},
    {{"AncientGuardian", "Health", 500, Rule::FLOOR}, gv::mod_boss1Health},
    {{"AncientGuardian", "DamageHead", 8, Rule::FLOOR}, gv::mod_boss1Dhead},
    {{"AncientGuardian", "DamageBeam", 15, Rule::FLOOR}, gv::mod_boss1Dbeam},
    {{"AncientGuardian", "DamageFireballOrange", 20, Rule::FLOOR}, gv::mod_boss1DfireballO},
    {{"AncientGuardian", "DamageFireballOrangeExplosionRight", 14, Rule::FLOOR}, gv::mod_boss1DfireballExOR},
    {{"AncientGuardian", "DamageFireballOrangeExplosionLeft", 14, Rule::FLOOR}, gv::mod_boss1DfireballExOL},
    {{"AncientGuardian", "DamageFireballGreen", 16, Rule::FLOOR}, gv::mod_boss1DfireballG},
    {{"AncientGuardian", "DamageFireballGreenExplosion", 5, Rule::FLOOR}, gv::mod_boss1DfireballExG},
    {{"AncientGuardian", "DamageFirebalRed", 15, Rule::FLOOR}, gv::mod_boss1DfireballR},
    {{"Polvane", "Damage", 20, Rule::FLOOR}, gv::mod_polvanedamage},
    {{"Polvane", "DamageFireballOrange", 15, Rule::FLOOR}, gv::mod_polvanefireballorange},
    {{"Polvane", "DamageFireWallOrange", 15, Rule::FLOOR}, gv::mod_polvanefirewallorange},
    {{"Polvane", "DamageFireballGreen", 15, Rule::FLOOR}, gv::mod_polvanefireballgreen},
    {{"Polvane", "DamageFireWallGreen", 15, Rule::FLOOR}, gv::mod_polvanefirewallgreen},
    {{"Polvane", "DamageFireballRed", 8, Rule::FLOOR}, gv::mod_polvanefireballred},
    {{"Polvane", "DamageClaw", 22, Rule::FLOOR}, gv::mod_polvanedamageclaw},
    {{"Polvane", "DamageSpikes", 10, Rule::FLOOR}, gv::mod_polvanedamagespikes},
    {{"Vathrin", "HealthForm1", 200, Rule::FLOOR}, gv::mod_vathrinhealthform1},
    {{"Vathrin", "HealthForm2", 240, Rule::FLOOR}, gv::mod_vathrinhealthform2},
    {{"Vathrin", "HealthForm1Hard", 300, Rule::FLOOR}, gv::mod_vathrinhealthform1hard},
    {{"Vathrin", "HealthForm2Hard", 350, Rule::FLOOR}, gv::mod_vathrinhealthform2hard},
    {{"Vathrin", "DamageForm1", 30, Rule::FLOOR}, gv::mod_vathrinndamageform1},
    {{"Vathrin", "DamageForm2", 30, Rule::FLOOR}, gv::mod_vathrinndamageform2},
    {{"Vathrin", "DamageFireball", 18, Rule::FLOOR}, gv::mod_vathrindamagefireball},
    {{"Vathrin", "DamageSlash", 24, Rule::FLOOR}, gv::mod_vathrindamageslash},
    {{"Vathrin", "DamageGhost", 18, Rule::FLOOR}, gv::mod_vathrindamageghost},
    {{"Tester", "HealthCannon", 15, Rule::FLOOR}, gv::mod_testerHcannon},
    {{"Tester", "HealthEye", 100, Rule::FLOOR}, gv::mod_testerHeye},
    {{"Tester", "HealthGlass", 30, Rule::FLOOR}, gv::mod_testerHglass},
    {{"Tester", "HealthShield", 200, Rule::FLOOR}, gv::mod_testerHshield},
    {{"Tester", "DamageIceSpark", 25, Rule::FLOOR}, gv::mod_testerDicespark},
    {{"Tester", "Damage", 40, Rule::FLOOR}, gv::mod_testerDamage},
    {{"Tester", "DamageShield", 40, Rule::FLOOR}, gv::mod_testerDshield},
    {{"Tester", "DamageMissile", 40, Rule::FLOOR}, gv::mod_testerDMissile},
    {{"Tester", "DamagePlasma", 50, Rule::FLOOR}, gv::mod_testerDPlasma},
    {{"Tester", "DamageKirvex", 25, Rule::FLOOR}, gv::mod_testerDkirvex},
    {{"Tester", "DamageWave", 35, Rule::FLOOR}, gv::mod_testerDwave},
    {{"Tank", "HealthBottom", 100, Rule::FLOOR}, gv::mod_tankHbottom},
    {{"Tank", "HealthCannon", 150, Rule::FLOOR}, gv::mod_tankHcannon},
    {{"Tank", "HealthCore", 125, Rule::FLOOR}, gv::mod_tankHcore},
    {{"Tank", "HealthHead", 100, Rule::FLOOR}, gv::mod_tankHhead},
    {{"Tank", "HealthShield", 100, Rule::FLOOR}, gv::mod_tankHshield},
    {{"Tank", "Damage", 40, Rule::FLOOR}, gv::mod_tankDamage},
    {{"Tank", "DamageProjectile", 24, Rule::FLOOR}, gv::mod_tankDprojectile},
    {{"Pallox", "Health", 100, Rule::FLOOR}, gv::mod_palloxHealth},
    {{"Pallox", "HealthBody", 10, Rule::FLOOR}, gv::mod_palloxHbody},
    {{"Pallox", "Damage", 50, Rule::FLOOR}, gv::mod_palloxDamage},
    {{"Pallox", "DamageBody", 50, Rule::FLOOR}, gv::mod_palloxDprojectile},
    {{"Genesis", "Health", 250, Rule::FLOOR}, gv::mod_genesisHealth},
    {{"Genesis", "Damage", 80, Rule::FLOOR}, gv::mod_genesisDamage},
    {{"Genesis", "DamageAcid", 30, Rule::FLOOR}, gv::mod_genesisDacid},
    {{"Genesis", "DamageSlash", 90, Rule::FLOOR}, gv::mod_genesisDslash},
    {{"Vorlaks", "Health", 5, Rule::FLOOR}, gv::mod_vorlaksHealth},
    {{"Vorlaks", "DamageMissiles", 1, Rule::FLOOR}, gv::mod_vorlaksDmissiles},
    {{"Vorlaks", "DamageSuperMissiles", 5, Rule::FLOOR}, gv::mod_vorlaksDsuper},
    {{"Vorlaks", "DrainPowerSuit", 2, Rule::FLOOR}, gv::mod_vorlaksdrainPS},
    {{"Vorlaks", "DrainOstrelSuit", 1, Rule::FLOOR}, gv::mod_vorlaksdrainVS},
    {{"Vorlaks", "DrainGravitySuit", 0.5, Rule::FLOOR}, gv::mod_vorlaksdrainGS},
    {{"Queen", "HealthStart", 600, Rule::FLOOR}, gv::mod_queenHstart},
    {{"Queen", "HealthCorridors", 200, Rule::FLOOR}, gv::mod_queenHcorridors},
    {{"Queen", "HealthBigRoom", 400, Rule::FLOOR}, gv::mod_queenHbigroom},
    {{"Queen", "HealthLast", 300, Rule::FLOOR}, gv::mod_queenHlast},
    {{"Queen", "DamageBody", 60, Rule::FLOOR}, gv::mod_queenDbody},
    {{"Queen", "DamageHead", 90, Rule::FLOOR}, gv::mod_queenDhead},
    {{"Queen", "HealthProjectile", 80, Rule::FLOOR}, gv::mod_queenHprojectile},
    {{"Queen", "DamageProjectile", 100, Rule::FLOOR}, gv::mod_queenDprojectile},
    {{"Queen", "DamageFireball", 250, Rule::FLOOR}, gv::mod_queenDfireball},
    {{"Queen", "DamageAcid", 80, Rule::FLOOR}, gv::mod_queenDacid},
    {{"PlantDrain", "PowerSuit", 0.1, Rule::FLOOR}, gv::mod_plaintdrainPS},
    {{"PlantDrain", "OstrelSuit", 0.05, Rule::FLOOR}, gv::mod_plaintdrainVS},
    {{"LavaBurn", "PowerSuit", 0.1, Rule::FLOOR}, gv::mod_lavaburnPS},
    {{"LavaBurn", "OstrelSuit", 0.05, Rule::FLOOR}, gv::mod_lavaburnVS},
    {{"Spikes", "Damage1", 3, Rule::FLOOR}, gv::mod_spikes1},
    {{"Spikes", "Damage2", 7, Rule::FLOOR}, gv::mod_spikes2},
    {{"Spikes", "Damage3", 25, Rule::FLOOR}, gv::mod_spikes3},
    {{"Spikes", "Damage4", 40, Rule::FLOOR}, gv::mod_spikes4},
    {{"Spikes", "DamageCeiling", 10, Rule::FLOOR}, gv::mod_spikesceiling},
    {{"Spikes", "DamageZeta", 25, Rule::FLOOR}, gv::mod_spikeszeta},
    {{"RoboMineProjectile", "Damage", 30, Rule::FLOOR}, gv::mod_robominedamage},
    {{"BladeBot", "Damage", 60, Rule::FLOOR}, gv::mod_bladebotDamage},
    {{"NexmawPolvane", "Damage", 15, Rule::PLAIN}, gv::mod_corePolvaneDamage},
    {{"NexmawPolvane", "HealthBlue", 1, Rule::PLAIN}, gv::mod_corePolvaneHealthBlue},
    {{"NexmawPolvane", "HealthYellow", 2, Rule::PLAIN}, gv::mod_corePolvaneHealthYellow},
    {{"NexmawPolvane", "HealthRed", 2, Rule::PLAIN}, gv::mod_corePolvaneHealthRed},
    {{"NexmawVathrin", "Damage", 25, Rule::PLAIN}, gv::mod_coreVathrinDamage},
    {{"NexmawVathrin", "HealthBlue", 2, Rule::PLAIN}, gv::mod_coreVathrinHealthBlue},
    {{"NexmawVathrin", "HealthYellow", 2, Rule::PLAIN}, gv::mod_coreVathrinHealthYellow},
    {{"NexmawVathrin", "HealthRed", 2, Rule::PLAIN}, gv::mod_coreVathrinHealthRed},
    {{"NexmawGenesis", "Damage", 40, Rule::PLAIN}, gv::mod_coreGenesisDamage},
    {{"NexmawGenesis", "HealthBlue", 2, Rule::PLAIN}, gv::mod_coreGenesisHealthBlue},
    {{"NexmawGenesis", "HealthYellow", 3, Rule::PLAIN}, gv::mod_coreGenesisHealthYellow},
    {{"NexmawGenesis", "HealthRed", 3, Rule::PLAIN}, gv::mod_coreGenesisHealthRed},
    {{"NexmawPallox", "Damage", 65, Rule::PLAIN}, gv::mod_coreUlvaneDamage},
    {{"NexmawPallox", "HealthBlue", 3, Rule::PLAIN}, gv::mod_coreUlvaneHealthBlue},
    {{"NexmawPallox", "HealthYellow", 4, Rule::PLAIN}, gv::mod_coreUlvaneHealthYellow},
    {{"NexmawPallox", "HealthRed", 3, Rule::PLAIN}, gv::mod_coreUlvaneHealthRed},
};
static_assert(sizeof CREATURE_KEYS / sizeof CREATURE_KEYS[0] == 114, "the file has 114 creature keys");

void ReadColours(rt::Ctx& c) {
    const struct {
        const char* key;
        double fallback;
        rt::IVar variable;
    } colours[] = {
        {"CustomColor1Value1", 87, iv::mod_color1value1},  {"CustomColor1Value2", 111, iv::mod_color1value2},
        {"CustomColor1Value3", 93, iv::mod_color1value3},  {"CustomColor2Value1", 229, iv::mod_color2value1},
        {"CustomColor2Value2", 115, iv::mod_color2value2}, {"CustomColor2Value3", 158, iv::mod_color2value3},
        {"CustomColor3Value1", 253, iv::mod_color3value1}, {"CustomColor3Value2", 159, iv::mod_color3value2},
        {"CustomColor3Value3", 167, iv::mod_color3value3}, {"CustomColor4Value1", 252, iv::mod_color4value1},
        {"CustomColor4Value2", 252, iv::mod_color4value2}, {"CustomColor4Value3", 252, iv::mod_color4value3},
    };
    for (const auto& colour : colours)
        ReadInto(c, colour.variable, {"HXOriginalColorFilter", colour.key, colour.fallback, Rule::PLAIN});
}

}  // namespace

DynValue* qvl_Script_scr_load_mods(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_load_mods", result, argc, args};
    MARK(c); bi::ini_open(c, "modifiers.ini");
    MARK(c); c.of(obj::oControl)[iv::mod_backgroundframes] = 60;
    MARK(c); c.of(obj::oControl)[iv::mod_backgroundspeed] = 8;
    MARK(c); c.of(obj::oControl)[iv::mod_xcoordinate] = 57;
    MARK(c); c.of(obj::oControl)[iv::mod_ycoordinate] = 22;
    ReadInto(c, iv::mod_insanitymode, {"InsanityMode", "InsanityMode", 0, Rule::FLOOR});
    if (c.of(obj::oControl)[iv::mod_insanitymode] == 1) {
        MARK(c); c.of(obj::oControl)[iv::mod_bramwicks_bombjumps_easy] = 0;
    } else {
        MARK(c); c.of(obj::oControl)[iv::mod_bramwicks_bombjumps_easy] = 1;
    }
    ReadColours(c);
    SetAll(c, {iv::mod_vorlaksextremecheck, iv::mod_buttonsconfig}, 0);
    SetAll(c, {iv::mod_percentofitems, iv::mod_lowhealthwarning}, 1);
    SetAll(c, {iv::mod_earlybaby, iv::mod_quorel}, 0);
    SetAll(c, {iv::mod_diffmult, iv::vkt_quorelsuit}, 1);
    SetAll(c, {iv::mod_suitchangecheat, iv::veyramessage}, 0);
    MARK(c); c[gv::veyra_message_item_id] = -1;
    SetAll(c, {iv::mod_collecteditemsmap}, 0);
    ReadInto(c, iv::mod_etankhealthmult, {"ETankHealth", "Multiplier", 1, Rule::CAP});
    ReadInto(c, iv::mod_Mstartingcount, {"MissileStartCount", "StartingCount", 30, Rule::CAP});
    SetAll(c, {iv::mod_purerandombool, iv::mod_randomgamebool, iv::mod_splitrandom}, 0);
    SetAll(c, {iv::mod_randomitems}, 1);
    ReadInto(c, iv::mod_screwattackrun, {"RandomizerSettings", "ScrewAttackRun", 1, Rule::CAP});
    ReadInto(c, iv::mod_bombrun, {"RandomizerSettings", "BombRun", 1, Rule::CAP});
    ReadInto(c, iv::mod_powerbombrun, {"RandomizerSettings", "PowerBombsRun", 1, Rule::CAP});
    ReadInto(c, iv::mod_usemanualseed, {"RandomizerSeed", "UseManualSeed", 0, Rule::FLOOR});
    ReadInto(c, iv::mod_seed, {"RandomizerSeed", "Seed", 0, Rule::PLAIN});
    for (const GlobalKey& k : CREATURE_KEYS) {
        rt::Val value = ReadKey(c, k.key);
        MARK(c); c[k.variable] = value;
    }
    MARK(c); bi::ini_close(c);
    return c.ret();
}

DynValue* qvl_Script_mod_changes(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mod_changes", result, argc, args};
    const rt::Val value = c.arg(0);
    const rt::Val floor = c.arg(1);
    return c.ret(value < floor ? floor : value);
}

DynValue* qvl_Script_mod_changes_2(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_mod_changes_2", result, argc, args};
    const rt::Val cap = c.arg(1);
    MARK(c); rt::Val magnitude = bi::abs(c, c.arg(0));
    return c.ret(magnitude > cap ? cap : magnitude);
}
