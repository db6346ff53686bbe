#include "billing/invoices/InvoiceLines.h"

#include "billing/invoices/ReceiptNote.h"

#include "platform/db/Recordset.h"
#include "slips/print/MeiTable.h"

namespace zv::invoices {

namespace {

const QString LineColumns = QStringLiteral(
    "TorCode, Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, IriSuu, TniCode, Suu, STanka, SGaku, "
    "UTanka, UGaku, ZeiFlag, ZeiGaku, EigCode, ThiFlag, Getudo");

// One SELECT of Mei rows with its parameters.
struct Part {
    QString sql;
    QVariantList params;
};

// The month's receipts of the customer that `placeCondition` selects as
// receipt rows: amount in UGaku, the kind's label and the remark (trimmed
// with `trimRemark`, else as stored) in HinNamae and Nnaiyo, no quantity,
// price or tax.
Part receipts(long torCode, const QString &placeCondition, const QVariantList &placeParams, bool trimRemark) {
    const QString remark = trimRemark ? QStringLiteral("TRIM(COALESCE(Nnaiyo, ''))") : QStringLiteral("COALESCE(Nnaiyo, '')");
    const QString labelled = ReceiptNoteSql(QStringLiteral("Kubun"), remark);
    QVariantList params{qlonglong(torCode)};
    params += placeParams;
    return {QStringLiteral("SELECT TorCode, Dno, Eda, Kubun, Hizuke, ' ', %1, ' ', ' ', NULL, NULL, NULL, NULL, NULL, "
                           "NULL, Ngaku, NULL, 0, EigCode, NULL, Getudo, Ngaku, %1, '*' FROM MeiMonth "
                           "WHERE TorCode = ? AND %2 AND UriFlag = '*'")
                .arg(labelled, placeCondition),
            params};
}

// The month's sales lines of the customer's slips that `placeCondition`
// selects, their kinds raised by one.
Part sales(long torCode, const QString &placeCondition, const QVariantList &placeParams) {
    QVariantList params{qlonglong(torCode)};
    params += placeParams;
    return {QStringLiteral("SELECT TorCode, Dno, Eda, Kubun + 1, Hizuke, HinCode, HinNamae, SizCode, SizNamae, IriSuu, "
                           "TniCode, Suu, STanka, SGaku, UTanka, UGaku, ZeiFlag, ZeiGaku, EigCode, ThiFlag, Getudo, "
                           "NULL, NULL, NULL FROM MeiMonth WHERE TorCode = ? AND %1 AND UriFlag IS NULL")
                .arg(placeCondition),
            params};
}

// The same slips as one line each: the slip's remark, its summed amount
// and tax, its first date; no kind.
Part slipTotals(long torCode, const QString &placeCondition, const QVariantList &placeParams) {
    QVariantList params{qlonglong(torCode)};
    params += placeParams;
    return {QStringLiteral("SELECT MIN(TorCode), Dno, NULL, NULL, MIN(Hizuke), NULL, MIN(Tekiyo), NULL, NULL, NULL, "
                           "NULL, NULL, NULL, NULL, NULL, SUM(UGaku), NULL, SUM(ZeiGaku), MIN(EigCode), MIN(ThiFlag), "
                           "MIN(Getudo), NULL, NULL, NULL FROM MeiMonth WHERE TorCode = ? AND %1 "
                           "AND UriFlag IS NULL GROUP BY Dno")
                .arg(placeCondition),
            params};
}

// The summary's line of each delivery place billed through the customer.
Part placeLines(long torCode) {
    return {QStringLiteral("SELECT NULL, Dno, NULL, Kubun, NULL, HinCode, HinNamae, NULL, NULL, NULL, NULL, NULL, NULL, "
                           "NULL, NULL, UGaku, NULL, ZeiGaku, NULL, NULL, NULL, NULL, NULL, '/' FROM MeiMonth "
                           "WHERE TorCode = ? AND Place = 0 AND UriFlag = '/'"),
            {qlonglong(torCode)}};
}

// Adds the parts to Mei, in one statement; returns the lines added.
int append(db::Database &db, const QList<Part> &parts) {
    QStringList selects;
    QVariantList params;
    for (const Part &p : parts) {
        selects << p.sql;
        params += p.params;
    }
    return db.execute(QStringLiteral("INSERT INTO Mei (%1, Ngaku, Nnaiyo, UriFlag) %2")
                          .arg(LineColumns, selects.join(QStringLiteral(" UNION ALL "))),
                      params);
}

// Empties Mei and fills it with the parts; returns the lines.
int fill(db::Database &db, const QList<Part> &parts) {
    EmptyMei(db);
    return append(db, parts);
}

// The invoice's parts: its receipts (unless left out) of the places
// `receiptCondition` selects and its sales of those `placeCondition` does.
QList<Part> invoiceParts(long torCode, bool trimRemark, const QString &receiptCondition, const QString &placeCondition,
                         const QVariantList &placeParams, const LineOptions &options) {
    QList<Part> parts;
    if (options.receipts) parts << receipts(torCode, receiptCondition, placeParams, trimRemark);
    parts << (options.linePerSlip ? slipTotals(torCode, placeCondition, placeParams)
                                  : sales(torCode, placeCondition, placeParams));
    return parts;
}

}  // namespace

std::vector<InvoiceLine> ReadMeiLines(db::Database &db, const QString &order, const LineLookups &names) {
    std::vector<InvoiceLine> lines;
    db.forEachRow(QStringLiteral("SELECT * FROM Mei ORDER BY ") + order, {}, [&](const db::Recordset &rs) {
        InvoiceLine l;
        const QString uriFlag = rs.text(QStringLiteral("UriFlag"));
        l.kind = uriFlag == QLatin1String("*")   ? InvoiceLine::Kind::Receipt
                 : uriFlag == QLatin1String("/") ? InvoiceLine::Kind::Place
                                                 : InvoiceLine::Kind::Sale;
        l.dno = long(rs.integer(QStringLiteral("Dno")));
        l.eda = int(rs.integer(QStringLiteral("Eda")));
        l.kubun = int(rs.integer(QStringLiteral("Kubun")));
        l.date = rs.date(QStringLiteral("Hizuke"));
        l.hinCode = rs.text(QStringLiteral("HinCode"));
        l.hinNamae = rs.text(QStringLiteral("HinNamae"));
        l.sizCode = rs.text(QStringLiteral("SizCode"));
        l.sizNamae = rs.text(QStringLiteral("SizNamae"));
        l.tniCode = long(rs.integer(QStringLiteral("TniCode")));
        l.suu = rs.currency(QStringLiteral("Suu"));
        l.unitPrice = rs.currency(QStringLiteral("UTanka"));
        l.amount = rs.currency(QStringLiteral("UGaku"));
        l.tax = rs.currency(QStringLiteral("ZeiGaku"));
        l.taxKind = int(rs.integer(QStringLiteral("ZeiFlag")));
        l.unit = names.unit(l.tniCode);
        if (names.listPrices)
            l.listPrice = names.listPrice(l.hinCode, l.sizCode);
        else
            l.maker = names.maker(l.hinCode);
        lines.push_back(l);
    });
    return lines;
}

void LoadMonthLines(db::Database &db, int office, int getudo, long firstCode, long lastCode) {
    MeiTable::Prepare(db);
    db.execute(QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS MeiMonth (TorCode INTEGER, Dno INTEGER, Eda INTEGER, Kubun INTEGER, "
        "Hizuke TEXT, HinCode TEXT, HinNamae TEXT, SizCode TEXT, SizNamae TEXT, IriSuu NUMERIC(19,4), "
        "TniCode INTEGER, Suu NUMERIC(19,4), STanka NUMERIC(19,4), SGaku NUMERIC(19,4), UTanka NUMERIC(19,4), "
        "UGaku NUMERIC(19,4), ZeiFlag INTEGER, ZeiGaku NUMERIC(19,4), EigCode INTEGER, ThiFlag INTEGER, "
        "Getudo INTEGER, Ngaku NUMERIC(19,4), Nnaiyo TEXT, "
        "UriFlag TEXT, Place INTEGER, Own INTEGER, Tekiyo TEXT, NouCode INTEGER, SlipHizuke TEXT)"));
    // The index is made after the rows are in: one sort instead of an
    // insert into it per row.
    db.execute(QStringLiteral("DROP INDEX IF EXISTS %1.MeiMonth_Account").arg(db.phrase(db::SqlPhrase::ScratchSchema)));
    db.execute(QStringLiteral("DELETE FROM MeiMonth"));
    const QVariantList params{getudo, office, qlonglong(firstCode), qlonglong(lastCode)};
    db.execute(QStringLiteral("INSERT INTO MeiMonth (Dno, Eda, Hizuke, Ngaku, Nnaiyo, Kubun, TorCode, EigCode, "
                              "Getudo, UriFlag, Place) SELECT Dno, Eda, Hizuke, NGaku, Nnaiyo, Kubun, TorCode, "
                              "EigCode, Getudo, '*', COALESCE(NouCode, 0) FROM Dny WHERE Getudo = ? AND EigCode = ? "
                              "AND TorCode BETWEEN ? AND ? AND +Dno > 0 AND +Eda >= 0"),
               params);
    // Own: the slip is billed through the customer's own account (no
    // place, or a place that is not billed on its own).
    // The lines are sought per customer and month code in their index; "+"
    // keeps the office's date index out.
    db.execute(QStringLiteral("INSERT INTO MeiMonth (%1, Place, Own, Tekiyo, NouCode, SlipHizuke) "
                              "SELECT Dud.TorCode, Dud.Dno, "
                              "Dud.Eda, Dud.Kubun, Dud.Hizuke, Dud.HinCode, Dud.HinNamae, Dud.SizCode, "
                              "Dud.SizNamae, Dud.IriSuu, Dud.TniCode, Dud.Suu, Dud.STanka, Dud.SGaku, Dud.UTanka, "
                              "Dud.UGaku, Dud.ZeiFlag, Dud.ZeiGaku, Dud.EigCode, Dud.ThiFlag, Dud.Getudo, "
                              "COALESCE(Dur.NouCode, 0), CASE WHEN COALESCE(Dur.NouCode, 0) = 0 THEN 1 WHEN EXISTS "
                              "(SELECT 1 FROM Nou WHERE Nou.TorCode = Dur.TorCode AND Nou.Code = Dur.NouCode "
                              "AND Nou.SeiFlag = 2) THEN 0 ELSE 1 END, Dur.Tekiyo, Dur.NouCode, Dur.Hizuke "
                              "FROM Dud INNER JOIN Dur ON Dud.Dno = Dur.Dno AND Dud.EigCode = Dur.EigCode "
                              "WHERE Dud.Getudo = ? AND +Dud.EigCode = ? AND +Dur.TorCode BETWEEN ? AND ? "
                              "AND +Dud.Dno > 0 AND Dud.TorCode IN (SELECT Code FROM Tor WHERE Code BETWEEN ? AND ?)")
                   .arg(LineColumns),
               params + QVariantList{qlonglong(firstCode), qlonglong(lastCode)});
    // The summary's place lines ("/"): a place keeps its position among
    // the places billed through its customer even when it has no line.
    db.execute(QStringLiteral("INSERT INTO MeiMonth (TorCode, Dno, Kubun, HinCode, HinNamae, UGaku, ZeiGaku, "
                              "UriFlag, Place) SELECT TorCode, Position, 0, ' ', Name, Purchases, Tax, '/', 0 "
                              "FROM (SELECT Tto.TorCode, ROW_NUMBER() OVER (PARTITION BY Tto.TorCode "
                              "ORDER BY Tto.NouCode) AS Position, COALESCE(Tto.NouNamae, '') AS Name, "
                              "COALESCE(TtoD.KTotal, 0) AS Purchases, COALESCE(TtoD.Zeigaku, 0) AS Tax "
                              "FROM Tto JOIN TtoD ON Tto.TorCode = TtoD.TorCode AND Tto.NouCode = TtoD.NouCode "
                              "AND Tto.EigCode = TtoD.EigCode WHERE TtoD.Getudo = ? AND Tto.EigCode = ? "
                              "AND Tto.TorCode BETWEEN ? AND ? AND Tto.NouCode <> 0 "
                              "AND COALESCE(Tto.SeiFlag, 0) <> 2) AS places WHERE Purchases <> 0"),
               params);
    db.execute(QStringLiteral("CREATE INDEX MeiMonth_Account ON MeiMonth (TorCode, Place, UriFlag)"));
}

db::Recordset MonthSlips(db::Database &db, long torCode, long nouCode) {
    return db.openRecordset(QStringLiteral("SELECT Dno, MIN(SlipHizuke) AS aHizuke, SUM(UGaku) AS tUGaku, "
                                           "SUM(ZeiGaku) AS tZeiGaku FROM MeiMonth WHERE TorCode = ? "
                                           "AND Place = ? AND UriFlag IS NULL GROUP BY Dno ORDER BY Dno"),
                            {qlonglong(torCode), qlonglong(nouCode)});
}

int BuildInvoiceLines(db::Database &db, long torCode, long nouCode, const LineOptions &options, bool allPlaces) {
    // The one invoice of a customer lists the receipts of its own account
    // as well as its sales: those entered for a place billed through it too.
    if (allPlaces) return fill(db, invoiceParts(torCode, true, OwnAccountReceipts(), QStringLiteral("Own = 1"), {}, options));
    const QString place = QStringLiteral("Place = ?");
    return fill(db, invoiceParts(torCode, true, place, place, {qlonglong(nouCode)}, options));
}

QString OwnAccountReceipts() {
    return QStringLiteral("(Place = 0 OR NOT EXISTS (SELECT 1 FROM Nou WHERE Nou.TorCode = MeiMonth.TorCode "
                          "AND Nou.Code = MeiMonth.Place AND Nou.SeiFlag = 2))");
}

void EmptyMei(db::Database &db) { db.execute(QStringLiteral("DELETE FROM Mei")); }

void AddOwnLines(db::Database &db, long torCode, const LineOptions &options) {
    append(db, invoiceParts(torCode, true, QStringLiteral("Place = 0"), QStringLiteral("Place = 0"), {}, options));
}

void AddPlaceLines(db::Database &db, long torCode) { append(db, {placeLines(torCode)}); }

void BuildSummaryLines(db::Database &db, long torCode, const LineOptions &options) {
    const QString own = QStringLiteral("Place = 0");
    fill(db, invoiceParts(torCode, false, own, own, {}, options) << placeLines(torCode));
}

}  // namespace zv::invoices
