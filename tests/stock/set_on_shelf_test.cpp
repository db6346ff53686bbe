// A gift set on the shelf counted beside the loose bottles and cans it
// holds: the count takes the set as its contents and the stock the ledger
// keeps under the set (the sets bought) as none, so each bottle is in
// stock once, under the set or as itself, never both; the liquor-tax
// report, the monthly stock list and the daily stock list follow. Each
// list row adds up: opening + purchases - sales + 欠減 = closing, 欠減
// being the count less the book stock (negative for a shortage); the
// liquor-tax report's 欠減数量 is its stock less the counted stock.
//
// 2001: 720 ml of sake, 10 bought in October; 2002: 350 ml of beer, 24
// bought in October; the gift set 3000 (2 of 2001 and 3 of 2002) sold
// once and bought once in November; counted on the stocktaking screen on
// November 30th: 8 bottles and 21 cans loose, 1 set; a set bought in
// December.

#include "ledgers/posting/LedgerFixture.h"
#include "ledgers/posting/LedgerSnapshot.h"
#include "stock/SingleTana_frm.h"
#include "stock/Syuzei_frm.h"
#include "stock/ZaikoList_frm.h"
#include "support/FakeDialogs.h"
#include "support/ListCells.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <map>
#include <string>

namespace zv::test {
namespace {

const QString Sake = QStringLiteral("0000000002001");
const QString Beer = QStringLiteral("0000000002002");
const QString Gift = QStringLiteral("0000000003000");
const QString ShelfSize = QStringLiteral("0000000000001");

class SetOnShelfBase : public LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        if (!ready()) return;
        exec("INSERT INTO Tni (Code, Namae) VALUES (1, 'ml')");
        exec("INSERT INTO Hin (Code, Namae, BgrCode, ZaiFlag) VALUES (?, '吟醸', 1, 0), (?, '生ビール', 6, 0), "
             "(?, '詰合せ', 0, 0)",
             {Sake, Beer, Gift});
        exec("INSERT INTO Siz (HinCode, Code, Namae, Irisu, Youryo, TniCode, Uri1) VALUES (?, ?, '720ml', 1, 720, 1, 1500), "
             "(?, ?, '350ml', 1, 350, 1, 250), (?, ?, '箱', 1, 1, 1, 3750)",
             {Sake, ShelfSize, Beer, ShelfSize, Gift, ShelfSize});
        exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu) VALUES (?, ?, ?, ?, 2), (?, ?, ?, ?, 3)",
             {Gift, ShelfSize, Sake, ShelfSize, Gift, ShelfSize, Beer, ShelfSize});
    }
    void slip(bool sales, const QString &hin, int qty, const QDate &day) { storeOneLine(sales, hin, ShelfSize, qty, day); }
    // The shelf counted on the single stocktaking screen, size by size as
    // typed, and posted with F8.
    void countTheShelf() {
        stock::SingleTana_frm screen(session);
        screen.ebox[0]->setText("2024");
        screen.ebox[1]->setText("11");
        screen.ebox[2]->setText("30");
        for (const auto &[hin, counted] : {std::pair{"2001", "8"}, std::pair{"2002", "21"}, std::pair{"3000", "1"}}) {
            screen.eHinCode->setText(QString::fromLatin1(hin));
            screen.eSizCode->setText("1");
            screen.LookupSize();
            screen.dTsuu->setText(QString::fromLatin1(counted));
            ASSERT_TRUE(screen.Confirm()) << qPrintable(dialogs.alerts.join('\n'));
        }
        dialogs.choices = {true};  // 転記します。
        screen.Command_Click(1);
    }
    // The rows of a stock list screen: opening, purchases, sales, 欠減 and
    // closing by product code.
    std::map<std::string, std::string> listed(stock::ZaikoList_frm::Kind kind, const QString &month, const QString &day = {}) {
        stock::ZaikoList_frm screen(session, kind);
        screen.ebox->setText(month);
        screen.dayBox->setText(day);
        screen.cbox->setCurrentIndex(0);
        dialogs.choices = {true};  // 時間がかかります。実行しますか？
        screen.Command_Click();
        std::map<std::string, std::string> rows;
        for (int r = 0; r < listRows(screen.List); ++r) {
            QStringList figures;
            for (int c : {4, 5, 6, 7, 8}) figures << cellText(screen.List, r, c).trimmed();
            rows[cellText(screen.List, r, 0).trimmed().toStdString()] = figures.join(' ').toStdString();
        }
        return rows;
    }

    FakeDialogs dialogs;
};

class SetOnShelfTest : public OnBothEngines<SetOnShelfBase> {};
ZV_ON_BOTH_ENGINES(SetOnShelfTest);

TEST_P(SetOnShelfTest, ASetOnTheShelfIsCountedOnceAsItsContents) {
    slip(false, Sake, 10, QDate(2024, 10, 5));
    slip(false, Beer, 24, QDate(2024, 10, 5));
    slip(true, Gift, 1, QDate(2024, 11, 10));
    slip(false, Gift, 1, QDate(2024, 11, 15));
    run();
    ASSERT_NO_FATAL_FAILURE(countTheShelf());
    slip(false, Gift, 1, QDate(2024, 12, 5));
    run();

    // The count: each bottle once, the set's own stock none.
    const struct {
        const QString &hin;
        long long book, counted, difference, december;
    } counts[] = {{Sake, 8, 10, 2, 10}, {Beer, 21, 24, 3, 24}, {Gift, 1, 0, -1, 1}};
    for (const auto &c : counts) {
        SCOPED_TRACE(c.hin.toStdString());
        EXPECT_EQ(thiD(c.hin, ShelfSize, 1, 11, "ZSuu"), Currency(c.book));
        EXPECT_EQ(thiD(c.hin, ShelfSize, 1, 11, "TSuu"), Currency(c.counted));
        EXPECT_EQ(thiD(c.hin, ShelfSize, 1, 11, "KSuu"), Currency(c.difference));
        EXPECT_EQ(thiD(c.hin, ShelfSize, 1, 12, "TSuu"), Currency(c.december));
    }

    // The liquor-tax report: no shortage in the counted month, none later.
    stock::Syuzei_frm report(session);
    const struct {
        const char *from, *to;
        int row;                   // 清酒 0, ビール 6
        const char *figures[6];  // 前月末, 売上, 仕入, 在庫, 棚卸, 欠減
    } liquor[] = {
        {"2024/11/01", "2024/11/30", 0, {"7.2", "1.44", "1.44", "7.2", "7.2", "0"}},
        {"2024/11/01", "2024/11/30", 6, {"8.4", "1.05", "1.05", "8.4", "8.4", "0"}},
        {"2024/12/01", "2024/12/31", 0, {"7.2", "0", "1.44", "8.64", "8.64", "0"}},
        {"2024/12/01", "2024/12/31", 6, {"8.4", "0", "1.05", "9.45", "9.45", "0"}},
    };
    for (const auto &l : liquor) {
        SCOPED_TRACE(testing::Message() << l.from << " row " << l.row);
        report.ebox[0]->setText(QString::fromLatin1(l.from));
        report.ebox[1]->setText(QString::fromLatin1(l.to));
        report.Shuukei_Click();
        for (int column = 0; column < 6; ++column)
            EXPECT_EQ(report.cellText(column, l.row), QString::fromLatin1(l.figures[column])) << "column " << column;
    }

    // The monthly list of November and the daily list of November 30th.
    using Kind = stock::ZaikoList_frm::Kind;
    const std::map<std::string, std::string> month{
        {"2001", "10 0 2 2 10"}, {"2002", "24 0 3 3 24"}, {"3000", "0 1 0 -1 0"}};
    const std::map<std::string, std::string> day{{"2001", "8 0 0 2 10"}, {"2002", "21 0 0 3 24"}, {"3000", "1 0 0 -1 0"}};
    EXPECT_EQ(listed(Kind::Month, "11"), month);
    EXPECT_EQ(listed(Kind::Day, "11", "30"), day);
}

}  // namespace
}  // namespace zv::test
