// Where the harmless Bramwicks appear: now and then on top of the solid
// blocks of a new room, above the Vorlak eggs as more of the area's Vorlak
// die, and in the fixed set-up of the ship room; and the checks that tell a
// randomized game's elder Bramwick platforms whether the player needs them.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::string RoomName(rt::Ctx& c) {
    MARK(c); const rt::Val name = bi::room_get_name(c, c[bv::room]);
    return name.text() ? name.text() : "";
}

// Characters `from` and `from + 1` of the room's name, counting from 1.
std::string RoomChars(rt::Ctx& c, size_t from) {
    const std::string name = RoomName(c);
    return name.size() >= from + 1 ? name.substr(from - 1, 2) : name.size() >= from ? name.substr(from - 1) : "";
}

bool Exists(rt::Ctx& c, const rt::Asset& object) {
    MARK(c); const rt::Val found = bi::instance_exists(c, object);
    return rt::set(found);
}

// A Vorlak encounter: its trigger or the creature itself.
bool VorlakEncounter(rt::Ctx& c, bool creatures) {
    const rt::Asset* const triggers[] = {&obj::oMAlphaTriggerProx, &obj::oMAlpha2TriggerProx,
                                         &obj::oMalpha3TriggerProx, &obj::oMAlphaTriggerA2,
                                         &obj::oMGammaTriggerProx,  &obj::oMGammaA3BTrigger};
    for (const rt::Asset* t : triggers)
        if (Exists(c, *t)) return true;
    if (!creatures) return false;
    const rt::Asset* const others[] = {&obj::oSaveStation, &obj::oMZeta_Cocoon, &obj::oMOmega, &obj::oQueen,
                                       &obj::oItem};
    for (const rt::Asset* o : others)
        if (Exists(c, *o)) return true;
    return false;
}

// Steps 1 to 6 of a room entry: whether this room rolls for babies.
bool Rolls(rt::Ctx& c) {
    const std::string name = RoomName(c);
    if (c[iv::juststarted] > 0 || name == "rm_a0h01") return false;
    if (c[gv::lastSpawnRoom] == c[bv::room]) return false;
    MARK(c); c[gv::lastSpawnRoom] = c[bv::room];
    const std::string area = RoomChars(c, 5);
    if (area == "7b" || area == "7c" || VorlakEncounter(c, true)) return false;
    if ((name == "rm_a0h05" && !rt::set(c[gv::event][0])) || name == "rm_a0h14" || name == "rm_a0h15") return false;
    if (c[gv::roomsSinceLastSpawn] > 1) {
        MARK(c); c[gv::roomsSinceLastSpawn] -= 1;
        return false;
    }
    MARK(c); c[gv::roomsSinceLastSpawn] = 3;
    MARK(c); const rt::Val r = bi::irandom(c, 99);
    return r < c.arg(2);
}

bool LineFree(rt::Ctx& c, const rt::Val& px, double from, double to, const rt::Asset& object) {
    MARK(c); const rt::Val found =
        bi::collision_line(c, px, c[bv::y] - from, px, c[bv::y] - to, object, 0, 1);
    return found == rt::NOONE;
}

// The tests on one drawn solid, run with it as self; the cheap ones first.
// Answers the camouflage sprite and the column, or -1 when it hosts none.
rt::Val Host(rt::Ctx& c, rt::Val& px) {
    MARK(c); const rt::Val parent = bi::object_get_parent(c, c[bv::object_index]);
    if (parent == obj::oSlope) return -1;
    MARK(c); const rt::Val breakable = scr::is_breakable_block(c, c[bv::object_index]);
    if (breakable != 0) return -1;
    const rt::Val x = c[bv::x], y = c[bv::y];
    if (!(y >= 32 && y < c[bv::room_height] && x >= 96 && x < c[bv::room_width] - 96)) return -1;
    if (c[gv::waterlevel] != 0 && !(y < c[gv::waterlevel])) return -1;
    if (!(c[bv::image_xscale] == 1 && c[bv::image_yscale] == 1)) return -1;
    MARK(c); const rt::Val columns = bi::floor(c, c[bv::sprite_width] / 16);
    MARK(c); const rt::Val column = bi::irandom(c, columns - 1);
    px = x + 8 + 16 * column;
    if (!LineFree(c, px, 8, 64, obj::oSolid)) return -1;
    for (const rt::Asset* spikes : {&obj::oSpikePlant, &obj::oSpikes, &obj::oPlantSpikes})
        if (!LineFree(c, px, 8, 32, *spikes)) return -1;
    MARK(c); const rt::Val above = scr::get_ground_tile(c, px, y - 40);
    if (above != -1) return -1;
    MARK(c); const rt::Val sprite = scr::baby_bramwick_sprite(c, px, y + 8);
    return sprite;
}

}  // namespace

DynValue* qvl_Script_spawn_random_bramwick(CInstance* self, CInstance* other, DynValue* result, int argc,
                                           DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_spawn_random_bramwick", result, argc, args};
    if (!Rolls(c)) return c.ret();
    MARK(c); const rt::Val list = bi::ds_list_create(c);
    MARK(c); const rt::Val solids = bi::instance_number(c, obj::oSolid);
    const rt::Val budget = solids * c.arg(0);
    const rt::Val most = c.arg(1);
    // The list's membership kept as flags too: the redraws near the end of
    // a large room would otherwise search the list thousands of times. And
    // the solids in instance order, taken once, stand for instance_find,
    // which walks them all on every call; the run makes no solid. A with
    // loop visits them last first.
    std::vector<char> drawn(size_t(std::max(0, solids.i32())), 0);
    std::vector<double> order;
    order.reserve(drawn.size());
    WITH(c, obj::oSolid) {
        order.push_back(rt::Val(c[bv::id]).real());
    }
    std::reverse(order.begin(), order.end());
    double attempts = 0, created = 0;
    while (attempts < budget && created < most && attempts < double(drawn.size())) {
        attempts += 1;
        rt::Val k;
        do {
            MARK(c); k = bi::irandom(c, solids - 1);
        } while (drawn[size_t(k.i32())]);
        drawn[size_t(k.i32())] = 1;
        MARK(c); bi::ds_list_add(c, list, k);
        const size_t nth = size_t(k.i32());
        const rt::Val s = nth < order.size() ? rt::Val(order[nth]) : rt::Val(rt::NOONE);
        WITH(c, s) {
            rt::Val px;
            const rt::Val sprite = Host(c, px);
            if (sprite == -1) break;
            created += 1;
            MARK(c); const rt::Val baby = bi::instance_create(c, px, c[bv::y], obj::oBabyBramwick);
            MARK(c); c.of(baby)[bv::sprite_index] = sprite;
        }
    }
    MARK(c); bi::ds_list_destroy(c, list);
    return c.ret();
}

namespace {

// The share of the egg's area whose Vorlak are dead; negative: no area.
double DeadShare(rt::Ctx& c) {
    MARK(c); const rt::Val name = bi::room_get_name(c, c[bv::room]);
    MARK(c); const rt::Val digit = bi::string_char_at(c, name, 5);
    const char* d = digit.text();
    if (!d || d[0] < '0' || d[0] > '9') return -1;
    MARK(c); const rt::Val area = bi::real(c, digit);
    static const struct {
        int first, last;
    } ranges[] = {{0, 0}, {1, 4}, {5, 12}, {13, 22}, {27, 32}, {33, 40}, {41, 45}};
    const double a = area.real();
    if (!(a >= 0 && a <= 6 && a == std::trunc(a))) return -1;
    int first = ranges[int(a)].first, last = ranges[int(a)].last;
    if (a == 0 && name.text() && std::string(name.text()) == "rm_a0h18") first = 25, last = 26;
    rt::Val sum = 0;
    for (int n = first; n <= last; ++n) sum += c[gv::vordead][n];
    return (sum / (last - first + 1)).real();
}

void SwayFrequency(rt::Ctx& c, const rt::Target& baby, rt::IVar v, double factor) {
    MARK(c); const rt::Val range = bi::random_range(c, 0.015, 0.025);
    MARK(c); const rt::Val sign = bi::choose(c, -1, 1);
    MARK(c); baby[v] = factor * sign * range;
}

}  // namespace

// The range of each frequency is drawn before its sign.
DynValue* qvl_Script_spawn_scavenger_bramwick(CInstance* self, CInstance* other, DynValue* result, int argc,
                                              DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_spawn_scavenger_bramwick", result, argc, args};
    if (VorlakEncounter(c, false)) return c.ret();
    const double share = DeadShare(c);
    if (share < 0) return c.ret();
    MARK(c); const rt::Val count = bi::floor(c, share * 3);
    static const struct {
        double dx, depth;
    } layouts[4][3] = {{}, {{0, 1}}, {{-10, 1}, {10, 2}}, {{-13, 1}, {0, 3}, {13, 2}}};
    static const double amplitudes[4] = {0, 16, 6, 3};
    const int n = int(count.real());
    if (n < 1 || n > 3) return c.ret();
    if (n == 3) {
        MARK(c); const bool egg1 = c[bv::object_index] == obj::oMEgg1;
        if (egg1) {
            MARK(c); c[iv::frame] = 6;
        } else {
            MARK(c); c[bv::image_index] = 2;
        }
    }
    for (int b = 0; b < n; ++b) {
        MARK(c); const rt::Val id =
            bi::instance_create(c, c[bv::x] + layouts[n][b].dx, c[bv::y] - 23, obj::oBabyBramwick);
        const rt::Target baby = c.of(id);
        MARK(c); baby[iv::scavenge] = c[bv::id];
        MARK(c); baby[bv::depth] = c[bv::depth] - layouts[n][b].depth;
        SwayFrequency(c, baby, iv::frequency_x, 1);
        MARK(c); baby[iv::amplitude_x] = amplitudes[n];
        SwayFrequency(c, baby, iv::frequency_y, 2);
        MARK(c); baby[iv::amplitude_y] = 5;
        MARK(c); baby[bv::alarm][0] = 1;
    }
    return c.ret();
}

DynValue* qvl_Script_spawn_cendral_bramwicks(CInstance* self, CInstance* other, DynValue* result, int argc,
                                             DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_spawn_cendral_bramwicks", result, argc, args};
    if (c[gv::event][307] == 1) {
        MARK(c); const rt::Val text = scr::get_text(c, "ScanEvents", "ScanEnvironment");
        MARK(c); scr::scan_log(c, 6, text, 180, 1);
        static const double elders[4][2] = {{2360, 1008}, {2436, 996}, {6208, 1072}, {6288, 1088}};
        for (const auto& at : elders) {
            MARK(c); bi::instance_create(c, at[0], at[1], obj::oElderBramwick);
        }
    }
    MARK(c); const rt::Val egg = bi::instance_create(c, 6112, 1136, obj::oMEgg1);
    MARK(c); c.of(egg)[bv::visible] = 0;
    static const double babies[2][3] = {{4042, 398, -93}, {4055, 398, -92}};
    for (const auto& at : babies) {
        MARK(c); const rt::Val id = bi::instance_create(c, at[0], at[1], obj::oBabyBramwick);
        const rt::Target baby = c.of(id);
        MARK(c); baby[bv::depth] = at[2];
        MARK(c); baby[iv::scavenge] = obj::oMEgg1;
        SwayFrequency(c, baby, iv::frequency_x, 1);
        SwayFrequency(c, baby, iv::frequency_y, 2);
        MARK(c); baby[iv::amplitude_x] = 3;
        MARK(c); baby[iv::amplitude_y] = 3;
        MARK(c); baby[bv::alarm][0] = 1;
    }
    return c.ret();
}

namespace {

// 1 as soon as one of the items named by the digits is collected.
template <int... Items>
DynValue* Ability(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args, const char* name) {
    rt::Ctx c{self, other, name, result, argc, args};
    for (int item : {Items...})
        if (c[gv::item][item] == 1) return c.ret(1);
    return c.ret(0);
}

}  // namespace

#define ABILITY_CHECK(DIGITS, ...)                                                                         \
    DynValue* qvl_Script_scr_bramwicks_##DIGITS(CInstance* self, CInstance* other, DynValue* result, int argc, \
                                                DynValue** args) {                                         \
        return Ability<__VA_ARGS__>(self, other, result, argc, args, "qvl_Script_scr_bramwicks_" #DIGITS);    \
    }
ABILITY_CHECK(02467, 0, 2, 4, 6, 7)
ABILITY_CHECK(2467, 2, 4, 6, 7)
ABILITY_CHECK(246, 2, 4, 6)
ABILITY_CHECK(2468, 2, 4, 6, 8)
ABILITY_CHECK(48, 4, 8)
ABILITY_CHECK(67, 6, 7)
ABILITY_CHECK(46, 4, 6)
ABILITY_CHECK(26, 2, 6)
ABILITY_CHECK(267, 2, 6, 7)
#undef ABILITY_CHECK
