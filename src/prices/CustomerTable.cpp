/*
 * Builds the common part of a price table screen and handles its focus and keys. A derived class
 * fills the model in build(), which the button Action runs, and sizes the window through
 * placeGrid(). A changed choice runs clearTable_, so the grid and exportShown() work on rows of
 * the choices in the boxes. Key presses and lost focus arrive in eventFilter() and go on to
 * boxKey() and choiceLeft(). Box 0 must stay the class and box 1 the customer, as choiceLeft() and
 * exportShown() use these indexes.
 */
#include "prices/CustomerTable.h"

#include "foundation/Dialogs.h"
#include "foundation/ListBoxKeys.h"
#include "foundation/ListGrid.h"
#include "foundation/ListRoad.h"
#include "foundation/SysFunc.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"
#include "prices/PriceTables.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <utility>

namespace zv::prices {

CustomerTable::CustomerTable(const Session &session, const QString &title, ListModel *table,
                             const QVector<int> &exportedColumns, std::function<void()> clearTable)
    : PriceWindow(session), table_(table), exportedColumns_(exportedColumns), clearTable_(std::move(clearTable)) {
    table_->setParent(this);
    Title = styledLabel(this, title, TwipsRect(240, 120, 6000, 480), LabelStyle::Title);
    Title->setObjectName(QStringLiteral("Title"));
    List = makeListView(this, session_.gScreenScale, table_);
    Action = new QPushButton(QStringLiteral("表　　示"), this);
    Action->setObjectName(QStringLiteral("Action"));
    DoExcel = new QPushButton(QStringLiteral("エクセル作成"), this);
    DoExcel->setObjectName(QStringLiteral("DoExcel"));
    Action->installEventFilter(this);
    ListRoad::lay(Action, List);
    connect(Action, &QPushButton::clicked, this, [this] {
        // An exception from build() ends here in a message, since Qt does not support exceptions
        // leaving a slot through its event loop.
        try {
            build();
        } catch (const std::exception &e) {
            Utility::Alert(QStringLiteral("一覧を作成できませんでした。\n") + QString::fromStdString(e.what()));
        }
    });
    connect(DoExcel, &QPushButton::clicked, this, [this] { exportShown(); });
    addChoice(QStringLiteral("得意先分類"), 240, 780, 2400);
    addChoice(QStringLiteral("得意先"), 2760, 780, 3600);
    // Filling the box and resetting its index can fire currentIndexChanged, so clearTable_ has to
    // work while the derived class is not yet constructed.
    options::FillTbnCombo(session_.db(), cbox[0]);
    cbox[0]->setCurrentIndex(-1);
}

QComboBox *CustomerTable::addChoice(const QString &caption, int left, int top, int width) {
    Label << styledLabel(this, caption, TwipsRect(left, top, width, 330));
    auto *c = new QComboBox(this);
    c->setObjectName(QStringLiteral("cbox%1").arg(cbox.size()));
    c->setGeometry(TwipsRect(left, top + 360, width, 330));
    c->installEventFilter(this);
    // The size before the append is the new box's index: the first box gets 0 and the name
    // "cbox0". The append therefore has to stay below these lines.
    ListBoxKeys::onEnter(c, [this, box = int(cbox.size())] { boxKey(box, Qt::Key_Return); });
    connect(c, &QComboBox::currentIndexChanged, this, [this] { clearTable_(); });
    cbox << c;
    return c;
}

void CustomerTable::placeGrid(int top, int width, int height) {
    List->setGeometry(TwipsRect(240, top, width, height));
    // The button ends flush with the grid: for width 10000 it starts at 8440 and ends at 10240, as
    // the grid does, and the window is 10480 wide.
    DoExcel->setGeometry(TwipsRect(240 + width - 1800, top + height + 120, 1800, 420));
    resize(Twips(width + 480), Twips(top + height + 720));
}

void CustomerTable::rowsShown() { List->setFocus(); }

void CustomerTable::exportShown() {
    if (table_->rowCount() > 0)
        exportPriceTable(*table_, exportedColumns_, exportBookName(Title->text(), cbox[1]->currentText()));
    List->setFocus();
    if (table_->rowCount() > 0) List->setCurrentIndex(table_->index(0, 0));
}

// Enter in the class box leads here twice, from boxKey() and again from the FocusOut that moving
// the focus causes; UnlessHeld keeps the second call from refilling the customers.
void CustomerTable::choiceLeft(int box) {
    // The class left as it stands (on the way back, and whenever building
    // the list takes the focus through it) keeps the customer chosen.
    if (box == 0)
        options::FillTorCombo(session_.db(), int(Utility::SelectedItemData(cbox[0])), cbox[1], options::Reading::UnlessHeld);
}

bool CustomerTable::boxKey(int box, int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Before the focus moves, so that the customer box already holds the customers of the
        // chosen class when it is entered.
        choiceLeft(box);
        if (box + 1 < cbox.size()) cbox[box + 1]->setFocus();
        else Action->setFocus();
        return true;
    case Qt::Key_Up:
        if (box > 0) cbox[box - 1]->setFocus();
        // Up is consumed in box 0 too; a combo box would otherwise step to its previous entry, and
        // the changed index would empty the list.
        return true;
    default: return false;
    }
}

bool CustomerTable::eventFilter(QObject *watched, QEvent *event) {
    // The event is only observed: it still goes on to the base class below, so the box handles its
    // loss of focus as usual.
    if (event->type() == QEvent::FocusOut && cbox.contains(qobject_cast<QComboBox *>(watched)))
        choiceLeft(int(cbox.indexOf(qobject_cast<QComboBox *>(watched))));
    if (event->type() != QEvent::KeyPress) return PriceWindow::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (watched == List) {
        if (key == Qt::Key_Up) Action->setFocus();
        return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up;
    }
    // For a watched object that is no combo box the cast gives null, which the list does not hold,
    // so the index is -1 and the base class decides.
    const int box = int(cbox.indexOf(qobject_cast<QComboBox *>(watched)));
    return box >= 0 ? boxKey(box, key) : PriceWindow::eventFilter(watched, event);
}

}  // namespace zv::prices
