// The player's look on the game as kt4v carries it: one sprite selection in
// the quorel mode with the gravity suit (every triple a name lookup), and
// one End Step with the Draw event that copies the surface twelve times.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "BenchDevice.h"
#include "Object/Instance.h"
#include "game/support/GameHarness.h"
#include "runtime/Game.h"

void qvl_Object_oCharacter_Step_2(CInstance* self, CInstance* other);
void qvl_Object_oCharacter_Draw_0(CInstance* self, CInstance* other);

namespace {

struct Look {
    gametest::GameHarness h;
    int32_t player = -1;

    Look() {
        benchdevice::Open(640, 480);
        h.BootGame("rm_a0h02");
        h.Step(1);
        const std::vector<CInstance*> controllers = h.InstancesOf("oControl");
        const int32_t control = controllers.empty() ? h.Create("oControl", 0, 0) : controllers[0]->id;
        player = h.Create("oCharacter", 100, 100);
        rt::Ctx c = Ctx();
        c.of(rt::Val(control))[iv::mod_quorel] = 1;
        c.of(rt::Val(control))[iv::mod_suitchangecheat] = 0;
        c.of(rt::Val(control))[iv::vkt_quorelsuit] = 0;
        c[gv::currentsuit] = 2;
        c[gv::screwattack] = 0;
        c[gv::spacejump] = 0;
        c[gv::godmode] = 0;
    }
    rt::Ctx Ctx() { return rt::Ctx{h.Instance(player), h.Instance(player), "bench"}; }
};

// Running right with the missile arm raised: the run triple, the arm rows
// and the closing effects.
void BM_SelectionQuorelGravity(benchmark::State& state) {
    Look look;
    rt::Ctx c = look.Ctx();
    c[iv::state] = c[iv::RUNNING];
    c[iv::facing] = c[iv::RIGHT];
    c[iv::aimdirection] = 2;
    c[iv::armmsl] = 1;
    c[iv::walking] = 0;
    c[iv::turning] = 0;
    c[bv::image_index] = 3;
    for (auto _ : state) scr::chStepSetSprite(c);
    state.counters["triple"] = c[bv::sprite_index] == spr::sRunAimUR_quorel_gravity;
}
BENCHMARK(BM_SelectionQuorelGravity)->Unit(benchmark::kMicrosecond);

// Every layer of the draw event that can hold at once: plain, hurt, plant,
// drain, charge, the speed flash at its two-copy phase and a parasite glow.
void BM_EndStepAndDraw(benchmark::State& state) {
    Look look;
    rt::Ctx c = look.Ctx();
    c[iv::state] = c[iv::STANDING];
    c[iv::facing] = c[iv::LEFT];
    c[iv::invincible] = 10;
    c[iv::plantdrain] = 1;
    c[iv::monster_drain] = 1;
    c[iv::chargebeam] = 1;
    c[iv::speedboost] = 1;
    c[iv::fxtimer] = 2;
    c[iv::xGlow] = 2;
    CInstance* self = look.h.Instance(look.player);
    for (auto _ : state) {
        qvl_Object_oCharacter_Step_2(self, self);
        qvl_Object_oCharacter_Draw_0(self, self);
    }
    state.counters["surface"] = bi::surface_exists(c, c[iv::surf]) > 0.5;
}
BENCHMARK(BM_EndStepAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
