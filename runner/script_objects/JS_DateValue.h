// Time values and the day, month and year arithmetic on them, the Date
// constructor, Date called as a function, and Date.now, Date.UTC and
// Date.parse. A time value is a real: milliseconds since 1970-01-01T00:00:00
// UTC. There is no local time zone, so local and UTC times coincide.
#pragma once

#include "Code/Value.h"

class CInstance;

constexpr double JS_MS_PER_DAY = 86400000.0;
constexpr double JS_MAX_TIME = 8.64e15;

// The invalid time value: a NaN with every fraction bit set.
extern double JS_InvalidTime;

double JS_DaysInYear(double year);
double JS_DayFromYear(double year);
double JS_TimeFromYear(double year);
// The largest year whose start is at or before t; NaN for a non-finite t.
double JS_YearFromTime(double t);
// 0 … 11.
double JS_MonthFromTime(double t);
// 1 … 31.
double JS_DateFromTime(double t);
// The parts are floored; invalid when any part is non-finite.
double JS_MakeTime(double hours, double minutes, double seconds, double ms);
// The day number of a date; months outside 0 … 11 carry into the year.
double JS_MakeDay(double year, double month, double date);
double JS_MakeDate(double day, double time);
// Invalid beyond ±8.64e15 ms; else floored.
double JS_TimeClip(double t);

// result becomes a Date object holding the time value.
void JS_NewDateObject(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args, double time);
// new Date(...): now without arguments; a string is parsed; one other value
// is taken as the time; two or more are year, month, date, hours, minutes,
// seconds and ms.
void JS_DateConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// Date(...): the text of the Date object new Date(...) would make.
void JS_DateCall(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// Date.now: whole seconds, as milliseconds.
void JS_Date_now(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// Date.UTC(year, month, date, hours, minutes, seconds, ms): years 0 … 99
// mean 1900 … 1999.
void JS_Date_UTC(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// Date.parse("YYYY-MM-DDTHH:MM:SS:mmm+HH:MM"): any leading run of the
// fields; the offset is added to the time.
void JS_Date_parse(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
