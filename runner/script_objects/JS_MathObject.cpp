#include "script_objects/JS_MathObject.h"

#include <bit>
#include <cmath>
#include <limits>

#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Construct.h"
#include "script_objects/JS_Function_Builtins.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_NumberObject.h"
#include "script_objects/JS_Object.h"

namespace {

const double NOT_A_NUMBER = std::bit_cast<double>(JS_NAN_BITS);
constexpr double INFINITE = std::numeric_limits<double>::infinity();

void Unary(DynValue* result, int argc, DynValue* args, double (*function)(double)) {
    if (argc < 1) {
        Value_SetReal(result, NOT_A_NUMBER);
        return;
    }
    double x;
    if (!JS_ArgumentToNumber(&args[0], &x)) return;
    Value_SetReal(result, function(x));
}

// Reads two arguments in the given order; false when the native must return.
bool TwoNumbers(int argc, DynValue* args, int first, double* a, double* b, DynValue* result) {
    if (argc < 2) {
        Value_SetReal(result, NOT_A_NUMBER);
        return false;
    }
    const int second = 1 - first;
    double values[2];
    if (!JS_ArgumentToNumber(&args[first], &values[first])) return false;
    if (!JS_ArgumentToNumber(&args[second], &values[second])) return false;
    *a = values[0];
    *b = values[1];
    return true;
}

double Round(double x) {
    const double r = std::nearbyint(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return -2147483648.0;
    return r;
}

double Pow(double base, double exponent) {
    if (std::isnan(exponent)) return NOT_A_NUMBER;
    if (exponent == 0.0) return 1.0;
    if (std::isnan(base)) return NOT_A_NUMBER;
    // The library answers 1 for these; the script language answers NaN.
    if (std::isinf(exponent) && std::fabs(base) == 1.0) return NOT_A_NUMBER;
    return std::pow(base, exponent);
}

void Extreme(DynValue* result, int argc, DynValue* args, bool greatest) {
    double best = greatest ? -INFINITE : INFINITE;
    for (int i = 0; i < argc; ++i) {
        double x;
        if (!JS_ArgumentToNumber(&args[i], &x)) return;
        // Nothing compares above or below NaN, so once taken it stays.
        if (std::isnan(x) || (greatest ? x > best : x < best)) best = x;
    }
    Value_SetReal(result, best);
}

}  // namespace

void JS_Math_abs(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Unary(result, argc, args, [](double x) { return std::fabs(x); });
}
void JS_Math_acos(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Unary(result, argc, args, [](double x) { return std::acos(x); });
}
void JS_Math_asin(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Unary(result, argc, args, [](double x) { return std::asin(x); });
}
void JS_Math_atan(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Unary(result, argc, args, [](double x) { return std::atan(x); });
}
void JS_Math_ceil(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Unary(result, argc, args, [](double x) { return std::ceil(x); });
}
void JS_Math_cos(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Unary(result, argc, args, [](double x) { return std::cos(x); });
}
void JS_Math_exp(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Unary(result, argc, args, [](double x) { return std::exp(x); });
}
void JS_Math_floor(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Unary(result, argc, args, [](double x) { return std::floor(x); });
}
void JS_Math_log(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Unary(result, argc, args, [](double x) { return std::log(x); });
}
void JS_Math_sin(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Unary(result, argc, args, [](double x) { return std::sin(x); });
}
void JS_Math_sqrt(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Unary(result, argc, args, [](double x) { return std::sqrt(x); });
}
void JS_Math_tan(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Unary(result, argc, args, [](double x) { return std::tan(x); });
}
void JS_Math_round(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Unary(result, argc, args, Round);
}

void JS_Math_atan2(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    double y, x;
    if (TwoNumbers(argc, args, 0, &y, &x, result)) Value_SetReal(result, std::atan2(y, x));
}

void JS_Math_pow(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    double base, exponent;
    if (TwoNumbers(argc, args, 1, &base, &exponent, result)) Value_SetReal(result, Pow(base, exponent));
}

void JS_Math_max(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Extreme(result, argc, args, true);
}

void JS_Math_min(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Extreme(result, argc, args, false);
}

void JS_InitMathObject() {
    DynValue made = Value_Undefined();
    JS_NewObject(&made, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* math = made.obj;
    math->AddStringProperty("[[Class]]", "Math", 0);
    math->AddObjectProperty("[[Prototype]]", JS_ObjectPrototype, 0);

    static const struct {
        const char* name;
        double value;
    } CONSTANTS[] = {
        {"E", 2.718281828459045},      {"LN10", 2.302585092994046},  {"LN2", 0.6931471805599453},
        {"LOG2E", 1.4426950408889634}, {"LOG10E", 0.4342944819032518}, {"PI", 3.141592653589793},
        {"SQRT1_2", 0.7071067811865476}, {"SQRT2", 1.4142135623730951},
    };
    for (const auto& constant : CONSTANTS) math->AddRealProperty(constant.name, constant.value, 0);

    static const struct {
        const char* name;
        BuiltinFunction routine;
    } MEMBERS[] = {
        {"abs", JS_Math_abs},   {"acos", JS_Math_acos},   {"asin", JS_Math_asin},     {"atan", JS_Math_atan},
        {"atan2", JS_Math_atan2}, {"ceil", JS_Math_ceil}, {"cos", JS_Math_cos},       {"exp", JS_Math_exp},
        {"floor", JS_Math_floor}, {"log", JS_Math_log},   {"max", JS_Math_max},       {"min", JS_Math_min},
        {"pow", JS_Math_pow},   {"random", JS_Math_random}, {"round", JS_Math_round}, {"sin", JS_Math_sin},
        {"sqrt", JS_Math_sqrt}, {"tan", JS_Math_tan},
    };
    for (const auto& member : MEMBERS) JS_AddNativeMember(math, member.name, member.routine, 0, 0);
    GlobalInstance->AddObjectProperty("Math", math, 0);
}
