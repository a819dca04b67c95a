#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Function/Function_Math.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Error.h"

namespace {

constexpr const char* TAG_MATH = "Files/Function/Function_Math";

// The single-precision pi widened: degree conversions must give the game's
// exact angles (atan2 rounded to a float then times 180/PI is exactly 180).
constexpr double PI_F = 3.1415927410125732;

// Trigonometry results this close to zero are zero, so sin(pi) and dcos(90)
// come out exact.
constexpr float TRIG_SNAP = 1e-5f;
constexpr double COS_DIRECT_SNAP = 9.999999747378752e-06;
// Lengths this close to a whole number are that number.
constexpr double LENGTHDIR_SNAP = 0.0001;

constexpr double EPSILON_FOR_ZERO = 1e-11;

// Medians of up to this many values sort on the stack.
constexpr int MEDIAN_LOCAL = 32;

void SetFloat(DynValue* result, float f) { Value_SetReal(result, double(f)); }

float Snap(float r) { return std::fabs(r) < TRIG_SNAP ? 0.0f : r; }

float DegreesToRadiansFloat(float degrees) { return float(double(degrees) * PI_F / 180.0); }

float RadiansToDegreesFloat(double radians) { return float(double(float(radians)) * 180.0 / PI_F); }

// Adding +0 turns a negative zero into the zero an integer conversion gives.
float SnapToWhole(float r) {
    float whole = std::trunc(r);
    return std::fabs(r - whole) < LENGTHDIR_SNAP ? whole + 0.0f : r;
}

bool InUnitRange(float x) { return x >= -1.0f && x <= 1.0f; }

void ReportAndZero(DynValue* result, const char* message) {
    ReportRuntimeError(message, false);
    Value_SetReal(result, 0.0);
}

double RoundToInt32(double x) {
    double r = std::nearbyint(x);
    if (!(r >= double(INT32_MIN) && r <= double(INT32_MAX))) return double(INT32_MIN);
    return double(int32_t(r));
}

float Length2(float x, float y) { return float(std::sqrt(double(x * x + y * y))); }
float Length3(float x, float y, float z) { return float(std::sqrt(double(x * x + y * y + z * z))); }

// The first of equal values wins: only a strictly better one replaces it.
template <typename Better>
int PickIndex(int count, Better better, auto read) {
    int best = 0;
    double bestValue = read(0);
    for (int i = 1; i < count; ++i) {
        double v = read(i);
        if (better(v, bestValue)) {
            best = i;
            bestValue = v;
        }
    }
    return best;
}

bool Smaller(double a, double b) { return a < b; }
bool Larger(double a, double b) { return a > b; }

template <typename Better>
void SelectArgument(DynValue* result, int argc, DynValue* args, Better better) {
    if (argc <= 0) {
        Value_SetReal(result, 0.0);
        return;
    }
    int best = PickIndex(argc, better, [args](int i) { return Arg_GetReal(args, i); });
    Value_Assign(result, &args[best]);
}

template <typename Better>
DynValue* SelectPointer(DynValue* result, int count, DynValue** args, Better better) {
    if (count <= 0) {
        Value_SetReal(result, 0.0);
        return result;
    }
    int best = PickIndex(count, better, [args](int i) { return Arg_GetReal(args[i], 0); });
    Value_Assign(result, args[best]);
    return result;
}

// Ascending with NaN last: a comparison by the sign of the difference alone
// is no ordering once NaN is present, and sorting with it is undefined.
bool SortsBefore(double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

}  // namespace

// ---- rounding, powers and logarithms ---------------------------------------

void F_Abs(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Abs_Direct(Arg_GetReal(args, 0)));
}

void F_Round(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, RoundToInt32(Arg_GetReal(args, 0)));
}

void F_Floor(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, std::floor(Arg_GetReal(args, 0)));
}

void F_Ceil(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, std::ceil(Arg_GetReal(args, 0)));
}

void F_Sign(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Sign_Direct(Arg_GetReal(args, 0)));
}

void F_Frac(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    double x = Arg_GetReal(args, 0);
    Value_SetReal(result, x - std::trunc(x));
}

void F_Sqrt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    double x = Arg_GetReal(args, 0);
    if (x >= 0.0)
        Value_SetReal(result, std::sqrt(x));
    else
        ReportAndZero(result, "Cannot apply sqrt to negative number.");
}

void F_Sqr(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    double x = Arg_GetReal(args, 0);
    Value_SetReal(result, x * x);
}

void F_Exp(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, std::exp(Arg_GetReal(args, 0)));
}

void F_Ln(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, std::log(Arg_GetReal(args, 0)));
}

void F_Log2(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, std::log(Arg_GetReal(args, 0)) / std::log(2.0));
}

void F_Log10(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, std::log10(Arg_GetReal(args, 0)));
}

void F_Power(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    double x = Arg_GetReal(args, 0);
    double n = Arg_GetReal(args, 1);
    Value_SetReal(result, std::pow(x, n));
}

void F_Logn(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    double base = Arg_GetReal(args, 0);
    double x = Arg_GetReal(args, 1);
    Value_SetReal(result, std::log(x) / std::log(base));
}

void F_Degtorad(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Degtorad_Direct(Arg_GetReal(args, 0)));
}

void F_Radtodeg(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Arg_GetReal(args, 0) * 180.0 / PI_F);
}

// ---- trigonometry (single precision) ---------------------------------------

void F_Sin(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetFloat(result, Snap(float(std::sin(double(Arg_GetFloat(args, 0))))));
}

void F_Cos(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetFloat(result, Snap(float(std::cos(double(Arg_GetFloat(args, 0))))));
}

void F_Tan(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetFloat(result, Snap(float(std::tan(double(Arg_GetFloat(args, 0))))));
}

void F_Arcsin(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float x = Arg_GetFloat(args, 0);
    if (!InUnitRange(x)) return ReportAndZero(result, "Error in function arcsin().");
    SetFloat(result, Snap(float(std::asin(double(x)))));
}

void F_Arccos(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float x = Arg_GetFloat(args, 0);
    if (!InUnitRange(x)) return ReportAndZero(result, "Error in function arccos().");
    SetFloat(result, Snap(float(std::acos(double(x)))));
}

void F_Arctan(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetFloat(result, Snap(float(std::atan(double(Arg_GetFloat(args, 0))))));
}

void F_Arctan2(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float y = Arg_GetFloat(args, 0);
    float x = Arg_GetFloat(args, 1);
    SetFloat(result, Snap(float(std::atan2(double(y), double(x)))));
}

void F_Dsin(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float angle = DegreesToRadiansFloat(Arg_GetFloat(args, 0));
    SetFloat(result, Snap(float(std::sin(double(angle)))));
}

void F_Dcos(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float angle = DegreesToRadiansFloat(Arg_GetFloat(args, 0));
    SetFloat(result, Snap(float(std::cos(double(angle)))));
}

void F_Dtan(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float angle = DegreesToRadiansFloat(Arg_GetFloat(args, 0));
    SetFloat(result, Snap(float(std::tan(double(angle)))));
}

void F_Darcsin(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float x = Arg_GetFloat(args, 0);
    if (!InUnitRange(x)) return ReportAndZero(result, "Error in function arcsin().");
    SetFloat(result, Snap(RadiansToDegreesFloat(std::asin(double(x)))));
}

void F_Darccos(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float x = Arg_GetFloat(args, 0);
    if (!InUnitRange(x)) return ReportAndZero(result, "Error in function arccos().");
    SetFloat(result, Snap(RadiansToDegreesFloat(std::acos(double(x)))));
}

void F_Darctan(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetFloat(result, Snap(RadiansToDegreesFloat(std::atan(double(Arg_GetFloat(args, 0))))));
}

void F_Darctan2(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float y = Arg_GetFloat(args, 0);
    float x = Arg_GetFloat(args, 1);
    SetFloat(result, Snap(RadiansToDegreesFloat(std::atan2(double(y), double(x)))));
}

// ---- vectors and angles ----------------------------------------------------

void F_PointDistance(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float x1 = Arg_GetFloat(args, 0), y1 = Arg_GetFloat(args, 1);
    float x2 = Arg_GetFloat(args, 2), y2 = Arg_GetFloat(args, 3);
    SetFloat(result, Length2(x2 - x1, y2 - y1));
}

void F_PointDistance3d(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float x1 = Arg_GetFloat(args, 0), y1 = Arg_GetFloat(args, 1), z1 = Arg_GetFloat(args, 2);
    float x2 = Arg_GetFloat(args, 3), y2 = Arg_GetFloat(args, 4), z2 = Arg_GetFloat(args, 5);
    SetFloat(result, Length3(x2 - x1, y2 - y1, z2 - z1));
}

void F_DotProduct(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    double x1 = Arg_GetReal(args, 0), y1 = Arg_GetReal(args, 1);
    double x2 = Arg_GetReal(args, 2), y2 = Arg_GetReal(args, 3);
    Value_SetReal(result, x1 * x2 + y1 * y2);
}

void F_DotProduct3d(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    double x1 = Arg_GetReal(args, 0), y1 = Arg_GetReal(args, 1), z1 = Arg_GetReal(args, 2);
    double x2 = Arg_GetReal(args, 3), y2 = Arg_GetReal(args, 4), z2 = Arg_GetReal(args, 5);
    Value_SetReal(result, x1 * x2 + y1 * y2 + z1 * z2);
}

void F_DotProductNormalised(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float x1 = Arg_GetFloat(args, 0), y1 = Arg_GetFloat(args, 1);
    float x2 = Arg_GetFloat(args, 2), y2 = Arg_GetFloat(args, 3);
    SetFloat(result, (x1 * x2 + y1 * y2) / (Length2(x1, y1) * Length2(x2, y2)));
}

void F_DotProduct3dNormalised(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float x1 = Arg_GetFloat(args, 0), y1 = Arg_GetFloat(args, 1), z1 = Arg_GetFloat(args, 2);
    float x2 = Arg_GetFloat(args, 3), y2 = Arg_GetFloat(args, 4), z2 = Arg_GetFloat(args, 5);
    SetFloat(result, (x1 * x2 + y1 * y2 + z1 * z2) / (Length3(x1, y1, z1) * Length3(x2, y2, z2)));
}

void F_PointDirection(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float x1 = Arg_GetFloat(args, 0), y1 = Arg_GetFloat(args, 1);
    float x2 = Arg_GetFloat(args, 2), y2 = Arg_GetFloat(args, 3);
    SetFloat(result, Point_Direction_Direct(x1, y1, x2, y2));
}

void F_LengthdirX(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float len = Arg_GetFloat(args, 0);
    float dir = Arg_GetFloat(args, 1);
    SetFloat(result, Lengthdir_X_Direct(len, dir));
}

void F_LengthdirY(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float len = Arg_GetFloat(args, 0);
    float dir = Arg_GetFloat(args, 1);
    SetFloat(result, Lengthdir_Y_Direct(len, dir));
}

void F_AngleDifference(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float a = Arg_GetFloat(args, 0);
    float b = Arg_GetFloat(args, 1);
    float d = a - b;
    d = float(std::fmod(double(d), 360.0));
    d = float(std::fmod(double(d) + 540.0, 360.0));
    Value_SetReal(result, double(d) - 180.0);
}

// ---- selection and statistics ----------------------------------------------

void F_Min(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    SelectArgument(result, argc, args, Smaller);
}

void F_Max(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    SelectArgument(result, argc, args, Larger);
}

void F_Mean(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    double sum = 0.0;
    for (int i = 0; i < argc; ++i) sum += Arg_GetReal(args, i);
    Value_SetReal(result, argc > 0 ? sum / argc : 0.0);
}

void F_Median(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc <= 0) {
        Value_SetReal(result, 0.0);
        return;
    }
    double local[MEDIAN_LOCAL];
    double* values = argc <= MEDIAN_LOCAL
                         ? local
                         : static_cast<double*>(MemoryManager_Alloc(sizeof(double) * size_t(argc), TAG_MATH,
                                                                    __LINE__, false));
    for (int i = 0; i < argc; ++i) values[i] = Arg_GetReal(args, i);
    std::sort(values, values + argc, SortsBefore);
    double median = values[argc / 2];
    if (values != local) MemoryManager_Free(values);
    Value_SetReal(result, median);
}

void F_Clamp(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    double x = Arg_GetReal(args, 0);
    double lo = Arg_GetReal(args, 1);
    double hi = Arg_GetReal(args, 2);
    Value_SetReal(result, std::min(std::max(x, lo), hi));
}

void F_Lerp(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    double a = Arg_GetReal(args, 0);
    double b = Arg_GetReal(args, 1);
    double t = Arg_GetReal(args, 2);
    Value_SetReal(result, a + (b - a) * t);
}

// ---- epsilon ---------------------------------------------------------------

void F_MathSetEpsilon(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    double e = Arg_GetReal(args, 0);
    if (e >= 0.0 && e < 1.0) MathEpsilon = e == 0.0 ? EPSILON_FOR_ZERO : e;
}

void F_MathGetEpsilon(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, MathEpsilon);
}

// ---- direct entries --------------------------------------------------------

double Abs_Direct(double x) { return std::fabs(x); }

double Sign_Direct(double x) {
    if (x > 0.0) return 1.0;
    return x == 0.0 ? 0.0 : -1.0;
}

double Cos_Direct(double x) {
    double c = std::cos(x);
    return std::fabs(c) < COS_DIRECT_SNAP ? 0.0 : c;
}

double Degtorad_Direct(double x) { return x * PI_F / 180.0; }

// Degrees counter-clockwise with y growing downwards, in [0, 360); 0 - a
// keeps a straight-right direction from reading as -0.
float Point_Direction_Direct(float x1, float y1, float x2, float y2) {
    float dx = x2 - x1;
    float dy = y2 - y1;
    if (dx == 0.0f) {
        if (dy > 0.0f) return 270.0f;
        return dy < 0.0f ? 90.0f : 0.0f;
    }
    float a = RadiansToDegreesFloat(std::atan2(double(dy), double(dx)));
    return a <= 0.0f ? 0.0f - a : 360.0f - a;
}

float Lengthdir_X_Direct(float len, float dir) {
    float c = float(std::cos(double(DegreesToRadiansFloat(dir))));
    return SnapToWhole(float(double(len) * double(c)));
}

float Lengthdir_Y_Direct(float len, float dir) {
    float s = float(std::sin(double(DegreesToRadiansFloat(dir))));
    return SnapToWhole(float(-(double(len) * double(s))));
}

DynValue* Min_Direct(DynValue* result, int count, DynValue** args) {
    return SelectPointer(result, count, args, Smaller);
}

DynValue* Max_Direct(DynValue* result, int count, DynValue** args) {
    return SelectPointer(result, count, args, Larger);
}
