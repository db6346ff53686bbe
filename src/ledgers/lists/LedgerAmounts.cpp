/*
 * Reads one partner's stored month totals by a single lookup, in the working year's table or
 * another year's, and gathers them into the figures of a ledger's heading.
 */
#include "ledgers/lists/LedgerAmounts.h"

#include "ledgers/lists/LedgerYearLinks.h"
#include "platform/db/Recordset.h"

namespace zv::lists {

std::optional<LedgerAmounts> LedgerAmounts::Read(const Session &session, const LedgerRange &range) {
    if (range.byDates || range.torCode == 0) return std::nullopt;
    const QString totals = LedgerYearLinks::TablesOf(range.kind, range.otherYear(session.gNendo)).totals;
    QString sql = QStringLiteral("SELECT * FROM ") + totals;
    QVariantList params{qlonglong(range.torCode), session.gEigCode, range.month};
    // The delivery place is compared even when none is chosen: code 0 then has to match too, so
    // the rows of single places stay out. Its value is appended last because its placeholder comes
    // last.
    if (range.customerSide()) {
        sql += QStringLiteral(" WHERE TorCode=? AND EigCode=? AND Getudo=? AND NouCode=?");
        params << qlonglong(range.nouCode);
    } else {
        sql += QStringLiteral(" WHERE SirCode=? AND EigCode=? AND Getudo=?");
    }
    const db::Recordset row = session.db().openRecordset(sql, params);
    if (row.isEmpty()) return std::nullopt;
    LedgerAmounts a;
    a.zenkai = row.currency(QStringLiteral("Zenkaigaku"));
    a.nyukin = row.currency(QStringLiteral("NTotal"));
    a.gaku = row.currency(QStringLiteral("Gaku"));
    a.returns = row.currency(QStringLiteral("HGaku")) + row.currency(QStringLiteral("NGaku")) +
                row.currency(QStringLiteral("KGaku"));
    a.zei = row.currency(QStringLiteral("Zeigaku"));
    return a;
}

}  // namespace zv::lists
