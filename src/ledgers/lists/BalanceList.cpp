/*
 * Builds the balance queries over the partner and month tables and turns their rows into what a
 * list shows. Check turns the typed month and day into the numbers Run takes. Run composes the
 * FROM and WHERE text with its parameters, keeps both and reads the count and totals at once. Rows
 * and Result put their columns in front of that same text, so they list the accounts Run counted,
 * and Run has to come first.
 */
#include "ledgers/lists/BalanceList.h"

#include "foundation/NumberRefusals.h"
#include "ledgers/engine/ClosingBalance.h"

namespace zv::lists {

namespace {
// BalanceRow::Of reads these by field name, so a change here has to be matched there.
const QString AmountColumns = QStringLiteral(
    "D.Zenkaigaku, D.NTotal, D.Gaku, D.HGaku, D.NGaku, D.KGaku, D.Zeigaku, D.KTotal");
}  // namespace

// One reader serves customers and suppliers because rowsSql gives both the same field names. The
// three amounts HGaku, NGaku and KGaku become the single returns figure.
BalanceRow BalanceRow::Of(const db::Recordset &r) {
    BalanceRow row;
    row.code = long(r.integer(QStringLiteral("Code")));
    row.nouCode = long(r.integer(QStringLiteral("NouCode")));
    row.eigCode = int(r.integer(QStringLiteral("EigCode")));
    row.seiFlag = int(r.integer(QStringLiteral("SeiFlag")));
    row.name = r.text(QStringLiteral("Namae")).trimmed();
    row.nouName = r.text(QStringLiteral("NouNamae")).trimmed();
    row.zenkai = r.currency(QStringLiteral("Zenkaigaku"));
    row.nyukin = r.currency(QStringLiteral("NTotal"));
    row.gaku = r.currency(QStringLiteral("Gaku"));
    row.returns = r.currency(QStringLiteral("HGaku")) + r.currency(QStringLiteral("NGaku")) +
                  r.currency(QStringLiteral("KGaku"));
    row.zei = r.currency(QStringLiteral("Zeigaku"));
    row.kTotal = r.currency(QStringLiteral("KTotal"));
    return row;
}

// The month and day are written only when both are accepted; on a message the caller's variables
// stay as they were.
QString BalanceList::Check(const Settings &settings, const QString &monthText, const QString &dayText, int *month,
                           int *day) {
    // Read as the boxes read what is typed: a blank closing day is 0; text
    // that is no whole number is out of every range.
    const auto whole = [](const QString &text) -> qint64 {
        if (NumberRefusals::plainTypedText(text).isEmpty()) return 0;
        const std::optional<Currency> v = NumberRefusals::typedFigure(text);
        // A figure such as 3.5 gives -1 instead of being cut to 3, and -1 fails both range checks
        // below.
        return v && v->isWhole() ? v->truncated() : -1;
    };
    const qint64 m = whole(monthText);
    const qint64 d = whole(dayText);
    // A blank month reads as 0 and is refused, while a blank day passes as 0, which Run takes as
    // every closing day.
    if (m < 1 || m > 13) return QStringLiteral("月度の範囲は１から１３です。");
    // Day 45 passes only under invoice layout 12; day 99 passes under that layout or with
    // month-end closing set.
    const bool accepted = (d == 99 && settings.gMonthEndClosing) ||
                          (d >= 0 && (d <= 31 || (settings.gInvoiceLayout == 12 && d <= 9999)));
    if (!accepted) return QStringLiteral("締日の範囲は１から３１です。");
    *month = int(m);
    *day = int(d);
    return {};
}

void BalanceList::Run(int month, int day) {
    month_ = month;
    day_ = day;
    // The parameters are bound by position: month, then office, then day, in the order the
    // conditions are appended below.
    params_ = {month};
    if (suppliers()) {
        from_ = QStringLiteral(
            " FROM Tsi H INNER JOIN TsiD D ON H.EigCode=D.EigCode AND H.SirCode=D.SirCode "
            "WHERE D.Getudo=? AND (D.Zenkaigaku<>0 OR D.Zeigaku<>0 OR D.KTotal<>0 OR D.NTotal<>0)");
    } else {
        from_ = QStringLiteral(
            " FROM Tto H INNER JOIN TtoD D ON H.EigCode=D.EigCode AND H.NouCode=D.NouCode AND H.TorCode=D.TorCode "
            "WHERE D.Getudo=?");
        // The breakdown lists a place billed with its customer only for tax, a month total or a
        // receipt in the month; a previous balance alone does not bring it in. The plain
        // receivable list leaves such places out altogether.
        from_ += breakdown()
                     ? QStringLiteral(" AND ((D.Zeigaku<>0 OR D.KTotal<>0 OR D.NTotal<>0) OR "
                                      "((H.NouCode=0 OR H.SeiFlag=2) AND D.Zenkaigaku<>0))")
                     : QStringLiteral(" AND (D.Zenkaigaku<>0 OR D.Zeigaku<>0 OR D.KTotal<>0 OR D.NTotal<>0)"
                                      " AND (H.NouCode=0 OR H.SeiFlag=2)");
    }
    if (officeOnly_) {
        from_ += QStringLiteral(" AND H.EigCode=?");
        params_ << session_.gEigCode;
    }
    if (day != 0) {
        from_ += QStringLiteral(" AND H.Sime=?");
        params_ << day;
    }
    // The totals take each account once: no place billed with its customer.
    const QString own = suppliers() ? QStringLiteral("1") : QStringLiteral("(H.NouCode=0 OR H.SeiFlag=2)");
    const db::Recordset sums = session_.db().openRecordset(
        QStringLiteral("SELECT COUNT(*) AS n, SUM(CASE WHEN %1 THEN D.Zenkaigaku END) AS z, "
                       "SUM(CASE WHEN %1 THEN D.NTotal END) AS r, SUM(CASE WHEN %1 THEN D.Gaku END) AS g, "
                       "SUM(CASE WHEN %1 THEN D.HGaku + D.NGaku + D.KGaku END) AS h, "
                       "SUM(CASE WHEN %1 THEN D.Zeigaku END) AS t")
                .arg(own) + from_,
        params_);
    count_ = int(sums.integer(QStringLiteral("n")));
    const Currency previous = sums.currency(QStringLiteral("z"));
    const Currency received = sums.currency(QStringLiteral("r"));
    const Currency sales = sums.currency(QStringLiteral("g"));
    const Currency returns = sums.currency(QStringLiteral("h"));
    const Currency tax = sums.currency(QStringLiteral("t"));
    // Same column order as shown(), so that each total stands under its own column.
    totals_ = {previous, received, previous - received, sales, returns, tax,
               ledgers::ClosingBalance({previous, sales + returns, tax, received})};
}

// Suppliers get constant 0 for NouCode and SeiFlag, which makes each of their rows an account of
// its own in ownAccount().
QString BalanceList::rowsSql() const {
    const QString select =
        suppliers() ? QStringLiteral("SELECT H.SirCode AS Code, 0 AS NouCode, H.EigCode, 0 AS SeiFlag, "
                                     "H.SirNamae AS Namae, '' AS NouNamae, ")
                    : QStringLiteral("SELECT H.TorCode AS Code, H.NouCode, H.EigCode, H.SeiFlag, "
                                     "H.TorNamae AS Namae, H.NouNamae, ");
    // Rows pages through this with LIMIT and OFFSET, so the order names all the key columns the
    // tables are joined on; a looser one could repeat or skip rows between pages.
    const QString order = suppliers() ? QStringLiteral(" ORDER BY H.SirCode,H.EigCode")
                                      : QStringLiteral(" ORDER BY H.TorCode,H.NouCode,H.EigCode");
    return select + AmountColumns + from_ + order;
}

db::Recordset BalanceList::Result() const { return session_.db().openRecordset(rowsSql(), params_); }

QVector<BalanceRow> BalanceList::Rows(int first, int count) const {
    QVector<BalanceRow> rows;
    if (from_.isEmpty()) return rows;
    // The count is bound before the offset because LIMIT stands first in the text.
    session_.db().forEachRow(rowsSql() + QStringLiteral(" LIMIT ? OFFSET ?"), params_ + QVariantList{count, first},
                             [&rows](const db::Recordset &r) { rows.append(BalanceRow::Of(r)); });
    return rows;
}

QString BalanceList::codeText(const BalanceRow &row) const {
    QString code = QString::number(row.code);
    if (!suppliers() && row.nouCode != 0) code += QLatin1Char('-') + QString::number(row.nouCode);
    // The office goes in front only when the list spans offices, where it tells apart accounts
    // with the same code.
    return officeOnly_ ? code : QStringLiteral("[%1]").arg(row.eigCode) + code;
}

QString BalanceList::nameText(const BalanceRow &row) const {
    return !suppliers() && row.nouCode != 0 ? row.name + QLatin1Char(' ') + row.nouName : row.name;
}

BalanceList::Amounts BalanceList::shown(const BalanceRow &row) const {
    // Such a place carries no balance here, so its last column is the month's total with tax:
    // kTotal 500 and zei 50 show 550.
    if (breakdown() && !row.ownAccount())
        return {Currency(), Currency(), Currency(), row.gaku, row.returns, row.zei, row.kTotal + row.zei};
    return {row.zenkai, row.nyukin, row.carried(), row.gaku, row.returns, row.zei, row.balance()};
}

}  // namespace zv::lists
