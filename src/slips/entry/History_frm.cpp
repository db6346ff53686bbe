#include "slips/entry/History_frm.h"

#include "foundation/NumberMask.h"

namespace zv::slips {

History_frm::History_frm(const QString &partnerSide, const QString &partnerName, const QVector<HistoryRow> &rows,
                         bool extended, const Settings &settings, QWidget *parent)
    : ListWindow(QStringLiteral("仕入販売歴"), 5820, 6375, settings, parent), rows_(rows) {
    setObjectName(QStringLiteral("History_frm"));
    heading(partnerSide, 360, 240, 1035, 315, QStringLiteral("rgb(0,128,0)"));
    valueBox(partnerName, 1560, 240, 3735, 315);
    placeGrid({QStringLiteral("商品名"), QStringLiteral("サイズ名"), QStringLiteral("カウント")},
              {extended ? 4000 : 2000, extended ? 1 : 1600, 800}, 150, 750, 5550, 5100);
    QVector<QStringList> cells;
    QVariantList index;
    for (int i = 0; i < rows_.size(); ++i) {
        const HistoryRow &h = rows_[i];
        cells.append({h.hinNamae, h.sizNamae, Utility::RightFormat(Currency(static_cast<long long>(h.uses)), QStringLiteral("###,##0"))});
        index.append(i);
    }
    fillRows(cells, index, {2});
    heading(QString(), 120, 5940, 5595, 255, QStringLiteral("rgb(192,64,0)"));
}

}  // namespace zv::slips
