// The two rows of date boxes of a period: which box keeps a row from
// being a date, as typed or completed the way the period summary reads
// its boxes, in both calendar modes.

#include "foundation/DateRangeBoxes.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zv;

namespace {

struct Case {
    int calendarMode;  // 1 era years, 2 Western years
    QStringList start, end;
    int strict, completing;  // the box refused, -1 none
};

TEST(DateRangeBoxes, TheBoxThatKeepsARowFromBeingADate) {
    const QStringList april{"2024", "4", "30"};
    const Case cases[] = {
        {2, {"2024", "2", "29"}, april, -1, -1},  // a leap year
        {2, {"2023", "2", "29"}, april, 2, 2},
        {2, {"2024", "2", "30"}, april, 2, 2},
        {2, {"2024", "4", "1"}, {"2024", "4", "31"}, 5, 5},
        {2, {"2024", "4", "1"}, {"2024", "12", "32"}, 5, 5},
        {2, {"2024", "13", "1"}, april, 1, 1},
        {2, {"2024", "4", "1"}, {"2024", "13", "1"}, 4, 4},
        {2, {"10000", "1", "1"}, april, 0, 0},
        // Completed: an empty box, a month or day of 0.
        {2, {"2024", "0", "1"}, april, 1, -1},
        {2, {"2024", "4", "0"}, april, 2, -1},
        {2, {"", "4", "1"}, april, 0, -1},
        {2, {"2024", "4", "1"}, {"2024", "", ""}, 4, -1},
        {2, {"2024", "1", "31"}, {"2024", "12", "31"}, -1, -1},
        // Era years: 5 is 2023, 6 is 2024.
        {1, {"5", "2", "29"}, {"6", "4", "30"}, 2, 2},
        {1, {"6", "2", "29"}, {"6", "4", "30"}, -1, -1},
        {1, {"6", "4", "1"}, {"6", "9", "31"}, 5, 5},
    };
    for (const Case &c : cases) {
        QWidget form;
        DateRangeBoxes dates(&form, c.calendarMode, 0, 0, 480);
        for (int i = 0; i < 3; ++i) {
            dates.ebox[i]->setText(c.start[i]);
            dates.ebox[3 + i]->setText(c.end[i]);
        }
        const std::string typed = (c.start + c.end).join('/').toStdString();
        EXPECT_EQ(dates.refusedBox(), c.strict) << typed;
        EXPECT_EQ(dates.refusedBox(true), c.completing) << typed;
        EXPECT_EQ(dates.valid(), c.strict < 0) << typed;
    }
}

TEST(DateRangeBoxes, TheRefusalNamesTheDateAndTheBox) {
    EXPECT_EQ(DateRangeBoxes::refusal(0), "開始日の「年」が正しくありません。年を入力して下さい。");
    EXPECT_EQ(DateRangeBoxes::refusal(4), "終了日の「月」が正しくありません。１から１２を入力して下さい。");
    EXPECT_EQ(DateRangeBoxes::refusal(2), "開始日の「日」が正しくありません。その月にある日を入力して下さい。");
}

}  // namespace
