/*
 * Turns the month's discount rates and sales totals into sales slips of one line each.
 * MakeDiscountSlips drives the run: it brings the slip counter up to date, lists the accounts,
 * passes over those that cannot or need not get a slip, then computes the amount and its tax and
 * writes the header (Dur) and the line (Dud). DiscountOf and DiscountName are pure calculations on
 * the scaled integers inside Currency. The counter holds the next number to use, so it has to be
 * corrected before the first slip and raised with each one.
 */
#include "billing/interim/DiscountSlips.h"

#include "foundation/Dates.h"
#include "foundation/SlipCounters.h"
#include "ledgers/engine/InvoiceTax.h"
#include "platform/db/Recordset.h"

namespace zv::interim {

namespace {

// The tax kind of the discount product; 1 when the row is missing or empty.
int discountTaxKind(db::Database &db) {
    // A missing row, a NULL and a stored 0 all read as 0 here and end as kind 1.
    const int kind = db.scalar(QStringLiteral("SELECT ZeiFlag FROM Hin WHERE Code = ?"), {DiscountItemCode}).toInt();
    return kind == 0 ? 1 : kind;
}

// The office's counter, raised past its highest slip number (never lowered).
void resyncCounter(const Session &session, int office) {
    // Without slips in the office MAX is NULL and reads as 0, so the counter is asked to stand at
    // 1 at least.
    const long highest =
        long(session.db().scalar(QStringLiteral("SELECT MAX(Dno) FROM Dur WHERE EigCode = ?"), {office}).toLongLong());
    Utility::RaiseSlipNo(session, QStringLiteral("Dur"), office, highest + 1);
}

// One account to be discounted. A nouCode of 0 means the customer's own account, any other the
// delivery place billed on its own. The query fills the fields by position, so their order here
// and in candidates must stay the same.
struct Candidate {
    long torCode = 0, nouCode = 0, tbnCode = 0;
    int sime = 0, hsuType = 0, hsu = 0, notice = 0;
    Currency total, rate;
};

// The accounts of the customers with a rate for the month: the
// customer's own (its total row, which holds the places billed through
// it) and each place billed on its own, whose sales are in no other row.
QList<Candidate> candidates(db::Database &db, int office, int getudo, int closingDay) {
    QList<Candidate> list;
    // The three parameters follow the placeholders: month, closing day, office. A place's row
    // counts only where its Nou row has SeiFlag 2; otherwise its sales would be discounted twice,
    // once in the customer's total and once here.
    db.forEachRow(
        QStringLiteral("SELECT Tor.Code, TtoD.NouCode, Tor.TbnCode, Tor.Sime, Tor.HsuType, Tor.Hsu, Tor.Zeituuchi, TtoD.KTotal, "
                       "BBK.Nebikiritu FROM BBK INNER JOIN TtoD ON BBK.TorCode = TtoD.TorCode AND BBK.Getudo = TtoD.Getudo "
                       "INNER JOIN Tor ON TtoD.TorCode = Tor.Code WHERE TtoD.KTotal <> 0 AND TtoD.Getudo = ? "
                       "AND Tor.Sime = ? AND TtoD.EigCode = ? AND (TtoD.NouCode = 0 OR EXISTS (SELECT 1 FROM Nou "
                       "WHERE Nou.TorCode = TtoD.TorCode AND Nou.Code = TtoD.NouCode AND Nou.SeiFlag = 2)) "
                       "ORDER BY Tor.Code, TtoD.NouCode"),
        {getudo, closingDay, office}, [&](const db::Recordset &rs) {
            list << Candidate{long(rs.integer(QStringLiteral("Code"))),     long(rs.integer(QStringLiteral("NouCode"))),
                              long(rs.integer(QStringLiteral("TbnCode"))),  int(rs.integer(QStringLiteral("Sime"))),
                              int(rs.integer(QStringLiteral("HsuType"))),   int(rs.integer(QStringLiteral("Hsu"))),
                              int(rs.integer(QStringLiteral("Zeituuchi"))), rs.currency(QStringLiteral("KTotal")),
                              rs.currency(QStringLiteral("Nebikiritu"))};
        });
    return list;
}

bool hasDiscount(db::Database &db, int office, long torCode, long nouCode, int getudo) {
    // A header with no NouCode counts as the customer's own account, place 0. SELECT 1 gives a
    // value just when a line matches, so the validity of the result is the answer.
    return db
        .scalar(QStringLiteral("SELECT 1 FROM Dud INNER JOIN Dur ON Dur.Dno = Dud.Dno AND Dur.EigCode = Dud.EigCode "
                               "WHERE Dud.EigCode = ? AND Dud.TorCode = ? AND COALESCE(Dur.NouCode, 0) = ? "
                               "AND Dud.Getudo = ? AND Dud.HinCode = ? AND Dud.Kubun = 2 AND Dud.Dno > 0"),
                {office, qlonglong(torCode), qlonglong(nouCode), getudo, DiscountItemCode})
        .isValid();
}

// The discount line's net amount and tax: a slip on account of the
// customer holding that one line.
ledgers::SlipLineTax discountLine(const Session &session, const Candidate &c, const Currency &discount, int zeiFlag,
                                  const QDate &slipDate) {
    const ledgers::SlipTaxTerms terms{c.notice, c.hsuType, c.hsu, 0, slipDate};
    // One line goes in, so the first result is the one wanted.
    return ledgers::SlipLineTaxes(session, terms, {{zeiFlag, discount, {}}}).constFirst();
}

QString accountName(const Candidate &c) {
    return c.nouCode == 0 ? QStringLiteral("得意先 %1").arg(c.torCode)
                          : QStringLiteral("得意先 %1-%2").arg(c.torCode).arg(c.nouCode);
}

}  // namespace

Currency DiscountOf(const Currency &total, const Currency &rate) {
    // 128 bits are needed: 1,000,000,000 yen at 100 % is 10^13 x 10^6 = 10^19, more than a qint64
    // holds.
    const __int128 product = __int128(total.raw()) * rate.raw();  // yen x 10^8
    // The two scales and the percent make 10^10. For 1,250 yen at 2.5 %, 12,500,000 x 25,000 /
    // 10^10 is 31.25, so yen becomes 31 and the result -31.
    const __int128 unit = __int128(Currency::Scale) * Currency::Scale * 100;
    __int128 yen = product / unit;
    // Integer division cuts towards zero, so a negative product with a remainder goes one lower:
    // -1,250 yen at 2.5 % is -31.25, cut to -31, floored to -32, and the discount returned is 32.
    if (product % unit != 0 && product < 0) --yen;  // floor
    return Currency(qint64(-yen));
}

QString DiscountName(const Currency &rate) {
    QString text = QString::number(rate.raw() / Currency::Scale);
    qint64 fraction = std::abs(rate.raw() % Currency::Scale);
    if (fraction != 0) {
        // Padding to four digits keeps the leading zeros of the fraction: 2.05 leaves 500, which
        // becomes "0500" and then "05". Without it the name would say 2.5.
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
        // Between -1 and 0 the whole part is 0 and has lost its sign: -0.5 would otherwise read
        // "0.5".
        if (rate.raw() < 0 && rate.raw() > -Currency::Scale) text = QStringLiteral("-0");
        text += QLatin1Char('.') + digits;
    }
    return QStringLiteral("値引き ") + text + QStringLiteral(" %");
}

DiscountResult MakeDiscountSlips(const Session &session, int getudo, int closingDay, const QDate &slipDate) {
    db::Database &db = session.db();
    const int office = session.gEigCode;
    DiscountResult result;
    db::Transaction t(db);
    // Comes before the loop because each slip takes its number straight from the counter.
    resyncCounter(session, office);
    const int taxKind = discountTaxKind(db);
    for (const Candidate &c : candidates(db, office, getudo, closingDay)) {
        // The month booked on the line comes from the slip date and the closing day; getudo only
        // picks the rates and totals. The check for an existing discount uses this same month, so
        // it looks where the line would be booked. "RangeOver" must be caught before toInt, which
        // would make it 0.
        const QString lineMonth = Utility::GetudoOfDate(session, c.sime, slipDate);
        if (lineMonth == QLatin1String("RangeOver")) {
            result.skipped << accountName(c) + QStringLiteral("：伝票日付が年度の範囲外です。");
            continue;
        }
        if (hasDiscount(db, office, c.torCode, c.nouCode, lineMonth.toInt())) {
            result.skipped << accountName(c) + QStringLiteral("：この月度の分引伝票はすでにあります。");
            continue;
        }
        const Currency d = DiscountOf(c.total, c.rate);
        const ledgers::SlipLineTax line = discountLine(session, c, d, taxKind, slipDate);
        // The number read is the one this slip uses; raising the counter at once gives the next
        // account a different one.
        const long dno = SlipCounters::last(db, QStringLiteral("Dur"), office);
        Utility::RaiseSlipNo(session, QStringLiteral("Dur"), office, dno + 1);
        db.execute(QStringLiteral("INSERT INTO Dur (Dno, Hizuke, TbnCode, TorCode, Kubun, NouCode, EigCode) "
                                  "VALUES (?, ?, ?, ?, 0, ?, ?)"),
                   {qlonglong(dno), db::dateParam(slipDate), qlonglong(c.tbnCode), qlonglong(c.torCode),
                    qlonglong(c.nouCode), office});
        // The quantity is 1, so the unit price UTanka carries the whole discount, while UGaku
        // takes the net amount and ZeiGaku the tax worked out for it.
        db.execute(QStringLiteral("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, "
                                  "TniCode, Suu, STanka, SGaku, UTanka, UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, "
                                  "Getudo, ThiFlag) VALUES (?, 1, 2, ?, ?, ?, '0000000000000', ' ', 0, 1, 0, 0, ?, ?, "
                                  "?, ?, ?, ?, ?, -1)"),
                   {qlonglong(dno), db::dateParam(slipDate), DiscountItemCode, DiscountName(c.rate), d.toVariant(),
                    line.net.toVariant(), qlonglong(c.torCode), line.tax.toVariant(), taxKind, office,
                    lineMonth.toInt()});
        result.slips << dno;
    }
    // An exception on any account leaves before this point, so slips already inserted are not
    // committed on their own. Skipped accounts do not stop the run.
    t.commit();
    return result;
}

}  // namespace zv::interim
