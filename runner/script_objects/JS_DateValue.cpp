#include "script_objects/JS_DateValue.h"

#include <bit>
#include <cmath>
#include <ctime>

#include "Code/Code_Function.h"
#include "Function/UTF8.h"
#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_DateObject.h"
#include "script_objects/JS_Exception.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"

double JS_InvalidTime = std::bit_cast<double>(JS_NAN_BITS);

namespace {

constexpr double MS_PER_HOUR = 3600000.0;
constexpr double MS_PER_MINUTE = 60000.0;
constexpr double MS_PER_SECOND = 1000.0;
constexpr double MS_PER_AVERAGE_YEAR = JS_MS_PER_DAY * 365.2425;

// Days before each month in a common year; a leap day counts from month 2.
constexpr double MONTH_START[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool NonFinite(double d) { return JS_IsNonFinite(d); }

// Leap-year days (0 or 1) and the day within the year of a finite time.
double LeapDays(double year) { return JS_DaysInYear(year) - 365; }

double DayWithinYear(double t, double year) { return std::floor(t / JS_MS_PER_DAY) - JS_DayFromYear(year); }

double Now() { return double(int64_t(std::time(nullptr))) * 1000.0; }

// Date.UTC and the constructor's many-argument form. `count` arguments are
// present (at most seven are read).
double TimeFromParts(int count, DynValue* args) {
    double parts[7] = {0, 0, 1, 0, 0, 0, 0};
    for (int i = 0; i < count && i < 7; ++i) parts[i] = Arg_GetReal(args, i);
    const double yearDigits = std::trunc(parts[0]);
    if (!std::isnan(parts[0]) && yearDigits >= 0 && yearDigits <= 99) parts[0] += 1900;
    return JS_TimeClip(JS_MakeDate(JS_MakeDay(parts[0], parts[1], parts[2]),
                                   JS_MakeTime(parts[3], parts[4], parts[5], parts[6])));
}

// The fields of "YYYY-MM-DDTHH:MM:SS:mmm+HH:MM", each with the separator
// before it; SIGN stands for "+" or "-".
constexpr uint32_t SIGN = 1;
struct DateField {
    uint32_t separator;  // 0 for none
    int digits;
};
constexpr DateField DATE_FIELDS[] = {
    {0, 4}, {'-', 2}, {'-', 2}, {'T', 2}, {':', 2}, {':', 2}, {':', 3}, {SIGN, 2}, {':', 2},
};
enum { YEAR, MONTH, DAY, HOURS, MINUTES, SECONDS, MILLISECONDS, OFFSET_HOURS, OFFSET_MINUTES, FIELD_COUNT };

double ParseTime(const char* text) {
    double values[FIELD_COUNT] = {1970, 1, 1, 0, 0, 0, 0, 0, 0};
    double sign = 1;
    const char* cursor = text;
    for (int field = 0; field < FIELD_COUNT; ++field) {
        const DateField& f = DATE_FIELDS[field];
        if (f.separator == SIGN) {
            const uint32_t c = UTF8_DecodeChar(&cursor);
            if (c != '+' && c != '-') break;
            sign = c == '-' ? -1 : 1;
        } else if (f.separator != 0 && UTF8_DecodeChar(&cursor) != f.separator) {
            break;
        }
        double value = 0;
        int read = 0;
        for (; read < f.digits; ++read) {
            const uint32_t c = UTF8_DecodeChar(&cursor);
            if (c < '0' || c > '9') break;
            value = value * 10 + (c - '0');
        }
        if (read < f.digits) break;
        values[field] = value;
    }
    const double time = JS_MakeDate(JS_MakeDay(values[YEAR], values[MONTH] - 1, values[DAY]),
                                    JS_MakeTime(values[HOURS], values[MINUTES], values[SECONDS], values[MILLISECONDS]));
    return time + sign * JS_MakeTime(values[OFFSET_HOURS], values[OFFSET_MINUTES], 0, 0);
}

}  // namespace

// ---- arithmetic ----------------------------------------------------------------

double JS_DaysInYear(double y) {
    return std::fmod(y, 4) == 0 && (std::fmod(y, 100) != 0 || std::fmod(y, 400) == 0) ? 366 : 365;
}

double JS_DayFromYear(double y) {
    return 365 * (y - 1970) + std::floor((y - 1969) / 4) - std::floor((y - 1901) / 100) +
           std::floor((y - 1601) / 400);
}

double JS_TimeFromYear(double y) { return JS_DayFromYear(std::floor(y)) * JS_MS_PER_DAY; }

double JS_YearFromTime(double t) {
    if (NonFinite(t)) return std::bit_cast<double>(JS_NAN_BITS);
    // The average-year estimate is off by at most one year; the bound on the
    // steps keeps years beyond 2^53, where y - 1 == y, from looping.
    double y = std::floor(t / MS_PER_AVERAGE_YEAR) + 1970;
    for (int step = 0; step < 4 && JS_TimeFromYear(y) > t; ++step) y -= 1;
    for (int step = 0; step < 4 && JS_TimeFromYear(y + 1) <= t; ++step) y += 1;
    return y;
}

double JS_MonthFromTime(double t) {
    const double year = JS_YearFromTime(t);
    const double d = DayWithinYear(t, year);
    const double l = LeapDays(year);
    static constexpr double MONTH_END[12] = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
    for (int month = 0; month < 12; ++month) {
        if (d < MONTH_END[month] + (month == 0 ? 0 : l)) return month;
    }
    return -1;
}

double JS_DateFromTime(double t) {
    const double year = JS_YearFromTime(t);
    const double d = DayWithinYear(t, year);
    const double l = LeapDays(year);
    const double month = JS_MonthFromTime(t);
    if (month == 0) return d + 1;
    if (month == 1) return d - 30;
    // Months from March on, and the -1 of a day outside the year, count from
    // the month's start with the leap day.
    const int m = month < 0 ? 11 : int(month);
    return d - (MONTH_START[m] - 1) - l;
}

double JS_MakeTime(double hours, double minutes, double seconds, double ms) {
    if (NonFinite(hours) || NonFinite(minutes) || NonFinite(seconds) || NonFinite(ms)) return JS_InvalidTime;
    return std::floor(hours) * MS_PER_HOUR + std::floor(minutes) * MS_PER_MINUTE + std::floor(seconds) * MS_PER_SECOND +
           std::floor(ms);
}

double JS_MakeDay(double year, double month, double date) {
    if (NonFinite(year) || NonFinite(month) || NonFinite(date)) return JS_InvalidTime;
    const double m = std::floor(month);
    const double ym = std::floor(year) + std::floor(m / 12);
    double mn = std::fmod(m, 12);
    if (mn < 0) mn += 12;
    const double start = MONTH_START[int(mn)] + (mn >= 2 ? LeapDays(ym) : 0);
    return std::floor((JS_TimeFromYear(ym) + start * JS_MS_PER_DAY) / JS_MS_PER_DAY) + std::floor(date) - 1;
}

double JS_MakeDate(double day, double time) {
    if (NonFinite(day) || NonFinite(time)) return JS_InvalidTime;
    return day * JS_MS_PER_DAY + time;
}

double JS_TimeClip(double t) {
    if (NonFinite(t) || std::fabs(t) > JS_MAX_TIME) return JS_InvalidTime;
    return std::floor(t);
}

// ---- the Date constructor and its statics ------------------------------------------

void JS_NewDateObject(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args, double time) {
    JS_NewObject(result, self, other, argc, args);
    ZqObjectBase* date = result->obj;
    if (JS_DatePrototype) date->AddObjectProperty("[[Prototype]]", JS_DatePrototype, 0);
    date->AddStringProperty("[[Class]]", "Date", 0);
    date->AddBoolProperty("[[Extensible]]", true, 0);
    date->AddRealProperty("[[PrimitiveValue]]", time, 0);
}

void JS_DateConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    double time;
    if (argc == 0) {
        time = Now();
    } else if (argc == 1 && args[0].kind == VALUE_STRING) {
        DynValue parsed = Value_Undefined();
        JS_Date_parse(&parsed, self, other, argc, args);
        time = parsed.real;
    } else if (argc == 1) {
        time = Arg_GetReal(args, 0);
    } else {
        time = TimeFromParts(argc, args);
        if (JS_ExceptionThrown) time = 0;
    }
    JS_NewDateObject(result, self, other, argc, args, time);
}

void JS_DateCall(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    DynValue date = Value_Undefined();
    JS_DateConstruct(&date, self, other, argc, args);
    DynValue text = Value_Undefined();
    const int status = F_JS_ToString(&text, &date);
    Value_Release(&date);
    if (status == JS_STATUS_REFUSED) JS_ThrowTypeError("NoMessage");
    if (status != JS_STATUS_OK) {
        Value_Release(&text);
        return;
    }
    Value_Release(result);
    *result = text;
}

void JS_Date_now(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetReal(result, Now()); }

void JS_Date_UTC(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, TimeFromParts(argc, args));
}

void JS_Date_parse(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    DynValue text = Value_Undefined();
    if (argc > 0 && F_JS_ToString(&text, &args[0]) == JS_STATUS_OK) {
        const char* chars = Value_GetStringText(&text);
        Value_SetReal(result, ParseTime(chars ? chars : ""));
    } else {
        Value_SetReal(result, ParseTime(""));
    }
    Value_Release(&text);
}
