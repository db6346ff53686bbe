#include "slips/entry/SlipList_frm.h"

#include "foundation/NumberMask.h"

#include <QLabel>

namespace zv::slips {

SlipList_frm::SlipList_frm(const QVector<PartnerSlipRow> &slips, const Settings &settings, QWidget *parent)
    : ListWindow(QStringLiteral("伝票リスト"), 6780, 6510, settings, parent) {
    setObjectName(QStringLiteral("SlipList_frm"));
    QLabel *title = heading(QStringLiteral("伝票リスト"), 600, 120, 5535, 375, QStringLiteral("rgb(0,128,128)"));
    QFont big = title->font();
    big.setPointSizeF(14.25);
    title->setFont(big);
    placeGrid({QStringLiteral("番号"), QStringLiteral("日付"), QStringLiteral("適用")}, {600, 2200, 2900}, 195, 795,
              6345, 5130);
    QVector<QStringList> rows;
    QVariantList numbers;
    for (const PartnerSlipRow &s : slips) {
        rows.append({QString::number(s.dno), SlipListDate(s.date), s.tekiyo});
        numbers.append(qlonglong(s.dno));
    }
    fillRows(rows, numbers, {0});
    heading(QStringLiteral("1行選択してリターンキーを押します。"), 1440, 6120, 4335, 255, QStringLiteral("rgb(192,64,0)"));
}

}  // namespace zv::slips
