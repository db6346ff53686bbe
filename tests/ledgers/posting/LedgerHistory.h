#pragma once
// A year's random history for the ledger property tests: sales and
// purchase slips saved, corrected and deleted through slip entry (sets
// among their sizes), ledger runs, receipts and payments posted to their
// partners' months, stock counts and rebuilds, drawn from a seeded
// generator; and the ledgers read back in comparable forms.

#include "ledgers/engine/DaichouBalance.h"
#include "ledgers/engine/LedgerRebuild.h"
#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/StockMoves.h"
#include "ledgers/posting/FigureTable.h"
#include "ledgers/posting/LedgerFixture.h"
#include "ledgers/posting/LedgerSnapshot.h"
#include "slips/entry/SlipRemoval.h"
#include "slips/entry/SlipStamp.h"
#include "stock/Stocktaking.h"

#include <QByteArray>
#include <QMap>
#include <array>
#include <initializer_list>
#include <memory>
#include <random>
#include <vector>

namespace zv::test {

// The seeds a property test draws its histories from: its own, or those
// listed in ZORVEK_PROPERTY_SEEDS ("7,8,9"), to replay a failure's seed or
// to try more of them. The tests' own seeds are chosen so that their
// histories hold what the tests check they hold (a set sold, a count
// found short or over); another seed's history may lack it, and the test
// then says so beside its comparisons.
inline std::vector<unsigned> propertySeeds(std::initializer_list<unsigned> own) {
    const QByteArray listed = qgetenv("ZORVEK_PROPERTY_SEEDS");
    if (listed.trimmed().isEmpty()) return own;
    std::vector<unsigned> seeds;
    for (const QByteArray &seed : listed.split(',')) seeds.push_back(seed.trimmed().toUInt());
    return seeds;
}

// Random saves, corrections and deletions of sales and purchase slips
// through slip entry, with ledger runs at random points: after a last run
// the ledgers must hold exactly what one run over the final slips gives,
// their kind amounts what a plain GROUP BY of the slips gives, and a
// rebuild of every month must find nothing to change. With receipts,
// payments and stock counts posted among them, rebuilds at random points
// must change nothing that the runs do not give.
class LedgerPropertyBase : public LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        if (!ready()) return;
        // Size codes slip entry keeps as typed (digits would be padded).
        exec("INSERT INTO Siz (HinCode, Code, Uri1, Teika) VALUES ('A', 'L', 300, 500), ('A', 'M', 120, 200), "
             "('B', 'L', 400, 600), ('C', 'L', 0, 80), ('S', 'L', 0, 0)");
        exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu) VALUES "
             "('S', 'L', 'A', 'L', 2), ('S', 'L', 'B', 'L', 1), ('S', 'L', 'C', 'L', 3)");
    }

    struct Stored {
        bool sales;
        int office;
        long dno;
    };

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // A slip of 1 to 4 random lines, dated in month code `month` (0: one of
    // Months); with `everyKind`, of 4 or 5 lines whose first four are one
    // of each line kind the ledgers post apart (0 to 3: sale, return,
    // discount, other), each of an amount other than zero.
    slips::SlipDraft randomDraft(bool sales, long number, slips::SlipMode mode, int month = 0, bool everyKind = false) {
        auto lines = std::make_shared<slips::SlipLines>(15);
        kept.push_back(lines);
        const int count = everyKind ? LineKinds + pick(2) : 1 + pick(4);
        for (int i = 0; i < count; ++i) {
            slips::SlipLine l;
            const auto &size = Sizes[pick(5)];
            l.HinCode = size[0];
            l.SizCode = size[1];
            l.HinNamae = QStringLiteral("品");
            l.TniCode = 1;
            const bool planned = everyKind && i < LineKinds;
            l.Kubun = planned ? i : pick(10) < 7 ? 0 : 1 + pick(3);
            const int qty = 1 + pick(9);
            const int price = !planned && pick(8) == 0 ? 0 : 1 + pick(500);
            l.Suu = l.Kubun == 1 ? -qty : l.Kubun == 2 ? 0 : qty;
            l.UTanka = price;
            l.UGaku = l.Kubun == 2 ? Currency(-price) : l.Suu * l.UTanka;
            l.Gaku = l.UGaku;
            l.ZeiFlag = pick(2) == 0 ? 1 : 2 + pick(3);
            l.ZeiGaku = l.ZeiFlag == 3 ? Currency() : Currency::fromRaw(l.UGaku.raw() / 10 / 10000 * 10000);
            (*lines)[i] = l;
        }
        slips::SlipDraft d;
        d.kind = slips::SlipKind::of(sales ? "Dur" : "Dsr");
        d.mode = mode;
        d.number = number;
        // A few months, so that runs meet months posted before: both sides
        // of the tax change day, and after the year's last closing.
        const int m = month != 0 ? month : Months[pick(5)];
        if (m == 13) {
            d.date = QDate(2025, 4, 1 + pick(20));
            d.getudo = "13";
        } else {
            d.date = QDate(m < 4 ? 2025 : 2024, m, 1 + pick(28));
            d.getudo = QString::number(m);
        }
        d.tanCode = 1;
        d.settlement = pick(5) == 0 ? 1 : 0;
        if (sales) {
            d.classCode = 1;
            static const long customers[] = {10, 11, 11, 12};
            d.partnerCode = customers[pick(4)];
            d.nouCode = d.partnerCode == 12 ? pick(3) : 0;
        } else {
            d.classCode = 2;
            d.partnerCode = pick(3) == 0 ? 20 : 21;
        }
        d.lines = lines.get();
        return d;
    }

    static constexpr int Months[] = {4, 9, 10, 2, 13};
    static constexpr int LineKinds = 4;  // Kubun 0 to 3: Gaku, HGaku, NGaku, KGaku
    static constexpr const char *Sizes[][2] = {{"A", "L"}, {"A", "M"}, {"B", "L"}, {"C", "L"}, {"S", "L"}};

    // A receipt or payment saved: its row, posted at once to the partner's
    // month as the cash slips post it.
    void randomPayment() {
        const bool sales = pick(2) == 0;
        const int office = 1 + pick(2);
        const int month = Months[pick(5)];
        const int kind = 1 + pick(6);
        const int amount = 1 + pick(3000);
        PartnerTotals t;
        Currency *const kinds[] = {&t.Genkin, &t.Kogite, &t.Furikomi, &t.Tegata, &t.Sousai, &t.Chousei};
        *kinds[kind - 1] = amount;
        ++payments;
        if (sales) {
            static const long customers[] = {10, 11, 12, 12};
            const long tor = customers[pick(4)];
            const long nou = tor == 12 ? pick(3) : 0;
            exec("INSERT INTO Dny (Dno, Eda, TorCode, NouCode, Kubun, NGaku, Getudo, EigCode) VALUES (?, 1, ?, ?, ?, ?, ?, ?)",
                 {payments, qlonglong(tor), qlonglong(nou), kind, amount, month, office});
            Daichou::TorBalance(session, tor, nou, t, month, office, nou == 0 ? 0 : int(nou));
        } else {
            const long sir = pick(2) == 0 ? 20 : 21;
            exec("INSERT INTO Dsh (Dno, Eda, SirCode, Kubun, sGaku, Getudo, EigCode) VALUES (?, 1, ?, ?, ?, ?, ?)",
                 {payments, qlonglong(sir), kind, amount, month, office});
            Daichou::PartnerBalance(session, ledgers::LedgerSide::ofPurchases(), sir, 0, t, month, office);
        }
    }

    // A stock count of one size (a set's counts its components') posted
    // for a month of an office, dated in that month.
    void randomCount() {
        const int office = 1 + pick(2);
        const int month = Months[pick(4)];
        const auto &size = Sizes[pick(5)];
        stock::Stocktaking::StoreCount(session.db(), office, size[0], size[1], Currency(pick(30)), month,
                                       stock::Stocktaking::Mode::Replace);
        stock::Stocktaking::Post(session, office,
                                 QDate(month < 4 ? 2025 : 2024, month, 1 + pick(28)), month, [](const QString &) {});
    }

    // A rebuild of a range of months, or of one month code by closing day;
    // the choice is drawn whether it runs or not, so that a sequence run
    // without rebuilds meets the same slips.
    void randomRebuild(bool runIt) {
        const auto c = ledgers::PostingContext::of(session, {});
        const int office = 1 + pick(2);
        if (pick(2) == 0) {
            const int first = 1 + pick(12), last = 1 + pick(12), kind = pick(4);
            if (runIt) ledgers::RebuildMonths(c, first, last, static_cast<ledgers::RebuildKind>(kind), office);
        } else {
            const bool sales = pick(2) == 0;
            const int month = Months[pick(5)];
            static const int closingDays[] = {0, 20, 31};
            const int day = closingDays[pick(3)];
            if (runIt)
                ledgers::RebuildByClosingDay(c, sales ? ledgers::LedgerSide::ofSales() : ledgers::LedgerSide::ofPurchases(),
                                             month, day, office);
        }
    }

    // Slips saved, corrected and deleted, runs; with `withPayments` also
    // receipts, payments, stock counts and rebuilds (run when `rebuilds`).
    void randomStep(QVector<Stored> &stored, bool withPayments = false, bool rebuilds = false) {
        const int what = pick(withPayments ? 28 : 20);
        if (what >= 26) {
            randomCount();
        } else if (what >= 22) {
            randomRebuild(rebuilds);
        } else if (what >= 20) {
            randomPayment();
        } else if (what < 4) {
            run();
        } else if (what < 12 || stored.isEmpty()) {
            const bool sales = pick(5) < 3;
            session.gEigCode = 1 + pick(2);
            const auto kind = slips::SlipKind::of(sales ? "Dur" : "Dsr");
            const long dno = slips::NextFreeDno(session.db(), kind->slipTable, session.gEigCode);
            const auto saved = store(randomDraft(sales, dno, slips::SlipMode::New));
            ASSERT_TRUE(saved.saved) << qPrintable(saved.message);
            stored.append({sales, session.gEigCode, saved.number});
        } else if (what < 16) {
            const Stored &s = stored[pick(stored.size())];
            session.gEigCode = s.office;
            const auto saved = store(randomDraft(s.sales, s.dno, slips::SlipMode::Edit));
            ASSERT_TRUE(saved.saved) << qPrintable(saved.message);
        } else {
            const int at = pick(stored.size());
            const Stored s = stored[at];
            stored.remove(at);
            const slips::SlipKind &kind = *slips::SlipKind::of(s.sales ? "Dur" : "Dsr");
            const slips::WriteOutcome deleted = slips::DeleteStoredSlip(
                session, kind, s.dno, s.office, slips::StoredSlipStamp(session.db(), kind.tables(), s.dno, s.office));
            ASSERT_TRUE(deleted.committed) << qPrintable(deleted.message);
        }
    }

    // What a partner's row of a month code is, as the figure tables name
    // it: a customer's place (0: the customer's total) or a supplier.
    static QString partnerRow(bool sales, qlonglong partner, qlonglong nou, qlonglong office, qlonglong month) {
        return (sales ? QStringLiteral("customer %1 place %2").arg(partner).arg(nou) : QStringLiteral("supplier %1").arg(partner)) +
               QStringLiteral(" office %1 month %2").arg(office).arg(month);
    }

    // Gaku to KGaku per key and month code (1 to 13): from the slips by a plain
    // GROUP BY (customer totals by the account rule), and from the ledgers.
    FigureTable kindsFromSlips(bool sales) {
        QMap<QString, std::array<Currency, 4>> sums;
        const QString sql =
            sales ? "SELECT h.TorCode AS P, COALESCE(h.NouCode, 0) AS N, l.EigCode AS E, l.Getudo AS G, "
                    "COALESCE(n.SeiFlag, 1) AS F, l.Kubun AS K, SUM(l.UGaku) AS A FROM Dud l "
                    "JOIN Dur h ON h.Dno = l.Dno AND h.EigCode = l.EigCode "
                    "LEFT JOIN Nou n ON n.TorCode = h.TorCode AND n.Code = h.NouCode GROUP BY 1, 2, 3, 4, 5, 6"
                  : "SELECT SirCode AS P, 0 AS N, EigCode AS E, Getudo AS G, 2 AS F, Kubun AS K, SUM(UGaku) AS A "
                    "FROM Dsd GROUP BY 1, 2, 3, 4, 5, 6";
        session.db().forEachRow(sql, {}, [&](const db::Recordset &r) {
            const auto key = [&](qlonglong nou) {
                return partnerRow(sales, r.integer("P"), nou, r.integer("E"), r.integer("G"));
            };
            const int kind = int(r.integer("K"));
            sums[key(r.integer("N"))][kind] += r.currency("A");
            if (r.integer("N") != 0 && r.integer("F") != 2) sums[key(0)][kind] += r.currency("A");
        });
        return nonZero(sums, KindColumns);
    }
    FigureTable kindsFromLedger(bool sales) {
        QMap<QString, std::array<Currency, 4>> sums;
        session.db().forEachRow(sales ? "SELECT TorCode AS P, NouCode AS N, EigCode AS E, Getudo AS G, * FROM TtoD "
                                        "WHERE Getudo BETWEEN 1 AND 13"
                                      : "SELECT SirCode AS P, 0 AS N, EigCode AS E, Getudo AS G, * FROM TsiD "
                                        "WHERE Getudo BETWEEN 1 AND 13",
                                {}, [&](const db::Recordset &r) {
                                    auto &s = sums[partnerRow(sales, r.integer("P"), r.integer("N"), r.integer("E"),
                                                              r.integer("G"))];
                                    s = {r.currency("Gaku"), r.currency("HGaku"), r.currency("NGaku"), r.currency("KGaku")};
                                });
        return nonZero(sums, KindColumns);
    }
    static constexpr std::array<const char *, 4> KindColumns{"Gaku", "HGaku", "NGaku", "KGaku"};

    // The keys with any figure other than zero, their figures by the
    // ledger's column names `columns`.
    template <std::size_t N>
    static FigureTable nonZero(const QMap<QString, std::array<Currency, N>> &sums, const std::array<const char *, N> &columns) {
        FigureTable out;
        for (auto it = sums.begin(); it != sums.end(); ++it) {
            FigureRow row;
            for (std::size_t i = 0; i < N; ++i) row[figureName(QString::fromLatin1(columns[i]))] = it.value()[i].toString();
            bool any = false;
            for (const Currency &c : it.value()) any = any || !c.isZero();
            if (any) out[it.key()] = row;
        }
        return out;
    }

    // A seeded history of 90 random steps over empty ledgers, slips and
    // payments.
    void randomHistory(unsigned seed, bool withPayments = false, bool rebuilds = false) {
        random.seed(seed);
        payments = 0;
        for (const QString &t : LedgerTables + SlipAndPriceTables + QStringList{"Dny", "Dsh"}) exec("DELETE FROM " + t);
        QVector<Stored> stored;
        for (int step = 0; step < 90; ++step) {
            randomStep(stored, withPayments, rebuilds);
            if (HasFatalFailure()) return;
        }
    }

    // Ledgers, slips and payments after a seeded sequence of steps.
    QMap<QString, QStringList> sequence(unsigned seed, bool rebuilds) {
        randomHistory(seed, true, rebuilds);
        if (HasFatalFailure()) return {};
        run();
        return dump(session.db(), LedgerTables);
    }

    // Purchased and sold quantities per office, size and month, not 0:
    // of the lines' stock moves, and of the product ledger's months.
    FigureTable stockMoves(const QList<ledgers::StockMoves::Lines> &states) {
        QMap<QString, std::array<Currency, 2>> sums;
        const auto c = ledgers::PostingContext::of(session, {});
        for (const auto lines : states)
            for (int office : {1, 2})
                ledgers::StockMoves::ForEach(c, lines, office, {}, {}, [&](const ledgers::StockMoves::DayMove &m) {
                    auto &s = sums[QStringLiteral("%1/%2/%3/%4").arg(office).arg(m.hinCode, m.sizCode).arg(m.day.month())];
                    s[0] += m.bought;
                    s[1] += m.sold;
                });
        return nonZero(sums, MoveColumns);
    }
    FigureTable ledgerMoves() {
        QMap<QString, std::array<Currency, 2>> sums;
        session.db().forEachRow("SELECT * FROM ThiD WHERE Getudo BETWEEN 1 AND 12", {}, [&](const db::Recordset &r) {
            sums[QStringLiteral("%1/%2/%3/%4")
                     .arg(r.integer("EigCode"))
                     .arg(r.text("HinCode"), r.text("SizCode"))
                     .arg(r.integer("Getudo"))] = {r.currency("SSuu"), r.currency("USuu")};
        });
        return nonZero(sums, MoveColumns);
    }
    static constexpr std::array<const char *, 2> MoveColumns{"SSuu", "USuu"};

    std::mt19937 random;
    qlonglong payments = 0;
    std::vector<std::shared_ptr<slips::SlipLines>> kept;
};

}  // namespace zv::test
