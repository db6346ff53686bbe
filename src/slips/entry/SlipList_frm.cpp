/*
 * Builds the earlier-slip window from rows already read, without a query of its own. slipColumns
 * turns a row into its three cells, the model holds the rows, and the grid placed over that model
 * shows them.
 */
#include "slips/entry/SlipList_frm.h"

#include <QLabel>

namespace zv::slips {

namespace {

QVector<ListColumn<PartnerSlipRow>> slipColumns() {
    // The slip number is given twice: as text for the cell and as a Currency figure, which keeps
    // its numeric value.
    return {{.heading = QStringLiteral("番号"),
             .width = 600,
             .text = [](const PartnerSlipRow &s) { return QString::number(s.dno); },
             .alignment = Qt::AlignRight,
             .figure = [](const PartnerSlipRow &s) { return Currency(static_cast<long long>(s.dno)); }},
            {.heading = QStringLiteral("日付"), .width = 2200, .text = [](const PartnerSlipRow &s) { return SlipListDate(s.date); }},
            {.heading = QStringLiteral("適用"), .width = 2900, .text = [](const PartnerSlipRow &s) { return s.tekiyo; }}};
}

}  // namespace

SlipList_frm::SlipList_frm(QVector<PartnerSlipRow> slips, const Settings &settings, QWidget *parent)
    : ListWindow(QStringLiteral("伝票リスト"), 6780, 6510, settings, parent),
      slips_(new RowListModel<PartnerSlipRow>(slipColumns(), this)) {
    setObjectName(QStringLiteral("SlipList_frm"));
    QLabel *title = heading(QStringLiteral("伝票リスト"), 600, 120, 5535, 375, QStringLiteral("rgb(0,128,128)"));
    QFont big = title->font();
    // Set as a real number because the plain point size takes whole points only.
    big.setPointSizeF(14.25);
    title->setFont(big);
    // The rows move into the model, which slip() reads from later; the argument is not to be used
    // after this.
    slips_->setRows(std::move(slips));
    placeGrid(slips_, 195, 795, 6345, 5130);
    heading(QStringLiteral("1行選択してリターンキーを押します。"), 1440, 6120, 4335, 255, QStringLiteral("rgb(192,64,0)"));
}

}  // namespace zv::slips
