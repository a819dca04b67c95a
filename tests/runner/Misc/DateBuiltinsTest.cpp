// The date built-ins called by name, with dates broken down in UTC so the
// results do not depend on the machine's time zone.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Function/Function_Date.h"
#include "runner/Object/EventGame.h"

namespace {

class DateBuiltins : public EventGame {
protected:
    void SetUp() override {
        EventGame::SetUp();
        Boot({});
        m_wasUTC = g_DateTimezoneUTC;
        Reals("date_set_timezone", {1});
    }
    void TearDown() override {
        g_DateTimezoneUTC = m_wasUTC;
        EventGame::TearDown();
    }
    static double Reals(const char* name, const std::vector<double>& reals) {
        std::vector<DynValue> args;
        for (double r : reals) args.push_back(Value_Real(r));
        return Call(name, nullptr, nullptr, args);
    }
    // The date value of a UTC moment, made by the built-in under test.
    static double At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        return Reals("date_create_datetime", {double(year), double(month), double(day), double(hour),
                                              double(minute), double(second)});
    }
    bool m_wasUTC = false;
};

constexpr double HALF_SECOND = 0.5 / 86400.0;

TEST_F(DateBuiltins, CreationCountsDaysFromTheEpochWithTheHalfSecond) {
    EXPECT_DOUBLE_EQ(At(2020, 1, 1), 43831.0 + HALF_SECOND);
    EXPECT_DOUBLE_EQ(At(1970, 1, 1), 25569.0 + HALF_SECOND);
    EXPECT_DOUBLE_EQ(Reals("date_create_date", {2020, 1, 1}), 43831.0 + HALF_SECOND);
    // Fields out of range are normalised by the calendar: 32 January is 1 February.
    EXPECT_DOUBLE_EQ(Reals("date_create_date", {2020, 1, 32}), At(2020, 2, 1));
    EXPECT_DOUBLE_EQ(Reals("date_get_timezone", {}), 1.0);
}

TEST_F(DateBuiltins, FieldsOfABrokenDownDate) {
    double moment = At(2020, 3, 1, 5, 6, 7);  // a Sunday after a leap day
    struct Case {
        const char* name;
        double date;
        double expected;
    } cases[] = {
        {"date_get_year", moment, 2020},
        {"date_get_month", moment, 3},
        {"date_get_day", moment, 1},
        {"date_get_hour", moment, 5},
        {"date_get_minute", moment, 6},
        {"date_get_second", moment, 7},
        {"date_get_weekday", moment, 0},
        {"date_get_weekday", At(2020, 1, 1), 3},
        {"date_get_week", moment, 60 / 7},
        {"date_get_day_of_year", At(2020, 1, 1), 1},
        {"date_get_day_of_year", moment, 61},
        {"date_get_day_of_year", At(2021, 12, 31), 365},
        {"date_get_hour_of_year", At(2020, 1, 1, 5), 5},
        {"date_get_minute_of_year", At(2020, 1, 2, 0, 3), 1443},
        {"date_get_second_of_year", At(2020, 1, 1, 0, 1, 2), 62},
        {"date_days_in_month", At(2020, 2, 10), 29},
        {"date_days_in_month", At(2100, 2, 10), 28},
        {"date_days_in_month", At(2021, 4, 10), 30},
        {"date_days_in_year", At(2000, 6, 1), 366},
        {"date_days_in_year", At(2100, 6, 1), 365},
        {"date_leap_year", At(2024, 6, 1), 1},
        {"date_leap_year", At(1900, 6, 1), 0},
        // The epoch itself is 1 January 1970, not a date decades later.
        {"date_get_year", 25569.0, 1970},
        {"date_get_day", 25569.00005, 1},
        {"date_get_year", 25568.99995, 1969},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Reals(c.name, {c.date}), c.expected) << c.name << " of " << c.date;
}

TEST_F(DateBuiltins, DatesThatCannotBeBrokenDownGiveTheFallbacks) {
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300};
    struct Case {
        const char* name;
        double fallback;
    } cases[] = {
        {"date_get_year", -1},        {"date_get_weekday", -1},       {"date_get_week", -1},
        {"date_get_day_of_year", 0},  {"date_get_second_of_year", 0}, {"date_days_in_month", 0},
        {"date_days_in_year", 365},   {"date_leap_year", 0},          {"date_is_today", 0},
        {"date_inc_day", -1},
    };
    for (double date : bad)
        for (const Case& c : cases) EXPECT_DOUBLE_EQ(Reals(c.name, {date, 1}), c.fallback) << c.name << " of " << date;
    std::vector<DynValue> args{Value_Real(bad[0])};
    EXPECT_EQ(CallText("date_datetime_string", args), "invalid time");
}

TEST_F(DateBuiltins, IncrementsNormaliseInUTCWhateverTheTimeZone) {
    Reals("date_set_timezone", {0});
    double start = 0;
    {
        Reals("date_set_timezone", {1});
        start = At(2020, 1, 31, 23, 59, 59);
        Reals("date_set_timezone", {0});
    }
    struct Case {
        const char* name;
        double n;
        double expected;  // made under UTC below
        int y, mo, d, h, mi, s;
    } cases[] = {
        {"date_inc_second", 1, 0, 2020, 2, 1, 0, 0, 0},
        {"date_inc_minute", -60, 0, 2020, 1, 31, 22, 59, 59},
        {"date_inc_hour", 1, 0, 2020, 2, 1, 0, 59, 59},
        {"date_inc_day", 29, 0, 2020, 2, 29, 23, 59, 59},
        {"date_inc_week", 2, 0, 2020, 2, 14, 23, 59, 59},
        {"date_inc_month", 1, 0, 2020, 3, 2, 23, 59, 59},  // 31 February rolls over
        {"date_inc_year", -1, 0, 2019, 1, 31, 23, 59, 59},
    };
    std::vector<double> got;
    for (const Case& c : cases) got.push_back(Reals(c.name, {start, c.n}));
    Reals("date_set_timezone", {1});
    for (size_t i = 0; i < got.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_DOUBLE_EQ(got[i], At(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.name;
    }
}

TEST_F(DateBuiltins, ValidityTables) {
    struct Case {
        const char* name;
        std::vector<double> args;
        double expected;
    } cases[] = {
        {"date_valid_date", {1969, 12, 31}, 0},
        {"date_valid_date", {1970, 1, 1}, 1},
        {"date_valid_date", {2000, 2, 29}, 1},
        {"date_valid_date", {2100, 2, 29}, 0},
        {"date_valid_date", {2023, 2, 29}, 0},
        {"date_valid_date", {2024, 4, 31}, 0},
        {"date_valid_date", {2024, 12, 31}, 1},
        {"date_valid_date", {2024, 13, 1}, 0},
        {"date_valid_date", {2024, 0, 1}, 0},
        {"date_valid_date", {2024, 1, 0}, 0},
        {"date_valid_time", {23, 59, 59}, 1},
        {"date_valid_time", {24, 0, 0}, 0},
        {"date_valid_time", {0, 60, 0}, 0},
        {"date_valid_time", {0, 0, 60}, 0},
        {"date_valid_time", {-1, 0, 0}, 0},
        {"date_valid_datetime", {2000, 2, 29, 23, 59, 59}, 1},
        {"date_valid_datetime", {2000, 2, 30, 0, 0, 0}, 0},
        {"date_valid_datetime", {2000, 2, 29, 0, -1, 0}, 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Reals(c.name, c.args), c.expected) << c.name << " case " << &c - cases;
}

TEST_F(DateBuiltins, SpansComparisonsAndParts) {
    double v = 43831.25;
    struct Case {
        const char* name;
        std::vector<double> args;
        double expected;
    } cases[] = {
        {"date_day_span", {v, v + 1.5}, 1.5},
        {"date_day_span", {v + 1.5, v}, 1.5},
        {"date_week_span", {v, v + 14}, 2},
        {"date_hour_span", {v, v + 0.5}, 12},
        {"date_minute_span", {v, v + 1}, 1440},
        {"date_second_span", {v, v + 1}, 86400},
        {"date_year_span", {v, v + 365.25}, 1},
        {"date_month_span", {v, v + 365.25}, 12},
        {"date_compare_date", {43831.9, 43831.1}, 0},
        {"date_compare_time", {43831.9, 43831.1}, 1},
        {"date_compare_datetime", {43831.9, 43831.1}, 1},
        {"date_compare_datetime", {43831.1, 43831.9}, -1},
        {"date_compare_datetime", {v, v}, 0},
        {"date_compare_date", {43830.9, 43831.1}, -1},
        {"date_date_of", {43831.75}, 43831},
        {"date_time_of", {43831.75}, 0.75},
        {"date_time_of", {-1.25}, -0.25},
    };
    for (const Case& c : cases) EXPECT_NEAR(Reals(c.name, c.args), c.expected, 1e-9) << c.name;
}

TEST_F(DateBuiltins, ATimeAloneIsTheFractionOfADay) {
    double time = Reals("date_create_time", {6, 30, 0});
    EXPECT_DOUBLE_EQ(time, 6.5 / 24.0);
    EXPECT_DOUBLE_EQ(Reals("date_get_hour", {time}), 6);
    EXPECT_DOUBLE_EQ(Reals("date_get_minute", {time}), 30);
    // It compares by time of day with a full date-time.
    EXPECT_DOUBLE_EQ(Reals("date_compare_time", {time, At(2020, 5, 5, 6, 30, 0)}), -1);  // the half second
    EXPECT_DOUBLE_EQ(Reals("date_compare_time", {time, At(2020, 5, 5, 6, 29, 0)}), 1);
}

TEST_F(DateBuiltins, TodayAndTheCurrentMoment) {
    double now = Reals("date_current_datetime", {});
    EXPECT_GT(now, 43831.0);
    EXPECT_DOUBLE_EQ(Reals("date_is_today", {now}), 1);
    EXPECT_DOUBLE_EQ(Reals("date_is_today", {now - 2}), 0);
    EXPECT_DOUBLE_EQ(Reals("date_is_today", {now + 366}), 0);
    std::vector<DynValue> args{Value_Real(now)};
    EXPECT_NE(CallText("date_time_string", args), "invalid time");
    EXPECT_NE(CallText("date_date_string", {Value_Real(now)}), "");
}

}  // namespace
