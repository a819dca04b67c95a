// Vertex buffers and formats through their built-ins, with the buffer
// family registered too for the conversions; everything made is freed
// after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Buffer/Buffer_Manager.h"
#include "Buffer/Buffer_Vertex.h"
#include "Function/Function_Registration.h"
#include "Function/Function_Vertex.h"
#include "Graphics/VertexFormat.h"
#include "runner/Graphics/BuiltinCalls.h"

class VertexBufferFixture : public BuiltinCalls {
public:
    static void RegisterBuiltins() {
        Code_Function_Free();
        InitBufferFunctions();
        InitVertexBufferFunctions();
        InitVertexFormatFunctions();
    }
    static void FreeEverything() {
        VertexBuffer_FreeAll();
        VertexFormat_FreeAll();
        Buffer_FreeAll();
        Code_Function_Free();
    }

protected:
    using Points = std::initializer_list<std::pair<double, double>>;

    // A format of the adders named, in order; its id.
    double Format(std::initializer_list<const char*> adders) {
        Call("vertex_format_begin", {});
        for (const char* adder : adders) Call(adder, {});
        return Real("vertex_format_end", {});
    }

    // Position (2D) and colour: 12 bytes a vertex.
    double PositionColour() { return Format({"vertex_format_add_position", "vertex_format_add_colour"}); }

    void Vertex(double buffer, double x, double y, double colour, double alpha = 1.0) {
        Call("vertex_position", {R(buffer), R(x), R(y)});
        Call("vertex_colour", {R(buffer), R(colour), R(alpha)});
    }

    // The bytes the buffer holds from `offset`.
    static std::vector<uint8_t> Bytes(double buffer, uint32_t offset, uint32_t count) {
        const CVertexBuffer* b = GR_VertexBuffer_Get(int32_t(buffer));
        if (!b || !b->data || offset + count > b->capacity) return {};
        return std::vector<uint8_t>(b->data + offset, b->data + offset + count);
    }

    template <typename T>
    static std::vector<uint8_t> AsBytes(std::initializer_list<T> values) {
        std::vector<uint8_t> out(values.size() * sizeof(T));
        std::memcpy(out.data(), values.begin(), out.size());
        return out;
    }

    static std::vector<DynValue> Reals(std::initializer_list<double> values) {
        std::vector<DynValue> out;
        for (double v : values) out.push_back(R(v));
        return out;
    }

    // Whether the errors since the last look include the message, reported as
    // fatal or not as asked.
    ::testing::AssertionResult Reported(const char* message, bool fatal) {
        std::string errors = Errors();
        if (errors.find(message) == std::string::npos)
            return ::testing::AssertionFailure() << "no \"" << message << "\" in: " << errors;
        if ((errors.find("FATAL") != std::string::npos) != fatal)
            return ::testing::AssertionFailure() << (fatal ? "not fatal: " : "fatal: ") << errors;
        return ::testing::AssertionSuccess();
    }
};
