// Dates as reals counting days since 30 December 1899 (25569 is the Unix
// epoch), the time zone they are broken down in, and the date built-ins.
#pragma once

#include <cstdint>
#include <ctime>

#include "Code/Code_Function.h"
#include "Code/Value.h"

constexpr double DATE_UNIX_EPOCH = 25569.0;

// False (the initial value) breaks dates down in local time, true in UTC.
extern bool g_DateTimezoneUTC;

double Date_FromUnixSeconds(int64_t seconds);
int64_t Date_ToUnixSeconds(double date);
// Breaks the date down in UTC or local time; false when the C library cannot.
bool Date_BreakDown(double date, bool utc, std::tm* out);
// The broken-down time back to Unix seconds (-1 when it cannot be represented).
int64_t Date_Compose(std::tm* fields, bool utc);
// The current moment broken down under the date time zone setting (the
// current_* variables); false when the C library cannot.
bool Time_Now(std::tm* out);
bool Date_IsLeapYear(int year);
// Days of a month (1..12) of a year; 0 for a month outside 1..12.
int Date_DaysInMonth(int year, int month);

void F_DateCurrentDateTime(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateCreateDateTime(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateCreateDate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateCreateTime(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateValidDateTime(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateValidDate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateValidTime(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateIncYear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateIncMonth(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateIncWeek(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateIncDay(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateIncHour(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateIncMinute(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateIncSecond(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateGetYear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateGetMonth(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateGetDay(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateGetHour(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateGetMinute(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateGetSecond(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateGetWeekday(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateGetWeek(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateGetDayOfYear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateGetHourOfYear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateGetMinuteOfYear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateGetSecondOfYear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateYearSpan(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateMonthSpan(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateWeekSpan(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateDaySpan(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateHourSpan(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateMinuteSpan(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateSecondSpan(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateCompareDateTime(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateCompareDate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateCompareTime(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateDateOf(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateTimeOf(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateDateTimeString(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateDateString(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateTimeString(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateDaysInMonth(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateDaysInYear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateLeapYear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateIsToday(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateSetTimezone(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DateGetTimezone(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
