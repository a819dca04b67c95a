#include "game/support/DrawRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "Object/Instance.h"
#include "game/support/GameHarness.h"

namespace gametest {

namespace {

DrawRecorder* g_recorder = nullptr;

}  // namespace

DrawRecorder::DrawRecorder(std::vector<std::string> names) {
    EXPECT_EQ(g_recorder, nullptr) << "one recorder at a time";
    g_recorder = this;
    for (const std::string& name : names) {
        int32_t id = -1;
        BuiltinFunctionEntry* entry = Code_Function_Find(name.c_str(), &id) ? Code_Function_Entry(id) : nullptr;
        EXPECT_NE(entry, nullptr) << "no built-in " << name;
        if (!entry) continue;
        m_replaced.push_back({entry, entry->function});
        entry->function = Record;
    }
}

DrawRecorder::~DrawRecorder() {
    for (const Replaced& r : m_replaced) r.entry->function = r.original;
    g_recorder = nullptr;
}

std::vector<DrawCall> DrawRecorder::Calls(const std::string& name) const {
    std::vector<DrawCall> calls;
    for (const DrawCall& call : m_calls)
        if (call.name == name) calls.push_back(call);
    return calls;
}

void DrawRecorder::Answer(const std::string& name, std::vector<double> values) {
    for (Replaced& r : m_replaced) {
        if (name != r.entry->name) continue;
        r.answers = std::move(values);
        r.next = 0;
        return;
    }
    ADD_FAILURE() << name << " is not recorded";
}

void DrawRecorder::Record(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    BuiltinFunctionEntry* entry = g_CurrentBuiltin;
    DrawCall call{entry->name, self ? self->id : -1, {}};
    for (int i = 0; i < argc; ++i) {
        DynValue copy;
        Value_CopyConstruct(&copy, &args[i]);
        if (Value_Kind(&args[i]) == VALUE_STRING) {
            call.args.push_back(GameHarness::Text(copy));
            continue;
        }
        const double real = GameHarness::Real(copy);
        char text[64];
        if (real == real)
            std::snprintf(text, sizeof text, "%.10g", real);
        else
            std::snprintf(text, sizeof text, "<kind %u>", unsigned(Value_Kind(&args[i])));
        call.args.emplace_back(text);
    }
    g_recorder->m_calls.push_back(std::move(call));
    for (Replaced& r : g_recorder->m_replaced) {
        if (r.entry != entry) continue;
        if (r.answers.empty()) {
            r.original(result, self, other, argc, args);
            continue;
        }
        Value_SetReal(result, r.answers[r.next]);
        if (r.next + 1 < r.answers.size()) ++r.next;
    }
}

}  // namespace gametest
