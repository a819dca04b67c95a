// The call-order lint on snippets of game code, then on the game's sources
// themselves (the layer under game/runtime is the one place that may
// combine calls, since it implements them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/lint/CallOrderLint.h"
#include "game/support/SourceTree.h"

namespace {

namespace fs = std::filesystem;

TEST(CallOrderLint, SnippetsWithOneCallPerExpressionPass) {
    const char* good[] = {
        "MARK(c); rt::Val d = bi::point_distance(c, c[bv::x], c[bv::y], 0, 0);",
        "rt::Val a = bi::random(c, 10);\nrt::Val b = bi::random(c, 10);\nc[iv::sum] = a + b;",
        "if (rt::set(bi::place_free(c, c[bv::x], 0))) { bi::instance_create(c, 0, 0, obj::oItem); }",
        "for (rt::Val i = bi::irandom(c, 3); rt::set(i < 10); i += 1) scr::scr_step(c, i);",
        "WITH(c, bi::instance_nearest(c, 0, 0, obj::oEnemy)) { scr::scr_hurt(c, 1); }",
        "REPEAT(bi::irandom(c, 4)) bi::instance_create(c, 0, 0, obj::oLight);",
        "while (rt::set(scr::scr_busy(c))) bi::show_debug_message(c, \"wait\");",
        "switch (bi::irandom(c, 2)) { case 0: scr::scr_a(c); break; default: scr::scr_b(c); }",
        "if (x) scr::scr_a(c); else scr::scr_b(c);",
        "do scr::scr_a(c); while (rt::set(bi::irandom(c, 2)));",
        // Calls that only look alike: text, comments, a directive, members, a reference without call.
        "bi::show_debug_message(c, \"bi::a(c) + scr::b(c)\");",
        "bi::show_debug_message(c, R\"x(scr::b(c) \" bi::d(c))x\");  // bi::e(c)",
        "/* bi::a(c);\n scr::b(c) + */ scr::scr_c(c);",
        "#define TWICE(c) bi::a(c) + \\\n bi::b(c)\nscr::scr_c(c);",
        "rt::Val n = 1'000; char q = '\"'; bi::random(c, n); ",
        "auto ref = &bi::random; rt::Val v = holder.bi::f(c) + ref->scr::g(c) + bi::random(c, 1);",
    };
    for (const char* snippet : good) {
        const std::vector<gamelint::Finding> found = gamelint::FindCallOrderFaults(snippet);
        EXPECT_TRUE(found.empty()) << snippet << "\n-> " << (found.empty() ? "" : found[0].message);
    }
}

TEST(CallOrderLint, TwoCallsInOneExpressionOrArgumentListAreFound) {
    const struct {
        const char* snippet;
        int line;
        const char* calls;
    } bad[] = {
        {"c[iv::sum] = bi::random(c, 10) + bi::random(c, 10);", 1, "bi::random bi::random"},
        {"bi::instance_create(c, bi::irandom(c, 640),\n    bi::irandom(c, 480), obj::oItem);", 1,
         "bi::instance_create bi::irandom bi::irandom"},
        {"x = 1;\nscr::scr_hit(c, scr::scr_damage(c));", 2, "scr::scr_hit scr::scr_damage"},
        {"if (rt::set(bi::place_free(c, 0, 0)) && rt::set(scr::scr_ready(c))) {}", 1,
         "bi::place_free scr::scr_ready"},
        {"WITH(c, obj::oEnemy) c[iv::hp] = scr::scr_a(c) - bi::random(c, 2);", 1, "scr::scr_a bi::random"},
        {"for (;;) { return bi::random(c, 1)\n + bi::random(c, 2); }", 2, "bi::random bi::random"},
        {"rt::Val v = ::bi::choose(c, 1, 2) * game::scr::scr_f(c);", 1, "bi::choose scr::scr_f"},
        {"bi::instance_create(c, rt::Val{bi::irandom(c, 640)}, 0, obj::oItem);", 1,
         "bi::instance_create bi::irandom"},
        {"rt::Val v{bi::random(c, 1) + bi::random(c, 2)};", 1, "bi::random bi::random"},
    };
    for (const auto& b : bad) {
        const std::vector<gamelint::Finding> found = gamelint::FindCallOrderFaults(b.snippet);
        ASSERT_EQ(found.size(), 1u) << b.snippet;
        EXPECT_EQ(found[0].line, b.line) << b.snippet;
        EXPECT_NE(found[0].message.find(b.calls), std::string::npos) << found[0].message;
    }
    EXPECT_EQ(gamelint::FindCallOrderFaults("a = bi::f(c) + bi::g(c); b = scr::h(c, scr::k(c));").size(), 2u);
}

TEST(CallOrderLint, GameSourcesMakeOneCallPerExpression) {
    const fs::path root = gametest::SourceTree();
    ASSERT_FALSE(root.empty()) << "the source folder was not found";
    const fs::path game = root / "game";
    ASSERT_TRUE(fs::is_directory(game / "runtime")) << game;
    const fs::path runtime = game / "runtime";
    int scanned = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game)) {
        const fs::path& path = entry.path();
        const std::string ext = path.extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const auto rel = fs::relative(path, runtime);
        if (!rel.empty() && *rel.begin() != "..") continue;
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ++scanned;
        for (const gamelint::Finding& f : gamelint::FindCallOrderFaults(text.str()))
            ADD_FAILURE() << fs::relative(path, root).string() << ":" << f.line << ": " << f.message
                          << " (give each call a statement of its own)";
    }
    EXPECT_GT(scanned, 0);
}

}  // namespace
