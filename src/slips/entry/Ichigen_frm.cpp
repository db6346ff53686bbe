/*
 * Takes the four texts of a partner used for one slip and reports through pFlg and the dialog
 * result whether they were confirmed. Keys pressed in the boxes or in RecField come to eventFilter
 * first, which moves the focus or ends the dialog through finish. The texts stay in the boxes
 * after closing, so typed can still be called then.
 */
#include "slips/entry/Ichigen_frm.h"

#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "slips/entry/SlipPartner.h"

#include <QKeyEvent>
#include <QLabel>

namespace zv::slips {

namespace {

QLabel *caption(QWidget *parent, const QString &text, const QRect &place, const char *colours) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setStyleSheet(QString::fromLatin1(colours));
    return l;
}

constexpr const char *WhiteOnGreen = "QLabel { background-color: #008000; color: white; }";

}  // namespace

Ichigen_frm::Ichigen_frm(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("一見客の登録"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    setFixedSize(Twips(6360), Twips(3720));

    QLabel *title = caption(this, QStringLiteral("一見客の登録"), TwipsRect(1170, 195, 3825, 405),
                            "QLabel { background-color: #008080; color: white; }");
    QFont big = title->font();
    big.setPointSizeF(14.25);
    title->setFont(big);

    // The order of this table is the order of ebox, which typed and the moves between boxes rely
    // on.
    const struct {
        const char *caption;
        int top, width, bytes;
    } boxes[] = {{"名前", 930, 4530, OneTimeNameBytes},
                 {"敬称", 1440, 1380, OneTimeHonorificBytes},
                 {"住所１", 1930, 4530, OneTimeAddressBytes},
                 {"住所２", 2430, 4530, OneTimeAddressBytes}};
    for (int i = 0; i < 4; ++i) {
        // The caption is 270 high and its box 360, so 45 twips further down centres it beside the
        // box.
        caption(this, QString::fromUtf8(boxes[i].caption), TwipsRect(360, boxes[i].top + 45, 870, 270), WhiteOnGreen);
        ebox[i] = new TextBox(this);
        ebox[i]->setGeometry(TwipsRect(1425, boxes[i].top, boxes[i].width, 360));
        ebox[i]->setByteLimit(boxes[i].bytes);
        ebox[i]->installEventFilter(this);
    }
    caption(this, QStringLiteral("確認"), TwipsRect(4590, 2970, 495, 255), WhiteOnGreen);
    RecField = new QLineEdit(this);
    RecField->setGeometry(TwipsRect(5190, 2970, 375, 270));
    RecField->installEventFilter(this);
    caption(this, QStringLiteral("ＥＳＣ：キャンセル 、Ｆ－１０：登録"), TwipsRect(300, 3315, 5940, 315),
            "QLabel { background-color: #FF8C00; color: white; }");
    ebox[0]->setFocus();
}

OneTimePartner Ichigen_frm::typed() const {
    return CutOneTimeTexts({ebox[0]->text(), ebox[1]->text(), ebox[2]->text(), ebox[3]->text()});
}

void Ichigen_frm::finish(bool confirmed) {
    // Set before accept or reject, which end the dialog and let the caller go on. Closing by the
    // title bar does not come through here, so pFlg then stays false in a new dialog.
    pFlg = confirmed;
    if (confirmed) accept();
    else reject();
}

bool Ichigen_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto *ke = static_cast<QKeyEvent *>(event);
    if (watched == RecField) {
        switch (ke->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: finish(true); return true;
        case Qt::Key_Escape: finish(false); return true;
        default: return false;
        }
    }
    // Counts up to the box that sent the event; 4 means it was none of them, and the base class
    // gets the event.
    int box = 0;
    while (box < 4 && ebox[box] != watched) ++box;
    if (box == 4) return QDialog::eventFilter(watched, event);
    // The translated key can differ from the pressed one, so the switch below must go by key and
    // not by the event.
    int key = dbAccess::TranslateTabKey(ke->key(), ke->modifiers());
    // The keypad's Enter is treated as Return, so one case serves both.
    if (key == Qt::Key_Enter) key = Qt::Key_Return;
    switch (key) {
    case Qt::Key_Return:
        // From the last box, 3, Enter goes to RecField and confirms nothing yet; that takes
        // another Enter there.
        if (box < 3) Utility::FocusSelectAll(ebox[box + 1]);
        else Utility::FocusSelectAll(RecField);
        return true;
    case Qt::Key_Up:
        if (box > 0) Utility::FocusSelectAll(ebox[box - 1]);
        // Up in the first box moves nowhere but is still used up.
        return true;
    case Qt::Key_Escape: finish(false); return true;
    case Qt::Key_F10: finish(true); return true;
    // Other keys go on to the box, which is how typing reaches it.
    default: return false;
    }
}

}  // namespace zv::slips
