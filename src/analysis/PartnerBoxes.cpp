/*
 * Links two or three drop-down lists so that the selection in one becomes the key for filling the
 * next. One event filter watches them all: losing the focus leads through left() to a refill,
 * while keys lead to lookup(), entered() or a change of focus. The lists are addressed by index, 0
 * for the class, 1 for the partner and 2 for the place, and customers_ decides which tables feed
 * them. Captions stay blank and the class list empty until setCustomers() has run.
 */
#include "analysis/PartnerBoxes.h"

#include "foundation/ChoiceLists.h"
#include "foundation/Help_frm.h"
#include "foundation/ListBoxKeys.h"
#include "foundation/SysFunc.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

namespace zv::analysis {

// Label[i] and cbox[i] belong together, and the handlers get the same index. `lists` must be at
// least 2, since setCustomers() and partner() use index 1 unchecked.
PartnerBoxes::PartnerBoxes(QWidget *form, const Session &session, int lists) : QObject(form), session_(session) {
    for (int i = 0; i < lists; ++i) {
        auto *caption = new QLabel(form);
        caption->setObjectName(QStringLiteral("Label%1").arg(i));
        caption->setStyleSheet(QStringLiteral("color: white; background: green; border: 1px solid black;"));
        caption->setAlignment(Qt::AlignCenter);
        auto *box = new QComboBox(form);
        box->setObjectName(QStringLiteral("cbox%1").arg(i));
        box->installEventFilter(this);
        ListBoxKeys::onEnter(box, [this, i] { entered(i); });
        Label << caption;
        cbox << box;
    }
}

void PartnerBoxes::placeAtTop() {
    const QRect captions[] = {TwipsRect(240, 480, 1100, 330), TwipsRect(3000, 480, 900, 330),
                              TwipsRect(3000, 900, 900, 330)};
    const QRect lists[] = {TwipsRect(1380, 480, 1500, 330), TwipsRect(3940, 480, 3000, 330),
                           TwipsRect(3940, 900, 3000, 330)};
    for (int i = 0; i < cbox.size() && i < 3; ++i) {
        Label[i]->setGeometry(captions[i]);
        cbox[i]->setGeometry(lists[i]);
    }
}

void PartnerBoxes::setCustomers(bool customers) {
    customers_ = customers;
    Label[0]->setText(customers ? QStringLiteral("得意先分類") : QStringLiteral("仕入先分類"));
    Label[1]->setText(customers ? QStringLiteral("得意先") : QStringLiteral("仕入先"));
    // Index 2 exists only when three lists were built. For suppliers the pair is hidden, not
    // removed, so the indexes stay the same.
    if (cbox.size() > 2) {
        Label[2]->setText(QStringLiteral("納入先"));
        Label[2]->setVisible(customers);
        cbox[2]->setVisible(customers);
    }
    if (customers) options::FillTbnCombo(session_.db(), cbox[0]);
    else options::FillSbnCombo(session_.db(), cbox[0]);
    cbox[0]->setCurrentIndex(-1);
}

void PartnerBoxes::fillPartners(options::Reading reading) {
    const int group = int(Utility::SelectedItemData(cbox[0]));
    const bool read = customers_ ? options::FillTorCombo(session_.db(), group, cbox[1], reading)
                                 : options::FillSirCombo(session_.db(), group, cbox[1], reading);
    // False means the list was not read again; going on would clear the partner already chosen.
    if (!read) return;
    if (sortPartnersByText) cbox[1]->model()->sort(0);
    cbox[1]->setCurrentIndex(-1);
}

void PartnerBoxes::fillPlaces(options::Reading reading) {
    if (hasPlaces()) options::FillNouCombo(session_.db(), cbox[2], partner(), reading);
}

long PartnerBoxes::partner() const { return Utility::SelectedItemData(cbox[1]); }

long PartnerBoxes::place() const { return hasPlaces() ? Utility::SelectedItemData(cbox[2]) : 0; }

// A box left as it stands keeps the entry chosen in the box after it.
void PartnerBoxes::left(int box) {
    if (box == 0) fillPartners(options::Reading::UnlessHeld);
    else if (box == 1) fillPlaces(options::Reading::UnlessHeld);
}

void PartnerBoxes::lookup(int box) {
    QString table, parent;
    if (box == 0) {
        table = customers_ ? QStringLiteral("Tbn") : QStringLiteral("Sbn");
    } else if (box == 1) {
        table = customers_ ? QStringLiteral("Tor") : QStringLiteral("Sir");
        // With no class selected the lookup gets ALL, otherwise the class code as text.
        parent = cbox[0]->currentIndex() < 0 ? QStringLiteral("ALL") : QString::number(Utility::SelectedItemData(cbox[0]));
    } else {
        table = QStringLiteral("Nou");
        parent = QString::number(partner());
    }
    if (const auto chosen = Help_frm::choose(cbox[box], session_, table, parent)) {
        ChoiceLists::choose(cbox[box], chosen->toLongLong());
        // Refills the dependent list at once, since selecting an entry from code causes no
        // FocusOut.
        left(box);
    }
    cbox[box]->setFocus();
}

void PartnerBoxes::entered(int box) {
    // For suppliers `last` is 1, so Enter on the partner list skips the hidden place list and goes
    // to `next`. With `next` null the focus stays where it is.
    const int last = hasPlaces() ? 2 : 1;
    if (box < last) cbox[box + 1]->setFocus();
    else if (next) next->setFocus();
}

bool PartnerBoxes::eventFilter(QObject *watched, QEvent *event) {
    const int box = int(cbox.indexOf(static_cast<QComboBox *>(watched)));
    if (box < 0) return false;
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        // Opening the drop-down or switching windows also takes the focus, but the user has not
        // left the list, so neither causes a refill. Returning false afterwards lets the box
        // handle its own focus loss.
        if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason) left(box);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        emit escape();
    } else if (key == Qt::Key_F6) {
        lookup(box);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        entered(box);
    } else if (key == Qt::Key_Up && box > 0) {
        cbox[box - 1]->setFocus();
    } else {
        // Up on the first list and keys not handled above go on to the list itself.
        return false;
    }
    return true;
}

}  // namespace zv::analysis
