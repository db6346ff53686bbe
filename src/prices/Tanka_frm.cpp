/*
 * Shows one customer's remembered prices in a grid. The constructor hands a single list model to
 * the CustomerTable base and keeps a pointer to it, and build refills that model from the
 * database.
 */
#include "prices/Tanka_frm.h"

#include "foundation/GridClipboard.h"
#include "foundation/SysFunc.h"
#include "foundation/comboSetting.h"
#include "prices/PriceTables.h"
#include "shell/DispatchRegistry.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>

namespace zv {

using namespace prices;

namespace {

// The initialiser does the work: it registers the screen's factory at program start, before any
// opening by name.
const bool tankaRegistered =
    ScreenRegistry::add(QStringLiteral("Tanka_frm"), [](const ScreenOpening &o) { return new Tanka_frm(o); });

// Data columns of the export: codes and names, list price, rate, price.
const QVector<int> Exported{1, 2, 3, 4, 8, 9, 10};

}  // namespace

Tanka_frm::Tanka_frm(const ScreenOpening &opening)
    : Tanka_frm(opening, new RowListModel<CustomerPriceRow>(customerPriceColumns())) {}

// The model is created by the public constructor so that the base, the clearing callback and
// prices_ all hold the same one.
Tanka_frm::Tanka_frm(const ScreenOpening &opening, RowListModel<CustomerPriceRow> *prices)
    : CustomerTable(opening.session, QStringLiteral("得意先別単価表"), prices, Exported, [prices] { prices->clear(); }),
      prices_(prices) {
    setObjectName(QStringLiteral("Tanka_frm"));
    setWindowTitle(QStringLiteral("単価表"));
    Action->setGeometry(TwipsRect(6600, 1140, 1500, 420));
    placeGrid(1800, 9900, 4800);
    Utility::AddGridEditMenu(this, List);
}

void Tanka_frm::build() {
    prices_->setRows(customerPriceRows(session_.db(), Utility::SelectedItemData(cbox[1])));
    rowsShown();
}

}  // namespace zv
