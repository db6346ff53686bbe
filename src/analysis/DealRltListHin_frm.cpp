/*
 * Lists the purchase or sales lines of one product and size. init sets title and columns from
 * pState, so it must be called after pState changes. The two code boxes are worked by eventFilter,
 * which looks up names, moves the focus and opens the searches; Action_Click runs the query. All
 * of them read the codes through code(), so names and lines are found by the same padded form.
 */
#include "analysis/DealRltListHin_frm.h"

#include "analysis/Histories.h"
#include "foundation/Help_frm.h"
#include "foundation/Lookups.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "masters/products/HinFnd_frm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zv {

using namespace analysis;

DealRltListHin_frm::DealRltListHin_frm(const ScreenOpening &opening)
    : HistoryWindow(QStringLiteral("DealRltListHin_frm"), opening) {
    // Addresses of the two label members, so that the loop can create each label and store it in
    // its member.
    QLabel **names[] = {&dHinNamae, &dSizNamae};
    const QString captions[] = {QStringLiteral("商品"), QStringLiteral("サイズ")};
    for (int i = 0; i < 2; ++i) {
        auto *caption = new QLabel(captions[i], this);
        caption->setStyleSheet(QStringLiteral("color: white; background: green; border: 1px solid black;"));
        caption->setAlignment(Qt::AlignCenter);
        caption->setGeometry(TwipsRect(240, 480 + i * 420, 900, 330));
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("ebox%1").arg(i));
        box->setMaxLength(13);
        box->setGeometry(TwipsRect(1200, 480 + i * 420, 2000, 330));
        box->installEventFilter(this);
        ebox << box;
        *names[i] = new QLabel(this);
        (*names[i])->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
        (*names[i])->setGeometry(TwipsRect(3300, 480 + i * 420, 3600, 330));
    }
    init();
}

void DealRltListHin_frm::init() {
    setWindowTitle(pState == 0 ? QStringLiteral("商品別仕入歴") : QStringLiteral("商品別販売歴"));
    setColumns(productHistoryColumns(session_.gDecimalQuantities != 0));
}

// Pads a copy; the box keeps the text as typed.
QString DealRltListHin_frm::code(int box) const {
    QString typed = ebox[box]->text();
    return Utility::PadCode13(typed);
}

void DealRltListHin_frm::Action_Click() {
    // Codes typed over and the list run without Enter: the names beside
    // the boxes follow the codes listed.
    dHinNamae->setText(Utility::HinName(session_.db(), code(0)));
    // A size is looked up under its product, hence both codes.
    dSizNamae->setText(Utility::SizName(session_.db(), code(0), code(1)));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    showLines(productHistory(session_.db(), pState != 0, code(0), code(1), session_.gEigCode));
    QApplication::restoreOverrideCursor();
}

// Returns false when the search was left without a choice; the box then keeps its text. The focus
// returns to the box in both cases.
bool DealRltListHin_frm::lookup(int box) {
    std::optional<QString> chosen = box == 0 ? HinFnd_frm::chooseProduct(this, session_)
                                             : Help_frm::choose(this, session_, QStringLiteral("Siz"), code(0), QString());
    if (chosen) ebox[box]->setText(*chosen);
    ebox[box]->setFocus();
    return chosen.has_value();
}

bool DealRltListHin_frm::eventFilter(QObject *watched, QEvent *event) {
    // The cast pointer is only compared, so it does no harm when watched is not a line edit:
    // indexOf gives -1 and the base handles the event.
    const int box = int(ebox.indexOf(static_cast<QLineEdit *>(watched)));
    if (box < 0 || event->type() != QEvent::KeyPress) return HistoryWindow::eventFilter(watched, event);
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    int key = dbAccess::TranslateTabKey(keyEvent->key(), keyEvent->modifiers());
    // A choice goes on as if Enter had been pressed: F6 in the product box fills in the code,
    // shows its name and moves to the size box. Without a choice the key is used up and nothing
    // else happens.
    if (key == Qt::Key_F6) {
        if (!lookup(box)) return true;
        key = Qt::Key_Return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
        if (box == 0) {
            dHinNamae->setText(Utility::HinName(session_.db(), code(0)));
            Utility::FocusSelectAll(ebox[1]);
        } else {
            dSizNamae->setText(Utility::SizName(session_.db(), code(0), code(1)));
            Action->setFocus();
        }
    } else if (key == Qt::Key_Up && box == 1) {
        Utility::FocusSelectAll(ebox[0]);
    } else if (key == Qt::Key_Escape) {
        close();
    } else {
        // Other keys, such as digits, and Up in the product box are left to the line edit.
        return false;
    }
    return true;
}

}  // namespace zv
