// A count stands on every road that takes away or changes a line it took
// in before the ledger run posted it: the slip screens' delete and
// correction of a purchase or a sale, a received slip corrected, a sales
// slip's lines replaced from the line file. The count is posted from the
// single stocktaking screen; the line is changed through the functions the
// screens call. The month's book stock and difference move, the counted
// stock stays: at once (the daily stock list, as the next run leaves the
// months, and the stock on hand), after the daily closing's run and after
// the data recovery's rebuild of every month.
//
// Each size: bought 10 on May 10th, sold 4 on May 20th and 3 on June 15th,
// posted; then a slip of May 25th waiting for the run; counted on May 31st
// at its book stock with that slip (no difference).

#include "exchange/ReceiveRun.h"
#include "ledgers/engine/LedgerRebuild.h"
#include "ledgers/posting/LedgerFixture.h"
#include "ledgers/posting/LedgerSnapshot.h"
#include "platform/Cp932.h"
#include "slips/entry/LineImport.h"
#include "slips/entry/SlipRemoval.h"
#include "stock/SingleTana_frm.h"
#include "stock/StockList.h"
#include "support/FakeDialogs.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>

namespace zv::test {
namespace {

// A size the stocktaking screen and slip entry keep as typed, and one the
// line file names (a code of digits, size 0).
const QString Kept = QStringLiteral("K");
const QString KeptSize = QStringLiteral("L");
const QString Imported = QStringLiteral("0000000000009");
const QString ImportedSize = QStringLiteral("0000000000000");

class CountRoadsBase : public LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        if (!ready()) return;
        exec("INSERT INTO Hin (Code, Namae, ZaiFlag) VALUES (?, '清酒', 0), (?, '焼酎', 0)", {Kept, Imported});
        exec("INSERT INTO Siz (HinCode, Code, Namae, Uri1) VALUES (?, ?, '一升', 100), (?, ?, ' ', 100)",
             {Kept, KeptSize, Imported, ImportedSize});
    }

    // A slip saved through slip entry: a sale to customer 10 or a purchase
    // from supplier 20, of one line of the size; a correction when `number`
    // is given.
    slips::RegisterResult slip(bool sales, const QString &hin, const QString &siz, int qty, const QDate &day,
                               long number = 0) {
        slips::SlipDraft d = draft(sales ? "Dur" : "Dsr", number != 0 ? number : counter(sales ? "Dur" : "Dsr"));
        slips::SlipLine &l = linesOf(d)[0];
        l.HinCode = hin;
        l.SizCode = siz;
        l.Suu = Currency(qty);
        l.Gaku = l.UGaku = l.Suu * l.UTanka;
        l.SGaku = l.Suu * l.STanka;
        d.date = day;
        d.getudo = QString::number(day.month());
        if (number != 0) d.mode = slips::SlipMode::Edit;
        const slips::RegisterResult saved = store(d);
        EXPECT_TRUE(saved.saved) << qPrintable(saved.message);
        return saved;
    }
    // The size's posted history: bought 10 (May 10th), sold 4 (May 20th)
    // and 3 (June 15th).
    void history(const QString &hin, const QString &siz) {
        slip(false, hin, siz, 10, QDate(2024, 5, 10));
        slip(true, hin, siz, 4, QDate(2024, 5, 20));
        slip(true, hin, siz, 3, QDate(2024, 6, 15));
        run();
    }
    // The size counted on May 31st on the single stocktaking screen and
    // posted with F8.
    void countOnScreen(const QString &hin, const QString &siz, int counted) {
        stock::SingleTana_frm screen(session);
        screen.ebox[0]->setText("2024");
        screen.ebox[1]->setText("5");
        screen.ebox[2]->setText("31");
        screen.eHinCode->setText(hin);
        screen.eSizCode->setText(siz);
        screen.LookupSize();
        screen.dTsuu->setText(QString::number(counted));
        ASSERT_TRUE(screen.Confirm()) << qPrintable(dialogs.alerts.join('\n'));
        dialogs.choices = {true};  // 転記します。
        screen.Command_Click(1);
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
    void rebuild() { ledgers::RebuildMonths(ledgers::PostingContext::of(session, {}), 4, 3, ledgers::RebuildKind::All, 1); }

    FakeDialogs dialogs;
};

class CountRoadsTest : public OnBothEngines<CountRoadsBase> {};
ZV_ON_BOTH_ENGINES(CountRoadsTest);

TEST_P(CountRoadsTest, ACountStandsWhenALineItTookInIsDeletedOrChangedOnItsRoad) {
    const auto deleteSlip = [this](bool sales, long number) {
        const slips::SlipKind &kind = *slips::SlipKind::of(sales ? "Dur" : "Dsr");
        const slips::WriteOutcome out =
            slips::DeleteStoredSlip(session, kind, number, 1, slips::StoredSlipStamp(session.db(), kind.tables(), number, 1));
        EXPECT_TRUE(out.committed) << qPrintable(out.message);
    };
    QTemporaryDir folder;
    struct Road {
        const char *what;
        QString hin, siz;
        std::function<long()> waiting;  // the slip of May 25th, its number
        int counted;                    // the book stock with it
        std::function<void(long)> change;
        long long book, difference, june;  // May's book stock and difference; June's stock, the stock on hand
        long long onHand = june;           // the stock on hand at once, of the posted lines
    } const roads[] = {
        {"a purchase of 2 deleted on the purchase slip screen", Kept, KeptSize,
         [&] { return slip(false, Kept, KeptSize, 2, QDate(2024, 5, 25)).number; }, 8,
         [&](long n) { deleteSlip(false, n); }, 6, 2, 5},
        {"a purchase of 2 corrected to 5", Kept, KeptSize,
         [&] { return slip(false, Kept, KeptSize, 2, QDate(2024, 5, 25)).number; }, 8,
         [&](long n) { slip(false, Kept, KeptSize, 5, QDate(2024, 5, 25), n); }, 11, -3, 5},
        {"a purchase of 2 corrected to June 10th", Kept, KeptSize,
         [&] { return slip(false, Kept, KeptSize, 2, QDate(2024, 5, 25)).number; }, 8,
         [&](long n) { slip(false, Kept, KeptSize, 2, QDate(2024, 6, 10), n); }, 6, 2, 7, 5},
        {"a sale of 1 deleted on the sales slip screen", Kept, KeptSize,
         [&] { return slip(true, Kept, KeptSize, 1, QDate(2024, 5, 25)).number; }, 5,
         [&](long n) { deleteSlip(true, n); }, 6, -1, 2},
        {"a sale of 1 corrected to 3", Kept, KeptSize,
         [&] { return slip(true, Kept, KeptSize, 1, QDate(2024, 5, 25)).number; }, 5,
         [&](long n) { slip(true, Kept, KeptSize, 3, QDate(2024, 5, 25), n); }, 3, 2, 2},
        {"a received purchase of 2 corrected to 1", Kept, KeptSize,
         [&] {
             const long number = counter("Dsr");
             exec("INSERT INTO DsdR (EigCode, Hizuke, SirCode, HinCode, SizCode, KubunD, HinNamae, Suu, STanka, SGaku, "
                  "ZeiFlag, ZeiGaku, Flag) VALUES (1, '2024-05-25', 20, ?, ?, 0, '清酒', 2, 100, 200, 3, 0, 0)",
                  {Kept, KeptSize});
             const exchange::ReceiveOutcome out = exchange::runReceiving(session, exchange::ReceiveKind::Purchases, {0, 1});
             EXPECT_TRUE(out.done) << qPrintable(out.failure);
             EXPECT_EQ(count("Dsd", "Dno = ? AND ThiFlag = -1", {qlonglong(number)}), 1) << "received, waiting for the run";
             return number;
         },
         8, [&](long n) { slip(false, Kept, KeptSize, 1, QDate(2024, 5, 25), n); }, 7, 1, 5},
        {"a sale of 1 whose lines the line file replaces by a sale of 3", Imported, ImportedSize,
         [&] { return slip(true, Imported, ImportedSize, 1, QDate(2024, 5, 25)).number; }, 5,
         [&](long n) {
             QFile file(QDir(folder.path()).filePath(slips::LineImportFile));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(cp932::encode(QStringLiteral("1,A,9,x,\"焼酎\",y,本,備考,3,100,40,z,300,,w\r\n")));
             file.close();
             slips::SlipDraft d = draft("Dur", n);
             slips::SlipLines &lines = linesOf(d);
             const slips::LineImportResult read =
                 slips::ImportLines(session.db(), folder.path(), lines, slips::LineFigureSettings::of(session));
             ASSERT_TRUE(read.ok()) << qPrintable(read.refusal);
             d.date = QDate(2024, 5, 25);
             d.getudo = QStringLiteral("5");
             d.mode = slips::SlipMode::Edit;
             const slips::RegisterResult saved = store(d);
             ASSERT_TRUE(saved.saved) << qPrintable(saved.message);
         },
         3, 2, 2},
    };
    for (const Road &r : roads) {
        SCOPED_TRACE(r.what);
        for (const QString &t : LedgerTables + SlipAndPriceTables + QStringList{"Ths", "DsdR"}) exec("DELETE FROM " + t);
        history(r.hin, r.siz);
        const long waiting = r.waiting();
        countOnScreen(r.hin, r.siz, r.counted);
        ASSERT_EQ(listed(r.hin, r.siz, 5, 31), std::pair(Currency(r.counted), Currency())) << "the count finds the book stock";
        r.change(waiting);
        if (HasFatalFailure()) return;

        EXPECT_EQ(listed(r.hin, r.siz, 5, 31), std::pair(Currency(r.counted), Currency(r.difference))) << "at once";
        EXPECT_EQ(listed(r.hin, r.siz, 6, 30).first, Currency(r.june)) << "at once";
        EXPECT_EQ(value("SELECT Zan FROM Thi WHERE HinCode = ? AND SizCode = ? AND EigCode = 1", {r.hin, r.siz}),
                  Currency(r.onHand))
            << "at once";
        const std::pair<const char *, std::function<void()>> steps[] = {{"after the run", [this] { run(); }},
                                                                        {"after the rebuild", [this] { rebuild(); }}};
        for (const auto &[when, step] : steps) {
            step();
            EXPECT_EQ(thiD(r.hin, r.siz, 1, 5, "TSuu"), Currency(r.counted)) << when;
            EXPECT_EQ(thiD(r.hin, r.siz, 1, 5, "ZSuu"), Currency(r.book)) << when;
            EXPECT_EQ(thiD(r.hin, r.siz, 1, 5, "KSuu"), Currency(r.difference)) << when;
            EXPECT_EQ(thiD(r.hin, r.siz, 1, 6, "TSuu"), Currency(r.june)) << when;
            EXPECT_EQ(value("SELECT Zan FROM Thi WHERE HinCode = ? AND SizCode = ? AND EigCode = 1", {r.hin, r.siz}),
                      Currency(r.june))
                << when;
        }
    }
}

}  // namespace
}  // namespace zv::test
