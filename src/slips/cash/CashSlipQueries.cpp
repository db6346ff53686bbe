/*
 * Reads stored cash slips and the partner data a slip starts from, and writes nothing. The rows of
 * a slip share its Dno and are ordered by Eda. Table and column names that differ between receipts
 * and payments come from CashKind, so the same queries serve both, while codes and numbers are
 * bound as parameters.
 */
#include "slips/cash/CashSlipQueries.h"

#include "foundation/Dates.h"
#include "platform/db/Recordset.h"
#include "slips/entry/SlipStamp.h"

namespace zv::cash {

bool LoadCashSlip(db::Database &db, const CashKind &kind, long number, int office, CashSlip &slip, long *storedClass) {
    // Read before the rows: a change between the two reads makes the save
    // refuse what the screen shows, never take an older reading.
    const QByteArray stamp = slips::StoredSlipStamp(db, {kind.slipTable}, number, office);
    // Rows with Eda below 0 are passed over here and in PartnerSlips, so a number that has no
    // other rows counts as not stored.
    auto rows = db.openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE Dno=? AND EigCode=? AND Eda>=0 ORDER BY Eda")
            .arg(db::quoteIdent(kind.slipTable)),
        {qlonglong(number), office});
    // Leaves before `slip` and `storedClass` are touched, so the caller keeps what it had.
    if (rows.eof()) return false;
    slip = CashSlip{};
    slip.kind = &kind;
    slip.number = number;
    slip.readStamp = stamp;
    slip.date = rows.date(QStringLiteral("Hizuke"));
    slip.tanCode = long(rows.integer(QStringLiteral("TanCode")));
    slip.partnerCode = long(rows.integer(kind.partnerField));
    slip.classCode = long(rows.integer(kind.classField));
    if (storedClass) *storedClass = slip.classCode;
    // NouCode is asked for on receipts alone; a payment gets 0.
    slip.nouCode = kind.receipts ? long(rows.integer(QStringLiteral("NouCode"))) : 0;
    slip.invoiceNo = long(rows.integer(kind.invoiceField));
    slip.getudo = QString::number(rows.integer(QStringLiteral("Getudo")));
    for (int i = 0; !rows.eof() && i < CashLineCount; rows.moveNext(), ++i) {
        CashLine &l = slip.lines[i];
        l.kubun = int(rows.integer(QStringLiteral("Kubun")));
        l.naiyo = rows.text(kind.textField);
        l.gaku = rows.currency(kind.amountField);
    }
    return true;
}

QVector<CashSlipListRow> PartnerSlips(db::Database &db, const CashKind &kind, long partner, int office) {
    QVector<CashSlipListRow> list;
    // The partner's rows are found by the partner index; the office and
    // line conditions only filter them. A busy partner has thousands of
    // slips: the columns are found by name once, not on every row.
    int dno = -1, date = -1;
    // The unary plus leaves a value as it is but, in SQLite, keeps that condition from being
    // answered by an index. MIN(Hizuke) gives a slip of several rows one date to sort by.
    db.forEachRow(QStringLiteral("SELECT Dno, MIN(Hizuke) AS aHizuke FROM %1 WHERE %2=? AND +EigCode=? "
                                 "AND +Eda>=0 GROUP BY Dno ORDER BY aHizuke DESC, Dno DESC")
                      .arg(db::quoteIdent(kind.slipTable), kind.partnerField),
                  {qlonglong(partner), office}, [&](const db::Recordset &r) {
                      // -1 means the columns have not been looked up yet. The first row fills in
                      // both positions and the later rows reuse them.
                      if (dno < 0) {
                          dno = r.column(QStringLiteral("Dno"));
                          date = r.column(QStringLiteral("aHizuke"));
                      }
                      list.append({long(r.valueAt(dno).toLongLong()), db::toDate(r.valueAt(date))});
                  });
    return list;
}

std::optional<long> PartnerStaff(db::Database &db, const CashKind &kind, long partner) {
    const QVariant staff =
        db.scalar(QStringLiteral("SELECT TanCode FROM %1 WHERE Code=?").arg(kind.partnerTable), {qlonglong(partner)});
    // An invalid value means there was no result and is kept apart from a stored code of 0, which
    // is returned as 0.
    if (!staff.isValid()) return std::nullopt;
    return long(staff.toLongLong());
}

std::optional<long> UsualPaymentKind(db::Database &db, const CashKind &kind, long partner) {
    const QVariant usual =
        db.scalar(QStringLiteral("SELECT Shicode FROM %1 WHERE Code=?").arg(kind.partnerTable), {qlonglong(partner)});
    // The code is returned as stored, without a check that it lies in the range CheckLines accepts
    // for a line.
    if (!usual.isValid()) return std::nullopt;
    return long(usual.toLongLong());
}

QVector<SeparatePlace> SeparatelyBilledPlaces(db::Database &db, long torCode) {
    QVector<SeparatePlace> places;
    db.forEachRow(QStringLiteral("SELECT Code, Ryaku, Tenmei FROM Nou WHERE TorCode=? AND SeiFlag=2 ORDER BY Code"),
                  {qlonglong(torCode)}, [&](const db::Recordset &r) {
                      // The outer trim removes the joining blank when either name is empty, so a
                      // place without a branch name does not end in a space.
                      places.append({long(r.integer(QStringLiteral("Code"))),
                                     (r.text(QStringLiteral("Ryaku")).trimmed() + ' ' +
                                      r.text(QStringLiteral("Tenmei")).trimmed())
                                         .trimmed()});
                  });
    return places;
}

namespace {
QString placeName(const db::Recordset &r) {
    return (r.text(QStringLiteral("Ryaku")).trimmed() + ' ' + r.text(QStringLiteral("Tenmei")).trimmed()).trimmed();
}
}  // namespace

SeparatePlace DeliveryPlaceOf(db::Database &db, long torCode, long nouCode) {
    // The code stands in as the name until a better one is found: place 12 is called "12" when it
    // has no row under this customer, or when both of its names are blank.
    SeparatePlace place{nouCode, QString::number(nouCode)};
    auto r = db.openRecordset(QStringLiteral("SELECT Ryaku, Tenmei FROM Nou WHERE TorCode=? AND Code=?"),
                              {qlonglong(torCode), qlonglong(nouCode)});
    if (!r.eof() && !placeName(r).isEmpty()) place.name = placeName(r);
    return place;
}

QString SlipListDate(int calendarMode, const QDate &date) {
    return QStringLiteral("%1 年 %2 月 %3 日 %4")
        .arg(Utility::CalendarYear(date, calendarMode))
        .arg(date.month())
        .arg(date.day())
        .arg(Utility::YoubiName(date));
}

}  // namespace zv::cash
