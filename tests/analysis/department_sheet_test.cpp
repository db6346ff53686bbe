// The department sales sheet: the period check, the sums per department
// and day, and the book read back.

#include "analysis/DepartmentSheet.h"
#include "foundation/Values.h"
#include "foundation/YearFixture.h"
#include "platform/db/Recordset.h"
#include "platform/xlsx/XlsxBook.h"
#include "print/ExcelHost.h"

#include "support/FakeDialogs.h"
#include "support/TestServices.h"

#include <QDir>
#include <QTemporaryDir>

using namespace zv;
using namespace zv::analysis;

namespace {

TEST(DepartmentPeriod, AtMostFiftyOneDaysInOrder) {
    struct Case {
        QDate from, to;
        const char *problem;
    };
    const Case cases[] = {
        {QDate(2024, 4, 1), QDate(2024, 5, 21), ""},
        {QDate(2024, 4, 1), QDate(2024, 5, 22), "期間が長すぎます。"},
        {QDate(2024, 4, 1), QDate(2024, 4, 1), ""},
        {QDate(2024, 4, 2), QDate(2024, 4, 1), "日付を確認してください。"},
        {QDate(), QDate(2024, 4, 1), "日付を確認してください。"},
    };
    for (const Case &c : cases) EXPECT_EQ(periodProblem(c.from, c.to), QString::fromUtf8(c.problem));
}

class DepartmentSheetTest : public test::YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        exec("INSERT INTO Bgr (Code, Namae) VALUES (1, '酒類'), (2, '食品')");
        exec("INSERT INTO Bum (BgrCode, Code, Namae) VALUES (1, 1, '清酒'), (1, 2, '焼酎')");
        product("100", 1, 1);
        product("200", 1, 2);
        product("300", 2, 7);  // department the masters lack
        product("400", 9, 1);  // group the masters lack
    }
    static QString code(QString typed) { return Utility::PadCode13(typed); }
    void product(const char *hin, int bgr, int bum) {
        exec("INSERT INTO Hin (Code, Namae, BgrCode, BumCode) VALUES (?, 'x', ?, ?)", {code(hin), bgr, bum});
    }
    void sale(int dno, const char *hin, const QDate &day, int amount, int eig = 1) {
        exec("INSERT INTO Dud (Dno, Eda, EigCode, Hizuke, HinCode, SizCode, UGaku) VALUES (?, 1, ?, ?, ?, '1', ?)",
             {dno, eig, db::dateParam(day), code(hin), amount});
    }
};

TEST_F(DepartmentSheetTest, SumsPerDepartmentAndDay) {
    sale(1, "100", QDate(2024, 4, 1), 1000);
    sale(2, "100", QDate(2024, 4, 1), 500);
    sale(3, "100", QDate(2024, 4, 3), -200);  // a return counts with its sign
    sale(4, "200", QDate(2024, 4, 2), 700);
    sale(5, "300", QDate(2024, 4, 3), 300);
    sale(6, "400", QDate(2024, 4, 3), 999);   // no group: not counted
    sale(7, "100", QDate(2024, 4, 4), 999);   // after the period
    sale(8, "100", QDate(2024, 4, 2), 999, 2);  // another office
    const DepartmentSheet s = buildDepartmentSheet(yearSession().db(), QDate(2024, 4, 1), QDate(2024, 4, 3), 1);
    ASSERT_EQ(s.dayCount, 3);
    ASSERT_EQ(s.rows.size(), 3);
    EXPECT_EQ(s.rows[0].group, "酒類");
    EXPECT_EQ(s.rows[0].department, "清酒");
    EXPECT_EQ(s.rows[0].days, (QVector<Currency>{Currency(1500), Currency(), Currency(-200)}));
    EXPECT_EQ(s.rows[1].department, "焼酎");
    EXPECT_EQ(s.rows[1].days, (QVector<Currency>{Currency(), Currency(700), Currency()}));
    EXPECT_EQ(s.rows[2].group, "食品");
    EXPECT_EQ(s.rows[2].department, "");
    EXPECT_EQ(s.rows[2].days[2], Currency(300));
}

// The period decides the day columns, not the rows: a department of the
// office that sold nothing in the period keeps its row, all zeros; one
// that sold only at another office has none.
TEST_F(DepartmentSheetTest, DepartmentsWithoutSalesInThePeriodKeepTheirRows) {
    sale(1, "100", QDate(2024, 4, 2), 1000);
    sale(2, "200", QDate(2024, 3, 31), 400);   // before the period
    sale(3, "300", QDate(2024, 6, 30), 300);   // after it, department the masters lack
    sale(4, "200", QDate(2024, 4, 2), 999, 2);  // another office, in the period
    exec("INSERT INTO Bgr (Code, Namae) VALUES (3, '雑貨')");
    product("500", 3, 0);
    sale(5, "500", QDate(2024, 4, 2), 555, 2);  // only another office
    const DepartmentSheet s = buildDepartmentSheet(yearSession().db(), QDate(2024, 4, 1), QDate(2024, 4, 3), 1);
    ASSERT_EQ(s.rows.size(), 3);
    const QVector<Currency> none(3);
    EXPECT_EQ(s.rows[0].department, "清酒");
    EXPECT_EQ(s.rows[0].days, (QVector<Currency>{Currency(), Currency(1000), Currency()}));
    EXPECT_EQ(s.rows[1].department, "焼酎");
    EXPECT_EQ(s.rows[1].days, none);
    EXPECT_EQ(s.rows[2].group, "食品");
    EXPECT_EQ(s.rows[2].department, "");
    EXPECT_EQ(s.rows[2].days, none);
}

TEST_F(DepartmentSheetTest, BookOfFiftyOneDaysReadsBack) {
    test::FakeDialogs dialogs;  // the question after saving is answered
    sale(1, "100", QDate(2024, 5, 21), 1234);
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    bool saved = false;
    {
        const test::TestServices clock({.spreadsheets = test::clockStoppedAt(QDateTime(QDate(2024, 5, 22), QTime(8, 0, 0)))});
        saved = writeDepartmentSheet(buildDepartmentSheet(yearSession().db(), QDate(2024, 4, 1), QDate(2024, 5, 21), 1));
    }
    xlsx::Book book;
    QString error;
    const bool opened = book.open(QDir(folder.path()).filePath("部門別日報20240522080000.xlsx"), "Sheet1", &error);
    QDir::setCurrent(previous);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(opened) << error.toStdString();
    EXPECT_EQ(book.value(1, 1).text, "部門Ｇ");
    EXPECT_EQ(book.value(1, 2).text, "部門");
    const double serialOf21May = QDate(1899, 12, 30).daysTo(QDate(2024, 5, 21));
    EXPECT_EQ(book.value(1, 53).number, serialOf21May);  // BA1
    EXPECT_EQ(book.value(1, 54).kind, xlsx::CellValue::Kind::Empty);
    EXPECT_EQ(book.value(2, 1).text, "酒類");
    EXPECT_EQ(book.value(2, 3).number, 0);
    EXPECT_EQ(book.value(2, 53).number, 1234);
}

}  // namespace
