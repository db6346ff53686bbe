/*
 * Lists the chosen products and, on a month button, sets their standard purchase prices from that
 * month of the ledger, then closes. The constructor fills the list once and keeps the selection's
 * conditions. RunUpdate passes those conditions, not the listed rows, to priceProductsFromLedger,
 * so the products are sought in Hin again when the run starts.
 */
#include "prices/STanka2_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/ListGrid.h"
#include "foundation/ListModel.h"
#include "foundation/SysFunc.h"
#include "platform/db/DbError.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace zv {

using namespace prices;

STanka2_frm::STanka2_frm(const Session &session, const ProductSelection &selection)
    : PriceWindow(session), selection_(selection) {
    setObjectName(QStringLiteral("STanka2_frm"));
    setWindowTitle(QStringLiteral("標準仕入単価反映"));
    setAttribute(Qt::WA_DeleteOnClose);
    Label1 = styledLabel(this, QStringLiteral("標準仕入価格の反映"), TwipsRect(240, 120, 5900, 480), LabelStyle::Title);
    auto *products = new RowListModel<SelectedProduct>(selectedProductColumns(), this);
    products->setRows(selectedProducts(session_.db(), selection));
    List = makeListView(this, session_.gScreenScale, products);
    List->setGeometry(TwipsRect(240, 720, 5900, 4200));
    Bar = new QLabel(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setGeometry(TwipsRect(240, 5040, 5900, 300));
    const QString captions[] = {QStringLiteral("中止"), QStringLiteral("先々月"), QStringLiteral("先月"),
                                QStringLiteral("当月")};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(captions[i], this);
        b->setObjectName(QStringLiteral("Command%1").arg(i));
        b->setGeometry(TwipsRect(240 + i * 1500, 5460, 1380, 420));
        Command << b;
        // Button 0 only closes. Buttons 1 to 3 become choices 0 to 2, which ledgerMonth counts
        // back as 2 - choice: 先月 is button 2, choice 1, one month back. The window closes after a
        // failed run too.
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (i > 0) RunUpdate(MonthChoice(i - 1));
            close();
        });
    }
    resize(Twips(6380), Twips(6120));
}

void STanka2_frm::RunUpdate(MonthChoice choice) {
    const int month = ledgerMonth(session_, QDate::currentDate(), choice);
    for (QPushButton *b : std::as_const(Command)) b->setEnabled(false);
    try {
        priceProductsFromLedger(session_.db(), selection_, month, session_.gEigCode, [this](int done, int total) {
            Bar->setText(QStringLiteral("%1 / %2").arg(done).arg(total));
            // Paints the new count while the run holds the event loop; user input waits, so Esc
            // cannot close the window in mid-run.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const db::DbError &e) {
        Utility::Alert(QStringLiteral("標準仕入価格を反映できませんでした。\n") + e.description());
    }
    for (QPushButton *b : std::as_const(Command)) b->setEnabled(true);
}

void STanka2_frm::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) close();
    else PriceWindow::keyPressEvent(event);
}

}  // namespace zv
