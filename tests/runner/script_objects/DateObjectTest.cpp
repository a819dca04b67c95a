#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "JSBuiltinObjectsFixture.h"
#include "script_objects/JS_DateObject.h"
#include "script_objects/JS_DateValue.h"
#include "script_objects/JS_RegExpObject.h"

namespace {

using jstest::BuiltinObjectsTest;
using jstest::TextOf;

constexpr double DAY = 86400000.0;

TEST(DateValue, CalendarFieldsOfTimes) {
    struct Case {
        double t;
        double year, month, date;
    };
    const Case cases[] = {
        {0, 1970, 0, 1},
        {-1, 1969, 11, 31},
        {951782400000.0, 2000, 1, 29},        // 2000-02-29
        {951868800000.0, 2000, 2, 1},         // 2000-03-01
        {978220800000.0, 2000, 11, 31},       // 2000-12-31, the 366th day
        {-62135596800000.0, 1, 0, 1},         // 0001-01-01
        {-62167219200000.0 - 1, -1, 11, 31},  // the last moment of year -1
        {8.64e15, 275760, 8, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(JS_YearFromTime(c.t), c.year);
        EXPECT_EQ(JS_MonthFromTime(c.t), c.month);
        EXPECT_EQ(JS_DateFromTime(c.t), c.date);
    }
    EXPECT_EQ(JS_DaysInYear(1900), 365);
    EXPECT_EQ(JS_DaysInYear(2000), 366);
    EXPECT_EQ(JS_DaysInYear(2024), 366);
    EXPECT_TRUE(std::isnan(JS_YearFromTime(NAN)));
    // Far beyond the valid range the year is still found without looping.
    EXPECT_GT(JS_YearFromTime(1e300), 1e289);
}

TEST(DateValue, MakeRoutinesFloorAndCarry) {
    EXPECT_EQ(JS_MakeDay(2000, 2, 1), 11017);
    EXPECT_EQ(JS_MakeDay(1999, 14, 1), 11017);
    EXPECT_EQ(JS_MakeDay(2001, -1, 1), JS_MakeDay(2000, 11, 1));
    EXPECT_EQ(JS_MakeDay(2000, 11, 1) * DAY, 975628800000.0);  // 2000-12-01
    EXPECT_EQ(JS_MakeDay(1970, 0, 0.5), -1);
    EXPECT_EQ(JS_MakeTime(-0.5, 0, 0, 0), -3600000);
    EXPECT_EQ(JS_MakeTime(1, 2, 3, 4.9), 3723004);
    EXPECT_EQ(JS_MakeDate(1, 5), DAY + 5);
    EXPECT_TRUE(std::isnan(JS_MakeTime(INFINITY, 0, 0, 0)));
    EXPECT_TRUE(std::isnan(JS_MakeDay(2000, NAN, 1)));
    EXPECT_TRUE(std::isnan(JS_MakeDate(NAN, 0)));
    EXPECT_TRUE(std::isnan(JS_TimeClip(8.64e15 + 1)));
    EXPECT_EQ(JS_TimeClip(8.64e15), 8.64e15);
    EXPECT_EQ(JS_TimeClip(-1.5), -2);
}

class DateObject : public BuiltinObjectsTest {
protected:
    double Parse(const char* text) { return Call(JS_Date_parse, nullptr, {Str(text)}).real; }

    double TimeOf(ZqObjectBase* date) {
        const DynValue* primitive = JS_Object_FindOwnEntry(date, "[[PrimitiveValue]]");
        return primitive ? primitive->real : -12345;
    }

    std::string Iso(double t) {
        ZqObjectBase* date = Construct(JS_DateConstruct, {Value_Real(t)});
        DynValue text = CallMember(date, "toISOString");
        return Thrown().empty() ? TextOf(text) : "throws " + Thrown();
    }
};

TEST_F(DateObject, ParseReadsTheLeadingFieldsAndAddsTheOffset) {
    const double june1 = JS_MakeDay(2015, 5, 1) * DAY;
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"2015-06-01T12:30:00:000+01:00", june1 + 13.5 * 3600000},
        {"2015-06-01T12:30:00:000-01:30", june1 + 11 * 3600000},
        {"2015-06-01T12:30:00:250", june1 + 12.5 * 3600000 + 250},
        {"2015-06-01", june1},
        {"2015-06-01T12", june1 + 12 * 3600000},
        {"2015-06-01T1", june1},          // a field cut short keeps its default
        {"2015-06-01 12:30", june1},      // a wrong separator ends the reading
        {"2015-06-01T12:30:00.000", june1 + 12.5 * 3600000},
        {"2015", JS_MakeDay(2015, 0, 1) * DAY},
        {"201", 0},
        {"", 0},
        {"garbage", 0},
        {"2015-06-01T12:30:00:000Z", june1 + 12.5 * 3600000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parse(c.text), c.expected);
    }
    EXPECT_EQ(Call(JS_Date_parse, nullptr).real, 0);
}

TEST_F(DateObject, UtcAndTheConstructorMakeTimeValues) {
    EXPECT_EQ(Call(JS_Date_UTC, nullptr, {Value_Real(99), Value_Real(0)}).real, JS_MakeDay(1999, 0, 1) * DAY);
    const double year100 = Call(JS_Date_UTC, nullptr, {Value_Real(100), Value_Real(0)}).real;
    EXPECT_EQ(JS_YearFromTime(year100), 100);
    EXPECT_EQ(Call(JS_Date_UTC, nullptr, {Value_Real(2000), Value_Real(1), Value_Real(29), Value_Real(23), Value_Real(59),
                                          Value_Real(59), Value_Real(999)})
                  .real,
              951868800000.0 - 1);
    EXPECT_TRUE(std::isnan(Call(JS_Date_UTC, nullptr, {Value_Real(1e9), Value_Real(0)}).real));

    EXPECT_EQ(TimeOf(Construct(JS_DateConstruct, {Value_Real(1e20)})), 1e20);
    EXPECT_EQ(TimeOf(Construct(JS_DateConstruct, {Str("2015-06-01")})), JS_MakeDay(2015, 5, 1) * DAY);
    EXPECT_EQ(TimeOf(Construct(JS_DateConstruct, {Value_Real(70), Value_Real(0), Value_Real(2)})), DAY);
    const double before = double(std::time(nullptr)) * 1000;
    const double now = TimeOf(Construct(JS_DateConstruct));
    EXPECT_GE(now, before);
    EXPECT_EQ(std::fmod(now, 1000), 0);
    EXPECT_EQ(std::fmod(Call(JS_Date_now, nullptr).real, 1000), 0);

    ZqObjectBase* date = Construct(JS_DateConstruct, {Value_Real(5)});
    EXPECT_STREQ(JS_Object_GetClass(date), "Date");
    EXPECT_EQ(JS_Object_GetPrototype(date), JS_DatePrototype);
}

TEST_F(DateObject, IsoTextOfTimeValues) {
    EXPECT_EQ(Iso(0), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(Iso(951782400000.0 + 45296789), "2000-02-29T12:34:56.789Z");
    EXPECT_EQ(Iso(-1), "1969-12-31T23:59:59.999Z");
    EXPECT_EQ(Iso(-62135596800000.0), "0001-01-01T00:00:00.000Z");
    EXPECT_EQ(Iso(1e20), "throws RangeError: NoMessage");
    EXPECT_EQ(Iso(NAN), "throws RangeError: NoMessage");
    Call(JS_Date_toISOString, NewObject());
    EXPECT_EQ(Thrown(), "RangeError: NoMessage");
}

TEST_F(DateObject, OnlyToIsoStringIsImplemented) {
    ZqObjectBase* date = Construct(JS_DateConstruct, {Value_Real(0)});
    for (const char* name : {"getTime", "valueOf", "toString", "setFullYear", "toJSON"}) {
        CallMember(date, name);
        EXPECT_EQ(Thrown(), "ReferenceError: unimplemented function") << name;
    }
    // Date() as a function converts a new Date to text, which needs toString.
    Call(JS_DateCall, nullptr);
    EXPECT_EQ(Thrown(), "ReferenceError: unimplemented function");

    ZqObjectBase* constructor = Global("Date");
    ASSERT_NE(constructor, nullptr);
    struct Case {
        ZqObjectBase* function;
        double length;
    };
    DynValue now = Value_Undefined(), utc = Value_Undefined(), toIso = Value_Undefined();
    JS_Object_Get(constructor, &now, "now");
    JS_Object_Get(constructor, &utc, "UTC");
    JS_Object_Get(JS_DatePrototype, &toIso, "toISOString");
    const Case cases[] = {{constructor, 7}, {utc.obj, 7}, {now.obj, 0}, {toIso.obj, 0}};
    for (const Case& c : cases) {
        ASSERT_NE(c.function, nullptr);
        DynValue length = Value_Undefined();
        JS_Object_Get(c.function, &length, "length");
        EXPECT_EQ(length.real, c.length);
    }
    EXPECT_EQ(JS_PeekSlot(constructor, JS_SLOT_PROTOTYPE).obj, JS_DatePrototype);
}

TEST_F(DateObject, RegExpExistsOnlyByName) {
    ZqObjectBase* constructor = Global("RegExp");
    ASSERT_NE(constructor, nullptr);
    DynValue made = Value_Undefined();
    {
        ErrorCapture capture;
        JS_Call(nullptr, &made, constructor, 0, nullptr);
    }
    ASSERT_TRUE(JS_ExceptionThrown);
    JS_ExceptionThrown = 0;
    Keep(JS_ExceptionValue.obj);
    JS_ExceptionValue = Value_Undefined();
    auto construct = reinterpret_cast<BuiltinFunction>(JS_Object_FindOwnEntry(constructor, "[[Construct]]")->ptr);
    Call(construct, constructor);
    EXPECT_EQ(Thrown(), "ReferenceError: unimplemented function");
    for (const char* name : {"toString", "exec", "test"}) {
        CallMember(JS_RegExpPrototype, name, {Str("x")});
        EXPECT_EQ(Thrown(), "ReferenceError: unimplemented function") << name;
    }
    EXPECT_STREQ(JS_Object_GetClass(JS_RegExpPrototype), "RegExp");
}

}  // namespace
