/*
 * Drives the year, month and day boxes with typed text and checks the text shown, the date read
 * back and the verdict on whether the input is a date. The fixture owns the boxes and a Session
 * whose gCalendarMode goes into each call, so a test switches between Western and era years by
 * changing that one field. A case fills the boxes through type(), then asks fromBoxes() for a
 * completed, clamped date or isDate() for a strict answer.
 */
#include "foundation/DateBox.h"

#include "foundation/Session.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace zv;

namespace {

class DateBoxTest : public ::testing::Test {
protected:
    DateBoxTest() { s.gCalendarMode = 2; }
    void type(const char *y, const char *m, const char *d) {
        year.setText(QString::fromUtf8(y));
        month.setText(QString::fromUtf8(m));
        day.setText(QString::fromUtf8(d));
    }
    QDate fromBoxes() const { return Utility::DateFromBoxes(s.gCalendarMode, &year, &month, &day); }
    bool isDate() const { return Utility::IsDateBoxes(s.gCalendarMode, &year, &month, &day); }

    Session s;  // Western years unless a test says otherwise
    QLineEdit year, month, day;
    QLabel weekday;
};

}  // namespace

TEST_F(DateBoxTest, ShowsYearMonthDayRightAlignedWithTheWeekday) {
    Utility::ShowDateBoxes(s.gCalendarMode, QDate(2024, 1, 5), &year, &month, &day, &weekday);
    EXPECT_EQ(year.text(), QStringLiteral("2024"));
    EXPECT_EQ(month.text(), QStringLiteral(" 1"));
    EXPECT_EQ(day.text(), QStringLiteral(" 5"));
    EXPECT_EQ(weekday.text(), QStringLiteral("金曜"));

    // Mode 1 counts in era years: 2024 - 2018 = 6, while 30 April 2019 is still 2019 - 1988 = 31.
    // The year is padded to four places, and the weekday label may be nullptr.
    s.gCalendarMode = 1;
    Utility::ShowDateBoxes(s.gCalendarMode, QDate(2024, 1, 5), &year, &month, &day, nullptr);
    EXPECT_EQ(year.text(), QStringLiteral("   6"));
    Utility::ShowDateBoxes(s.gCalendarMode, QDate(2019, 4, 30), &year, &month, &day, nullptr);
    EXPECT_EQ(year.text(), QStringLiteral("  31"));
}

TEST_F(DateBoxTest, DateFromBoxesCompletesAndClamps) {
    const int thisYear = QDate::currentDate().year();
    // An empty month or day counts as 1, but a zero month becomes the current month. Month 13
    // becomes 12 and day 40 that month's last day. The year 10000 falls back to this year, and 24
    // is read as 2024.
    struct Case {
        const char *y, *m, *d;
        QDate want;
    } const cases[] = {
        {"", "", "", QDate(thisYear, 1, 1)},
        {"2024", "13", "40", QDate(2024, 12, 31)},
        {"2024", "2", "30", QDate(2024, 2, 29)},
        {"2023", "4", "31", QDate(2023, 4, 30)},
        {"2024", "0", "0", QDate(2024, QDate::currentDate().month(), 1)},
        {"10000", "6", "1", QDate(thisYear, 6, 1)},
        {"2,024", "1", "5", QDate(2024, 1, 5)},
        {"24", "1", "5", QDate(2024, 1, 5)},
        {"２０２４", "１１", "５", QDate(2024, 11, 5)},  // full-width digits are the digits they show
        {"2024", "1a2", "5", QDate(2024, 1, 5)},       // no number is no month (empty), never 12
        {"2024", "6", "12-3", QDate(2024, 6, 1)},
    };
    for (const Case &c : cases) {
        type(c.y, c.m, c.d);
        EXPECT_EQ(fromBoxes(), c.want) << c.y << "/" << c.m << "/" << c.d;
    }
}

TEST_F(DateBoxTest, EraYearsTypedAreReiwa) {
    s.gCalendarMode = 1;
    type("6", "1", "5");
    EXPECT_EQ(fromBoxes(), QDate(2024, 1, 5));
    EXPECT_TRUE(isDate());
    type("1", "5", "1");
    EXPECT_EQ(fromBoxes(), QDate(2019, 5, 1));
    type("6", "2", "30");
    EXPECT_FALSE(isDate());
    type("", "3", "1");
    EXPECT_EQ(fromBoxes(), QDate(QDate::currentDate().year(), 3, 1));
    // A four-digit year from the first era year on is the Western year.
    const struct {
        const char *typed;
        // The text "31" has only two digits, so it stays an era year: 2018 + 31 = 2049.
        int year;
    } fourDigits[] = {{"2026", 2026}, {"1989", 1989}, {"31", 2049}};
    for (const auto &[typed, year] : fourDigits) {
        type(typed, "2", "1");
        EXPECT_EQ(fromBoxes(), QDate(year, 2, 1)) << typed;
        type(typed, "2", "29");  // a leap day only in a leap year
        EXPECT_EQ(isDate(), QDate::isLeapYear(year)) << typed;
    }
}

TEST_F(DateBoxTest, IsDateBoxesChecksWithoutClamping) {
    // What DateFromBoxes would fill in or clamp is refused here: an empty part, month 13, 30
    // February. Short and full-width years still pass.
    struct Case {
        const char *y, *m, *d;
        bool want;
    } const cases[] = {
        {"2024", "2", "30", false}, {"2024", "2", "29", true}, {"2023", "2", "29", false}, {"2024", "", "1", false},
        {"2024", "4", "", false},   {"", "4", "1", false},     {"2024", "13", "1", false}, {"2024", "12", "31", true},
        {"24", "2", "29", true},      {"２０２４", "２", "２９", true}, {"2024", "1a", "1", false},
        {"2024", "12-3", "1", false}, {"2024", "1", "abc", false},     {"20a4", "1", "1", false},
        {"2024", "1.5", "1", false},
    };
    for (const Case &c : cases) {
        type(c.y, c.m, c.d);
        EXPECT_EQ(isDate(), c.want) << c.y << "/" << c.m << "/" << c.d;
    }
}
