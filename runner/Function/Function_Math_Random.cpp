#include <cmath>
#include <cstdint>
#include <ctime>

#include "Base/Common_Random.h"
#include "Function/Function_Math.h"
#include "Function/Function_Math_Random.h"

namespace {

// The clock that randomize mixes into its seed, in microseconds.
uint64_t Random_ClockMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
}

// Two draws make a non-negative 63-bit number: the first the low word, the
// second, without its top bit, the high word.
uint64_t Draw63() {
    uint64_t low = Random_Next();
    uint64_t high = Random_Next() & 0x7FFFFFFFu;
    return high << 32 | low;
}

uint64_t Draw64() {
    uint64_t low = Random_Next();
    uint64_t high = Random_Next();
    return high << 32 | low;
}

// 0 to n inclusive, or n to 0 for a negative n. The magnitudes are taken
// unsigned so that the ends of the 64-bit range do not overflow.
int64_t Irandom(int64_t n) {
    if (n >= 0) return static_cast<int64_t>(Draw63() % (static_cast<uint64_t>(n) + 1));
    return -static_cast<int64_t>(Draw63() % (1 - static_cast<uint64_t>(n)));
}

// lo to hi inclusive for lo <= hi. A span wider than 63 bits takes a full
// 64-bit draw, which keeps the whole range reachable; narrower spans draw
// as Random_Int64 does.
int64_t IrandomRange(int64_t lo, int64_t hi) {
    uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) + 1;
    uint64_t offset;
    if (span != 0 && span <= static_cast<uint64_t>(INT64_MAX))
        offset = Draw63() % span;
    else
        offset = span == 0 ? Draw64() : Draw64() % span;
    return static_cast<int64_t>(static_cast<uint64_t>(lo) + offset);
}

double RandomRange(double a, double b) {
    double lo = b > a ? a : b;
    double hi = b > a ? b : a;
    return lo + Random_Real(1.0) * (hi - lo);
}

// The draw passes through a float, which rounds counts beyond its precision
// and can land one past the end: hence the limit.
int ChooseIndex(int count) {
    int k = static_cast<int>(std::floor(static_cast<float>(Random_Int(count))));
    return k > count - 1 ? count - 1 : k;
}

}  // namespace

int64_t Random_Int64(int64_t n) {
    uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    int64_t r = static_cast<int64_t>(Draw63() % magnitude);
    return n < 0 ? -r : r;
}

// ---- built-ins ----------------------------------------------------------------

void F_Random(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    double x = Arg_GetReal(args, 0);
    Value_SetReal(result, Random_Real(1.0) * x);
}

void F_RandomRange(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    double a = Arg_GetReal(args, 0);
    double b = Arg_GetReal(args, 1);
    Value_SetReal(result, RandomRange(a, b));
}

void F_Irandom(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, static_cast<double>(Irandom(Arg_GetInt64(args, 0))));
}

void F_IrandomRange(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    int64_t a = Arg_GetInt64(args, 0);
    int64_t b = Arg_GetInt64(args, 1);
    int64_t r = a <= b ? IrandomRange(a, b) : IrandomRange(b, a);
    Value_SetReal(result, static_cast<double>(r));
}

void F_RandomUseOldVersion(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Random_UseOldVersion(Arg_GetInt32(args, 0) > 0);
    Value_SetReal(result, 0.0);
}

void F_RandomSetSeed(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Random_SetSeed(Arg_GetUInt32(args, 0));
    Value_SetReal(result, 0.0);
}

void F_RandomGetSeed(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, static_cast<double>(Random_GetSeed()));
}

void F_Randomize(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    uint64_t v = Random_ClockMicroseconds();
    uint32_t lo = static_cast<uint32_t>(v);
    uint32_t hi = static_cast<uint32_t>(v >> 32);
    uint32_t seed = (hi + lo) ^ (lo >> 16) ^ (lo << 16);
    Value_SetReal(result, static_cast<double>(Random_SetSeed(seed)));
}

void F_Choose(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc <= 0)
        Value_SetReal(result, 0.0);
    else
        Value_Assign(result, &args[ChooseIndex(argc)]);
}

// ---- entries of the compiled game -------------------------------------------

double Random_Direct(double x) { return Random_Real(1.0) * x; }

double Random_Range_Direct(double a, double b) { return RandomRange(a, b); }

int64_t Irandom_Direct(int n) { return Irandom(n); }

// The span is taken in 64 bits: in 32 bits the full int range wraps to a
// span of 0.
int Irandom_Range_Direct(int a, int b) {
    return static_cast<int>(a < b ? IrandomRange(a, b) : IrandomRange(b, a));
}

DynValue* Choose_Direct(DynValue* result, int count, DynValue** args) {
    if (count <= 0)
        Value_SetReal(result, 0.0);
    else
        Value_Assign(result, args[ChooseIndex(count)]);
    return result;
}
