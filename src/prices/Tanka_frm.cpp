#include "prices/Tanka_frm.h"

#include "foundation/GridClipboard.h"
#include "foundation/SysFunc.h"
#include "foundation/comboSetting.h"
#include "prices/PriceTables.h"
#include "shell/DispatchRegistry.h"

#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

namespace zv {

using namespace prices;

namespace {

const bool tankaRegistered =
    ScreenRegistry::add(QStringLiteral("Tanka_frm"), [](const ScreenOpening &o) { return new Tanka_frm(o); });

// Data columns of the export: codes and names, list price, rate, price.
const QVector<int> Exported{1, 2, 3, 4, 8, 9, 10};

}  // namespace

Tanka_frm::Tanka_frm(const ScreenOpening &opening)
    : CustomerTable(opening.session, QStringLiteral("得意先別単価表"), customerPriceHeadings(),
                    {1, 1400, 2200, 1400, 1800, 1, 1, 1, 1000, 1000, 1000}, {8, 9, 10}, Exported) {
    setObjectName(QStringLiteral("Tanka_frm"));
    setWindowTitle(QStringLiteral("単価表"));
    Action->setGeometry(TwipsRect(6600, 1140, 1500, 420));
    placeGrid(1800, 9900, 4800);
    auto *bar = new QMenuBar(this);
    QMenu *edit = bar->addMenu(QStringLiteral("編集"));
    edit->addAction(QStringLiteral("コピー"), QKeySequence(Qt::CTRL | Qt::Key_C), this, [this] {
        Utility::GridToClipboard(List);
        if (List->rowCount() > 0) List->setCurrentCell(0, 0);
    });
    edit->addAction(QStringLiteral("全てを選択"), QKeySequence(Qt::CTRL | Qt::Key_A), this,
                    [this] { Utility::GridSelectAll(List); });
}

void Tanka_frm::build() {
    QVector<QStringList> rows;
    QVector<QVector<PriceFigure>> figures;
    for (const CustomerPriceRow &r : customerPriceRows(session_.db(), Utility::SelectedItemData(cbox[1]))) {
        rows.push_back(customerPriceCells(r));
        figures.push_back(customerPriceFigures(r));
    }
    showRows(rows, figures);
}

}  // namespace zv
