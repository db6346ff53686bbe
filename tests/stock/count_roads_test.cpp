// A count stands on every road that takes away or changes a line it took
// in before the ledger run posted it, sales and purchases alike: the slip
// screen's own delete (F2) and correction (a quantity or the date typed
// over, F10) of a slip entered on it, the same correction of a slip the
// receiving run made, and a sales slip's lines replaced from the line file
// on its screen (F12, F10). The count is posted from the single
// stocktaking screen. The month's book stock and difference move, the
// counted stock stays: at once (the daily stock list, as the next run
// leaves the months, the monthly stock list as the run will post the
// month, and the stock on hand), after the daily closing's run and after
// the data recovery's rebuild of every month.
//
// Each size: bought 10 on May 10th, sold 4 on May 20th and 3 on June 15th,
// posted; then a slip of May 25th waiting for the run; counted on May 31st
// at its book stock with that slip (no difference).

#include "stock/CountRoads.h"

namespace zv::test {
namespace {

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
        const stock::StockList::Values may = listedRow(hin, siz, 5, 0);
        EXPECT_EQ((QList<Currency>{may.opening, may.purchases - may.sales, may.shortage, may.closing}),
                  (QList<Currency>{Currency(), Currency(r.book), Currency(r.difference), Currency(counted)}))
            << "the month list at once, as the run will post the month";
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
        const stock::StockList::Values month = listedRow(Kept, KeptSize, m, 0);
        EXPECT_EQ((QList<Currency>{month.opening, month.purchases, month.sales, month.shortage, month.closing}),
                  (QList<Currency>{Currency(), Currency(10), Currency(4), Currency(-1), Currency(5)}))
            << "the month list at once";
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
