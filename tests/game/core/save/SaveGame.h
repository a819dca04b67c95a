// The game with its controller, in a folder of its own, holding a game state
// that every saved variable marks apart: what the player scripts of another
// subsystem would set up is put in place here.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "Function/Function_Dialog.h"
#include "core/save/SaveKeys.h"
#include "game/modes/modifiers/ModifiersGame.h"

namespace savetest {

using namespace modifierstest;

class SaveGame : public ModifiersGame {
protected:
    void SetUp() override {
        ModifiersGame::SetUp();
        CreateController();
    }
    // The corrupted-file messages wait in the runner's dialog queue.
    void TearDown() override {
        DialogQueue_Reset();
        ModifiersGame::TearDown();
    }

    // The state arrays at their sizes, every entry its own value.
    void FillState() {
        const struct {
            rt::GVar array;
            int count;
            double base;
        } arrays[] = {{gv::item, 350, 1000}, {gv::event, 350, 2000}, {gv::log, 50, 3000}, {gv::newlog, 50, 4000},
                      {gv::hint, 20, 5000},  {gv::vordead, 100, 6000}, {gv::l, 8, 7000}};
        for (const auto& a : arrays)
            for (int n = 0; n < a.count; ++n) SetGlobal(a.array, n, a.base + n + 0.25);
        rt::Ctx& c = Ctx(-1);
        for (int a = 0; a < 80; ++a)
            for (int b = 0; b < 80; ++b) c[gv::dmap](a, b) = a * 80 + b + 0.5;
    }

    // The file's bytes as they lie in the save folder; empty when missing.
    std::string Bytes(const std::string& name) {
        std::ifstream in(h.GameFolder() + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& name) { return std::ifstream(h.GameFolder() + name).good(); }

    int32_t Caller() { return control; }
    rt::Val Call(const rt::Script& script) { return Run(Caller(), script); }
    template <class A, class... B>
    rt::Val Call(const rt::Script& script, const A& a, const B&... b) {
        return Run(Caller(), script, rt::Val(a), rt::Val(b)...);
    }

    // The file deciphered as a reader deciphers it, through a copy.
    std::string Deciphered(const std::string& name) {
        h.PutFile("plain.tmp", Bytes(name));
        Call(scr::crypt, "plain.tmp", save::FileKey().c_str(), 2);
        return Bytes("plain.tmp");
    }
};

}  // namespace savetest
