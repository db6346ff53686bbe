// A count stands on every road that takes away or changes a line it took
// in before the ledger run posted it, sales and purchases alike: the slip
// screen's own delete (F2) and correction (a quantity or the date typed
// over, F10) of a slip entered on it, the same correction of a slip the
// receiving run made, and a sales slip's lines replaced from the line file
// on its screen (F12, F10). The count is posted from the single
// stocktaking screen. The month's book stock and difference move, the
// counted stock stays: at once (the daily stock list, as the next run
// leaves the months, and the stock on hand), after the daily closing's
// run and after the data recovery's rebuild of every month.
//
// Each size: bought 10 on May 10th, sold 4 on May 20th and 3 on June 15th,
// posted; then a slip of May 25th waiting for the run; counted on May 31st
// at its book stock with that slip (no difference).

#include "exchange/ReceiveRun.h"
#include "ledgers/engine/LedgerRebuild.h"
#include "ledgers/posting/LedgerFixture.h"
#include "ledgers/posting/LedgerSnapshot.h"
#include "platform/Cp932.h"
#include "shell/DispatchRegistry.h"
#include "slips/entry/LineImport.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/Slip_frm.h"
#include "stock/SingleTana_frm.h"
#include "stock/StockList.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/KeyTyping.h"
#include "support/QtPrint.h"
#include "support/ScreenControls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace zv::test {
namespace {

// A size the stocktaking screen and slip entry keep as typed, and one the
// line file names (a code of digits, size 0).
const QString Kept = QStringLiteral("K");
const QString KeptSize = QStringLiteral("L");
const QString Imported = QStringLiteral("0000000000009");
const QString ImportedSize = QStringLiteral("0000000000000");

class CountRoadsBase : public LedgerFixture, protected KeyTyping {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        if (!ready()) return;
        exec("INSERT INTO Hin (Code, Namae, ZaiFlag) VALUES (?, '清酒', 0), (?, '焼酎', 0)", {Kept, Imported});
        exec("INSERT INTO Siz (HinCode, Code, Namae, Uri1) VALUES (?, ?, '一升', 100), (?, ?, ' ', 100)",
             {Kept, KeptSize, Imported, ImportedSize});
        session.gLineImport = -1;
    }
    void TearDown() override {
        form.reset();
        LedgerFixture::TearDown();
    }

    // A slip of one line of the size made by the receiving run from a row
    // another program left, waiting for the ledger run.
    long received(bool sales, const QString &hin, const QString &siz, int qty, const QDate &day) {
        const long number = counter(sales ? "Dur" : "Dsr");
        exec(QStringLiteral("INSERT INTO %1 (EigCode, Hizuke, %2, HinCode, SizCode, KubunD, HinNamae, Suu, %3, %4, "
                            "ZeiFlag, ZeiGaku, Flag) VALUES (1, ?, %5, ?, ?, 0, '清酒', ?, 100, ?, 3, 0, 0)")
                 .arg(sales ? "DudR" : "DsdR", sales ? "TorCode" : "SirCode", sales ? "UTanka" : "STanka",
                      sales ? "UGaku" : "SGaku", sales ? "10" : "20"),
             {day.toString(Qt::ISODate), hin, siz, qty, 100 * qty});
        const exchange::ReceiveOutcome out = exchange::runReceiving(
            session, sales ? exchange::ReceiveKind::Sales : exchange::ReceiveKind::Purchases, {0, 1});
        EXPECT_TRUE(out.done) << qPrintable(out.failure);
        EXPECT_EQ(count(sales ? "Dud" : "Dsd", "Dno = ? AND ThiFlag = -1", {qlonglong(number)}), 1)
            << "received, waiting for the run";
        return number;
    }
    // The size's posted history: bought 10 (May 10th), sold 4 (May 20th)
    // and 3 (June 15th).
    void history(const QString &hin, const QString &siz) {
        storeOneLine(false, hin, siz, 10, QDate(2024, 5, 10));
        storeOneLine(true, hin, siz, 4, QDate(2024, 5, 20));
        storeOneLine(true, hin, siz, 3, QDate(2024, 6, 15));
        run();
    }
    // Sizes counted on a day (May 31st) on the single stocktaking screen,
    // one after the other, and posted together with F8.
    struct Counted {
        QString hin, siz;
        int counted;
    };
    void countOnScreen(const QList<Counted> &counts, const QDate &day = QDate(2024, 5, 31)) {
        stock::SingleTana_frm screen(session);
        screen.ebox[0]->setText(QString::number(day.year()));
        screen.ebox[1]->setText(QString::number(day.month()));
        screen.ebox[2]->setText(QString::number(day.day()));
        for (const Counted &c : counts) {
            screen.eHinCode->setText(c.hin);
            screen.eSizCode->setText(c.siz);
            screen.LookupSize();
            screen.dTsuu->setText(QString::number(c.counted));
            ASSERT_TRUE(screen.Confirm()) << qPrintable(dialogs.alerts.join('\n'));
        }
        dialogs.choices = {true};  // 転記します。
        screen.Command_Click(1);
    }
    void countOnScreen(const QString &hin, const QString &siz, int counted, const QDate &day = QDate(2024, 5, 31)) {
        countOnScreen({{hin, siz, counted}}, day);
    }

    // The sales or purchase slip screen, opened from the menu, showing
    // stored slip `number` as the operator calls it up: its number typed
    // over the one proposed, and Enter.
    void showOnScreen(bool sales, long number) {
        form.reset();
        menu = session;
        form = std::make_unique<slips::Slip_frm>(ScreenOpening{session, QString::fromLatin1(sales ? "Dur" : "Dsr"), {}}, &menu);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        QApplication::setActiveWindow(form.get());
        settle();
        control<QLineEdit>(*form, QStringLiteral("ebox0"))->setFocus();
        selectText();
        enter(QString::number(number));
        ASSERT_EQ(form->slip().mode, slips::SlipMode::Edit) << qPrintable(dialogs.alerts.join('\n'));
    }
    // F2 on the slip shown, its question answered はい.
    void deleteOnScreen(bool sales, long number) {
        showOnScreen(sales, number);
        if (HasFatalFailure()) return;
        dialogs.choices = {true};  // この伝票を削除してもよろしいですか？
        key(Qt::Key_F2);
        EXPECT_EQ(count(sales ? "Dur" : "Dsr", "Dno = ?", {qlonglong(number)}), 0) << qPrintable(dialogs.alerts.join('\n'));
    }
    // The first line's quantity typed over on the slip shown, and F10.
    void correctQuantityOnScreen(bool sales, long number, int qty) {
        showOnScreen(sales, number);
        if (HasFatalFailure()) return;
        form->grid().row(0).fSuu->setFocus();
        selectText();
        enter(QString::number(qty));
        saveOnScreen(sales, number, QStringLiteral("Suu = %1 AND Hizuke = '2024-05-25'").arg(qty));
    }
    // The slip's date typed over on the slip shown, and F10.
    void redateOnScreen(bool sales, long number, const QDate &day) {
        showOnScreen(sales, number);
        if (HasFatalFailure()) return;
        for (int i = 1; i <= 3; ++i) {
            QLineEdit *box = control<QLineEdit>(*form, QStringLiteral("ebox%1").arg(i));
            box->setFocus();
            selectText();
            type(QString::number(i == 1 ? day.year() : i == 2 ? day.month() : day.day()));
        }
        saveOnScreen(sales, number, QStringLiteral("Hizuke = '%1' AND Getudo = %2").arg(day.toString(Qt::ISODate)).arg(day.month()));
    }
    // The sales slip's lines replaced from the line file (F12 in the first
    // line's kind box) on the slip shown, and F10.
    void importOnScreen(long number, int qty) {
        QFile file(QDir(folder.path()).filePath(slips::LineImportFile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(cp932::encode(QStringLiteral("1,A,9,x,\"焼酎\",y,本,備考,%1,100,40,z,%2,,w\r\n").arg(qty).arg(100 * qty)));
        file.close();
        const CurrentFolder programFolder(folder.path());
        showOnScreen(true, number);
        if (HasFatalFailure()) return;
        form->grid().row(0).fKubun->setFocus();
        key(Qt::Key_F12);
        saveOnScreen(true, number, QStringLiteral("Suu = %1 AND HinCode = '%2'").arg(qty).arg(Imported));
    }
    // F10 on the slip shown: stored as `stored` says, nothing told.
    void saveOnScreen(bool sales, long number, const QString &stored) {
        dialogs.alerts.clear();
        key(Qt::Key_F10);
        EXPECT_TRUE(dialogs.alerts.isEmpty()) << qPrintable(dialogs.alerts.join('\n'));
        EXPECT_EQ(count(sales ? "Dud" : "Dsd", QStringLiteral("Dno = ? AND ") + stored, {qlonglong(number)}), 1)
            << "stored as corrected";
    }

    // The day list's closing stock and shortage of the size on a day.
    std::pair<Currency, Currency> listed(const QString &hin, const QString &siz, int month, int day) {
        stock::StockList list(session);
        list.Build(month, day, 0, {});
        std::pair<Currency, Currency> shown;
        list.ForEachRow([&](const db::Recordset &r) {
            if (r.text("HinCode") != hin || r.text("SizCode") != siz) return;
            const stock::StockList::Values v = list.ValuesOf(r);
            EXPECT_EQ(v.opening + v.purchases - v.sales + v.shortage, v.closing) << "the row adds up";
            shown = {v.closing, v.shortage};
        });
        return shown;
    }
    Currency onHand(const QString &hin, const QString &siz) {
        return value("SELECT Zan FROM Thi WHERE HinCode = ? AND SizCode = ? AND EigCode = 1", {hin, siz});
    }
    void rebuild() { ledgers::RebuildMonths(ledgers::PostingContext::of(session, {}), 4, 3, ledgers::RebuildKind::All, 1); }
    // The ledger run, then the rebuild of the year, each followed by
    // `check`, told which of the two it follows.
    void afterRunAndRebuild(const std::function<void(const char *when)> &check) {
        run();
        check("after the run");
        rebuild();
        check("after the rebuild");
    }
    // The set "G" (詰合せ) holding two of the kept size.
    QString setOfTwo() {
        const QString gift = QStringLiteral("G");
        exec("INSERT INTO Hin (Code, Namae, ZaiFlag) VALUES (?, '詰合せ', 0)", {gift});
        exec("INSERT INTO Siz (HinCode, Code, Namae, Uri1) VALUES (?, ?, '箱', 200)", {gift, KeptSize});
        exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu) VALUES (?, ?, ?, ?, 2)",
             {gift, KeptSize, Kept, KeptSize});
        return gift;
    }

    FakeDialogs dialogs;
    QTemporaryDir folder;  // the program's folder, with the line file
    Session menu;          // the menu's session the slip screen is opened from
    std::unique_ptr<slips::Slip_frm> form;
};

class CountRoadsTest : public OnBothEngines<CountRoadsBase> {};
ZV_ON_BOTH_ENGINES(CountRoadsTest);

// How the slip of May 25th came, and what becomes of it on its screen.
enum class Came { Entered, Received };
enum class Change { Deleted, Quantity, Redated, LinesImported };

TEST_P(CountRoadsTest, ACountStandsWhenALineItTookInIsDeletedOrChangedOnTheSlipScreens) {
    struct Road {
        const char *what;
        bool sales;
        Came came;
        int waiting;  // the slip's quantity
        Change change;
        int to;                            // the quantity it is changed to
        long long book, difference, june;  // May's book stock and difference; June's stock, the stock on hand after the run
        long long onHand;                  // the stock on hand at once, of the posted lines
    } const roads[] = {
        // Counted 8: bought 10, sold 4, the purchase of 2 waiting.
        {"a purchase of 2 deleted", false, Came::Entered, 2, Change::Deleted, 0, 6, 2, 5, 5},
        {"a purchase of 2 corrected to 5", false, Came::Entered, 2, Change::Quantity, 5, 11, -3, 5, 5},
        {"a purchase of 2 moved to June 10th", false, Came::Entered, 2, Change::Redated, 0, 6, 2, 7, 5},
        {"a received purchase of 2 corrected to 1", false, Came::Received, 2, Change::Quantity, 1, 7, 1, 5, 5},
        {"a received purchase of 2 deleted", false, Came::Received, 2, Change::Deleted, 0, 6, 2, 5, 5},
        // Counted 5: bought 10, sold 4, the sale of 1 waiting.
        {"a sale of 1 deleted", true, Came::Entered, 1, Change::Deleted, 0, 6, -1, 2, 2},
        {"a sale of 1 corrected to 3", true, Came::Entered, 1, Change::Quantity, 3, 3, 2, 2, 2},
        {"a sale of 1 moved to June 10th", true, Came::Entered, 1, Change::Redated, 0, 6, -1, 1, 2},
        {"a received sale of 1 corrected to 3", true, Came::Received, 1, Change::Quantity, 3, 3, 2, 2, 2},
        {"a sale of 1 whose lines the line file replaces by a sale of 3", true, Came::Entered, 1, Change::LinesImported, 3,
         3, 2, 2, 2},
    };
    for (const Road &r : roads) {
        SCOPED_TRACE(r.what);
        for (const QString &t : LedgerTables + SlipAndPriceTables + QStringList{"Ths", "DsdR", "DudR"}) exec("DELETE FROM " + t);
        const QString hin = r.change == Change::LinesImported ? Imported : Kept;
        const QString siz = r.change == Change::LinesImported ? ImportedSize : KeptSize;
        history(hin, siz);
        const QDate may25(2024, 5, 25);
        const long waiting = r.came == Came::Received ? received(r.sales, hin, siz, r.waiting, may25)
                                                      : storeOneLine(r.sales, hin, siz, r.waiting, may25);
        const int counted = 10 - 4 + (r.sales ? -r.waiting : r.waiting);
        countOnScreen(hin, siz, counted);
        ASSERT_EQ(listed(hin, siz, 5, 31), std::pair(Currency(counted), Currency())) << "the count finds the book stock";
        switch (r.change) {
        case Change::Deleted: deleteOnScreen(r.sales, waiting); break;
        case Change::Quantity: correctQuantityOnScreen(r.sales, waiting, r.to); break;
        case Change::Redated: redateOnScreen(r.sales, waiting, QDate(2024, 6, 10)); break;
        case Change::LinesImported: importOnScreen(waiting, r.to); break;
        }
        form.reset();
        if (HasFatalFailure()) return;

        EXPECT_EQ(listed(hin, siz, 5, 31), std::pair(Currency(counted), Currency(r.difference))) << "at once";
        EXPECT_EQ(listed(hin, siz, 6, 30).first, Currency(r.june)) << "at once";
        EXPECT_EQ(onHand(hin, siz), Currency(r.onHand)) << "at once";
        afterRunAndRebuild([&](const char *when) {
            EXPECT_EQ(thiD(hin, siz, 1, 5, "TSuu"), Currency(counted)) << when;
            EXPECT_EQ(thiD(hin, siz, 1, 5, "ZSuu"), Currency(r.book)) << when;
            EXPECT_EQ(thiD(hin, siz, 1, 5, "KSuu"), Currency(r.difference)) << when;
            EXPECT_EQ(thiD(hin, siz, 1, 6, "TSuu"), Currency(r.june)) << when;
            EXPECT_EQ(onHand(hin, siz), Currency(r.june)) << when;
        });
    }
}

// Every month of the year, its first and last among them: bought 10 on
// the 5th, sold 4 on the 10th and posted; a sale of 1 on the 15th waiting;
// counted 5 on the month's last day; the sale deleted on its screen. The
// count stands: the month closes on 5 with a surplus of 1 over the book
// stock of 6, and the later months carry the 5.
TEST_P(CountRoadsTest, ACountStandsInEveryMonthWhenASaleItTookInIsDeletedOnItsScreen) {
    for (int m : {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}) {
        const int year = m >= 4 ? 2024 : 2025;
        const QDate monthEnd = QDate(year, m, 1).addMonths(1).addDays(-1);
        SCOPED_TRACE(monthEnd.toString(Qt::ISODate).toStdString());
        for (const QString &t : LedgerTables + SlipAndPriceTables + QStringList{"Ths"}) exec("DELETE FROM " + t);
        storeOneLine(false, Kept, KeptSize, 10, QDate(year, m, 5));
        storeOneLine(true, Kept, KeptSize, 4, QDate(year, m, 10));
        run();
        const long waiting = storeOneLine(true, Kept, KeptSize, 1, QDate(year, m, 15));
        dialogs.alerts.clear();
        countOnScreen(Kept, KeptSize, 5, monthEnd);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(dialogs.alerts.isEmpty()) << qPrintable(dialogs.alerts.join('\n'));
        deleteOnScreen(true, waiting);
        form.reset();
        if (HasFatalFailure()) return;
        EXPECT_EQ(listed(Kept, KeptSize, m, monthEnd.day()), std::pair(Currency(5), Currency(-1))) << "at once";
        afterRunAndRebuild([&](const char *when) {
            EXPECT_EQ(thiD(Kept, KeptSize, 1, m, "TSuu"), Currency(5)) << when;
            EXPECT_EQ(thiD(Kept, KeptSize, 1, m, "ZSuu"), Currency(6)) << when;
            EXPECT_EQ(thiD(Kept, KeptSize, 1, m, "KSuu"), Currency(-1)) << when;
            EXPECT_EQ(thiD(Kept, KeptSize, 1, 3, "TSuu"), Currency(5)) << when << ": the year's end";
            EXPECT_EQ(onHand(Kept, KeptSize), Currency(5)) << when;
        });
    }
}

// A sale of 1 the count took in, the first line of a slip of two, deleted
// on the slip screen (F3 on the line, F10): the count stands as when the
// whole slip goes, and the other line's size keeps its sale.
TEST_P(CountRoadsTest, ACountStandsWhenALineItTookInIsDeletedFromItsSlipOnTheScreen) {
    history(Kept, KeptSize);
    slips::SlipDraft d = draft("Dur", counter("Dur"), {Kept, Imported});
    linesOf(d)[0].SizCode = KeptSize;
    linesOf(d)[1].SizCode = ImportedSize;
    d.date = QDate(2024, 5, 25);
    d.getudo = QStringLiteral("5");
    const slips::RegisterResult stored = store(d);
    ASSERT_TRUE(stored.saved) << qPrintable(stored.message);
    ASSERT_EQ(count("Dud", "Dno = ? AND HinCode = ? AND Suu = 1", {qlonglong(stored.number), Kept}), 1);
    countOnScreen(Kept, KeptSize, 5);
    ASSERT_EQ(listed(Kept, KeptSize, 5, 31), std::pair(Currency(5), Currency())) << "the count finds the book stock";

    showOnScreen(true, stored.number);
    if (HasFatalFailure()) return;
    form->grid().row(0).fHinCode->setFocus();
    settle();
    key(Qt::Key_F3);
    saveOnScreen(true, stored.number, QStringLiteral("HinCode = '%1'").arg(Imported));
    EXPECT_EQ(count("Dud", "Dno = ? AND HinCode = ?", {qlonglong(stored.number), Kept}), 0) << "the line is gone";
    form.reset();

    EXPECT_EQ(listed(Kept, KeptSize, 5, 31), std::pair(Currency(5), Currency(-1))) << "at once";
    afterRunAndRebuild([&](const char *when) {
        EXPECT_EQ(thiD(Kept, KeptSize, 1, 5, "TSuu"), Currency(5)) << when;
        EXPECT_EQ(thiD(Kept, KeptSize, 1, 5, "ZSuu"), Currency(6)) << when;
        EXPECT_EQ(thiD(Kept, KeptSize, 1, 5, "KSuu"), Currency(-1)) << when;
        EXPECT_EQ(thiD(Kept, KeptSize, 1, 6, "TSuu"), Currency(2)) << when;
        EXPECT_EQ(thiD(Imported, ImportedSize, 1, 5, "USuu"), Currency(2)) << when << ": the other line";
    });
}

// A sale of a set holding 2 of the size, which the count took in as 2 of
// the size, deleted on the slip screen (F2): the size's book stock takes
// the 2 back, its counted stock stands.
TEST_P(CountRoadsTest, ACountStandsWhenASetSaleItTookInIsDeletedOnItsScreen) {
    const QString gift = setOfTwo();
    history(Kept, KeptSize);
    const long waiting = storeOneLine(true, gift, KeptSize, 1, QDate(2024, 5, 25));
    countOnScreen(Kept, KeptSize, 4);
    ASSERT_EQ(listed(Kept, KeptSize, 5, 31), std::pair(Currency(4), Currency())) << "the count finds the book stock";
    deleteOnScreen(true, waiting);
    form.reset();
    if (HasFatalFailure()) return;

    EXPECT_EQ(listed(Kept, KeptSize, 5, 31), std::pair(Currency(4), Currency(-2))) << "at once";
    afterRunAndRebuild([&](const char *when) {
        EXPECT_EQ(thiD(Kept, KeptSize, 1, 5, "TSuu"), Currency(4)) << when;
        EXPECT_EQ(thiD(Kept, KeptSize, 1, 5, "ZSuu"), Currency(6)) << when;
        EXPECT_EQ(thiD(Kept, KeptSize, 1, 5, "KSuu"), Currency(-2)) << when;
        EXPECT_EQ(thiD(Kept, KeptSize, 1, 6, "TSuu"), Currency(1)) << when;
        EXPECT_EQ(onHand(Kept, KeptSize), Currency(1)) << when;
    });
}

// A set bought (kept under the set) and on the shelf, counted with the
// loose bottles: the count takes it as its contents. Its purchase,
// waiting for the run, deleted on the slip screen (F2): the bottles keep
// their count, the set's own stock is none either way.
TEST_P(CountRoadsTest, ACountStandsWhenASetPurchaseItTookInIsDeletedOnItsScreen) {
    const QString gift = setOfTwo();
    history(Kept, KeptSize);
    const long bought = storeOneLine(false, gift, KeptSize, 1, QDate(2024, 5, 22));
    countOnScreen({{Kept, KeptSize, 6}, {gift, KeptSize, 1}});
    if (HasFatalFailure()) return;
    ASSERT_EQ(listed(Kept, KeptSize, 5, 31), std::pair(Currency(8), Currency(2))) << "the set's bottles in the count";
    deleteOnScreen(false, bought);
    form.reset();
    if (HasFatalFailure()) return;

    EXPECT_EQ(listed(Kept, KeptSize, 5, 31), std::pair(Currency(8), Currency(2))) << "at once";
    EXPECT_EQ(listed(gift, KeptSize, 5, 31), std::pair(Currency(), Currency())) << "at once";
    afterRunAndRebuild([&](const char *when) {
        EXPECT_EQ(thiD(Kept, KeptSize, 1, 5, "TSuu"), Currency(8)) << when;
        EXPECT_EQ(thiD(Kept, KeptSize, 1, 5, "KSuu"), Currency(2)) << when;
        EXPECT_EQ(thiD(Kept, KeptSize, 1, 6, "TSuu"), Currency(5)) << when;
        EXPECT_EQ(thiD(gift, KeptSize, 1, 5, "ZSuu"), Currency()) << when;
        EXPECT_EQ(thiD(gift, KeptSize, 1, 5, "TSuu"), Currency()) << when;
        EXPECT_EQ(thiD(gift, KeptSize, 1, 5, "KSuu"), Currency()) << when;
        EXPECT_EQ(onHand(gift, KeptSize), Currency()) << when;
    });
}

}  // namespace
}  // namespace zv::test
