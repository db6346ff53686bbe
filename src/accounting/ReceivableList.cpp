#include "accounting/ReceivableList.h"

#include "foundation/Global.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace zv::accounting {

namespace {

const char *const AmountFields[] = {"Zenkaigaku", "Genkin", "Kogite", "Furikomi", "Tegata", "Sousai", "Chousei",
                                    "NTotal",     "Gaku",   "HGaku",  "NGaku",    "KGaku",  "Zeigaku"};

ReceivableRow totalRow(ReceivableRow::Kind kind, std::array<Currency, ReceivableAmountCount> &sums) {
    ReceivableRow r;
    r.kind = kind;
    r.name = kind == ReceivableRow::Subtotal ? QStringLiteral("小計") : QStringLiteral("総計");
    r.amounts = sums;
    sums = {};
    return r;
}

}  // namespace

QStringList ReceivableHeadings() {
    return {QStringLiteral("ｺｰﾄﾞ"), QStringLiteral("得意先"), QStringLiteral("前月繰越金"), QStringLiteral("現金"),
            QStringLiteral("小切手"), QStringLiteral("振込"), QStringLiteral("手形"), QStringLiteral("相殺"),
            QStringLiteral("調整"), QStringLiteral("入金合計"), QStringLiteral("売上"), QStringLiteral("返品"),
            QStringLiteral("値引"), QStringLiteral("経費"), QStringLiteral("消費税"), QStringLiteral("今回請求額")};
}

QString ReceivableListSql() {
    return QStringLiteral(
        "SELECT d.*, h.TorNamae, t.TbnCode AS ClassCode, t.Ryaku AS TorRyaku, n.SeiFlag AS NouSeiFlag, "
        "n.Ryaku AS NouRyaku FROM Tto h "
        "JOIN TtoD d ON d.EigCode = h.EigCode AND d.NouCode = h.NouCode AND d.TorCode = h.TorCode "
        "JOIN Tor t ON t.Code = h.TorCode "
        "LEFT JOIN Nou n ON n.TorCode = h.TorCode AND n.Code = h.NouCode "
        "WHERE d.EigCode = ? AND d.Getudo = ? AND (n.SeiFlag IS NULL OR n.SeiFlag = 2) "
        "ORDER BY t.TbnCode, d.TorCode, d.NouCode");
}

QString AccountName(const QVariant &nouSeiFlag, const QString &torNamae, const QString &torRyaku,
                    const QString &nouRyaku, const QString &between) {
    return nouSeiFlag.toInt() == 2 ? torRyaku + between + nouRyaku : torNamae;
}

QVector<ReceivableRow> ReceivableList(int month, int office) {
    QVector<ReceivableRow> list;
    std::array<Currency, ReceivableAmountCount> sub{}, grand{};
    qint64 lastClass = 0;
    MasterDB->forEachRow(
        ReceivableListSql(),
        {office, 200 + month}, [&](const db::Recordset &rs) {
            const qint64 classCode = rs.integer(QStringLiteral("ClassCode"));
            if (!list.isEmpty() && classCode != lastClass) list << totalRow(ReceivableRow::Subtotal, sub);
            lastClass = classCode;
            ReceivableRow r;
            r.code = long(rs.integer(QStringLiteral("TorCode")));
            r.name = AccountName(rs.value(QStringLiteral("NouSeiFlag")), rs.text(QStringLiteral("TorNamae")),
                                 rs.text(QStringLiteral("TorRyaku")), rs.text(QStringLiteral("NouRyaku")));
            for (int i = 0; i < ReceivableAmountCount - 1; ++i)
                r.amounts[i] = rs.currency(QString::fromLatin1(AmountFields[i]));
            r.amounts[13] = rs.currency(QStringLiteral("Zenkaigaku")) + rs.currency(QStringLiteral("KTotal")) +
                            rs.currency(QStringLiteral("Zeigaku")) - rs.currency(QStringLiteral("NTotal"));
            for (int i = 0; i < ReceivableAmountCount; ++i) {
                sub[i] += r.amounts[i];
                grand[i] += r.amounts[i];
            }
            list << r;
        });
    if (list.isEmpty()) return list;
    list << totalRow(ReceivableRow::Subtotal, sub);
    list << totalRow(ReceivableRow::Total, grand);
    return list;
}

}  // namespace zv::accounting
