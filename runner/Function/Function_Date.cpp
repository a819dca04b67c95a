// The date built-ins. A date value is a real count of days since
// 30 December 1899 whose fraction is the time of day; it is broken down
// through Unix seconds by the C library, in local time or UTC.

#include "Function/Function_Date.h"

#include <cmath>
#include <locale.h>

#include "Code/Code_Link.h"

bool g_DateTimezoneUTC = false;

namespace {

constexpr double SECONDS_PER_DAY = 86400.0;

void Real(DynValue* result, double value) { Value_SetReal(result, value); }

// Breaks the argument down under the time zone flag.
bool Convert(DynValue* args, int index, std::tm* out) {
    return Date_BreakDown(Arg_GetReal(args, index), g_DateTimezoneUTC, out);
}

bool ValidDate(int year, int month, int day) {
    if (year < 1970 || month < 1 || month > 12 || day < 1) return false;
    return day <= Date_DaysInMonth(year, month);
}

bool ValidTime(int hour, int minute, int second) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

// Calendar fields to a date value; a result of -1 seconds is reported (it
// is what the C library answers for a time it cannot represent).
double Create(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    int64_t seconds = Date_Compose(&fields, g_DateTimezoneUTC);
    if (seconds == -1) VMError("invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect");
    return Date_FromUnixSeconds(seconds);
}

// Increments one field of the UTC breakdown (whatever the time zone flag)
// and normalises; -1 when the date cannot be broken down.
void Increment(DynValue* result, DynValue* args, int std::tm::*field, int scale) {
    std::tm fields{};
    if (!Date_BreakDown(Arg_GetReal(args, 0), true, &fields)) {
        Real(result, -1.0);
        return;
    }
    fields.*field += Arg_GetInt32(args, 1) * scale;
    fields.tm_isdst = 0;
    Real(result, Date_FromUnixSeconds(Date_Compose(&fields, true)));
}

// A field of the breakdown under the time zone flag, or the fallback.
void Field(DynValue* result, DynValue* args, double (*pick)(const std::tm&), double fallback) {
    std::tm fields{};
    Real(result, Convert(args, 0, &fields) ? pick(fields) : fallback);
}

double DayOfYear(const std::tm& t) {
    int days = t.tm_mday;
    for (int month = 1; month <= t.tm_mon; ++month) days += Date_DaysInMonth(t.tm_year + 1900, month);
    return days;
}
double HourOfYear(const std::tm& t) { return (DayOfYear(t) - 1) * 24.0 + t.tm_hour; }
double MinuteOfYear(const std::tm& t) { return HourOfYear(t) * 60.0 + t.tm_min; }
double SecondOfYear(const std::tm& t) { return MinuteOfYear(t) * 60.0 + t.tm_sec; }

void Span(DynValue* result, DynValue* args, double scale) {
    Real(result, std::fabs(Arg_GetReal(args, 0) - Arg_GetReal(args, 1)) * scale);
}

void Compare(DynValue* result, double a, double b) { Real(result, a == b ? 0.0 : (a > b ? 1.0 : -1.0)); }

// Formats under the user's default locale for this thread only, so other
// threads keep the "C" locale the runner relies on.
void Format(DynValue* result, DynValue* args, const char* format) {
    std::tm fields{};
    if (!Convert(args, 0, &fields)) {
        Value_SetString(result, "invalid time");
        return;
    }
    char text[1024] = {};
    locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    locale_t previous = user ? uselocale(user) : static_cast<locale_t>(nullptr);
    size_t length = std::strftime(text, sizeof text, format, &fields);
    if (user) {
        uselocale(previous);
        freelocale(user);
    }
    text[length < sizeof text ? length : sizeof text - 1] = '\0';
    Value_SetString(result, text);
}

}  // namespace

// ---- conversions ---------------------------------------------------------------------------------

double Date_FromUnixSeconds(int64_t seconds) { return (double(seconds) + 0.5) / SECONDS_PER_DAY + DATE_UNIX_EPOCH; }

// Values next to the epoch are converted like any other: 25569 is exactly
// 1 January 1970.
int64_t Date_ToUnixSeconds(double date) { return int64_t((date - DATE_UNIX_EPOCH) * SECONDS_PER_DAY); }

bool Date_BreakDown(double date, bool utc, std::tm* out) {
    double days = date - DATE_UNIX_EPOCH;
    // Beyond what a 64-bit count of seconds (and the C library's year) holds.
    if (!std::isfinite(days) || std::fabs(days) > 1.0e11) return false;
    time_t seconds = time_t(Date_ToUnixSeconds(date));
    return (utc ? gmtime_r(&seconds, out) : localtime_r(&seconds, out)) != nullptr;
}

int64_t Date_Compose(std::tm* fields, bool utc) { return int64_t(utc ? timegm(fields) : mktime(fields)); }

bool Time_Now(std::tm* out) {
    const std::time_t now = std::time(nullptr);
    return (g_DateTimezoneUTC ? gmtime_r(&now, out) : localtime_r(&now, out)) != nullptr;
}

bool Date_IsLeapYear(int year) { return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0); }

int Date_DaysInMonth(int year, int month) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && Date_IsLeapYear(year) ? 29 : DAYS[month - 1];
}

// ---- built-ins ----------------------------------------------------------------------------------

void F_DateCurrentDateTime(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Real(result, Date_FromUnixSeconds(int64_t(std::time(nullptr))));
}

void F_DateCreateDateTime(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    int year = Arg_GetInt32(args, 0);
    if (year < 1900) year = 1900;
    Real(result, Create(year, Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), Arg_GetInt32(args, 3),
                        Arg_GetInt32(args, 4), Arg_GetInt32(args, 5)));
}

void F_DateCreateDate(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Real(result, Create(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), 0, 0, 0));
}

// A time alone is the fraction of a day with no date part, the same value
// date_time_of gives and date_compare_time compares.
void F_DateCreateTime(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    double seconds = Arg_GetInt32(args, 0) * 3600.0 + Arg_GetInt32(args, 1) * 60.0 + Arg_GetInt32(args, 2);
    Real(result, seconds / SECONDS_PER_DAY);
}

void F_DateValidDateTime(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    bool valid = ValidDate(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)) &&
                 ValidTime(Arg_GetInt32(args, 3), Arg_GetInt32(args, 4), Arg_GetInt32(args, 5));
    Real(result, valid ? 1.0 : 0.0);
}

void F_DateValidDate(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Real(result, ValidDate(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)) ? 1.0 : 0.0);
}

void F_DateValidTime(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Real(result, ValidTime(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)) ? 1.0 : 0.0);
}

void F_DateIncYear(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Increment(r, a, &std::tm::tm_year, 1); }
void F_DateIncMonth(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Increment(r, a, &std::tm::tm_mon, 1); }
void F_DateIncWeek(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Increment(r, a, &std::tm::tm_mday, 7); }
void F_DateIncDay(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Increment(r, a, &std::tm::tm_mday, 1); }
void F_DateIncHour(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Increment(r, a, &std::tm::tm_hour, 1); }
void F_DateIncMinute(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Increment(r, a, &std::tm::tm_min, 1); }
void F_DateIncSecond(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Increment(r, a, &std::tm::tm_sec, 1); }

void F_DateGetYear(DynValue* r, CInstance*, CInstance*, int, DynValue* a) {
    Field(r, a, [](const std::tm& t) { return t.tm_year + 1900.0; }, -1.0);
}
void F_DateGetMonth(DynValue* r, CInstance*, CInstance*, int, DynValue* a) {
    Field(r, a, [](const std::tm& t) { return t.tm_mon + 1.0; }, -1.0);
}
void F_DateGetDay(DynValue* r, CInstance*, CInstance*, int, DynValue* a) {
    Field(r, a, [](const std::tm& t) { return double(t.tm_mday); }, -1.0);
}
void F_DateGetHour(DynValue* r, CInstance*, CInstance*, int, DynValue* a) {
    Field(r, a, [](const std::tm& t) { return double(t.tm_hour); }, -1.0);
}
void F_DateGetMinute(DynValue* r, CInstance*, CInstance*, int, DynValue* a) {
    Field(r, a, [](const std::tm& t) { return double(t.tm_min); }, -1.0);
}
void F_DateGetSecond(DynValue* r, CInstance*, CInstance*, int, DynValue* a) {
    Field(r, a, [](const std::tm& t) { return double(t.tm_sec); }, -1.0);
}
void F_DateGetWeekday(DynValue* r, CInstance*, CInstance*, int, DynValue* a) {
    Field(r, a, [](const std::tm& t) { return double(t.tm_wday); }, -1.0);
}
void F_DateGetWeek(DynValue* r, CInstance*, CInstance*, int, DynValue* a) {
    Field(r, a, [](const std::tm& t) { return double(t.tm_yday / 7); }, -1.0);
}
void F_DateGetDayOfYear(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Field(r, a, DayOfYear, 0.0); }
void F_DateGetHourOfYear(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Field(r, a, HourOfYear, 0.0); }
void F_DateGetMinuteOfYear(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Field(r, a, MinuteOfYear, 0.0); }
void F_DateGetSecondOfYear(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Field(r, a, SecondOfYear, 0.0); }

void F_DateYearSpan(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Span(r, a, 0.0027378507871321013); }
void F_DateMonthSpan(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Span(r, a, 0.03285420944558522); }
void F_DateWeekSpan(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Span(r, a, 1.0 / 7.0); }
void F_DateDaySpan(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Span(r, a, 1.0); }
void F_DateHourSpan(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Span(r, a, 24.0); }
void F_DateMinuteSpan(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Span(r, a, 1440.0); }
void F_DateSecondSpan(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Span(r, a, SECONDS_PER_DAY); }

void F_DateCompareDateTime(DynValue* r, CInstance*, CInstance*, int, DynValue* a) {
    Compare(r, Arg_GetReal(a, 0), Arg_GetReal(a, 1));
}
void F_DateCompareDate(DynValue* r, CInstance*, CInstance*, int, DynValue* a) {
    Compare(r, std::trunc(Arg_GetReal(a, 0)), std::trunc(Arg_GetReal(a, 1)));
}
void F_DateCompareTime(DynValue* r, CInstance*, CInstance*, int, DynValue* a) {
    double x = Arg_GetReal(a, 0), y = Arg_GetReal(a, 1);
    Compare(r, x - std::trunc(x), y - std::trunc(y));
}
void F_DateDateOf(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Real(r, std::trunc(Arg_GetReal(a, 0))); }
void F_DateTimeOf(DynValue* r, CInstance*, CInstance*, int, DynValue* a) {
    double v = Arg_GetReal(a, 0);
    Real(r, v - std::trunc(v));
}

void F_DateDateTimeString(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Format(r, a, "%c"); }
void F_DateDateString(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Format(r, a, "%x"); }
void F_DateTimeString(DynValue* r, CInstance*, CInstance*, int, DynValue* a) { Format(r, a, "%X"); }

void F_DateDaysInMonth(DynValue* r, CInstance*, CInstance*, int, DynValue* a) {
    Field(r, a, [](const std::tm& t) { return double(Date_DaysInMonth(t.tm_year + 1900, t.tm_mon + 1)); }, 0.0);
}
void F_DateDaysInYear(DynValue* r, CInstance*, CInstance*, int, DynValue* a) {
    Field(r, a, [](const std::tm& t) { return Date_IsLeapYear(t.tm_year + 1900) ? 366.0 : 365.0; }, 365.0);
}
void F_DateLeapYear(DynValue* r, CInstance*, CInstance*, int, DynValue* a) {
    Field(r, a, [](const std::tm& t) { return Date_IsLeapYear(t.tm_year + 1900) ? 1.0 : 0.0; }, 0.0);
}

void F_DateIsToday(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    std::tm date{}, today{};
    time_t now = std::time(nullptr);
    bool haveToday = (g_DateTimezoneUTC ? gmtime_r(&now, &today) : localtime_r(&now, &today)) != nullptr;
    bool same = haveToday && Convert(args, 0, &date) && date.tm_year == today.tm_year &&
                date.tm_mon == today.tm_mon && date.tm_yday == today.tm_yday;
    Real(result, same ? 1.0 : 0.0);
}

void F_DateSetTimezone(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    g_DateTimezoneUTC = Arg_GetReal(args, 0) != 0.0;
    Real(result, 0.0);
}

void F_DateGetTimezone(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Real(result, g_DateTimezoneUTC ? 1.0 : 0.0);
}
