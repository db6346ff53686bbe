/*
 * Fills the work table Mei with the lines of one account's invoice. Receipts and sales come from
 * the slips listed in TempDud, narrowed by the account's own condition, while a summary's place
 * lines come from the places' stored month-101 totals. Those totals must therefore be recounted
 * before a summary is built. Mei holds one invoice at a time, so a caller must finish with it
 * before building the next account.
 */
#include "billing/interim/PeriodLines.h"

#include "billing/invoices/ReceiptNote.h"
#include "platform/db/Recordset.h"
#include "slips/print/MeiTable.h"

namespace zv::interim {

namespace {

// The period's sales slips of an office.
const QString ListedSales = QStringLiteral("(SELECT DISTINCT Dno FROM TempDud WHERE Class = 101 AND EigCode = ?) AS Listed "
                                           "INNER JOIN Dur ON Dur.Dno = Listed.Dno AND Dur.EigCode = ? "
                                           "INNER JOIN Dud ON Dud.Dno = Dur.Dno AND Dud.EigCode = Dur.EigCode");

// The amount goes into both UGaku and NGaku with a tax of 0, and '*' marks the row as a receipt.
// Rows with a negative Eda are left out, as they are in the recount, so lines and totals agree.
void addReceipts(db::Database &db, int office, long torCode, const Account &account) {
    // A place's own invoice shows the remark trimmed, the summary as stored.
    const QString remark = account.summary ? QStringLiteral("COALESCE(Dny.Nnaiyo, '')")
                                           : QStringLiteral("TRIM(COALESCE(Dny.Nnaiyo, ''))");
    // Parameters are bound by position: the two offices, the customer, then the codes that
    // condition appends. The account's condition must therefore stay last in the SQL.
    QVariantList params{office, office, qlonglong(torCode)};
    const QString places = account.condition(QStringLiteral("Dny.NouCode"), params);
    db.execute(QStringLiteral("INSERT INTO Mei (TorCode, Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, "
                              "SizNamae, UGaku, ZeiGaku, EigCode, Getudo, Ngaku, Nnaiyo, UriFlag) "
                              "SELECT Dny.TorCode, Dny.Dno, Dny.Eda, Dny.Kubun, Dny.Hizuke, ' ', %1, ' ', ' ', "
                              "Dny.NGaku, 0, Dny.EigCode, Dny.Getudo, Dny.NGaku, %1, '*' "
                              "FROM (SELECT DISTINCT Dno FROM TempDud WHERE Class = 201 AND EigCode = ?) AS Listed "
                              "INNER JOIN Dny ON Dny.EigCode = ? AND Dny.Dno = Listed.Dno "
                              "WHERE Dny.Eda >= 0 AND Dny.TorCode = ? AND %2")
                   .arg(invoices::ReceiptNoteSql(QStringLiteral("Dny.Kubun"), remark), places),
               params);
}

// ListedSales reduces TempDud to distinct slip numbers before joining; a slip listed twice would
// otherwise bring each of its lines in twice. The customer is tested on the line (Dud), the place
// on the slip's head (Dur).
void addSales(db::Database &db, int office, bool linePerSlip, long torCode, const Account &account) {
    QVariantList params{office, office, qlonglong(torCode)};
    const QString places = account.condition(QStringLiteral("Dur.NouCode"), params);
    // One row per slip number: lines of 1,000 and -200 with tax of 100 and -20 become a single row
    // of 800 and 80. Line number, kind, quantity and price are not filled in, as no single value
    // would fit the whole slip.
    if (linePerSlip) {
        db.execute(QStringLiteral("INSERT INTO Mei (TorCode, Dno, Hizuke, HinNamae, UGaku, ZeiGaku, EigCode, "
                                  "ThiFlag, Getudo) SELECT MIN(Dud.TorCode), Dud.Dno, MIN(Dud.Hizuke), MIN(Dur.Tekiyo), "
                                  "SUM(Dud.UGaku), SUM(Dud.ZeiGaku), MIN(Dud.EigCode), MIN(Dud.ThiFlag), "
                                  "MIN(Dud.Getudo) FROM %1 WHERE Dud.TorCode = ? AND %2 GROUP BY Dud.Dno")
                       .arg(ListedSales, places),
                   params);
        return;
    }
    db.execute(QStringLiteral("INSERT INTO Mei (TorCode, Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, "
                              "SizNamae, IriSuu, TniCode, Suu, STanka, SGaku, UTanka, UGaku, ZeiFlag, ZeiGaku, "
                              "EigCode, ThiFlag, Getudo) SELECT Dud.TorCode, Dud.Dno, Dud.Eda, Dud.Kubun + 1, "
                              "Dud.Hizuke, Dud.HinCode, Dud.HinNamae, Dud.SizCode, Dud.SizNamae, Dud.IriSuu, "
                              "Dud.TniCode, Dud.Suu, Dud.STanka, Dud.SGaku, Dud.UTanka, Dud.UGaku, Dud.ZeiFlag, "
                              "Dud.ZeiGaku, Dud.EigCode, Dud.ThiFlag, Dud.Getudo FROM %1 WHERE Dud.TorCode = ? AND %2")
                   .arg(ListedSales, places),
               params);
}

// Shows each place billed through the customer as one line on the summary. The slips behind these
// lines are not in the summary's own condition, which excludes every known place, so nothing
// appears twice.
void addPlaceLines(db::Database &db, int office, long torCode, const QList<Place> &places) {
    int position = 0;
    for (const Place &place : places) {
        if (!place.joint()) continue;
        // Counted before the sales are looked up, so a place without sales still uses up its
        // position: of three places with the second empty, the lines get Dno 1 and 3.
        ++position;
        // The name in Tto comes first, then the one in Nou. COALESCE passes over NULL only, so an
        // empty name in Tto is kept.
        const db::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT TtoD.KTotal, TtoD.Zeigaku, COALESCE(Tto.NouNamae, Nou.Namae, '') AS Name FROM TtoD "
                           "LEFT JOIN Tto ON Tto.TorCode = TtoD.TorCode AND Tto.NouCode = TtoD.NouCode "
                           "AND Tto.EigCode = TtoD.EigCode LEFT JOIN Nou ON Nou.TorCode = TtoD.TorCode "
                           "AND Nou.Code = TtoD.NouCode WHERE TtoD.TorCode = ? AND TtoD.NouCode = ? "
                           "AND TtoD.EigCode = ? AND TtoD.Getudo = 101"),
            {qlonglong(torCode), qlonglong(place.code), office});
        // The test is on the sales total alone: a place whose KTotal nets to zero gets no line,
        // whatever its tax.
        if (rs.eof() || rs.currency(QStringLiteral("KTotal")).isZero()) continue;
        db.execute(QStringLiteral("INSERT INTO Mei (HinCode, HinNamae, UGaku, ZeiGaku, UriFlag, Kubun, Dno) "
                                  "VALUES (' ', ?, ?, ?, '/', 0, ?)"),
                   {rs.text(QStringLiteral("Name")), rs.currency(QStringLiteral("KTotal")).toVariant(),
                    rs.currency(QStringLiteral("Zeigaku")).toVariant(), position});
    }
}

}  // namespace

// Place lines are added for the summary only; a customer-wide account under one invoice per
// customer already lists the slips of those places one by one.
void BuildInvoiceLines(const Session &session, long torCode, const Account &account, const QList<Place> &places) {
    MeiTable::Prepare(session.db());
    addReceipts(session.db(), session.gEigCode, torCode, account);
    addSales(session.db(), session.gEigCode, session.gInvoiceLinePerSlip != 0, torCode, account);
    if (account.summary) addPlaceLines(session.db(), session.gEigCode, torCode, places);
}

}  // namespace zv::interim
