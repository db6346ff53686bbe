/*
 * Checks which closing month a date belongs to, which days a closing period spans, and how dates
 * and years are written in Western and era form. SetUp gives each test the same session, and the
 * tests then change single fields such as the month-end switch, the start month or the calendar
 * mode. GetudoOfDate turns a date into a month code and SimePeriod turns a month back into its
 * first and last day; a day-by-day sweep holds the two together. The code is text: a month number,
 * "13" for days after the year's last closing, or "RangeOver".
 */
#include "foundation/Dates.h"

#include "foundation/Session.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

// Fiscal year 2024 from April to March, Western years, no month-end switch.
class DatesTest : public ::testing::Test {
protected:
    Session s;
    void SetUp() override {
        s.gNendo = 2024;
        s.gFiscalStartMonth = 4;
        s.gFiscalEndMonth = 3;
        s.gCalendarMode = 2;
        s.gMonthEndClosing = 0;
        s.gInvoiceLayout = 0;
    }
};

QDate D(int y, int m, int d) { return QDate(y, m, d); }

}  // namespace

TEST_F(DatesTest, MonthCodeAroundClosingDaysAndTheYearsEnds) {
    // With closing day 20 a month runs from the 21st to the 20th, so 21 April already counts as
    // May. After 20 March 2025 no month of the year is left, and the days up to the 31st get 13.
    struct Case {
        int close;
        QDate date;
        const char *want;
    } const cases[] = {
        {20, D(2024, 4, 20), "4"},
        {20, D(2024, 4, 21), "5"},
        {20, D(2024, 12, 21), "1"},  // January 2025 lies inside the period
        {20, D(2025, 3, 20), "3"},
        {20, D(2025, 3, 21), "13"},
        {20, D(2025, 3, 31), "13"},
        {20, D(2025, 4, 1), "RangeOver"},
        {20, D(2024, 3, 21), "4"},  // before the period, but in April's closing period
        {20, D(2024, 3, 20), "RangeOver"},
        {31, D(2025, 3, 31), "3"},
        {31, D(2024, 4, 1), "4"},
        {31, D(2024, 3, 31), "RangeOver"},
        {99, D(2024, 5, 31), "5"},  // 99 is the month's end without the switch
        {99, D(2025, 3, 31), "3"},
        {0, D(2024, 4, 1), "5"},  // closing day 0 moves every date on
        {0, D(2025, 2, 28), "3"},
        {0, D(2025, 3, 1), "13"},
        {28, D(2025, 2, 28), "2"},  // short February: 28 is its end
        {28, D(2025, 3, 29), "13"},
        {30, D(2024, 4, 30), "4"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Utility::GetudoOfDate(s, c.close, c.date), QString::fromLatin1(c.want))
            << c.close << " " << c.date.toString(Qt::ISODate).toStdString();
}

// Either setting makes 99 close a month one day early: May closes on the 30th, so the 31st is
// already June's. In the same way 31 March 2024 opens April's period and gets 4, although the
// fiscal year starts a day later.
TEST_F(DatesTest, ClosingDay99WithMonthEndClosingIsTheDayBeforeTheLast) {
    struct Case {
        QDate date;
        const char *want;
    } const cases[] = {
        {D(2024, 5, 30), "5"}, {D(2024, 5, 31), "6"},
        {D(2025, 2, 27), "2"}, {D(2025, 2, 28), "3"},  // common year: the 27th closes February
        {D(2025, 3, 30), "3"}, {D(2025, 3, 31), "13"},
        {D(2024, 3, 31), "4"},
    };
    for (int variant = 0; variant < 2; ++variant) {
        // Each pass turns on one of the two triggers and clears the other, so a trigger that has
        // no effect cannot hide behind its partner.
        s.gMonthEndClosing = variant == 0 ? -1 : 0;
        s.gInvoiceLayout = variant == 0 ? 0 : 12;  // layout 12 has the same effect
        for (const Case &c : cases)
            EXPECT_EQ(Utility::GetudoOfDate(s, 99, c.date), QString::fromLatin1(c.want))
                << variant << " " << c.date.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(DatesTest, ClosingDay99InALeapFebruary) {
    s.gMonthEndClosing = -1;
    s.gNendo = 2023;  // April 2023 to March 2024
    // February 2024 ends on the 29th, so the 28th closes it and the 29th opens March.
    EXPECT_EQ(Utility::GetudoOfDate(s, 99, D(2024, 2, 28)), QStringLiteral("2"));
    EXPECT_EQ(Utility::GetudoOfDate(s, 99, D(2024, 2, 29)), QStringLiteral("3"));
    EXPECT_EQ(Utility::GetudoOfDate(s, 99, D(2024, 3, 30)), QStringLiteral("3"));
    EXPECT_EQ(Utility::GetudoOfDate(s, 99, D(2024, 3, 31)), QStringLiteral("13"));
    // February 2024 lies before fiscal year 2024.
    s.gNendo = 2024;
    // That day belongs to March's period, which runs to 30 March; April's, the first of fiscal
    // year 2024, begins only on the 31st.
    EXPECT_EQ(Utility::GetudoOfDate(s, 99, D(2024, 2, 29)), QStringLiteral("RangeOver"));
}

TEST_F(DatesTest, CalendarYearPeriodHasItsCarryOverInDecember) {
    s.gFiscalStartMonth = 1;
    s.gFiscalEndMonth = 12;
    // The year now ends in December, so the days after 20 December are the ones left over. 25
    // December 2023 falls in the period from 21 December to 20 January and therefore gets 1.
    EXPECT_EQ(Utility::GetudoOfDate(s, 20, D(2024, 12, 21)), QStringLiteral("13"));
    EXPECT_EQ(Utility::GetudoOfDate(s, 20, D(2023, 12, 25)), QStringLiteral("1"));
    EXPECT_EQ(Utility::GetudoOfDate(s, 20, D(2024, 12, 20)), QStringLiteral("12"));
    EXPECT_EQ(Utility::GetudoOfDate(s, 20, D(2025, 1, 1)), QStringLiteral("RangeOver"));
}

TEST_F(DatesTest, ClosingPeriodsAreNeverLeftStale) {
    struct Case {
        // A period starts the day after the previous month's closing. With closing day 30, January
        // 2024 closes on the 30th and February on its last day, giving 31 January to 29 February.
        // With 28 in March 2023, February has closed on its own last day, so March starts on the
        // 1st.
        int year, month, close;
        QDate first, last;
    } const cases[] = {
        {2024, 3, 20, D(2024, 2, 21), D(2024, 3, 20)},
        {2024, 1, 20, D(2023, 12, 21), D(2024, 1, 20)},
        {2024, 2, 31, D(2024, 2, 1), D(2024, 2, 29)},
        {2024, 3, 28, D(2024, 2, 29), D(2024, 3, 28)},
        // Closing days beyond a short month's end close on its last day.
        {2023, 3, 28, D(2023, 3, 1), D(2023, 3, 28)},
        {2024, 3, 29, D(2024, 3, 1), D(2024, 3, 29)},
        {2023, 3, 30, D(2023, 3, 1), D(2023, 3, 30)},
        {2024, 2, 30, D(2024, 1, 31), D(2024, 2, 29)},
        {2023, 2, 29, D(2023, 1, 30), D(2023, 2, 28)},
        {2024, 5, 31, D(2024, 5, 1), D(2024, 5, 31)},
        {2024, 3, 99, D(2024, 3, 1), D(2024, 3, 31)},
        {2025, 1, 99, D(2025, 1, 1), D(2025, 1, 31)},
        {2024, 3, 0, D(2024, 2, 1), D(2024, 2, 29)},  // every date belongs to the next month
    };
    for (const Case &c : cases) {
        const auto p = Utility2::SimePeriod(s, c.year, c.month, c.close);
        EXPECT_EQ(p.first, c.first) << c.year << "-" << c.month << " close " << c.close;
        EXPECT_EQ(p.last, c.last) << c.year << "-" << c.month << " close " << c.close;
    }
}

TEST_F(DatesTest, ClosingPeriodAgreesWithTheMonthCode) {
    // Every day of the fiscal year lies in the period of the month its code
    // names, for every closing day and both readings of 99.
    for (int switchOn = 0; switchOn < 2; ++switchOn) {
        s.gMonthEndClosing = switchOn ? -1 : 0;
        for (int close : {0, 5, 15, 20, 25, 27, 28, 29, 30, 31, 99}) {
            // The sweep stops at the end of February because March days after the closing get 13,
            // which names no month that SimePeriod could be asked for.
            for (QDate d = D(2024, 4, 1); d <= D(2025, 2, 28); d = d.addDays(1)) {
                // "RangeOver" is not a number, so toInt() gives 0 and the assertion below stops
                // the test before a period is looked up for month 0.
                const int m = Utility::GetudoOfDate(s, close, d).toInt();
                ASSERT_GE(m, 1) << close << " " << d.toString(Qt::ISODate).toStdString();
                // Codes 4 to 12 lie in 2024 and 1 to 3 in 2025: with closing day 20, 21 December
                // 2024 has code 1 and is looked up in January 2025.
                const int y = m >= 4 ? 2024 : 2025;
                const auto p = Utility2::SimePeriod(s, y, m, close);
                EXPECT_TRUE(p.first <= d && d <= p.last)
                    << "close " << close << " switch " << switchOn << " " << d.toString(Qt::ISODate).toStdString();
            }
        }
    }
}

TEST_F(DatesTest, SimePeriodOf99FollowsMonthEndClosing) {
    s.gMonthEndClosing = -1;
    const auto p = Utility2::SimePeriod(s, 2024, 3, 99);
    // February closes on the 28th of its 29 days and March on the 30th of its 31, so the period
    // begins on the leap day.
    EXPECT_EQ(p.first, D(2024, 2, 29));
    EXPECT_EQ(p.last, D(2024, 3, 30));
}

TEST_F(DatesTest, DaysInMonth) {
    struct Case {
        // A century year is a leap year only when 400 divides it, which separates 1900 from 2000.
        // Months 0 and 13 have 0 days.
        int y, m, want;
    } const cases[] = {{1900, 2, 28}, {2000, 2, 29}, {2024, 2, 29}, {2023, 2, 28}, {2024, 0, 0},
                       {2024, 13, 0}, {2024, 4, 30}, {2024, 12, 31}, {2024, 1, 31}};
    for (const Case &c : cases) EXPECT_EQ(Utility2::DaysInMonth(c.y, c.m), c.want) << c.y << "-" << c.m;
}

TEST_F(DatesTest, MonthDayDateClampsAndRolls) {
    // The month rolls into the neighbouring year, while the day is cut to the month's length:
    // month 14 of 2024 is February 2025, where 31 becomes 28. A day above 31 is not cut but makes
    // the date invalid.
    EXPECT_EQ(Utility2::MonthDayDate(2024, 14, 31), D(2025, 2, 28));
    EXPECT_EQ(Utility2::MonthDayDate(2024, 0, 15), D(2023, 12, 15));
    EXPECT_EQ(Utility2::MonthDayDate(2024, 2, 31), D(2024, 2, 29));
    EXPECT_EQ(Utility2::MonthDayDate(2023, 4, 31), D(2023, 4, 30));
    // Two-digit years are completed to either century: 24 becomes 2024 and 85 becomes 1985.
    EXPECT_EQ(Utility2::MonthDayDate(24, 1, 5), D(2024, 1, 5));
    EXPECT_EQ(Utility2::MonthDayDate(85, 1, 5), D(1985, 1, 5));
    EXPECT_FALSE(Utility2::MonthDayDate(2024, 1, 32).isValid());
}

TEST_F(DatesTest, EraYearsChangeOnTheFirstOfMay2019) {
    s.gCalendarMode = 1;
    struct Case {
        QDate date;
        int year;
        // The era year is written without padding, while month and day take two digits each. 2019
        // has two numbers: 2019 - 1988 = 31 up to April and 2019 - 2018 = 1 from May.
        const char *text0;
    } const cases[] = {
        {D(2019, 4, 30), 31, "31/04/30"},  // last day of 平成
        {D(2019, 5, 1), 1, "1/05/01"},     // first day of 令和
        {D(1989, 1, 8), 1, "1/01/08"},
        {D(2024, 1, 5), 6, "6/01/05"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Utility::CalendarYear(c.date, s.gCalendarMode), c.year) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(Utility::DateText(c.date, 0, s.gCalendarMode), QString::fromLatin1(c.text0));
    }
    // The letter follows from the date alone; no calendar mode is passed.
    EXPECT_EQ(Era::eraLetter(D(2019, 4, 30)), QStringLiteral("H"));
    EXPECT_EQ(Era::eraLetter(D(2019, 5, 1)), QStringLiteral("R"));

    s.gCalendarMode = 2;
    EXPECT_EQ(Utility::CalendarYear(D(2019, 4, 30), s.gCalendarMode), 2019);
    EXPECT_EQ(Utility::CalendarYear(D(2024, 1, 5), s.gCalendarMode), 2024);
}

TEST_F(DatesTest, FiscalYearCaptionNamesTheEraOfTheYearsFirstDay) {
    s.gCalendarMode = 1;
    EXPECT_EQ(Utility::FiscalYearCaption(s), QStringLiteral("R6年"));
    // This fiscal year begins on 1 April 2018, and 2018 - 1988 = 30.
    s.gNendo = 2018;
    EXPECT_EQ(Utility::FiscalYearCaption(s), QStringLiteral("H30年"));
    s.gNendo = 2019;  // begins in April 2019, still 平成
    EXPECT_EQ(Utility::FiscalYearCaption(s), QStringLiteral("H31年"));
    // Starting in May moves the first day to 1 May 2019, so the same gNendo now reads as year 1 of
    // the new era.
    s.gFiscalStartMonth = 5;
    EXPECT_EQ(Utility::FiscalYearCaption(s), QStringLiteral("R1年"));
    s.gCalendarMode = 2;
    EXPECT_EQ(Utility::FiscalYearCaption(s), QStringLiteral("2019年"));
}

TEST_F(DatesTest, DateTextStyles) {
    const QDate friday = D(2024, 1, 5);
    struct Case {
        // Style -1 gives the Western form even in era mode, styles 2 to 4 leave the year out, and
        // the unknown style 5 gives an empty text.
        int mode, style;
        const char *want;
    } const cases[] = {
        {2, 0, "2024/01/05"}, {2, 1, "2024年01月05日 (金曜)"}, {2, 2, "01/05"}, {2, 3, "05"}, {2, 4, "0105"},
        {2, -1, "2024/01/05"}, {2, 5, ""},  {1, 1, "6年01月05日 (金曜)"},    {1, -1, "2024/01/05"},
    };
    for (const Case &c : cases) {
        s.gCalendarMode = c.mode;
        EXPECT_EQ(Utility::DateText(friday, c.style, s.gCalendarMode), QString::fromUtf8(c.want)) << c.mode << "/" << c.style;
    }
    const char *const week[] = {"日曜", "月曜", "火曜", "水曜", "木曜", "金曜", "土曜"};
    // 7 January 2024 is a Sunday, so adding 0 to 6 days walks through the table in its order.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Utility::YoubiName(D(2024, 1, 7).addDays(i)), QString::fromUtf8(week[i]));
}

TEST_F(DatesTest, TypedEraYearsAreReiwaYears) {
    s.gCalendarMode = 1;
    // Year 6 is 2018 + 6 = 2024, a leap year, so day 30 is cut to 29.
    EXPECT_EQ(Utility2::CalendarMonthDayDate(s.gCalendarMode, 6, 2, 30), D(2024, 2, 29));
    s.gCalendarMode = 2;
    EXPECT_EQ(Utility2::CalendarMonthDayDate(s.gCalendarMode, 2024, 2, 30), D(2024, 2, 29));
}

