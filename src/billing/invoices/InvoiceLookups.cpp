/*
 * Answers the invoice forms' lookups from hash tables, going to the database when a key is first
 * asked for. The single-key methods share one path: look the key up, return a hit, otherwise query
 * and store the answer under that key, blank answers included, so a code without a match is not
 * queried again. lineRemark instead reads its whole set in one query. Entries are not refreshed,
 * so an instance keeps giving the values it first read.
 */
#include "billing/invoices/InvoiceLookups.h"

#include "foundation/Lookups.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::invoices {

InvoiceLookups::InvoiceLookups(const Session &session) : session_(session) {}

QString InvoiceLookups::unitName(long tniCode) {
    const auto found = units_.constFind(tniCode);
    if (found != units_.constEnd()) return *found;
    const QVariant name = Utility::NameByCode(session_.db(), QStringLiteral("Tni"), tniCode);
    // The "NoMatch" text is turned into a blank before it is stored, so later hits return the
    // blank too.
    return units_[tniCode] = name.toString() == QLatin1String("NoMatch") ? QString("") : name.toString();
}

QString InvoiceLookups::makerRyaku(const QString &hinCode) {
    const auto found = makers_.constFind(hinCode);
    if (found != makers_.constEnd()) return *found;
    return makers_[hinCode] = Utility::MakerRyakuOfHin(session_.db(), hinCode);
}

Currency InvoiceLookups::listPrice(const QString &hinCode, const QString &sizCode) {
    // The tab keeps pairs apart that would join to the same text: "AB" with "C" and "A" with "BC"
    // get different keys.
    const QString key = hinCode + QLatin1Char('\t') + sizCode;
    const auto found = listPrices_.constFind(key);
    if (found != listPrices_.constEnd()) return *found;
    QString hin = hinCode;
    QString siz = sizCode;
    return listPrices_[key] = options::SizTeika(session_.db(), hin, siz);
}

QString InvoiceLookups::placeName(long torCode, long nouCode) {
    const QPair<long, long> key{torCode, nouCode};
    const auto found = placeNames_.constFind(key);
    if (found != placeNames_.constEnd()) return *found;
    return placeNames_[key] = options::NouName(session_.db(), torCode, nouCode);
}

QString InvoiceLookups::lineRemark(long dno, int eda) {
    // An engaged optional means the remarks were read, even when the table is empty, so a month
    // without remarks is not queried at every line.
    if (!remarks_) {
        remarks_.emplace();
        // The subquery reads MeiMonth as it stands at this moment, so the month lines must be
        // loaded before the first call; slips added later get a blank remark.
        session_.db().forEachRow(QStringLiteral("SELECT Dno, Eda, Bikou FROM DudB WHERE EigCode = ? AND Dno IN "
                                                "(SELECT Dno FROM MeiMonth WHERE UriFlag IS NULL)"),
                                 {session_.gEigCode}, [this](const db::Recordset &rs) {
                                     const QVariant bikou = rs.value(QStringLiteral("Bikou"));
                                     remarks_->insert({long(rs.integer(QStringLiteral("Dno"))),
                                                       int(rs.integer(QStringLiteral("Eda")))},
                                                      bikou.isNull() ? QString("") : bikou.toString());
                                 });
    }
    return remarks_->value({dno, eda}, QString(""));
}

InvoiceLookups::HinNames InvoiceLookups::hinNames(const QString &hinCode) {
    const auto found = hins_.constFind(hinCode);
    if (found != hins_.constEnd()) return *found;
    HinNames h;
    const db::Recordset rs =
        session_.db().openRecordset(QStringLiteral("SELECT Namae, PNamae, Kata FROM Hin WHERE Code = ?"), {hinCode});
    // An unknown product leaves the three names empty, and that result is stored as well.
    if (!rs.eof()) {
        h.namae = rs.text(QStringLiteral("Namae"));
        h.pNamae = rs.text(QStringLiteral("PNamae"));
        h.kata = rs.text(QStringLiteral("Kata"));
    }
    return hins_[hinCode] = h;
}

}  // namespace zv::invoices
