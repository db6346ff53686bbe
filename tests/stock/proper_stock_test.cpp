// The proper-stock check: which sizes lie outside their range, and the export.

#include "masters/YearSessionFixture.h"
#include "platform/xlsx/XlsxBook.h"
#include "stock/TekiseiZaiko_frm.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/TestData.h"
#include "support/ListCells.h"
#include "support/CellFormats.h"

#include <QDir>
#include <QTableView>
#include <gtest/gtest.h>

namespace zv::test {
namespace {

// Seeds products, stock and ranges straight into the tables, runs the proper-stock screen over
// them, and reads back its list and its exported workbook. The rows have to be in place before
// listed() is called, since that is what makes the screen query. One test covers the bounds and
// the exclusions, the other the export and a second query on the same screen.
class ProperStockTest : public YearSessionFixture {
protected:
    // A size of product n with its stock on hand and proper range.
    void size(int n, long zan, long min, long max, const QVariant &zaiFlag = 0, int eig = 1) {
        const QString hin = QString::asprintf("%013d", n);
        // A product already there keeps its first flag: a repeated n with another zaiFlag changes
        // nothing here.
        exec("INSERT OR IGNORE INTO Hin (Code, Namae, ZaiFlag) VALUES (?, 'x', ?)", {hin, zaiFlag});
        exec("INSERT INTO Thi (HinCode, SizCode, EigCode, HinNamae, SizNamae, Zan) VALUES (?, '1', ?, ?, '720ml', ?)",
                          {hin, eig, QString("商品%1").arg(n), qlonglong(zan)});
        exec("INSERT INTO SizX (HinCode, Code, EigCode, ZaikoMin, ZaikoMax) VALUES (?, '1', ?, ?, ?)",
                          {hin, eig, qlonglong(min), qlonglong(max)});
    }
    QStringList listed(stock::TekiseiZaiko_frm &f) {
        f.DoAction_Click();
        QStringList names;
        for (int r = 0; r < test::listRows(f.List); ++r) names << test::cellText(f.List, r, 0);
        return names;
    }

    CurrentFolder here{data.root()};
    FakeDialogs dialogs;
};

TEST_F(ProperStockTest, SizesOutsideTheirRangeAreListed) {
    size(1, 5, 5, 10);     // equal to the minimum
    size(2, 10, 5, 10);    // equal to the maximum
    size(3, 4, 5, 10);     // below
    size(4, 11, 5, 10);    // above
    size(5, -1, 0, 0);     // minimum = maximum = 0, stock not 0
    size(6, 0, 0, 0);
    // The null flag and the three cases from here share stock 1 against 5 to 10, so only flag or
    // office decides.
    size(7, 1, 5, 10, QVariant());  // no stock flag: stock kept
    size(8, 1, 5, 10, 2);           // no stock kept
    size(9, 1, 5, 10, 0, 2);        // another office
    stock::TekiseiZaiko_frm f(session);
    // The comparison includes the order, which makes row 2 below product 5.
    EXPECT_EQ(listed(f), (QStringList{"商品3", "商品4", "商品5", "商品7"}));
    EXPECT_EQ(test::cellText(f.List, 2, 2).trimmed(), "-1.00");
}

TEST_F(ProperStockTest, ARefreshFindingNothingEmptiesTheListAndTheExportReadsBack) {
    size(3, 4, 5, 10);
    stock::TekiseiZaiko_frm f(session);
    EXPECT_EQ(listed(f).size(), 1);
    f.DoExcel_Click();
    const QStringList files = QDir(data.root()).entryList({"適正在庫*"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    xlsx::Book book;
    QString error;
    ASSERT_TRUE(book.open(data.file(files[0]), "Sheet1", &error)) << error.toStdString();
    // Book cells count from 1 with headings in row 1, so list cell (0, 2) is book cell (2, 3).
    EXPECT_EQ(book.value(1, 4).text, "適正在庫最小");
    EXPECT_EQ(book.value(2, 1).text, "商品3");
    EXPECT_EQ(book.value(2, 3).kind, xlsx::CellValue::Kind::Number) << "a figure is a number, not its padded text";
    EXPECT_EQ(book.value(2, 3).number, 4);
    EXPECT_EQ(zv::test::numberFormat(book, 2, 3), "###,##0.00");

    // 7 lies within 5 to 10, so the row listed before must go.
    exec("UPDATE Thi SET Zan = 7");
    EXPECT_TRUE(listed(f).isEmpty());
    // Comparing all alerts also shows the first query and the export raised none.
    EXPECT_EQ(dialogs.alerts, QStringList{"対象がありません。"});
}

}  // namespace
}  // namespace zv::test
