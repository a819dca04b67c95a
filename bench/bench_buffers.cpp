// Typed buffer writes and reads over 10 MB against plain code that copies
// the same values into and out of a byte block with memcpy. Each pair
// converts the same script values, so the difference is what the buffer
// layer adds: its kind and alignment rules, bounds and the value kinds.
// The "Builtin" runs go through buffer_write and buffer_read by id, as
// compiled game code calls them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Buffer/Buffer_Manager.h"
#include "Buffer/IBuffer.h"
#include "Code/Code_Function.h"
#include "Code/Value.h"
#include "Function/Function_Registration.h"

namespace {

constexpr int32_t BLOCK = 10 * 1024 * 1024;
constexpr const char* TEXT = "item_0123456789";  // 16 bytes with its terminator
constexpr int32_t TEXT_BYTES = 16;

int32_t WidthOf(int32_t type) { return type == buffer_string ? TEXT_BYTES : Buffer_TypeSize(type); }

DynValue SampleValue(int32_t type) {
    if (type != buffer_string) return Value_Real(type == buffer_f32 ? 1.25 : 200.0);
    DynValue v = Value_Undefined();
    Value_SetString(&v, TEXT);
    return v;
}

// ---- the buffer layer ----------------------------------------------------------------

void BM_BufferWrite(benchmark::State& state) {
    int32_t type = int32_t(state.range(0));
    Buffer_Standard buffer(BLOCK, buffer_fixed, 1);
    DynValue value = SampleValue(type);
    int32_t count = BLOCK / WidthOf(type);
    for (auto _ : state) {
        buffer.Seek(0, 0);
        for (int32_t i = 0; i < count; ++i) buffer.Write(type, &value);
        benchmark::DoNotOptimize(buffer.data);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * count * WidthOf(type));
    Value_Release(&value);
}
BENCHMARK(BM_BufferWrite)->Arg(buffer_u8)->Arg(buffer_f32)->Arg(buffer_string)->Unit(benchmark::kMillisecond);

void BM_BufferRead(benchmark::State& state) {
    int32_t type = int32_t(state.range(0));
    Buffer_Standard buffer(BLOCK, buffer_fixed, 1);
    DynValue value = SampleValue(type);
    int32_t count = BLOCK / WidthOf(type);
    for (int32_t i = 0; i < count; ++i) buffer.Write(type, &value);
    DynValue out = Value_Real(0.0);
    for (auto _ : state) {
        buffer.Seek(0, 0);
        for (int32_t i = 0; i < count; ++i) buffer.Read(type, &out);
        benchmark::DoNotOptimize(&out);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * count * WidthOf(type));
    Value_Release(&out);
    Value_Release(&value);
}
BENCHMARK(BM_BufferRead)->Arg(buffer_u8)->Arg(buffer_f32)->Arg(buffer_string)->Unit(benchmark::kMillisecond);

// A fast buffer takes bytes only.
void BM_FastBufferWriteRead(benchmark::State& state) {
    Buffer_Fast buffer(BLOCK, 1);
    DynValue value = Value_Real(200.0), out = Value_Real(0.0);
    for (auto _ : state) {
        buffer.Seek(0, 0);
        for (int32_t i = 0; i < BLOCK; ++i) buffer.Write(buffer_u8, &value);
        buffer.Seek(0, 0);
        for (int32_t i = 0; i < BLOCK; ++i) buffer.Read(buffer_u8, &out);
        benchmark::DoNotOptimize(&out);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * BLOCK * 2);
}
BENCHMARK(BM_FastBufferWriteRead)->Unit(benchmark::kMillisecond);

// ---- through the built-in table ----------------------------------------------------

int32_t BuiltinId(const char* name) {
    int32_t id = -1;
    if (!Code_Function_Find(name, &id)) InitBufferFunctions();
    Code_Function_Find(name, &id);
    return id;
}

void BM_BuiltinWrite(benchmark::State& state) {
    int32_t type = int32_t(state.range(0));
    int32_t write = BuiltinId("buffer_write");
    int32_t id = Buffer_Create(BLOCK, buffer_fixed, 1);
    DynValue args[3] = {Value_Real(id), Value_Real(type), SampleValue(type)};
    DynValue* pointers[3] = {&args[0], &args[1], &args[2]};
    DynValue result = Value_Real(0.0);
    int32_t count = BLOCK / WidthOf(type);
    for (auto _ : state) {
        Buffer_Get(id)->Seek(0, 0);
        for (int32_t i = 0; i < count; ++i) Builtin_CallById(nullptr, nullptr, &result, 3, write, pointers);
        benchmark::DoNotOptimize(&result);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * count * WidthOf(type));
    Value_Release(&args[2]);
    Buffer_Free(id);
}
BENCHMARK(BM_BuiltinWrite)->Arg(buffer_u8)->Arg(buffer_f32)->Arg(buffer_string)->Unit(benchmark::kMillisecond);

void BM_BuiltinRead(benchmark::State& state) {
    int32_t type = int32_t(state.range(0));
    int32_t read = BuiltinId("buffer_read");
    int32_t id = Buffer_Create(BLOCK, buffer_fixed, 1);
    DynValue value = SampleValue(type);
    int32_t count = BLOCK / WidthOf(type);
    for (int32_t i = 0; i < count; ++i) Buffer_Get(id)->Write(type, &value);
    DynValue args[2] = {Value_Real(id), Value_Real(type)};
    DynValue* pointers[2] = {&args[0], &args[1]};
    DynValue result = Value_Real(0.0);
    for (auto _ : state) {
        Buffer_Get(id)->Seek(0, 0);
        for (int32_t i = 0; i < count; ++i) Builtin_CallById(nullptr, nullptr, &result, 2, read, pointers);
        benchmark::DoNotOptimize(&result);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * count * WidthOf(type));
    Value_Release(&result);
    Value_Release(&value);
    Buffer_Free(id);
}
BENCHMARK(BM_BuiltinRead)->Arg(buffer_u8)->Arg(buffer_f32)->Arg(buffer_string)->Unit(benchmark::kMillisecond);

// ---- memcpy-based code doing the same work ------------------------------------------

// Converts the value as the buffer does and copies its bytes to the cursor.
void PlainWrite(uint8_t* block, int32_t* cursor, int32_t type, const DynValue* value) {
    switch (type) {
    case buffer_u8: {
        uint8_t b = uint8_t(int32_t(value->real));
        std::memcpy(block + *cursor, &b, 1);
        *cursor += 1;
        break;
    }
    case buffer_f32: {
        float f = buffer_value::RealToFloat(value->real);  // NaN and infinities as 0, as buffers store them
        std::memcpy(block + *cursor, &f, 4);
        *cursor += 4;
        break;
    }
    default: {
        const char* text = Value_GetStringText(value);
        size_t n = std::strlen(text) + 1;
        std::memcpy(block + *cursor, text, n);
        *cursor += int32_t(n);
        break;
    }
    }
}

void BM_MemcpyWrite(benchmark::State& state) {
    int32_t type = int32_t(state.range(0));
    std::vector<uint8_t> block(BLOCK);
    DynValue value = SampleValue(type);
    int32_t count = BLOCK / WidthOf(type);
    for (auto _ : state) {
        int32_t cursor = 0;
        for (int32_t i = 0; i < count; ++i) {
            benchmark::DoNotOptimize(&value);
            PlainWrite(block.data(), &cursor, type, &value);
        }
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * count * WidthOf(type));
    Value_Release(&value);
}
BENCHMARK(BM_MemcpyWrite)->Arg(buffer_u8)->Arg(buffer_f32)->Arg(buffer_string)->Unit(benchmark::kMillisecond);

// Copies the bytes at the cursor out and makes the same value a read gives.
void PlainRead(const uint8_t* block, int32_t* cursor, int32_t type, DynValue* out) {
    switch (type) {
    case buffer_u8: {
        uint8_t b;
        std::memcpy(&b, block + *cursor, 1);
        Value_SetReal(out, b);
        *cursor += 1;
        break;
    }
    case buffer_f32: {
        float f;
        std::memcpy(&f, block + *cursor, 4);
        Value_SetReal(out, f);
        *cursor += 4;
        break;
    }
    default: {
        const char* text = reinterpret_cast<const char*>(block + *cursor);
        size_t n = std::strlen(text);
        Value_SetString(out, text);
        *cursor += int32_t(n + 1);
        break;
    }
    }
}

void BM_MemcpyRead(benchmark::State& state) {
    int32_t type = int32_t(state.range(0));
    std::vector<uint8_t> block(BLOCK);
    DynValue value = SampleValue(type);
    int32_t count = BLOCK / WidthOf(type);
    int32_t cursor = 0;
    for (int32_t i = 0; i < count; ++i) PlainWrite(block.data(), &cursor, type, &value);
    DynValue out = Value_Real(0.0);
    for (auto _ : state) {
        cursor = 0;
        for (int32_t i = 0; i < count; ++i) PlainRead(block.data(), &cursor, type, &out);
        benchmark::DoNotOptimize(&out);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * count * WidthOf(type));
    Value_Release(&out);
    Value_Release(&value);
}
BENCHMARK(BM_MemcpyRead)->Arg(buffer_u8)->Arg(buffer_f32)->Arg(buffer_string)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
