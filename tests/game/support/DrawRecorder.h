// Records the calls game code makes to chosen built-ins (the drawing ones,
// typically), with their arguments, while still carrying each call out: a
// test then reads what was drawn, where and in which order, though the
// offscreen device keeps no picture to look at. One recorder at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Code/Code_Function.h"

namespace gametest {

struct DrawCall {
    std::string name;
    int32_t self;  // the calling instance's id, -1 for none
    // Numbers as "%.10g" texts, strings as they are, other kinds as "<kind N>".
    std::vector<std::string> args;
};

class DrawRecorder {
public:
    // Starts recording the named built-ins; each must exist in the runner.
    explicit DrawRecorder(std::vector<std::string> names);
    ~DrawRecorder();
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;

    const std::vector<DrawCall>& Calls() const { return m_calls; }
    // The recorded calls of one built-in, in order.
    std::vector<DrawCall> Calls(const std::string& name) const;
    void Clear() { m_calls.clear(); }
    // From now on the recorded built-in is not carried out and answers
    // `value`: a surface the display-less harness cannot make, for example.
    void Answer(const std::string& name, double value) { Answer(name, std::vector<double>{value}); }
    // The same with one value per call, in order; the last one repeats.
    void Answer(const std::string& name, std::vector<double> values);

private:
    static void Record(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

    struct Replaced {
        BuiltinFunctionEntry* entry;
        BuiltinFunction original;
        std::vector<double> answers{};
        size_t next = 0;
    };
    std::vector<Replaced> m_replaced;
    std::vector<DrawCall> m_calls;
};

}  // namespace gametest
