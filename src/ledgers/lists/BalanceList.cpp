#include "ledgers/lists/BalanceList.h"

#include "foundation/Global.h"
#include "foundation/Values.h"

namespace zv::lists {

QString BalanceList::Check(const QString &monthText, const QString &dayText, int *month, int *day) {
    const qint64 m = Utility::NumCur(monthText).toLong();
    const qint64 d = Utility::NumCur(dayText).toLong();
    if (m < 1 || m > 13) return QStringLiteral("月度の範囲は１から１３です。");
    const bool accepted = (d == 99 && gMonthEndClosing) || (d >= 0 && (d <= 31 || (gInvoiceLayout == 12 && d <= 9999)));
    if (!accepted) return QStringLiteral("締日の範囲は１から３１です。");
    *month = int(m);
    *day = int(d);
    return {};
}

void BalanceList::Run(int month, int day) {
    month_ = month;
    day_ = day;
    rows_.clear();
    totals_ = {};
    QString sql;
    QVariantList params{month};
    if (suppliers()) {
        sql = QStringLiteral(
            "SELECT H.SirCode AS Code, 0 AS NouCode, H.EigCode, 0 AS SeiFlag, H.SirNamae AS Namae, '' AS NouNamae, D.* "
            "FROM Tsi H INNER JOIN TsiD D ON H.EigCode=D.EigCode AND H.SirCode=D.SirCode "
            "WHERE D.Getudo=? AND (D.Zenkaigaku<>0 OR D.Zeigaku<>0 OR D.KTotal<>0 OR D.NTotal<>0)");
    } else {
        sql = QStringLiteral(
            "SELECT H.TorCode AS Code, H.NouCode, H.EigCode, H.SeiFlag, H.TorNamae AS Namae, H.NouNamae, D.* "
            "FROM Tto H INNER JOIN TtoD D ON H.EigCode=D.EigCode AND H.NouCode=D.NouCode AND H.TorCode=D.TorCode "
            "WHERE D.Getudo=?");
        sql += breakdown()
                   ? QStringLiteral(" AND ((D.Zeigaku<>0 OR D.KTotal<>0 OR D.NTotal<>0) OR "
                                    "((H.NouCode=0 OR H.SeiFlag=2) AND D.Zenkaigaku<>0))")
                   : QStringLiteral(" AND (D.Zenkaigaku<>0 OR D.Zeigaku<>0 OR D.KTotal<>0 OR D.NTotal<>0)"
                                    " AND (H.NouCode=0 OR H.SeiFlag=2)");
    }
    if (officeOnly_) {
        sql += QStringLiteral(" AND H.EigCode=?");
        params << gEigCode;
    }
    if (day != 0) {
        sql += QStringLiteral(" AND H.Sime=?");
        params << day;
    }
    sql += suppliers() ? QStringLiteral(" ORDER BY H.SirCode,H.EigCode")
                       : QStringLiteral(" ORDER BY H.TorCode,H.NouCode,H.EigCode");
    Currency sums[5];  // previous, received, sales, returns, tax
    result_ = MasterDB->openRecordset(sql, params);
    for (db::Recordset &r = result_; !r.eof(); r.moveNext()) {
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
        if (row.ownAccount()) {
            sums[0] += row.zenkai;
            sums[1] += row.nyukin;
            sums[2] += row.gaku;
            sums[3] += row.returns;
            sums[4] += row.zei;
        }
        rows_.append(std::move(row));
    }
    result_.moveFirst();
    const Currency carried = sums[0] - sums[1];
    totals_ = {sums[0], sums[1], carried, sums[2], sums[3], sums[4], carried + sums[2] + sums[3] + sums[4]};
}

QString BalanceList::codeText(const BalanceRow &row) const {
    QString code = QString::number(row.code);
    if (!suppliers() && row.nouCode != 0) code += QLatin1Char('-') + QString::number(row.nouCode);
    return officeOnly_ ? code : QStringLiteral("[%1]").arg(row.eigCode) + code;
}

QString BalanceList::nameText(const BalanceRow &row) const {
    return !suppliers() && row.nouCode != 0 ? row.name + QLatin1Char(' ') + row.nouName : row.name;
}

BalanceList::Amounts BalanceList::shown(const BalanceRow &row) const {
    if (breakdown() && !row.ownAccount())
        return {Currency(), Currency(), Currency(), row.gaku, row.returns, row.zei, row.kTotal + row.zei};
    return {row.zenkai, row.nyukin, row.carried(), row.gaku, row.returns, row.zei, row.balance()};
}

}  // namespace zv::lists
