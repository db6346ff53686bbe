// Accounting runs on the shop's year (ShopYear.h: 1,000,000 sales lines
// of 100,000 slips, 10,000 customers with their closing days and places,
// a tenth taxed per invoice, 200 suppliers with 100,000 purchase lines,
// 120,000 receipts):
// - the journal file of one month, in turn with plain SQL over the month's
//   lines, receipts and payments of the closing day's partners writing the
//   same lines; both write their files once first, and the
//   files must hold the same lines;
// - the rebuild of one accounting month, against a plain SQL script doing
//   the same (the month set to 0, one GROUP BY over its lines and
//   receipts, one upsert, the later months' balances carried in one pass
//   and written where they change); both
//   run once on copies of the year first and must leave the same rows.

#include "BenchCheck.h"
#include "accounting/AccountingMonths.h"
#include "accounting/JournalFigures.h"
#include "accounting/JournalFile.h"
#include "GeneratedYear.h"
#include "foundation/Session.h"
#include "foundation/Tax.h"
#include "platform/Cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "Paired.h"
#include "SameTables.h"
#include "ShopYear.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace zv;
using namespace zv::accounting;

namespace {

class Year : public bench::GeneratedYear {
public:
    static Year &get() {
        static Year year;
        return year;
    }
    Session session = open();

private:
    // The shop's year (ShopYear.h) with 10,000 purchase slips of ten
    // lines; the company closes at the month's end.
    Year() {
        bench::useShopFiscalYear(session);
        session.gCompanySime = 31;
        bench::ShopShape shape;
        shape.purchaseSlips = bench::sized(10000, 50);
        bench::fillShopYear(*session.MasterDB, 2024, shape);
        QFile path(QDir(folder()).filePath(JournalPathFile));
        path.open(QIODevice::WriteOnly);
        path.write(QDir(folder()).filePath(QStringLiteral("journal.csv")).toUtf8());
    }
};

const JournalPeriod June{QDate(2024, 5, 21), QDate(2024, 6, 20), 20, 1};

// The journal file's lines of one side's partners from the month's lines,
// grouped by partner and by the side of the tax-rate change they fall on,
// each partner's taxed parts followed by its untaxed amount and what its
// cash slips brought.
void referencePartnerLines(const Session &session, bool customers, QStringList &lines) {
    const QString sql = customers
        ? QStringLiteral("SELECT h.TorCode AS Code, m.Ryaku, m.HsuType, m.Hsu, ")
        : QStringLiteral("SELECT h.SirCode AS Code, m.Ryaku, m.HsuType, m.Hsu, ");
    const QString from = customers
        ? QStringLiteral("FROM Tor m CROSS JOIN Dur h CROSS JOIN Dud d WHERE h.TorCode = m.Code "
                         "AND (CASE WHEN COALESCE(m.Sime, 0) = 0 THEN ?4 ELSE m.Sime END) = ?5 ")
        : QStringLiteral("FROM Sir m CROSS JOIN Dsr h CROSS JOIN Dsd d WHERE h.SirCode = m.Code "
                         "AND (CASE WHEN m.SimeFlag = 2 THEN COALESCE(m.Sime, 0) ELSE ?4 END) = ?5 ");
    // Zeituuchi 1 is tax per invoice, 4 tax-exempt; ZeiFlag 1 tax added, 2
    // included, 4 typed by hand; Kubun 1 a cash slip. A line carries its
    // stored tax when included, in cash, or (added or by hand) for a partner
    // neither per invoice nor exempt; per invoice a tax-added line on account
    // is taxed on the sum; any other line carries none and is untaxed.
    const QString stored = QStringLiteral("(d.ZeiFlag = 2 OR (d.ZeiFlag IN (1, 4) AND (h.Kubun = 1 OR m.Zeituuchi NOT IN (1, 4))))");
    const QString base = QStringLiteral("(m.Zeituuchi = 1 AND h.Kubun = 0 AND d.ZeiFlag = 1)");
    const QString query = sql + QStringLiteral(
        "CASE WHEN h.Hizuke <= ?1 THEN 0 ELSE 1 END AS After, "
        "SUM(CASE WHEN %1 OR %2 THEN 0 ELSE d.UGaku END) AS Untaxed, "
        "SUM(CASE WHEN %1 OR %2 THEN d.UGaku ELSE 0 END) AS Taxed, "
        "SUM(CASE WHEN %2 THEN d.UGaku ELSE 0 END) AS Base, "
        "SUM(CASE WHEN %1 THEN d.ZeiGaku ELSE 0 END) AS LineTax, "
        "SUM(CASE WHEN h.Kubun = 1 THEN d.UGaku + d.ZeiGaku ELSE 0 END) AS Cash ").arg(stored, base) + from +
        QStringLiteral("AND d.EigCode = h.EigCode AND d.Dno = h.Dno AND h.Dno > 0 AND h.EigCode = 1 AND h.Hizuke >= ?2 "
                       "AND h.Hizuke <= ?3 GROUP BY Code, After ORDER BY Code, After");
    PartnerFigure untaxed;
    Currency cash;  // what the partner's cash slips brought, taken off its account after its totals
    const auto flush = [&] {
        if (!untaxed.amount.isZero())
            lines << (customers ? CustomerTotalLine(untaxed, June.end) : SupplierTotalLine(untaxed, June.end)).join(u',');
        if (!cash.isZero()) {
            const CashFigure settled{untaxed.code, June.end, 1, cash,
                                     (customers ? QStringLiteral("現金売上 ") : QStringLiteral("現金仕入 ")) + untaxed.ryaku};
            lines << (customers ? ReceiptLine(settled, {}) : PaymentLine(settled, {})).join(u',');
        }
        untaxed = {};
        cash = {};
    };
    session.db().forEachRow(
        query,
        {db::dateParam(session.gTaxChangeDate), db::dateParam(June.start), db::dateParam(June.end), session.gCompanySime,
         June.closingDay},
        [&](const db::Recordset &r) {
            const long code = long(r.valueAt(0).toLongLong());
            if (code != untaxed.code) flush();
            untaxed.code = code;
            untaxed.ryaku = r.text(QStringLiteral("Ryaku"));
            untaxed.taxed = false;
            untaxed.amount += r.currency(QStringLiteral("Untaxed"));
            cash += r.currency(QStringLiteral("Cash"));
            const bool after = r.integer(QStringLiteral("After")) == 1;
            const Currency tax = tax::ZeiGaku(session, after, r.currency(QStringLiteral("Base")),
                                              int(r.integer(QStringLiteral("HsuType"))), int(r.integer(QStringLiteral("Hsu")))) +
                                 r.currency(QStringLiteral("LineTax"));
            const Currency amount = r.currency(QStringLiteral("Taxed")) + tax;
            if (amount.isZero() && tax.isZero()) return;
            const PartnerFigure f{code, untaxed.ryaku, true, after ? session.gTaxRateAfter : session.gTaxRateBefore,
                                  amount, tax};
            lines << (customers ? CustomerTotalLine(f, June.end) : SupplierTotalLine(f, June.end)).join(u',');
        });
    flush();
}

// Reference: the month's lines grouped by partner and side of the tax-rate
// change, from the partners of the closing day through the slips' partner
// index to their lines (the plan the month's share of the year asks for),
// then the receipts and payments of the closing day's partners by date,
// each a line of the file, the file written at `path`. Target: the program within 1.5x.
void journalReference(const Session &session, const QString &path) {
    db::Database &db = session.db();
    QStringList lines;
    referencePartnerLines(session, true, lines);
    referencePartnerLines(session, false, lines);
    const CompanyBanks banks = CompanyBanks::read(db);
    const QVariantList range{db::dateParam(June.start), db::dateParam(June.end), session.gCompanySime, June.closingDay};
    db.forEachRow(QStringLiteral("SELECT c.Hizuke, c.Kubun, c.NGaku, c.Nnaiyo, t.BankCode FROM Dny c "
                                 "LEFT JOIN Tor t ON t.Code = c.TorCode WHERE c.EigCode = 1 AND c.Eda >= 0 "
                                 "AND c.Hizuke >= ? AND c.Hizuke <= ? "
                                 "AND (CASE WHEN COALESCE(t.Sime, 0) = 0 THEN ? ELSE t.Sime END) = ? "
                                 "ORDER BY c.Hizuke, c.Dno, c.Eda"),
                  range, [&](const db::Recordset &r) {
                      lines << ReceiptLine({0, r.date(QStringLiteral("Hizuke")), int(r.integer(QStringLiteral("Kubun"))),
                                            r.currency(QStringLiteral("NGaku")), r.text(QStringLiteral("Nnaiyo")),
                                            int(r.integer(QStringLiteral("BankCode")))},
                                           banks)
                                   .join(u',');
                  });
    db.forEachRow(QStringLiteral("SELECT c.Hizuke, c.Kubun, c.sGaku, c.Snaiyo FROM Dsh c LEFT JOIN Sir m ON m.Code = c.SirCode "
                                 "WHERE c.EigCode = 1 AND c.Eda >= 0 AND c.Hizuke >= ? AND c.Hizuke <= ? "
                                 "AND (CASE WHEN m.SimeFlag = 2 THEN COALESCE(m.Sime, 0) ELSE ? END) = ? "
                                 "ORDER BY c.Hizuke, c.Dno, c.Eda"),
                  range, [&](const db::Recordset &r) {
                      lines << PaymentLine({0, r.date(QStringLiteral("Hizuke")), int(r.integer(QStringLiteral("Kubun"))),
                                            r.currency(QStringLiteral("sGaku")), r.text(QStringLiteral("Snaiyo")), 0},
                                           banks)
                                   .join(u',');
                  });
    QByteArray bytes;
    for (const QString &l : std::as_const(lines)) bytes += cp932::encode(l + QStringLiteral("\r\n"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

// A written journal file's lines.
QStringList journalLines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("no file ") + path};
    QStringList lines = cp932::decode(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

void BM_JournalMonth(benchmark::State &state) {
    Year &year = Year::get();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(year.folder());
    const QString programFile = QDir(year.folder()).filePath(QStringLiteral("journal.csv"));
    const QString referenceFile = QDir(year.folder()).filePath(QStringLiteral("reference.csv"));
    QString failed;
    const auto program = [&] {
        const JournalOutcome out = WriteJournalFile(year.session, June);
        if (!out.written) failed = out.message;
    };
    const auto reference = [&] { journalReference(year.session, referenceFile); };
    program();
    reference();
    if (failed.isEmpty() && bench::sameResults(state, bench::differingRows(journalLines(programFile), journalLines(referenceFile))))
        bench::runPaired(state, 1.5, program, reference);
    if (!failed.isEmpty()) state.SkipWithError(failed.toStdString().c_str());
    QDir::setCurrent(previous);
}
BENCHMARK(BM_JournalMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reference: the same month as a plain script in one transaction: the
// month's figures set to 0; one GROUP BY per account over the month's
// sales lines (amounts by line kind, line tax, cash sales with their tax,
// the bases of the tax per invoice) and its receipts (by kind); the places
// billed with their customer added into its total row; each row's tax
// that of its lines, or per invoice the tax of its own bases (rounded
// down) and of its places'; the rows written in one upsert; the accounts
// opened as the ledgers open a key; then every later month of the
// accounts opened with the balance carried from the year's first month,
// the missing ones added.
void accountingMonthReference(const Session &session) {
    db::Database &db = *session.MasterDB;
    const QVariantList june{db::dateParam(session.gTaxChangeDate), QStringLiteral("2024-06-01"), QStringLiteral("2024-06-30")};
    QStringList kinds, paid;
    for (int kind = 0; kind < 4; ++kind) kinds << QStringLiteral("SUM(CASE WHEN d.Kubun = %1 THEN d.UGaku ELSE 0 END) AS G%1").arg(kind);
    for (int kind = 1; kind <= 6; ++kind) paid << QStringLiteral("SUM(CASE WHEN d.Kubun = %1 THEN d.NGaku ELSE 0 END) AS K%1").arg(kind);
    db::Transaction tx(db);
    db.execute(QStringLiteral("UPDATE TtoD SET Gaku=0, HGaku=0, NGaku=0, KGaku=0, Zeigaku=0, KTotal=0, Genkin=0, "
                                     "Kogite=0, Furikomi=0, Tegata=0, Sousai=0, Chousei=0, NTotal=0, Point=0 "
                                     "WHERE Getudo=206 AND EigCode=1"));
    db.execute(QStringLiteral(
        "CREATE TEMP TABLE refAccount AS SELECT P, N, SUM(G0) AS G0, SUM(G1) AS G1, SUM(G2) AS G2, SUM(G3) AS G3, "
        "SUM(LineTax) AS LineTax, SUM(Cash) AS Cash, SUM(K1) AS K1, SUM(K2) AS K2, SUM(K3) AS K3, SUM(K4) AS K4, "
        "SUM(K5) AS K5, SUM(K6) AS K6, CAST(SUM(Before) * 8 / 100 AS INTEGER) + CAST(SUM(After) * 10 / 100 AS INTEGER) "
        "+ SUM(Included) + SUM(CashTax) AS OwnTax FROM ("
        "SELECT d.TorCode AS P, h.NouCode AS N, %1, SUM(d.ZeiGaku) AS LineTax, "
        "SUM(CASE WHEN h.Kubun = 1 THEN d.UGaku + d.ZeiGaku ELSE 0 END) AS Cash, "
        "0 AS K1, 0 AS K2, 0 AS K3, 0 AS K4, 0 AS K5, 0 AS K6, "
        "SUM(CASE WHEN h.Kubun = 0 AND d.ZeiFlag = 1 AND h.Hizuke <= ?1 THEN d.UGaku ELSE 0 END) AS Before, "
        "SUM(CASE WHEN h.Kubun = 0 AND d.ZeiFlag = 1 AND h.Hizuke > ?1 THEN d.UGaku ELSE 0 END) AS After, "
        "SUM(CASE WHEN h.Kubun = 0 AND d.ZeiFlag = 2 THEN d.ZeiGaku ELSE 0 END) AS Included, "
        "SUM(CASE WHEN h.Kubun = 1 THEN d.ZeiGaku ELSE 0 END) AS CashTax "
        "FROM Dud d JOIN Dur h ON h.EigCode = d.EigCode AND h.Dno = d.Dno "
        "WHERE d.EigCode = 1 AND d.Hizuke >= ?2 AND d.Hizuke <= ?3 AND h.Dno > 0 GROUP BY d.TorCode, h.NouCode "
        "UNION ALL SELECT d.TorCode, d.NouCode, 0, 0, 0, 0, 0, 0, %2, 0, 0, 0, 0 FROM Dny d "
        "WHERE d.EigCode = 1 AND d.Hizuke >= ?2 AND d.Hizuke <= ?3 AND d.Eda >= 0 GROUP BY d.TorCode, d.NouCode) "
        "GROUP BY P, N")
                          .arg(kinds.join(','), paid.join(',')),
                      june);
    db.execute(QStringLiteral(
        "INSERT INTO temp.refAccount SELECT a.P, 0, SUM(G0), SUM(G1), SUM(G2), SUM(G3), SUM(LineTax), SUM(Cash), "
        "SUM(K1), SUM(K2), SUM(K3), SUM(K4), SUM(K5), SUM(K6), SUM(OwnTax) FROM temp.refAccount a "
        "LEFT JOIN Nou n ON n.TorCode = a.P AND n.Code = a.N WHERE a.N <> 0 AND COALESCE(n.SeiFlag, 1) <> 2 "
        "GROUP BY a.P"));
    db.execute(QStringLiteral(
        "INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, Gaku, HGaku, NGaku, KGaku, Zeigaku, KTotal, "
        "Genkin, Kogite, Furikomi, Tegata, Sousai, Chousei, NTotal, Point) "
        "SELECT P, N, 1, 206, 0, G0, G1, G2, G3, Tax, G0 + G1 + G2 + G3, Cash + K1, K2, K3, K4, K5, K6, "
        "Cash + K1 + K2 + K3 + K4 + K5 + K6, 0 FROM (SELECT a.P, a.N, SUM(G0) AS G0, SUM(G1) AS G1, SUM(G2) AS G2, "
        "SUM(G3) AS G3, CASE WHEN MAX(t.Zeituuchi) = 1 THEN SUM(OwnTax) ELSE SUM(LineTax) END AS Tax, "
        "SUM(Cash) AS Cash, SUM(K1) AS K1, SUM(K2) AS K2, SUM(K3) AS K3, SUM(K4) AS K4, SUM(K5) AS K5, SUM(K6) AS K6 "
        "FROM temp.refAccount a LEFT JOIN Tor t ON t.Code = a.P GROUP BY a.P, a.N) WHERE true "
        "ON CONFLICT (TorCode, NouCode, EigCode, Getudo) DO UPDATE SET Gaku = excluded.Gaku, HGaku = excluded.HGaku, "
        "NGaku = excluded.NGaku, KGaku = excluded.KGaku, Zeigaku = excluded.Zeigaku, KTotal = excluded.KTotal, "
        "Genkin = excluded.Genkin, Kogite = excluded.Kogite, Furikomi = excluded.Furikomi, Tegata = excluded.Tegata, "
        "Sousai = excluded.Sousai, Chousei = excluded.Chousei, NTotal = excluded.NTotal, Point = 0"));
    db.execute(QStringLiteral("DROP TABLE temp.refAccount"));
    // Each account of the month opened as the ledgers open a key: its head
    // (the customer's name and class, the place's name and shop name cut to
    // ten characters, its billing flag) and its month rows 1 to 13, where
    // it lacks them.
    const QString accounts = QStringLiteral("(SELECT TorCode, NouCode FROM TtoD WHERE Getudo = 206 AND EigCode = 1) k");
    db.execute(QStringLiteral(
                   "INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae, TbnCode, TbnNamae, NouNamae, SeiFlag, Nendo, Zan, "
                   "Sime) SELECT k.TorCode, k.NouCode, 1, COALESCE(NULLIF(p.Namae, ''), ' '), COALESCE(p.TbnCode, 0), "
                   "COALESCE(NULLIF(b.Namae, ''), ' '), CASE WHEN k.NouCode = 0 THEN ' ' ELSE COALESCE(NULLIF(SUBSTR(TRIM("
                   "COALESCE(n.Namae, '') || TRIM(COALESCE(n.Tenmei, ''))), 1, 10), ''), ' ') END, CASE WHEN k.NouCode = 0 "
                   "THEN 0 ELSE COALESCE(n.SeiFlag, 1) END, ?, 0, COALESCE(p.Sime, 0) FROM %1 LEFT JOIN Tor p "
                   "ON p.Code = k.TorCode LEFT JOIN Tbn b ON b.Code = p.TbnCode LEFT JOIN Nou n ON n.TorCode = k.TorCode "
                   "AND n.Code = k.NouCode WHERE true ON CONFLICT (TorCode, NouCode, EigCode) DO NOTHING")
                   .arg(accounts),
               {qlonglong(session.gNendo)});
    db.execute(QStringLiteral("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo) SELECT k.TorCode, k.NouCode, 1, m.column1 "
                              "FROM %1 CROSS JOIN (VALUES (1), (2), (3), (4), (5), (6), (7), (8), (9), (10), (11), (12), "
                              "(13)) m WHERE true ON CONFLICT (TorCode, NouCode, EigCode, Getudo) DO NOTHING")
                   .arg(accounts));
    // Fiscal order of an accounting month code from April.
    const QString fiscal = QStringLiteral("(Getudo - 200 + 8) % 12");
    // The year's month rows of the accounts of the month, with the balance
    // each carries in, in one pass; the months an account lacks added (then
    // carried again); the balances written only where they change.
    const QString carry = QStringLiteral(
        "CREATE TEMP TABLE refCarry AS SELECT TorCode, NouCode, Getudo, Zenkaigaku, COALESCE(SUM(CASE WHEN "
        "Getudo = 204 THEN Zenkaigaku ELSE 0 END + KTotal + Zeigaku - NTotal) OVER (PARTITION BY TorCode, NouCode "
        "ORDER BY %1 ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS Zen FROM TtoD WHERE EigCode = 1 "
        "AND Getudo BETWEEN 201 AND 212 AND (TorCode, NouCode) IN (SELECT TorCode, NouCode FROM TtoD "
        "WHERE Getudo = 206 AND EigCode = 1)")
                              .arg(fiscal);
    db.execute(carry);
    if (db.execute(QStringLiteral(
            "INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, Gaku, HGaku, NGaku, KGaku, Zeigaku, KTotal, "
            "Genkin, Kogite, Furikomi, Tegata, Sousai, Chousei, NTotal, Point) SELECT k.TorCode, k.NouCode, 1, m.G, "
            "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 FROM (SELECT TorCode, NouCode FROM temp.refCarry "
            "GROUP BY TorCode, NouCode HAVING COUNT(*) < 12) k CROSS JOIN (SELECT 200 + column1 AS G FROM "
            "(VALUES (5), (6), (7), (8), (9), (10), (11), (12), (1), (2), (3))) m "
            "WHERE true ON CONFLICT (TorCode, NouCode, EigCode, Getudo) DO NOTHING")) > 0) {
        db.execute(QStringLiteral("DROP TABLE temp.refCarry"));
        db.execute(carry);
    }
    db.execute(QStringLiteral("UPDATE TtoD SET Zenkaigaku = r.Zen FROM temp.refCarry r WHERE r.Getudo <> 204 "
                              "AND r.Zenkaigaku IS NOT r.Zen AND TtoD.TorCode = r.TorCode AND TtoD.NouCode = r.NouCode "
                              "AND TtoD.EigCode = 1 AND TtoD.Getudo = r.Getudo"));
    db.execute(QStringLiteral("DROP TABLE temp.refCarry"));
    tx.commit();
}

// Target: the program within 1.5x of the reference.
void BM_AccountingMonthRebuild(benchmark::State &state) {
    Session &session = Year::get().session;
    QString failed;
    const auto program = [&] {
        const RebuildOutcome out = RebuildAccountingMonth(session, 6);
        if (!out.done) failed = out.message;
    };
    const auto reference = [&] { accountingMonthReference(session); };
    if (!bench::sameResults(state, bench::differingRunsOnCopies(session.MasterDB, program, reference))) return;
    bench::runPaired(state, 1.5, program, reference);
    if (!failed.isEmpty()) state.SkipWithError(failed.toStdString().c_str());
}
BENCHMARK(BM_AccountingMonthRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

ZORVEK_BENCHMARK_MAIN()
