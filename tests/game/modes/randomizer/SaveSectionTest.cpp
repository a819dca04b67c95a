// The save file's randomizer section: the writer's text, a round trip of the
// 95 values bit for bit, a short line completed by the defaults, and lists
// that do not pile up over many saves and loads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/modes/modifiers/ModifiersGame.h"
#include "modes/modifiers/ItemLocations.h"

namespace {

using namespace modifierstest;

// The save subsystem's line reader: the entry of `list` at `i`, then i + 1.
DynValue* FakeReadline(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "readline", result, argc, args};
    rt::Val entry = bi::ds_list_find_value(c, c[iv::list], c[iv::i]);
    c[iv::i] += 1;
    return c.ret(entry);
}

std::string Base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t n = 0; n < bytes.size(); n += 3) {
        uint32_t group = uint32_t(uint8_t(bytes[n])) << 16;
        if (n + 1 < bytes.size()) group |= uint32_t(uint8_t(bytes[n + 1])) << 8;
        if (n + 2 < bytes.size()) group |= uint8_t(bytes[n + 2]);
        out += digits[(group >> 18) & 63];
        out += digits[(group >> 12) & 63];
        out += n + 1 < bytes.size() ? digits[(group >> 6) & 63] : '=';
        out += n + 2 < bytes.size() ? digits[group & 63] : '=';
    }
    return out;
}

uint64_t Bits(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

class SaveSection : public ModifiersGame {
protected:
    void SetUp() override {
        ModifiersGame::SetUp();
        CreateController();
    }
    // The 94 values of oControl in the section's order.
    std::vector<rt::IVar> Order() {
        std::vector<rt::IVar> order;
        for (const modifiers::ItemLocation& location : modifiers::LOCATIONS)
            if (location.number != 9) order.push_back(location.variable);
        for (rt::IVar v : {iv::mod_purerandombool, iv::mod_randomgamebool, iv::mod_splitrandom, iv::mod_quorel,
                           iv::mod_diffmult, iv::veyramessage, iv::mod_gravity})
            order.push_back(v);
        return order;
    }
    // Reads a section line as the save loader does.
    void Load(const std::string& text) {
        h.PutFile("section.txt", Base64(text) + "\n");
        rt::Ctx& c = Ctx(control);
        rt::Val file = bi::file_text_open_read(c, "section.txt");
        ASSERT_GE(Num(file), 0);
        {
            rt::ScriptFake readline(scr::readline, FakeReadline);
            Run(control, scr::sv6_get_random, file);
        }
        bi::file_text_close(Ctx(control), file);
    }
    std::string Write() { return Str(Run(control, scr::sv6_randomizer)); }
};

TEST_F(SaveSection, TheWriterGivesOneHundredTwentyReals) {
    SetGlobal(gv::gamemode, 3);
    const std::string text = Write();
    EXPECT_EQ(text.substr(0, 16), "2E01000078000000");
    EXPECT_EQ(text.size(), 2896u);
}

TEST_F(SaveSection, ARoundTripRestoresEveryValueBitForBit) {
    const std::vector<rt::IVar> order = Order();
    ASSERT_EQ(order.size(), 94u);
    for (size_t n = 0; n < order.size(); ++n) Put(control, order[n], 1.0 / (n + 3) + double(n));
    SetGlobal(gv::gamemode, 1.0 / 7);
    const std::string text = Write();
    for (rt::IVar v : order) Put(control, v, -1);
    SetGlobal(gv::gamemode, -1);
    Load(text);
    for (size_t n = 0; n < order.size(); ++n)
        EXPECT_EQ(Bits(Num(Get(control, order[n]))), Bits(1.0 / (n + 3) + double(n))) << "position " << n;
    EXPECT_EQ(Bits(Num(Global(gv::gamemode))), Bits(1.0 / 7));
    EXPECT_EQ(Bits(Num(Get(control, iv::mod_gravity))), Bits(1.0 / 96 + 93)) << "the gravity suit at position 93";
}

TEST_F(SaveSection, AShortLineIsCompletedByTheDefaults) {
    rt::Ctx& c = Ctx(control);
    for (double difficulty : {1.0, 2.0}) {
        rt::Val list = bi::ds_list_create(c);
        for (int n = 0; n < 90; ++n) bi::ds_list_add(c, list, 500 + n);
        const std::string text = Str(bi::ds_list_write(c, list));
        bi::ds_list_destroy(c, list);
        SetGlobal(gv::difficulty, difficulty);
        for (rt::IVar v : {iv::mod_quorel, iv::mod_diffmult, iv::veyramessage, iv::mod_gravity}) Put(control, v, 77);
        SetGlobal(gv::gamemode, 3);
        Load(text);
        EXPECT_EQ(Num(Get(control, iv::mod_bombs)), 500);
        EXPECT_EQ(Num(Get(control, iv::mod_splitrandom)), 589) << "position 89, the last present";
        EXPECT_EQ(Num(Get(control, iv::mod_quorel)), 0);
        EXPECT_EQ(Num(Get(control, iv::mod_diffmult)), difficulty);
        EXPECT_EQ(Num(Get(control, iv::veyramessage)), 0);
        EXPECT_EQ(Num(Get(control, iv::mod_gravity)), 9);
        EXPECT_EQ(Num(Global(gv::gamemode)), 0);
    }
    SetGlobal(gv::difficulty, 0);
}

TEST_F(SaveSection, AnEmptyLineLoadsTheHomeItemsAndAQuorelMultiplier) {
    Load("");
    for (const modifiers::ItemLocation& location : modifiers::LOCATIONS)
        EXPECT_EQ(Num(Get(control, location.variable)), location.number);
    EXPECT_EQ(Num(Get(control, iv::mod_diffmult)), 1);
    Put(control, iv::mod_quorel, 1);
    Put(control, iv::mod_diffmult, 0);
    Run(control, scr::scr_load_undefined);
    EXPECT_EQ(Num(Get(control, iv::mod_diffmult)), 4);
    Put(control, iv::mod_diffmult, 2);
    Run(control, scr::scr_load_undefined);
    EXPECT_EQ(Num(Get(control, iv::mod_diffmult)), 2) << "a defined multiplier stays";
}

TEST_F(SaveSection, ListsStayFlatOverManySavesAndLoads) {
    rt::Ctx& c = Ctx(control);
    rt::Val probe = bi::ds_list_create(c);
    const double first = Num(probe);
    bi::ds_list_destroy(c, probe);
    for (int n = 0; n < 100; ++n) Load(Write());
    probe = bi::ds_list_create(Ctx(control));
    EXPECT_EQ(Num(probe), first) << "every list of the section was released";
    bi::ds_list_destroy(Ctx(control), probe);
}

}  // namespace
