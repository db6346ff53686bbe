// Every road to the ledgers against the others, over random histories:
// sales and purchase slips (sets among their sizes) saved, corrected and
// deleted through slip entry; receipts and payments saved, corrected and
// deleted through the cash slips; stock counts; rebuilds; ledger runs at
// random points. Each rule the ledgers follow has one implementation, so
// each road must give the same figures:
//   - the daily stock list of a month's last day before a run shows each
//     size's closing stock as the run leaves it in the product ledger, and
//     the monthly list (the ledger's rows) after it;
//   - a stock count's month shows, in the daily list before the next run,
//     the count corrected by the moves after its day as a plain reckoning
//     of the slips gives them (a set's sales as its components', a set's
//     purchases under the set, a slip by what it is now), whatever lines
//     were waiting for the run;
//   - the receipts and payments the cash slips posted by payment kind are
//     a plain sum of the stored rows by the account rule, every balance is
//     carried from the month before, and a rebuild of every month, which
//     takes them from the stored rows again, changes no figure.

#include "ledgers/posting/LedgerHistory.h"
#include "slips/cash/CashKind.h"
#include "slips/cash/CashRegister.h"
#include "slips/cash/CashSlip.h"
#include "slips/cash/CashSlipQueries.h"
#include "stock/StockList.h"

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

    // A cash slip of 1 to 3 lines of random payment kinds.
    cash::CashSlip randomCashSlip(bool receipt, long number) {
        cash::CashSlip s;
        s.kind = cash::CashKind::of(receipt ? "Dny" : "Dsh");
        s.number = number;
        const int m = Months[pick(5)];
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
        for (int i = 0, n = 1 + pick(3); i < n; ++i) s.lines[i] = {1 + pick(6), QStringLiteral("入金"), Currency(1 + pick(3000))};
        return s;
    }

    // A receipt or payment saved, corrected or deleted through the cash
    // slips, in a random office.
    void randomCashStep(QVector<CashStored> &stored) {
        const int what = pick(4);
        if (what < 2 || stored.isEmpty()) {
            const bool receipt = pick(2) == 0;
            session.gEigCode = 1 + pick(2);
            const long number = long(
                scalar(QStringLiteral("SELECT %1No FROM Eig WHERE Code=?").arg(receipt ? "Dny" : "Dsh"), {session.gEigCode})
                    .toLongLong());
            const auto saved = cash::RegisterCashSlip(session, randomCashSlip(receipt, number), cash::CashMode::New);
            ASSERT_TRUE(saved.saved) << qPrintable(saved.message);
            stored.append({receipt, session.gEigCode, saved.number});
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
        const QString error = cash::DeleteCashSlip(session, kind, s.number, s.office, read.readStamp);
        ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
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

    // A ledger run, the daily lists of a few month ends taken before it
    // against the ledger and the monthly lists after it.
    void runAndCompareLists(int monthsChecked) {
        std::vector<std::pair<int, int>> checked;
        for (int i = 0; i < monthsChecked; ++i) checked.emplace_back(1 + pick(2), FiscalMonths[pick(12)]);
        std::vector<QMap<QString, Currency>> before;
        for (const auto &[office, month] : checked) before.push_back(listed(office, month, lastDay(month).day()));
        run();
        for (size_t i = 0; i < checked.size(); ++i) {
            const auto &[office, month] = checked[i];
            SCOPED_TRACE(testing::Message() << "office " << office << ", month " << month);
            EXPECT_EQ(before[i], ledgerClosings(office, month)) << "the daily list before the run";
            EXPECT_EQ(listed(office, month, 0), ledgerClosings(office, month)) << "the monthly list";
        }
    }

    // A stock count of one size (a set's counts its components') posted
    // for a month of an office, dated in the month; the daily list of the
    // month's last day shows each counted size at the count and the moves
    // after its day, where the count found another stock than the book's.
    void countAndCompare() {
        const int office = 1 + pick(2);
        const int month = Months[pick(4)];
        const auto &size = Sizes[pick(5)];
        const int counted = pick(30);
        const QDate day(month < 4 ? 2025 : 2024, month, 1 + pick(28));
        QMap<QString, Currency> expected;
        bool set = false;
        session.db().forEachRow("SELECT SetHinCode, SetSizCode, Irisu FROM Mas WHERE HinCode = ? AND SizCode = ?",
                                {size[0], size[1]}, [&](const db::Recordset &r) {
                                    set = true;
                                    expected[sizeOf(office, r.text("SetHinCode"), r.text("SetSizCode"))] +=
                                        Currency(counted) * r.currency("Irisu");
                                });
        if (!set) expected[sizeOf(office, size[0], size[1])] = Currency(counted);
        const QMap<QString, Currency> after = plainMoves(office, day.addDays(1), lastDay(day.month()));
        for (auto it = expected.begin(); it != expected.end(); ++it) *it += after.value(it.key());

        stock::Stocktaking::StoreCount(session.db(), office, size[0], size[1], Currency(counted), month,
                                       stock::Stocktaking::Mode::Replace);
        stock::Stocktaking::Post(session, office, day, month, [](const QString &) {});

        const QMap<QString, Currency> list = listed(office, month, lastDay(month).day());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QStringList parts = it.key().split('/');
            const Currency difference = Currency::fromVariant(
                scalar("SELECT KSuu FROM ThiD WHERE HinCode = ? AND SizCode = ? AND EigCode = ? AND Getudo = ?",
                       {parts[1], parts[2], office, month}));
            if (difference.isZero()) continue;  // the count found the book's stock: no count stands
            EXPECT_EQ(list.value(it.key()), it.value()) << it.key().toStdString() << " counted " << counted << " on "
                                                        << day.toString(Qt::ISODate).toStdString();
        }
    }

    // The receipts or payments of kinds 2 to 6 (Kogite to Chousei) per key
    // and month code: a plain sum of the stored rows (a delivery place's
    // also into its customer's total unless it is billed on its own), and
    // the ledger's.
    QMap<QString, QString> paymentsFromRows(bool receipts) {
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
                return QStringLiteral("%1/%2/%3/%4").arg(r.integer("P")).arg(nou).arg(r.integer("E")).arg(r.integer("G"));
            };
            sums[key(r.integer("N"))][kind - 2] += r.currency("A");
            if (r.integer("N") != 0 && r.integer("F") != 2) sums[key(0)][kind - 2] += r.currency("A");
        });
        return nonZero(sums);
    }
    QMap<QString, QString> paymentsFromLedger(bool receipts) {
        QMap<QString, std::array<Currency, 5>> sums;
        session.db().forEachRow(receipts ? "SELECT TorCode AS P, NouCode AS N, EigCode AS E, Getudo AS G, * FROM TtoD"
                                         : "SELECT SirCode AS P, 0 AS N, EigCode AS E, Getudo AS G, * FROM TsiD",
                                {}, [&](const db::Recordset &r) {
                                    sums[QStringLiteral("%1/%2/%3/%4")
                                             .arg(r.integer("P"))
                                             .arg(r.integer("N"))
                                             .arg(r.integer("E"))
                                             .arg(r.integer("G"))] = {r.currency("Kogite"), r.currency("Furikomi"),
                                                                      r.currency("Tegata"), r.currency("Sousai"),
                                                                      r.currency("Chousei")};
                                });
        return nonZero(sums);
    }

    // Every key's balances: each month's brought forward the month before's
    // plus its sales and tax less its receipts, row 13's and the head's the
    // year's last month's closing balance.
    void expectBalancesCarried(const QString &months, const QString &heads, const QString &key) {
        QMap<QString, std::map<int, std::array<Currency, 2>>> rows;  // balance brought forward, closing
        session.db().forEachRow(QStringLiteral("SELECT %1 AS K, Getudo, COALESCE(Zenkaigaku, 0) AS Z, "
                                               "COALESCE(KTotal, 0) + COALESCE(Zeigaku, 0) - COALESCE(NTotal, 0) AS M "
                                               "FROM %2 WHERE Getudo BETWEEN 1 AND 13")
                                    .arg(key, months),
                                {}, [&](const db::Recordset &r) {
                                    rows[r.text("K")][int(r.integer("Getudo"))] = {r.currency("Z"), r.currency("Z") + r.currency("M")};
                                });
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            const auto &m = it.value();
            const auto row = [&](int month) {
                const auto found = m.find(month);
                EXPECT_TRUE(found != m.end()) << months.toStdString() << " " << it.key().toStdString() << " has no month " << month;
                return found == m.end() ? std::array<Currency, 2>{} : found->second;
            };
            Currency carried = row(FiscalMonths[0])[0];
            for (int month : FiscalMonths) {
                EXPECT_EQ(row(month)[0], carried) << months.toStdString() << " " << it.key().toStdString() << " month " << month;
                carried = row(month)[1];
            }
            EXPECT_EQ(row(13)[0], carried) << months.toStdString() << " " << it.key().toStdString() << " row 13";
            EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT Zan FROM %1 WHERE %2 = ?").arg(heads, key),
                                                   {it.key()})),
                      carried)
                << heads.toStdString() << " " << it.key().toStdString();
        }
    }
};

class EveryPathPropertyTest : public OnBothEngines<EveryPathBase> {};
ZV_ON_BOTH_ENGINES(EveryPathPropertyTest);

TEST_P(EveryPathPropertyTest, EveryRoadGivesTheSameStockAndBalances) {
    for (unsigned seed : propertySeeds({31u, 32u, 33u})) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        random.seed(seed);
        for (const QString &t : LedgerTables + SlipAndPriceTables + QStringList{"Dny", "Dsh", "Ths"})
            exec("DELETE FROM " + t);
        QVector<Stored> slips;
        QVector<CashStored> cashSlips;
        for (int step = 0; step < 100; ++step) {
            const int what = pick(30);
            if (what < 3) {
                runAndCompareLists(2);
            } else if (what < 20) {
                randomStep(slips);  // a slip saved, corrected or deleted, or a run
            } else if (what < 25) {
                randomCashStep(cashSlips);
            } else if (what < 28) {
                countAndCompare();
            } else {
                randomRebuild(true);
            }
            if (HasFatalFailure() || HasFailure()) return;
        }
        runAndCompareLists(6);
        EXPECT_GT(count("Dud", "HinCode = 'S'"), 0);
        EXPECT_GT(count("ThiD", "KSuu <> 0"), 0) << "no count left a difference";
        EXPECT_GT(count("Dny") + count("Dsh"), 0);

        EXPECT_EQ(paymentsFromLedger(true), paymentsFromRows(true));
        EXPECT_EQ(paymentsFromLedger(false), paymentsFromRows(false));
        EXPECT_EQ(kindsFromLedger(true), kindsFromSlips(true));
        EXPECT_EQ(kindsFromLedger(false), kindsFromSlips(false));
        expectBalancesCarried("TtoD", "Tto", "TorCode || '/' || NouCode || '/' || EigCode");
        expectBalancesCarried("TsiD", "Tsi", "SirCode || '/' || EigCode");

        // The rebuild takes every figure from the slips and the stored
        // receipts and payments again: it finds nothing to change.
        const auto posted = dump(session.db(), LedgerTables);
        for (int office : {1, 2})
            ledgers::RebuildMonths(ledgers::PostingContext::of(session, {}), 4, 3, ledgers::RebuildKind::All, office);
        EXPECT_EQ(dump(session.db(), LedgerTables), posted);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace zv::test
