/*
 * Fills the work table Mei with one INSERT from MeiMonth per document and supplies the extra
 * columns the drawing asks for while it prints those rows. Both fills empty Mei first, so the rows
 * of one document have to be used before the other is filled. The drawing recognises a receipt by
 * the "*" in UriFlag and reads the delivery place from IriSuu, so the fills and variantAlpha must
 * keep to the same meaning of these columns.
 */
#include "billing/invoices/InvoiceVariant.h"

#include "billing/invoices/InvoiceDrawing.h"
#include "billing/invoices/InvoiceLines.h"
#include "billing/invoices/ReceiptNote.h"
#include "foundation/NumberMask.h"
#include "foundation/Session.h"
#include "platform/db/Recordset.h"
#include "print/QuantityMask.h"

namespace zv::invoices {

namespace {

// The account's rows of the run's month lines: the customer's own (place
// 0 with the places billed through it) or a place billed on its own.
QString accountRows(long nouCode, bool receipts) {
    // A place brings a second "?" into the condition; accountParams adds its value on the same
    // test, after the customer's code, in the order the statements name them.
    if (nouCode != 0) return QStringLiteral("Place = ?");
    return receipts ? OwnAccountReceipts() : QStringLiteral("Own = 1");
}

QVariantList accountParams(long torCode, long nouCode) {
    QVariantList params{qlonglong(torCode)};
    if (nouCode != 0) params << qlonglong(nouCode);
    return params;
}

}  // namespace

// The month is not filtered here: MeiMonth must already hold the run's month.
void FillSummaryMei(db::Database &db, long torCode, int, long nouCode) {
    EmptyMei(db);
    // COALESCE is needed because joining a Null remark would make the whole note Null. Kind 3
    // without a remark thus gives its label alone, while a kind outside 1 to 6 keeps Nnaiyo
    // unchanged.
    db.execute(
        QStringLiteral("INSERT INTO Mei (Dno, Eda, Hizuke, Ngaku, Nnaiyo, Kubun, TorCode, EigCode, Getudo, "
                       "UriFlag, UGaku, Suu, UTanka, ZeiGaku, HinNamae, HinCode, SizNamae, SizCode) "
                       "SELECT Dno, Eda, Hizuke, Ngaku, Note, Kubun, TorCode, EigCode, Getudo, '*', Ngaku, NULL, NULL, 0, "
                       "Note, ' ', ' ', ' ' FROM (SELECT *, CASE WHEN Kubun BETWEEN 1 AND 6 THEN %1 "
                       "ELSE Nnaiyo END AS Note FROM MeiMonth WHERE TorCode = ? AND %2 "
                       "AND UriFlag = '*') AS receipts ORDER BY Hizuke")
            .arg(ReceiptNoteSql(QStringLiteral("Kubun"), QStringLiteral("COALESCE(Nnaiyo, '')")), accountRows(nouCode, true)),
        accountParams(torCode, nouCode));
    if (nouCode == 0) AddPlaceLines(db, torCode);
}

// UriFlag IS NULL keeps the receipts out.
void FillDetailMei(db::Database &db, long torCode, int, long nouCode) {
    EmptyMei(db);
    db.execute(
        QStringLiteral("INSERT INTO Mei (TorCode, Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, "
                       "IriSuu, TniCode, Suu, STanka, SGaku, UTanka, UGaku, ZeiFlag, ZeiGaku, EigCode, ThiFlag, Getudo) "
                       "SELECT TorCode, Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, NouCode, TniCode, "
                       "Suu, STanka, SGaku, UTanka, UGaku, ZeiFlag, ZeiGaku, EigCode, ThiFlag, Getudo "
                       "FROM MeiMonth WHERE TorCode = ? AND %1 AND UriFlag IS NULL")
            .arg(accountRows(nouCode, false)),
        accountParams(torCode, nouCode));
}

// The columns of both documents answer only while the layout is 9: the
// place's name on its first line, quantity, unit, unit price (not on
// receipts) and the receipt mark.
QVariant InvoiceDrawing::variantAlpha(int n) {
    if (choice_.layout != 9) return QString("");
    const db::Recordset &row = *job_.Data;
    const bool receipt = row.text(QStringLiteral("UriFlag")) == QLatin1String("*");
    switch (n) {
    case 0: {
        const long place = long(row.integer(QStringLiteral("IriSuu")));
        // Asking for this column changes shown_.place, so a second call for the same row gives
        // empty text. Places 5, 5, 7 give a name, nothing, a name. A place without a name gives
        // one blank, which differs from the empty text of a repeated place.
        if (place == shown_.place) return QString("");
        shown_.place = place;
        const QString name = lookups_.placeName(long(row.integer(QStringLiteral("TorCode"))), place);
        return name.isEmpty() ? QStringLiteral(" ") : name;
    }
    // Six figures, with the decimal where quantities take one, as layout 9.
    case 2:
        return Utility::RightFormat(row.currency(QStringLiteral("Suu")),
                                    print::QuantityMask(QStringLiteral("#####0"), session_.gDecimalQuantities != 0));
    case 3: return lookups_.unitName(long(row.integer(QStringLiteral("TniCode"))));
    case 4: return receipt ? QVariant(QString("")) : QVariant::fromValue(row.currency(QStringLiteral("UTanka")));
    case 5: return receipt ? QStringLiteral("*") : QString("");
    default: return QString("");
    }
}

}  // namespace zv::invoices
