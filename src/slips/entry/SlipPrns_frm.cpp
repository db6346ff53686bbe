/*
 * Asks the operator for the first and last slip number of a range print. The constructor puts both
 * boxes and "印刷" under eventFilter, which turns Enter, Tab and the arrow keys into steps from box
 * to box. "印刷", "中止" and Esc all end in a button click, so itsFlag is set in those two click
 * handlers only. The numbers are read back from the boxes, which outlive the hiding of the window.
 */
#include "slips/entry/SlipPrns_frm.h"

#include "foundation/FigureBox.h"
#include "foundation/SysFunc.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zv::slips {

SlipPrns_frm::SlipPrns_frm(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("連続発行"));
    setFixedSize(Twips(4200), Twips(2100));
    auto *caption = new QLabel(QStringLiteral("伝票を連続発行します。"), this);
    caption->setGeometry(TwipsRect(240, 180, 3700, 300));
    const char *labels[] = {"開始伝票No", "終了伝票No"};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(QString::fromUtf8(labels[i]), this);
        label->setGeometry(TwipsRect(240, 600 + i * 420, 1400, 300));
        ebox[i] = new QLineEdit(this);
        ebox[i]->setGeometry(TwipsRect(1700, 600 + i * 420, 1400, 300));
        ebox[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ebox[i]->installEventFilter(this);
        FigureBox::declare(ebox[i], QString::fromUtf8(labels[i]));
    }
    printButton = new QPushButton(QStringLiteral("印刷"), this);
    printButton->setGeometry(TwipsRect(1100, 1500, 1200, 400));
    cancelButton = new QPushButton(QStringLiteral("中止"), this);
    cancelButton->setGeometry(TwipsRect(2500, 1500, 1200, 400));
    // Buttons in a QDialog are auto-default unless told otherwise; with that off, an Enter that
    // reaches the dialog presses neither of them.
    printButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    printButton->installEventFilter(this);
    connect(printButton, &QPushButton::clicked, this, [this] {
        // When the boxes are not taken, the window stays open and itsFlag keeps its value.
        if (!FigureBox::takeAll(this)) return;
        itsFlag = true;
        hide();
        accept();
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        itsFlag = false;
        hide();
        reject();
    });
}

// The numbers as the boxes hold them once "印刷" took them.
long SlipPrns_frm::firstNumber() const { return FigureBox::readWhole(ebox[0]).value_or(0); }
// A box without a readable whole number counts as 0; PrintSlipRange refuses a last number of 0 and
// raises a first number of 0 to 1.
long SlipPrns_frm::lastNumber() const { return FigureBox::readWhole(ebox[1]).value_or(0); }

bool SlipPrns_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto *pressed = static_cast<QKeyEvent *>(event);
    // In the number boxes Tab is Enter and Shift+Tab Up; on "印刷" Tab
    // goes on to "中止".
    const int key = watched == printButton ? pressed->key() : dbAccess::TranslateTabKey(pressed->key(), pressed->modifiers());
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // Enter moves from the first number to the last, then to "印刷".
        if (watched == ebox[0])
            ebox[1]->setFocus();
        else if (watched == ebox[1])
            printButton->setFocus();
        else
            printButton->click();
        // Consumed, so that the box or the dialog does not handle the same key again.
        return true;
    case Qt::Key_Up:
        if (watched == ebox[1]) ebox[0]->setFocus();
        return true;
    default: return QDialog::eventFilter(watched, event);
    }
}

// Esc goes through the button because QDialog's own handling would reject without resetting
// itsFlag.
void SlipPrns_frm::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        cancelButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zv::slips
