// Every road to the ledgers against the others, over random histories:
// sales and purchase slips (sets among their sizes) saved, corrected and
// deleted through slip entry; receipts and payments saved, corrected and
// deleted through the cash slips; stock counts; rebuilds; ledger runs;
// interim invoice runs and monthly updates of the running invoice
// period; rebuilds of accounting months, all at random points; and at
// the end the journal files and the annual update. Every history takes
// each road in every month it can be taken in, each at a random step
// among random ones: a sales
// slip and a purchase slip with a line of every line kind, and a receipt
// and a payment with a line of every payment kind, dated in every month
// code 1 to 13 and kept as saved (the purchase of month 4 buys the set);
// in every month 1 to 12 a count of the set on the shelf (bought then if
// none is in stock), one of its components and another size, after a slip
// the count takes in, which is then deleted or corrected through slip
// entry, before or after a run, or kept; first of all an interim run,
// the first sales slip (on account, selling the set) and a monthly update
// of its period. So every month row, the running period (101), the
// accounting months (201 to 212) and month 13 hold a figure of every
// kind, and every month a count, on every seed. Each rule
// the ledgers follow has one implementation, so each road must give the
// same figures:
//   - the daily stock list of a month's last day before a run shows each
//     size's closing stock as the run leaves it in the product ledger, and
//     the monthly list (the ledger's rows) after it; before a run the
//     monthly list shows a counted month as the run will post it, and the
//     daily list of a day counted, mid-month, each size's stock at the
//     day's end with the count's difference on that day;
//   - the product ledger's book stock, closing stock and difference of
//     every size and month, after every run, and a counted month's closing
//     stock and difference in the daily list before the next run, are a
//     plain reckoning of the slips as they stand and the counts: a month
//     opens on the month before's closing stock and moves by its lines (a
//     set's sales as its components', a set's purchases under the set, a
//     slip by what it is now); a counted month closes on the count (a set's
//     as its components', a size counted alone and inside a set at the
//     sum, a counted set's own stock none) moved by the lines after the day
//     counted, whatever became of the lines it took in;
//   - after every step every partner key's balances are carried from the
//     month before (a cash slip rolls its key alone, and a later run
//     must not be what mends it);
//   - the receipts and payments the cash slips posted by payment kind are
//     a plain sum of the stored rows by the account rule, and a rebuild
//     of every month, which takes them from the stored rows again,
//     changes no figure and puts back what was damaged, month 13's too;
//   - the running period's rows (month code 101) after an interim run are
//     a plain sum of the slips and receipts it lists, and a monthly update
//     carries each row's closing balance into its balance and empties it;
//   - an accounting month (month code 200 + the month) of a customer
//     closing at the month's end equals its ledger month, and every key's
//     accounting months carry their balances;
//   - the journal files of every month and office, one per closing day
//     as the journal screen writes them and read back as a bookkeeping
//     program reads them, move each customer's 売掛金 as its accounting
//     month does (a cash sale booked and taken off again, each receipt
//     once);
//   - the annual update opens the new year as the closing year's ledgers
//     give it, and a rebuild of the new year changes nothing (on files:
//     a year on the server is closed by the database maker).
// A failure names the seed, the row (key and month) and the figure that
// differ, with both values.

#include "accounting/AccountingMonths.h"
#include "accounting/JournalFile.h"
#include "billing/interim/InterimRun.h"
#include "billing/interim/PeriodTotals.h"
#include "billing/invoices/MonthlyUpdate.h"
#include "ledgers/engine/ClosingBalance.h"
#include "ledgers/posting/AnnualCarry.h"
#include "ledgers/posting/LedgerHistory.h"
#include "ledgers/posting/RunningPeriod.h"
#include "platform/Cp932.h"
#include "shell/AnnualUpdate.h"
#include "slips/cash/CashKind.h"
#include "slips/cash/CashRegister.h"
#include "slips/cash/CashSlip.h"
#include "slips/cash/CashSlipQueries.h"
#include "stock/StockList.h"
#include "support/CurrentFolder.h"
#include "support/Rfc4180.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <array>
#include <iterator>
#include <map>

namespace zv::test {
namespace {

class EveryPathBase : public LedgerPropertyBase {
protected:
    struct CashStored {
        bool receipt;
        int office;
        long number;
    };

    // A cash slip of 1 to 3 lines of random payment kinds, dated in month
    // code `month` (0: any of 1 to 13); with `everyKind`, of one line of
    // each payment kind (1 to 6) in a random order.
    cash::CashSlip randomCashSlip(bool receipt, long number, int month = 0, bool everyKind = false) {
        cash::CashSlip s;
        s.kind = cash::CashKind::of(receipt ? "Dny" : "Dsh");
        s.number = number;
        const int m = month != 0 ? month : MonthCodes[pick(13)];
        s.date = m == 13 ? QDate(2025, 4, 1 + pick(20)) : QDate(m < 4 ? 2025 : 2024, m, 1 + pick(28));
        s.getudo = QString::number(m);
        s.tanCode = 1;
        if (receipt) {
            static const long customers[] = {10, 11, 12, 12};
            s.classCode = 1;
            s.partnerCode = customers[pick(4)];
            s.nouCode = s.partnerCode == 12 ? pick(3) : 0;
        } else {
            s.classCode = 2;
            s.partnerCode = pick(2) == 0 ? 20 : 21;
        }
        std::array<int, PaymentKinds> kinds{1, 2, 3, 4, 5, 6};
        std::shuffle(kinds.begin(), kinds.end(), random);
        for (int i = 0, n = everyKind ? PaymentKinds : 1 + pick(3); i < n; ++i)
            s.lines[size_t(i)] = {everyKind ? kinds[size_t(i)] : 1 + pick(6), cashLineText(receipt, s.partnerCode),
                                  Currency(1 + pick(3000))};
        return s;
    }

    // A cash slip line's text: a receipt's names its customer as the
    // journal's lines name it (journalCustomer), a payment's none.
    static QString cashLineText(bool receipt, long partner) {
        return receipt ? QStringLiteral("入金 T%1").arg(partner) : QStringLiteral("支払");
    }
    // The customer a line of the journal file belongs to, by its
    // description (field 14): a customer's short name "T<code>" is in its
    // total's line, in the line that takes its cash sales off its account,
    // and in the text of its receipts; 0 for a supplier's line.
    static long journalCustomer(const QString &description) {
        static const QRegularExpression tag(QStringLiteral("T([0-9]+)"));
        const QRegularExpressionMatch m = tag.match(description);
        return m.hasMatch() ? m.captured(1).toLong() : 0;
    }

    // The journal file of every month and office, a file per closing day
    // as its screen writes them, read back as a bookkeeping program reads
    // it: what its lines book to 売掛金 less what they take from it, per
    // customer, office and month, against what the accounting months move
    // the customer's account by (its total row and its places billed on
    // their own).
    void compareJournal() {
        exec("UPDATE Tor SET Ryaku = 'T' || Code");
        data.writeFile(accounting::JournalPathFile, data.file("journal.csv").toUtf8());
        const CurrentFolder programFolder(data.root());
        QList<int> closingDays;
        session.db().forEachRow("SELECT DISTINCT CASE WHEN COALESCE(Sime, 0) = 0 THEN ? ELSE Sime END AS Day FROM Tor",
                                {session.gCompanySime},
                                [&](const db::Recordset &r) { closingDays << int(r.integer("Day")); });
        FigureTable journal, months;
        const QString moved = QStringLiteral("売掛金の増減");
        for (int office : {1, 2})
            for (int month : FiscalMonths) {
                const QDate last = lastDay(month);
                QMap<long, Currency> byCustomer;
                for (int day : closingDays) {
                    const accounting::JournalOutcome out =
                        accounting::WriteJournalFile(session, {QDate(last.year(), last.month(), 1), last, day, office});
                    ASSERT_TRUE(out.written) << qPrintable(out.message);
                    QFile file(data.file("journal.csv"));
                    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                    for (const QStringList &line : readRfc4180(cp932::decode(file.readAll()))) {
                        // 24 fields; a receipt's or payment's line ends in a comma.
                        ASSERT_TRUE(line.size() == 24 || (line.size() == 25 && line.last().isEmpty()))
                            << qPrintable(line.join(u'|'));
                        const long customer = journalCustomer(line.value(13));
                        if (customer == 0) continue;
                        const Currency amount = Currency::fromVariant(line.value(7));
                        if (line.value(3) == QStringLiteral("売掛金")) byCustomer[customer] += amount;
                        if (line.value(8) == QStringLiteral("売掛金")) byCustomer[customer] -= amount;
                    }
                }
                for (auto it = byCustomer.cbegin(); it != byCustomer.cend(); ++it)
                    journal[QStringLiteral("customer %1 office %2 month %3").arg(it.key()).arg(office).arg(month)][moved] =
                        it.value().toString();
                session.db().forEachRow(
                    QStringLiteral("SELECT d.TorCode, SUM(%1) AS Moved FROM TtoD d LEFT JOIN Nou n ON n.TorCode = d.TorCode "
                                   "AND n.Code = d.NouCode WHERE d.EigCode = ? AND d.Getudo = ? "
                                   "AND (d.NouCode = 0 OR n.SeiFlag = 2) GROUP BY d.TorCode")
                        .arg(ledgers::MonthMoveSql(QStringLiteral("d"))),
                    {office, 200 + month}, [&](const db::Recordset &r) {
                        months[QStringLiteral("customer %1 office %2 month %3").arg(r.integer("TorCode")).arg(office).arg(month)]
                              [moved] = r.currency("Moved").toString();
                    });
            }
        EXPECT_FALSE(withoutZeros(journal).isEmpty()) << "the journal moved no account";
        EXPECT_TRUE(sameFigures(context + QStringLiteral(" journal"), withoutZeros(journal), "journal",
                                withoutZeros(months), "accounting months"));
    }

    // A receipt or payment saved, corrected or deleted through the cash
    // slips, in a random office.
    void randomCashStep(QVector<CashStored> &stored) {
        const int what = pick(4);
        if (what < 2 || stored.isEmpty()) {
            newCashSlip(pick(2) == 0, 0, stored);
            return;
        }
        const int at = pick(stored.size());
        const CashStored s = stored[at];
        const cash::CashKind &kind = *cash::CashKind::of(s.receipt ? "Dny" : "Dsh");
        cash::CashSlip read;
        ASSERT_TRUE(cash::LoadCashSlip(session.db(), kind, s.number, s.office, read));
        session.gEigCode = s.office;
        if (what == 2) {
            cash::CashSlip corrected = randomCashSlip(s.receipt, s.number);
            corrected.readStamp = read.readStamp;
            const auto saved = cash::RegisterCashSlip(session, corrected, cash::CashMode::Edit);
            ASSERT_TRUE(saved.saved) << qPrintable(saved.message);
            return;
        }
        stored.remove(at);
        const slips::WriteOutcome deleted = cash::DeleteCashSlip(session, kind, s.number, s.office, read.readStamp);
        ASSERT_TRUE(deleted.committed) << qPrintable(deleted.message);
    }

    // A new receipt or payment dated in month code `month` (0: any), in a
    // random office, saved through the cash slips; with `everyKind`, of
    // every payment kind.
    void newCashSlip(bool receipt, int month, QVector<CashStored> &stored, bool everyKind = false) {
        session.gEigCode = 1 + pick(2);
        const long number = long(
            scalar(QStringLiteral("SELECT %1No FROM Eig WHERE Code=?").arg(receipt ? "Dny" : "Dsh"), {session.gEigCode})
                .toLongLong());
        const auto saved = cash::RegisterCashSlip(session, randomCashSlip(receipt, number, month, everyKind), cash::CashMode::New);
        ASSERT_TRUE(saved.saved) << qPrintable(saved.message);
        stored.append({receipt, session.gEigCode, saved.number});
    }

    // A new sales or purchase slip dated in month code `month`, in a random
    // office, saved through slip entry, with a line of every line kind;
    // with `withSet`, its first line sells or buys the set, and a sale is
    // on account to a customer with a closing day, of an amount well above
    // what the other lines and the tax could take back, so that a monthly
    // update after it carries a balance.
    void newSlip(bool sales, int month, bool withSet, QVector<Stored> &stored) {
        session.gEigCode = 1 + pick(2);
        const auto kind = slips::SlipKind::of(sales ? "Dur" : "Dsr");
        const long dno = slips::NextFreeDno(session.db(), kind->slipTable, session.gEigCode);
        slips::SlipDraft draft = randomDraft(sales, dno, slips::SlipMode::New, month, true);
        if (withSet) {
            slips::SlipLines &lines = *kept.back();  // the draft's lines
            slips::SlipLine &set = lines[0];
            set.HinCode = QStringLiteral("S");
            set.SizCode = QStringLiteral("L");
            if (sales) {
                // The set outweighs twice the other lines, their tax
                // whatever it is: the slip leaves a balance.
                draft.settlement = 0;
                draft.partnerCode = 11;
                draft.nouCode = 0;
                long others = 0;
                for (int slot = 1; slot < lines.size(); ++slot) others += std::abs(lines[slot].UGaku.toLong());
                set.UTanka = Currency((2 * others + 1000) / set.Suu.toLong() + 1);
                set.UGaku = set.Gaku = set.Suu * set.UTanka;
                set.ZeiGaku = set.ZeiFlag == 3 ? Currency() : Currency::fromRaw(set.UGaku.raw() / 10 / 10000 * 10000);
            }
        }
        const auto saved = store(draft);
        ASSERT_TRUE(saved.saved) << qPrintable(saved.message);
        stored.append({sales, session.gEigCode, saved.number});
    }

    // "office/size" of a size.
    static QString sizeOf(int office, const QString &hin, const QString &siz) {
        return QStringLiteral("%1/%2/%3").arg(office).arg(hin, siz);
    }

    // The stock moves (bought less sold) of an office's slips dated from
    // `from` to `to` by size, reckoned plainly from the slips as they stand
    // now: every line of a slip that stands (its negated copies and
    // replaced versions are gone or cancel), dated in the fiscal period and
    // with a month code; a sale of a set as its components' sales times
    // their quantity per set; a purchase under its own size.
    QMap<QString, Currency> plainMoves(int office, const QDate &from, const QDate &to) {
        QMap<QString, Currency> moves;
        const QString lines = QStringLiteral("FROM %1 l WHERE l.Dno > 0 AND l.ThiFlag IN (0, -1) AND l.Getudo BETWEEN 1 AND 13 "
                                             "AND l.EigCode = ? AND l.Hizuke >= ? AND l.Hizuke < ? "
                                             "AND l.Hizuke >= '2024-04-01' AND l.Hizuke < '2025-04-01'");
        const QVariantList params{office, db::dateParam(from), db::dateParam(to.addDays(1))};
        const auto add = [&](const QString &sql, int sign) {
            session.db().forEachRow(sql, params, [&](const db::Recordset &r) {
                moves[sizeOf(office, r.text("HinCode"), r.text("SizCode"))] += Currency(sign) * r.currency("Suu");
            });
        };
        add(QStringLiteral("SELECT l.HinCode, l.SizCode, l.Suu ") + lines.arg("Dsd"), 1);
        add(QStringLiteral("SELECT l.HinCode, l.SizCode, l.Suu ") + lines.arg("Dud") +
                " AND NOT EXISTS (SELECT 1 FROM Mas m WHERE m.HinCode = l.HinCode AND m.SizCode = l.SizCode)",
            -1);
        add(QStringLiteral("SELECT m.SetHinCode AS HinCode, m.SetSizCode AS SizCode, l.Suu * m.Irisu AS Suu FROM Dud l "
                           "JOIN Mas m ON m.HinCode = l.HinCode AND m.SizCode = l.SizCode ") +
                lines.mid(lines.indexOf("WHERE")),
            -1);
        return moves;
    }

    static QDate lastDay(int month) {
        const QDate first(month < 4 ? 2025 : 2024, month, 1);
        return first.addMonths(1).addDays(-1);
    }

    // Each listed size's closing stock of a list of office `office`: of a
    // day (the daily list) or, with day 0, of the month (the ledger's rows).
    QMap<QString, Currency> listed(int office, int month, int day) {
        Session s = session;
        s.gEigCode = office;
        stock::StockList list(s);
        list.Build(month, day, 0, {});
        QMap<QString, Currency> closings;
        list.ForEachRow([&](const db::Recordset &r) {
            const Currency closing = list.ValuesOf(r).closing;
            if (!closing.isZero()) closings[sizeOf(office, r.text("HinCode"), r.text("SizCode"))] = closing;
        });
        return closings;
    }
    // Each size's closing stock of a month as the product ledger holds it.
    QMap<QString, Currency> ledgerClosings(int office, int month) {
        QMap<QString, Currency> closings;
        session.db().forEachRow("SELECT HinCode, SizCode, TSuu FROM ThiD WHERE EigCode = ? AND Getudo = ? AND TSuu <> 0",
                                {office, month}, [&](const db::Recordset &r) {
                                    closings[sizeOf(office, r.text("HinCode"), r.text("SizCode"))] = r.currency("TSuu");
                                });
        return closings;
    }

    // Each size's closing stock in `stock` ("office/size") as the month's
    // rows of the figure tables.
    static FigureTable closingStock(const QMap<QString, Currency> &stock, int month) {
        FigureTable out;
        for (auto it = stock.cbegin(); it != stock.cend(); ++it) {
            const QStringList parts = it.key().split('/');
            out[QStringLiteral("product %1/%2 office %3 month %4").arg(parts[1], parts[2], parts[0]).arg(month)]
               [figureName("TSuu")] = it.value().toString();
        }
        return withoutZeros(out);
    }

    // A ledger run, the daily lists of a few month ends taken before it
    // against the ledger and the monthly lists after it, and the ledger's
    // stock figures against their plain reckoning.
    void runAndCompareLists(int monthsChecked) {
        std::vector<std::pair<int, int>> checked;
        for (int i = 0; i < monthsChecked; ++i) checked.emplace_back(1 + pick(2), FiscalMonths[pick(12)]);
        std::vector<QMap<QString, Currency>> before;
        for (const auto &[office, month] : checked) before.push_back(listed(office, month, lastDay(month).day()));
        run();
        for (size_t i = 0; i < checked.size(); ++i) {
            const auto &[office, month] = checked[i];
            const FigureTable ledger = closingStock(ledgerClosings(office, month), month);
            EXPECT_TRUE(sameFigures(context, closingStock(before[i], month), "daily list before the run", ledger, "ledger"));
            EXPECT_TRUE(sameFigures(context, closingStock(listed(office, month, 0), month), "monthly list", ledger, "ledger"));
        }
        EXPECT_TRUE(sameFigures(context + QStringLiteral(" after a run"), ledgerStock(), "ledger", reckonedStock(), "reckoned"));
    }

    // What a count posted: per "office/size" and month, the day counted
    // and the stock at its end (a set's count as its components', a size
    // counted alone and inside a set at the sum, a counted set's own stock
    // none). A later count of the month replaces it.
    struct Counted {
        QDate day;
        Currency atDayEnd;
    };
    QMap<QString, QMap<int, Counted>> counts;
    int firstChange = 0;  // the change the first month's count sees made to the slip it took in

    // The product ledger's stock figures of every office, size and month 1
    // to 12 reckoned plainly from the slips as they stand now and the
    // counts: a month opens on the closing stock of the month before (the
    // year opens on none), its book stock (ZSuu) adds its moves; a counted
    // month closes (TSuu) on the count moved by the moves after the day
    // counted, every other month on its book stock; the difference (KSuu)
    // is the closing stock less the book stock.
    FigureTable reckonedStock() {
        FigureTable out;
        for (int office : {1, 2}) {
            QMap<QString, Currency> closing;
            for (int month : FiscalMonths) {
                const QDate first = lastDay(month).addDays(1 - lastDay(month).day());
                const QMap<QString, Currency> moves = plainMoves(office, first, lastDay(month));
                QSet<QString> sizes;
                for (const QString &k : closing.keys() + moves.keys()) sizes.insert(k);
                for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                    if (it.key().startsWith(QStringLiteral("%1/").arg(office)) && it->contains(month)) sizes.insert(it.key());
                QMap<QDate, QMap<QString, Currency>> afterDays;  // the moves after each day counted
                for (const QString &size : std::as_const(sizes)) {
                    const Currency book = closing.value(size) + moves.value(size);
                    Currency close = book;
                    if (counts.value(size).contains(month)) {
                        const Counted c = counts.value(size).value(month);
                        if (!afterDays.contains(c.day)) afterDays[c.day] = plainMoves(office, c.day.addDays(1), lastDay(month));
                        close = c.atDayEnd + afterDays[c.day].value(size);
                    }
                    closing[size] = close;
                    const QStringList parts = size.split('/');
                    FigureRow &row = out[QStringLiteral("product %1/%2 office %3 month %4").arg(parts[1], parts[2], parts[0]).arg(month)];
                    row[figureName("ZSuu")] = book.toString();
                    row[figureName("TSuu")] = close.toString();
                    row[figureName("KSuu")] = (close - book).toString();
                }
            }
        }
        return withoutZeros(out);
    }
    // The same figures as the product ledger holds them.
    FigureTable ledgerStock() {
        return withoutZeros(only(ledgerFigures(session.db(), {"ThiD"}, "Getudo BETWEEN 1 AND 12"), {"ZSuu", "TSuu", "KSuu"}));
    }
    // Each size's closing stock and difference, of every office, as a list
    // shows them before the next run: the daily list of a day, or with day
    // 0 the monthly list.
    FigureTable listedStock(int month, int day) {
        FigureTable out;
        for (int office : {1, 2}) {
            Session s = session;
            s.gEigCode = office;
            stock::StockList list(s);
            list.Build(month, day, 0, {});
            list.ForEachRow([&](const db::Recordset &r) {
                const stock::StockList::Values v = list.ValuesOf(r);
                FigureRow &row = out[QStringLiteral("product %1/%2 office %3 month %4")
                                         .arg(r.text("HinCode"), r.text("SizCode"))
                                         .arg(office)
                                         .arg(month)];
                row[figureName("TSuu")] = v.closing.toString();
                row[figureName("KSuu")] = v.shortage.toString();
            });
        }
        return withoutZeros(out);
    }
    FigureTable reckonedMonthEnd(int month) {
        const QString end = QStringLiteral(" month %1").arg(month);
        FigureTable out;
        const FigureTable all = reckonedStock();
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (it.key().endsWith(end)) out[it.key()] = *it;
        return withoutZeros(only(out, {"TSuu", "KSuu"}));
    }

    // The stock of "office/size" at the end of `day` by the plain
    // reckoning: the last count up to the day moved by the lines after its
    // day, or the year's lines up to it.
    Currency stockAt(int office, const QString &size, const QDate &day) {
        Counted last{QDate(2024, 4, 1).addDays(-1), Currency()};
        for (const Counted &c : counts.value(size))
            if (c.day <= day && c.day > last.day) last = c;
        return last.atDayEnd + plainMoves(office, last.day.addDays(1), day).value(size);
    }
    // Each size's closing stock and difference of a day by the plain
    // reckoning, as the rows of the day's month: the stock at the day's
    // end, and what a count of the day found over the stock of the day
    // before moved by the day's lines.
    FigureTable reckonedDay(const QDate &day) {
        FigureTable out;
        for (int office : {1, 2}) {
            QSet<QString> sizes;
            for (const QString &size : plainMoves(office, QDate(2024, 4, 1), QDate(2025, 3, 31)).keys()) sizes.insert(size);
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                if (it.key().startsWith(QStringLiteral("%1/").arg(office))) sizes.insert(it.key());
            const QMap<QString, Currency> ofDay = plainMoves(office, day, day);
            for (const QString &size : std::as_const(sizes)) {
                const Currency closing = stockAt(office, size, day);
                const QStringList parts = size.split('/');
                FigureRow &row = out[QStringLiteral("product %1/%2 office %3 month %4").arg(parts[1], parts[2], parts[0]).arg(day.month())];
                row[figureName("TSuu")] = closing.toString();
                row[figureName("KSuu")] = (closing - stockAt(office, size, day.addDays(-1)) - ofDay.value(size)).toString();
            }
        }
        return withoutZeros(out);
    }

    // The lists of a counted month before the next run against the plain
    // reckoning: the daily lists of the day counted and of the month's last
    // day, each count standing on its own day, and the monthly list, the
    // month as the run will post it.
    void compareLists(const QString &what, int month, const QDate &counted) {
        for (const QDate &day : {counted, lastDay(month)})
            EXPECT_TRUE(sameFigures(what, listedStock(month, day.day()),
                                    day == counted ? "daily list of the day counted" : "daily list of the month's last day",
                                    reckonedDay(day), "reckoned"));
        EXPECT_TRUE(sameFigures(what, listedStock(month, 0), "monthly list", reckonedMonthEnd(month), "reckoned"));
    }

    // A slip of one line of `size`, `qty` pieces dated `day`, saved through
    // slip entry in office `office`: new, or a correction of slip `dno`.
    long oneLineSlip(bool sales, int office, const char *const (&size)[2], int qty, const QDate &day, long dno = 0) {
        session.gEigCode = office;
        const auto kind = slips::SlipKind::of(sales ? "Dur" : "Dsr");
        const long number = dno != 0 ? dno : slips::NextFreeDno(session.db(), kind->slipTable, office);
        slips::SlipDraft d = randomDraft(sales, number, dno != 0 ? slips::SlipMode::Edit : slips::SlipMode::New, day.month());
        slips::SlipLines &lines = *kept.back();
        for (int slot = 1; slot < lines.size(); ++slot) lines.clearSlot(slot);
        slips::SlipLine &l = lines[0];
        l.HinCode = QString::fromLatin1(size[0]);
        l.SizCode = QString::fromLatin1(size[1]);
        l.Kubun = 0;
        l.Suu = Currency(qty);
        l.UGaku = l.Gaku = l.Suu * l.UTanka;
        l.ZeiGaku = l.ZeiFlag == 3 ? Currency() : Currency::fromRaw(l.UGaku.raw() / 10 / 10000 * 10000);
        d.date = day;
        d.getudo = QString::number(day.month());
        const slips::RegisterResult saved = store(d);
        EXPECT_TRUE(saved.saved) << qPrintable(saved.message);
        return saved.number;
    }

    // A count posted for a month of an office, dated in the month. With
    // `planned` 0 (a random road) one random size alone in one of a few
    // months; else, in month `planned`, the set with one of its components
    // and another size alone, so that a size is counted alone and inside
    // the set and the set's own stock is on the shelf, after a slip dated
    // up to the day counted that the count takes in while it waits for the
    // run; that slip is then, before or after a run, deleted or corrected
    // through slip entry (its quantity, or its day moved after the count's
    // or into the month before), or kept, each in turn over the months.
    // The daily lists of the month's end show, before the next run, each
    // size at its plain reckoning, and so does the ledger after every run
    // (runAndCompareLists).
    void countAndCompare(int planned, QVector<Stored> &slips) {
        const int office = 1 + pick(2);
        const int month = planned != 0 ? planned : Months[pick(4)];
        QList<std::pair<int, int>> counted;  // sizes (in Sizes) and counts
        if (planned != 0)
            counted = {{4, 1 + pick(29)}, {pick(2) == 0 ? 0 : 2 + pick(2), 1 + pick(29)}, {1, pick(30)}};
        else
            counted = {{pick(5), pick(30)}};
        const QDate day(month < 4 ? 2025 : 2024, month, 2 + pick(27));
        QString what;
        long taken = 0;
        bool takenSales = false;
        if (planned != 0) {
            takenSales = pick(2) == 0;
            taken = oneLineSlip(takenSales, office, Sizes[pick(5)], 1 + pick(9), day.addDays(-pick(day.day())));
            slips.append({takenSales, office, taken});  // among the slips the random roads change later
            what += QStringLiteral(" after slip %1").arg(taken);
            // The set on the shelf: in stock under its own key when counted.
            if (stockAt(office, sizeOf(office, QStringLiteral("S"), QStringLiteral("L")), day).isZero()) {
                slips.append({false, office, oneLineSlip(false, office, Sizes[4], 1 + pick(9), day)});
                what += QStringLiteral(" and set bought");
            }
        }
        QMap<QString, Currency> atDayEnd;
        for (const auto &sizeCount : counted) {
            const int size = sizeCount.first, n = sizeCount.second;
            const QString hin = QString::fromLatin1(Sizes[size][0]), siz = QString::fromLatin1(Sizes[size][1]);
            what += QStringLiteral(" %1/%2 counted %3").arg(hin, siz).arg(n);
            bool set = false;
            session.db().forEachRow("SELECT SetHinCode, SetSizCode, Irisu FROM Mas WHERE HinCode = ? AND SizCode = ?",
                                    {hin, siz}, [&](const db::Recordset &r) {
                                        set = true;
                                        atDayEnd[sizeOf(office, r.text("SetHinCode"), r.text("SetSizCode"))] +=
                                            Currency(n) * r.currency("Irisu");
                                    });
            // A counted set's own stock is in the count as its components.
            atDayEnd[sizeOf(office, hin, siz)] += set ? Currency() : Currency(n);
            stock::Stocktaking::StoreCount(session.db(), office, hin, siz, Currency(n), month, stock::Stocktaking::Mode::Replace);
        }
        stock::Stocktaking::Post(session, office, day, month, [](const QString &) {});
        for (auto it = atDayEnd.cbegin(); it != atDayEnd.cend(); ++it) counts[it.key()][month] = {day, it.value()};
        const QString countedWhat = context + what + QStringLiteral(" on ") + day.toString(Qt::ISODate);
        compareLists(countedWhat, month, day);
        if (planned == 0) return;

        // Every change, before and after a run, in every history: the
        // months take the changes in turn, from a place drawn for the
        // history, and every other month runs first. The line is moved
        // within the fiscal year and its months only: to a day after the
        // count's in its month, or into the month before.
        const int place = (month - 4 + 12) % 12;
        if (place % 2 == 1) runAndCompareLists(0);
        const QDate last = lastDay(month);
        const QDate monthBefore = day.addMonths(-1);
        const int change = (firstChange + place) % 5;
        switch (change == 2 && day == last ? 3 : change == 4 && month == 4 ? 3 : change) {
        case 0: {
            const slips::SlipKind &kind = *slips::SlipKind::of(takenSales ? "Dur" : "Dsr");
            const slips::WriteOutcome deleted = slips::DeleteStoredSlip(
                session, kind, taken, office, slips::StoredSlipStamp(session.db(), kind.tables(), taken, office));
            EXPECT_TRUE(deleted.committed) << qPrintable(deleted.message);
            slips.erase(std::find_if(slips.begin(), slips.end(), [&](const Stored &k) {
                return k.sales == takenSales && k.office == office && k.dno == taken;
            }));
            what += QStringLiteral(", deleted");
            break;
        }
        case 1:
            oneLineSlip(takenSales, office, Sizes[pick(5)], 1 + pick(9), day.addDays(-pick(day.day())), taken);
            what += QStringLiteral(", corrected");
            break;
        case 2:
            oneLineSlip(takenSales, office, Sizes[pick(5)], 1 + pick(9), day.addDays(1 + pick(day.daysTo(last))), taken);
            what += QStringLiteral(", moved after the count");
            break;
        case 4:
            oneLineSlip(takenSales, office, Sizes[pick(5)], 1 + pick(9), monthBefore.addDays(1 - monthBefore.day() + pick(28)),
                        taken);
            what += QStringLiteral(", moved into the month before");
            break;
        default:
            what += QStringLiteral(", kept");
            break;
        }
        compareLists(context + what + QStringLiteral(" on ") + day.toString(Qt::ISODate), month, day);
    }

    // The receipts or payments of kinds 2 to 6 (Kogite to Chousei) per key
    // and month code (1 to 13): a plain sum of the stored rows (a delivery place's
    // also into its customer's total unless it is billed on its own), and
    // the ledger's.
    FigureTable paymentsFromRows(bool receipts) {
        QMap<QString, std::array<Currency, 5>> sums;
        const QString sql =
            receipts ? "SELECT r.TorCode AS P, COALESCE(r.NouCode, 0) AS N, r.EigCode AS E, r.Getudo AS G, "
                       "COALESCE(n.SeiFlag, 1) AS F, r.Kubun AS K, SUM(r.NGaku) AS A FROM Dny r "
                       "LEFT JOIN Nou n ON n.TorCode = r.TorCode AND n.Code = r.NouCode GROUP BY 1, 2, 3, 4, 5, 6"
                     : "SELECT SirCode AS P, 0 AS N, EigCode AS E, Getudo AS G, 2 AS F, Kubun AS K, SUM(sGaku) AS A "
                       "FROM Dsh GROUP BY 1, 2, 3, 4, 5, 6";
        session.db().forEachRow(sql, {}, [&](const db::Recordset &r) {
            const int kind = int(r.integer("K"));
            if (kind < 2 || kind > 6) return;
            const auto key = [&](qlonglong nou) {
                return partnerRow(receipts, r.integer("P"), nou, r.integer("E"), r.integer("G"));
            };
            sums[key(r.integer("N"))][kind - 2] += r.currency("A");
            if (r.integer("N") != 0 && r.integer("F") != 2) sums[key(0)][kind - 2] += r.currency("A");
        });
        return nonZero(sums, PaymentColumns);
    }
    FigureTable paymentsFromLedger(bool receipts) {
        QMap<QString, std::array<Currency, 5>> sums;
        session.db().forEachRow(receipts ? "SELECT TorCode AS P, NouCode AS N, EigCode AS E, Getudo AS G, * FROM TtoD "
                                           "WHERE Getudo BETWEEN 1 AND 13"
                                         : "SELECT SirCode AS P, 0 AS N, EigCode AS E, Getudo AS G, * FROM TsiD "
                                           "WHERE Getudo BETWEEN 1 AND 13",
                                {}, [&](const db::Recordset &r) {
                                    sums[partnerRow(receipts, r.integer("P"), r.integer("N"), r.integer("E"),
                                                    r.integer("G"))] = {r.currency("Kogite"), r.currency("Furikomi"),
                                                                      r.currency("Tegata"), r.currency("Sousai"),
                                                                      r.currency("Chousei")};
                                });
        return nonZero(sums, PaymentColumns);
    }
    static constexpr std::array<const char *, 5> PaymentColumns{"Kogite", "Furikomi", "Tegata", "Sousai", "Chousei"};

    // Every key's balances in the months `months` of `table` (codes in
    // fiscal order): each month's brought forward the month before's plus
    // its sales and tax less its receipts; with `heads`, row 13's and the
    // head's Zan the balance carried out of the year's last month. The
    // ledger's months (1 to 13) are all there; an accounting month a key
    // has no row in counts as one without figures.
    void expectBalancesCarried(const QString &table, const QString &heads, const QString &key, const std::vector<int> &months) {
        QMap<QString, std::map<int, std::array<Currency, 2>>> rows;  // balance brought forward, closing
        session.db().forEachRow(QStringLiteral("SELECT %1 AS K, Getudo, COALESCE(Zenkaigaku, 0) AS Z, "
                                               "COALESCE(KTotal, 0) + COALESCE(Zeigaku, 0) - COALESCE(NTotal, 0) AS M "
                                               "FROM %2 WHERE Getudo BETWEEN ? AND ?")
                                    .arg(key, table),
                                {months.front() < 100 ? 1 : 201, months.front() < 100 ? 13 : 212}, [&](const db::Recordset &r) {
                                    rows[r.text("K")][int(r.integer("Getudo"))] = {r.currency("Z"), r.currency("Z") + r.currency("M")};
                                });
        const bool sales = table == QLatin1String("TtoD");
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            const QStringList k = it.key().split('/');
            const auto name = [&](int month) {
                return partnerRow(sales, k[0].toLongLong(), sales ? k[1].toLongLong() : 0, k.last().toLongLong(), month);
            };
            const auto &m = it.value();
            const auto row = [&](int month) {
                const auto found = m.find(month);
                EXPECT_TRUE(found != m.end() || month > 200) << context.toStdString() << " " << name(month).toStdString() << ": no row";
                return found == m.end() ? std::array<Currency, 2>{} : found->second;
            };
            FigureTable stored, carried;
            Currency balance = row(months.front())[0];
            const auto expect = [&](const QString &row, const char *figure, const Currency &held) {
                stored[row][figureName(figure)] = held.toString();
                carried[row][figureName(figure)] = balance.toString();
            };
            for (int month : months) {
                expect(name(month), "Zenkaigaku", row(month)[0]);
                balance = row(month)[1];
            }
            if (!heads.isEmpty()) {
                expect(name(13), "Zenkaigaku", row(13)[0]);
                const QString head = name(13).replace(QStringLiteral(" month 13"), QStringLiteral(" head"));
                // No month row stands without its head.
                EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(heads, key), {it.key()}).toInt(), 1)
                    << context.toStdString() << " " << head.toStdString() << ": no row";
                expect(head, "Zan",
                       Currency::fromVariant(scalar(QStringLiteral("SELECT Zan FROM %1 WHERE %2 = ?").arg(heads, key), {it.key()})));
            }
            EXPECT_TRUE(sameFigures(context, stored, "stored", carried, "carried"));
        }
    }
    void expectEveryBalanceCarried() {
        const std::vector<int> fiscal(std::begin(FiscalMonths), std::end(FiscalMonths));
        expectBalancesCarried("TtoD", "Tto", "TorCode || '/' || NouCode || '/' || EigCode", fiscal);
        expectBalancesCarried("TsiD", "Tsi", "SirCode || '/' || EigCode", fiscal);
    }

    // A sales or receipt slip the running period lists, as the figure
    // tables name it.
    struct PeriodSlip {
        bool sales;
        long number;
        int office;
        QString name() const {
            return QStringLiteral("%1 slip %2 office %3").arg(sales ? "sales" : "receipt").arg(number).arg(office);
        }
    };

    // The slips the running period lists: every sales and receipt slip
    // from its save (a correction keeps it) until it is deleted or its
    // customer's period is closed in its office; against TempDud.
    void followPeriodList(const QVector<Stored> &slips, const QVector<CashStored> &cashSlips) {
        QMap<QString, PeriodSlip> now;
        for (const Stored &s : slips)
            if (s.sales) now.insert(PeriodSlip{true, s.dno, s.office}.name(), {true, s.dno, s.office});
        for (const CashStored &c : cashSlips)
            if (c.receipt) now.insert(PeriodSlip{false, c.number, c.office}.name(), {false, c.number, c.office});
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (!standing.contains(it.key())) periodList.insert(it.key(), *it);
        for (auto it = standing.cbegin(); it != standing.cend(); ++it)
            if (!now.contains(it.key())) periodList.remove(it.key());
        standing = now;
        FigureTable expected, listed;
        for (auto it = periodList.cbegin(); it != periodList.cend(); ++it) expected[it.key()]["listed"] = "yes";
        session.db().forEachRow("SELECT Class, Dno, EigCode FROM TempDud WHERE Class IN (101, 201)", {}, [&](const db::Recordset &r) {
            listed[PeriodSlip{r.integer("Class") == 101, long(r.integer("Dno")), int(r.integer("EigCode"))}.name()]["listed"] =
                "yes";
        });
        EXPECT_TRUE(sameFigures(context + QStringLiteral(" running period"), listed, "TempDud", expected, "saved since"));
    }

    // The period list without the slips of the customers of closing day
    // `day` in office `office`, as their monthly update leaves it.
    void closePeriodList(int office, int day) {
        for (auto it = periodList.begin(); it != periodList.end();) {
            const QString customer = it->sales ? QStringLiteral("SELECT MIN(TorCode) FROM Dur WHERE Dno = ? AND EigCode = ?")
                                               : QStringLiteral("SELECT MIN(TorCode) FROM Dny WHERE Dno = ? AND EigCode = ?");
            const QVariant code = scalar(customer, {qlonglong(it->number), it->office});
            const bool closed = it->office == office &&
                                scalar("SELECT Sime FROM Tor WHERE Code = ?", {code}).toInt() == day;
            it = closed ? periodList.erase(it) : std::next(it);
        }
    }

    // An interim invoice run of the customers of a closing day in a random
    // office (a layout that prints nothing): their running period rows are
    // then the plain sums of what the period lists.
    void interimRunAndCompare() {
        Session s = session;
        s.gEigCode = 1 + pick(2);
        interim::InterimInput input;
        input.month = Months[pick(4)];
        input.closingDay = pick(2) == 0 ? 20 : 31;
        input.issueDate = QDate(2024, 6, 25);
        input.layout = 9;
        interim::InterimRun run(s, input);
        const invoices::RunResult result = run.SelectInvoiceCustomers();
        ASSERT_FALSE(result.failed) << qPrintable(result.error);
        EXPECT_TRUE(sameFigures(context + QStringLiteral(" after the interim run"),
                                storedPeriodRows(s.db(), s.gEigCode, input.closingDay), "stored",
                                reckonedPeriodRows(s, s.gEigCode, input.closingDay, periodBalances), "listed slips"));
    }

    // The monthly update of the customers of closing day `day` in office
    // `office`: each of their period rows takes its closing balance, as the
    // listed slips give it, as its balance and holds no amounts; the
    // period lists none of their slips any more (followPeriodList).
    void monthlyUpdateAndCompare(int office, int day) {
        Session s = session;
        s.gEigCode = office;
        const FigureTable period = reckonedPeriodRows(s, s.gEigCode, day, periodBalances);
        for (auto it = period.cbegin(); it != period.cend(); ++it) periodBalances[it.key()] = periodClosing(*it);
        // The update recounts with the interim invoices' recount, as the program's does.
        const TestServices recount({.periodRecount = interim::RecountCustomers});
        invoices::MonthlyUpdate::RunUpdate(s, {day});
        closePeriodList(s.gEigCode, day);
        FigureTable balances;
        for (auto it = period.cbegin(); it != period.cend(); ++it)
            balances[it.key()][figureName("Zenkaigaku")] = periodBalances.value(it.key()).toString();
        EXPECT_TRUE(sameFigures(context + QStringLiteral(" after the monthly update"), storedPeriodRows(s.db(), s.gEigCode, day),
                                "stored", withoutZeros(balances), "carried"));
    }

    // The accounting months of offices and months rebuilt as the opening
    // balances screen rebuilds them.
    void rebuildAccountingMonths(const QList<int> &offices, const QList<int> &months) {
        for (int office : offices) {
            Session s = session;
            s.gEigCode = office;
            for (int month : months) {
                const accounting::RebuildOutcome out = accounting::RebuildAccountingMonth(s, month);
                ASSERT_TRUE(out.done) << qPrintable(out.message);
            }
        }
    }

    // The sales by line kind and the receipts by payment kind of every
    // key's accounting months (200 + the month), reckoned plainly from the
    // slips and receipts by the month of their dates: a cash-settled slip
    // is received at once with its tax; a place's amounts go into its
    // customer's total row too unless it is billed on its own.
    FigureTable accountingMonthsFromSlips() {
        QMap<QString, std::array<Currency, 10>> sums;
        const auto add = [&](const db::Recordset &r, size_t column, const Currency &amount) {
            const int month = r.value("H").toDate().month();
            const auto key = [&](qlonglong nou) { return partnerRow(true, r.integer("P"), nou, r.integer("E"), 200 + month); };
            sums[key(r.integer("N"))][column] += amount;
            if (r.integer("N") != 0 && r.integer("F") != 2) sums[key(0)][column] += amount;
        };
        const QVariantList year{db::dateParam(QDate(2024, 4, 1)), db::dateParam(QDate(2025, 4, 1))};
        session.db().forEachRow("SELECT h.TorCode AS P, COALESCE(h.NouCode, 0) AS N, d.EigCode AS E, d.Hizuke AS H, "
                                "COALESCE(n.SeiFlag, 1) AS F, d.Kubun AS K, h.Kubun AS C, d.UGaku AS A, d.ZeiGaku AS X "
                                "FROM Dud d JOIN Dur h ON h.Dno = d.Dno AND h.EigCode = d.EigCode LEFT JOIN Nou n "
                                "ON n.TorCode = h.TorCode AND n.Code = h.NouCode WHERE d.Hizuke >= ? AND d.Hizuke < ?",
                                year, [&](const db::Recordset &r) {
                                    add(r, size_t(r.integer("K")), r.currency("A"));
                                    if (r.integer("C") == 1) add(r, 4, r.currency("A") + r.currency("X"));
                                });
        session.db().forEachRow("SELECT r.TorCode AS P, COALESCE(r.NouCode, 0) AS N, r.EigCode AS E, r.Hizuke AS H, "
                                "COALESCE(n.SeiFlag, 1) AS F, r.Kubun AS K, r.NGaku AS A FROM Dny r LEFT JOIN Nou n "
                                "ON n.TorCode = r.TorCode AND n.Code = r.NouCode WHERE r.Eda >= 0 AND r.Hizuke >= ? "
                                "AND r.Hizuke < ?",
                                year, [&](const db::Recordset &r) {
                                    const int kind = int(r.integer("K"));
                                    if (kind >= 1 && kind <= 6) add(r, size_t(3 + kind), r.currency("A"));
                                });
        return nonZero(sums, AccountingColumns);
    }
    static constexpr std::array<const char *, 10> AccountingColumns{
        "Gaku", "HGaku", "NGaku", "KGaku", "Genkin", "Kogite", "Furikomi", "Tegata", "Sousai", "Chousei"};

    // Every accounting month rebuilt: a customer closing at the month's
    // end has in each accounting month what its ledger month holds (its
    // slips and receipts are dated in the month they are posted to), but
    // for the tax and so the balances of one taxed per invoice, whose
    // accounting month also counts the tax of its cash-settled slips;
    // every key's sales and receipts are those of its slips dated in the
    // month; and every key's accounting months carry their balances.
    void compareAccountingMonths() {
        rebuildAccountingMonths({1, 2}, {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3});
        if (HasFatalFailure()) return;
        const QString monthEnd = QStringLiteral("TorCode IN (SELECT Code FROM Tor WHERE Sime = 31)");
        FigureTable ledger;
        for (int month = 1; month <= 12; ++month)
            ledger.insert(asMonth(ledgerFigures(session.db(), {"TtoD"}, monthEnd + QStringLiteral(" AND Getudo = %1").arg(month)),
                                  month, 200 + month));
        FigureTable accounting = ledgerFigures(session.db(), {"TtoD"}, monthEnd + " AND Getudo BETWEEN 201 AND 212");
        QStringList perInvoice;
        session.db().forEachRow("SELECT Code FROM Tor WHERE Zeituuchi = 1", {}, [&](const db::Recordset &r) {
            perInvoice << QStringLiteral("customer %1 ").arg(r.integer("Code"));
        });
        for (FigureTable *table : {&ledger, &accounting})
            for (auto it = table->begin(); it != table->end(); ++it) {
                it->remove(figureName("Point"));
                if (std::any_of(perInvoice.cbegin(), perInvoice.cend(), [&](const QString &c) { return it.key().startsWith(c); })) {
                    it->remove(figureName("Zeigaku"));
                    it->remove(figureName("Zenkaigaku"));
                }
            }
        EXPECT_TRUE(sameFigures(context, withoutZeros(accounting), "accounting month", withoutZeros(ledger), "ledger month"));
        const QStringList amounts(std::begin(AccountingColumns), std::end(AccountingColumns));
        EXPECT_TRUE(sameFigures(context,
                                only(ledgerFigures(session.db(), {"TtoD"}, "Getudo BETWEEN 201 AND 212"), amounts),
                                "accounting month", withoutZeros(accountingMonthsFromSlips()), "slips"));
        std::vector<int> accountingMonths;
        for (int month : FiscalMonths) accountingMonths.push_back(200 + month);
        expectBalancesCarried("TtoD", {}, "TorCode || '/' || NouCode || '/' || EigCode", accountingMonths);
    }

    // The annual update of the year (on files), what the new year opens
    // with against the closing year's ledgers, and a rebuild of the new
    // year that changes nothing. The new year is removed again.
    void annualUpdateAndCompare() {
        exec("UPDATE Com SET SKai = '20240401', EKai = '20250331', Ki = 1");
        FigureTable closingYear = ledgerFigures(session.db(), {"ThiD", "TtoD", "TsiD"});
        Session closing = session;
        closing.gYearFolders = -1;
        {
            const CurrentFolder programFolder(data.root());
            AnnualUpdate(closing).run();
        }
        Session next = closing;
        next.MasterDB = data.openYear(2025);
        next.gNendo = 2025;
        next.gFiscalStartDate = QStringLiteral("2025/04/01");
        next.gFiscalEndDate = QStringLiteral("2026/03/31");
        const CarryYears years{std::move(closingYear), next.db(), 4, 3};
        const QString carried = context + QStringLiteral(" annual update");
        // The closing year's row 13 takes the balance carried out of it.
        expectEveryBalanceCarried();
        for (const QString &table : {QStringLiteral("TtoD"), QStringLiteral("TsiD")}) {
            const auto [expected, held] = carriedPartnerMonths(years, table);
            EXPECT_TRUE(sameFigures(carried, held, "new year", expected, "closing year"));
            const auto [opened, period] = openedPeriodRows(years, table);
            EXPECT_TRUE(sameFigures(carried, period, "new year", opened, "first month"));
        }
        const auto [stock, heldStock] = carriedStock(years);
        EXPECT_TRUE(sameFigures(carried, heldStock, "new year", stock, "closing year"));
        const auto [accounting, heldAccounting] = carriedAccountingMonths(years);
        EXPECT_TRUE(sameFigures(carried, heldAccounting, "new year", accounting, "closing year"));

        const FigureTable opened = ledgerFigures(next.db(), LedgerTables);
        for (int office : {1, 2})
            ledgers::RebuildMonths(ledgers::PostingContext::of(next, {}), 4, 3, ledgers::RebuildKind::All, office);
        EXPECT_TRUE(sameFigures(carried, ledgerFigures(next.db(), LedgerTables), "rebuilt", opened, "opened"));
        next.MasterDB.reset();
        QDir(data.file("2025")).removeRecursively();
    }

    // The office and closing day of a customer the running period lists a
    // slip of, a sales slip's on account before a receipt's; a random one
    // when it lists none.
    std::pair<int, int> listedPeriod() {
        for (const bool sales : {true, false})
            for (const PeriodSlip &listed : periodList) {
                if (listed.sales != sales) continue;
                const QVariant day = scalar(QStringLiteral("SELECT Sime FROM Tor WHERE Code = (SELECT MIN(TorCode) FROM %1 "
                                                           "WHERE Dno = ? AND EigCode = ?%2)")
                                                .arg(sales ? "Dur" : "Dny", sales ? " AND Kubun = 0" : ""),
                                            {qlonglong(listed.number), listed.office});
                if (day.toInt() == 20 || day.toInt() == 31) return {listed.office, day.toInt()};
            }
        const int office = 1 + pick(2);
        return {office, pick(2) == 0 ? 20 : 31};
    }

    // The roads every history takes, each at a random step among random
    // ones: in every month code (1 to 13) a sales slip and a purchase slip
    // with a line of every line kind (the purchase of month 4 buys the set)
    // and a receipt and a payment with a line of every payment kind, none
    // of them corrected or deleted later; in every month 1 to 12 a count of
    // the set on the shelf (in stock under its own key, bought then if
    // none is) with one of its components and another size alone, after a
    // slip it takes in that is changed after it. First of all an interim
    // run, then the first sales slip (on account, selling the set) and the
    // monthly update of its period.
    enum class Road { Random, SalesSlip, PurchaseSlip, Receipt, Payment, InterimRun, MonthlyUpdate, Count };
    struct Step {
        Road road = Road::Random;
        int month = 0;
    };
    std::vector<Step> plannedSteps(int steps) {
        std::vector<int> at(static_cast<size_t>(steps));
        for (int i = 0; i < steps; ++i) at[size_t(i)] = i;
        for (int i = steps - 1; i > 0; --i) std::swap(at[size_t(i)], at[size_t(pick(i + 1))]);
        std::vector<Step> plan(static_cast<size_t>(steps));
        size_t next = 0;
        for (int month : MonthCodes)
            for (const Road road : {Road::SalesSlip, Road::PurchaseSlip, Road::Receipt, Road::Payment})
                plan[size_t(at[next++])] = {road, month};
        for (int month : FiscalMonths) plan[size_t(at[next++])] = {Road::Count, month};
        for (const Road road : {Road::InterimRun, Road::MonthlyUpdate}) plan[size_t(at[next++])] = {road, 0};
        // The interim run comes first, so it opens accounts no other road
        // has; the first sales slip next, and the update of its period.
        const auto first = [&](Road road) {
            return std::find_if(plan.begin(), plan.end(), [&](const Step &s) { return s.road == road; });
        };
        std::iter_swap(first(Road::InterimRun), plan.begin());
        std::iter_swap(first(Road::SalesSlip), plan.begin() + 1);
        std::iter_swap(first(Road::MonthlyUpdate), plan.begin() + 2);
        return plan;
    }
    static constexpr int MonthCodes[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 13};
    static constexpr int PaymentKinds = 6;  // Kubun 1 to 6: Genkin to Chousei

    QString context;                         // "seed 31", the start of every failure's text
    QMap<QString, Currency> periodBalances;  // the running period's balance of each row, as carried
    QMap<QString, PeriodSlip> periodList;    // the slips the running period lists
    QMap<QString, PeriodSlip> standing;      // the sales and receipt slips standing after the step before
};

class EveryPathPropertyTest : public OnBothEngines<EveryPathBase> {
protected:
    // A step drawn at random: slips saved, corrected or deleted through
    // slip entry, runs, cash slips, counts, rebuilds, interim runs,
    // monthly updates, accounting months rebuilt.
    void randomRoad(QVector<Stored> &slips, QVector<CashStored> &cashSlips) {
        const int what = pick(34);
        if (what < 3) {
            runAndCompareLists(2);
        } else if (what < 20) {
            randomStep(slips);  // a slip saved, corrected or deleted, or a run
        } else if (what < 25) {
            randomCashStep(cashSlips);
        } else if (what < 28) {
            countAndCompare(0, slips);
        } else if (what < 30) {
            randomRebuild(true);
        } else if (what < 31) {
            interimRunAndCompare();
        } else if (what < 32) {
            const int office = 1 + pick(2);
            monthlyUpdateAndCompare(office, pick(2) == 0 ? 20 : 31);
        } else {
            rebuildAccountingMonths({1 + pick(2)}, {FiscalMonths[pick(12)]});
        }
    }
};
ZV_ON_BOTH_ENGINES(EveryPathPropertyTest);

TEST_P(EveryPathPropertyTest, EveryRoadGivesTheSameStockAndBalances) {
    session.gLogNewSlips = 1;  // the running invoice period lists every new slip
    for (unsigned seed : propertySeeds({31u, 32u, 33u})) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        context = QStringLiteral("seed %1").arg(seed);
        random.seed(seed);
        for (const QString &t : LedgerTables + SlipAndPriceTables + QStringList{"Dny", "Dsh", "Ths", "TempDud"})
            exec("DELETE FROM " + t);
        periodBalances.clear();
        periodList.clear();
        standing.clear();
        QVector<Stored> slips, plannedSlips;
        QVector<CashStored> cashSlips, plannedCashSlips;
        counts.clear();
        firstChange = pick(5);
        bool setSold = false;
        for (const Step &planned : plannedSteps(112)) {
            switch (planned.road) {
            case Road::SalesSlip:
                newSlip(true, planned.month, !setSold, plannedSlips);
                setSold = true;
                break;
            case Road::PurchaseSlip:
                newSlip(false, planned.month, planned.month == 4, plannedSlips);
                break;
            case Road::Receipt:
                newCashSlip(true, planned.month, plannedCashSlips, true);
                break;
            case Road::Payment:
                newCashSlip(false, planned.month, plannedCashSlips, true);
                break;
            case Road::InterimRun:
                interimRunAndCompare();
                break;
            case Road::MonthlyUpdate:
                // The period of the first sale, which is all it lists.
                monthlyUpdateAndCompare(plannedSlips.front().office, 31);
                EXPECT_GT(count("TtoD", "Getudo = 101 AND Zenkaigaku <> 0"), 0) << "the monthly update carried no balance";
                break;
            case Road::Count:
                countAndCompare(planned.month, slips);
                break;
            case Road::Random:
                randomRoad(slips, cashSlips);
                break;
            }
            if (!HasFailure()) expectEveryBalanceCarried();
            if (!HasFailure()) followPeriodList(slips + plannedSlips, cashSlips + plannedCashSlips);
            if (HasFatalFailure() || HasFailure()) return;
        }
        runAndCompareLists(6);
        EXPECT_GT(count("Dud", "HinCode = 'S'"), 0);
        for (int month : FiscalMonths) EXPECT_GT(count("ThiTana", QStringLiteral("Getudo = %1").arg(month)), 0) << month;
        EXPECT_GT(count("Dny") + count("Dsh"), 0);

        EXPECT_TRUE(sameFigures(context, paymentsFromLedger(true), "ledger", paymentsFromRows(true), "receipts"));
        EXPECT_TRUE(sameFigures(context, paymentsFromLedger(false), "ledger", paymentsFromRows(false), "payments"));
        EXPECT_TRUE(sameFigures(context, kindsFromLedger(true), "ledger", kindsFromSlips(true), "slips"));
        EXPECT_TRUE(sameFigures(context, kindsFromLedger(false), "ledger", kindsFromSlips(false), "slips"));
        expectEveryBalanceCarried();
        compareAccountingMonths();
        if (HasFailure()) return;
        compareJournal();

        // The rebuild takes every figure from the slips, the counts and the
        // stored receipts and payments again: it finds nothing to change,
        // and puts back what was damaged, in every month code (1 to 13).
        const FigureTable posted = ledgerFigures(session.db(), LedgerTables);
        exec("UPDATE TtoD SET Gaku = 0, KTotal = 0, Zeigaku = 0, Genkin = 0, Furikomi = 0, NTotal = 0, Zenkaigaku = 0 "
             "WHERE Getudo BETWEEN 1 AND 13");
        exec("UPDATE TsiD SET Gaku = 0, KTotal = 0, Genkin = 0, Tegata = 0, NTotal = 0 WHERE Getudo BETWEEN 1 AND 13");
        exec("UPDATE ThiD SET SSuu = 0, USuu = 0, UGaku = 0, TSuu = 0, ZSuu = 0 WHERE Getudo BETWEEN 1 AND 12 AND Getudo <> 4");
        for (int office : {1, 2})
            ledgers::RebuildMonths(ledgers::PostingContext::of(session, {}), 4, 3, ledgers::RebuildKind::All, office);
        EXPECT_TRUE(sameFigures(context, ledgerFigures(session.db(), LedgerTables), "rebuilt", posted, "posted"));
        if (HasFailure()) return;
        if (!onServer()) annualUpdateAndCompare();
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace zv::test
