/*
 * Lets the operator view and change the slip counters of one office. Boxes are made in the order
 * of SlipNumbers::Counters, and that index is shared by the boxes, the typed texts, the values and
 * the problem reported back. Keys pass through eventFilter to key, which moves the focus, closes
 * or calls SaveCounters; that in turn checks the texts, asks about numbers already in use and lets
 * SlipNumbers write.
 */
#include "shell/SlipDno_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"
#include "shell/DispatchRegistry.h"
#include "shell/MenuDirections.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zv {

namespace {
const bool slipDnoRegistered =
    ScreenRegistry::add(QStringLiteral("SlipDno_frm"), [](const ScreenOpening &o) { return new SlipDno_frm(o); });

// The office the counters belong to has no row.
QString noOfficeMessage() {
    return MenuDirections::registerFirst(QStringLiteral("この営業所は登録されていません。"), QStringLiteral("Eigyo_frm"),
                                         QStringLiteral("Eig"));
}
}  // namespace

SlipDno_frm::SlipDno_frm(const ScreenOpening &opening, QWidget *parent)
    : QWidget(parent), numbers_(opening.session.db(), opening.session.gEigCode) {
    setWindowTitle(QStringLiteral("伝票番号"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("伝票番号"), this));
    office = new QLabel(this);
    layout->addWidget(office);
    auto *form = new QFormLayout;
    for (const SlipNumbers::Counter &c : SlipNumbers::Counters) {
        auto *box = new QLineEdit(this);
        box->setAlignment(Qt::AlignRight);
        box->installEventFilter(this);
        FigureBox::declare(box, QString::fromUtf8(c.caption));
        form->addRow(QString::fromUtf8(c.caption), box);
        ebox << box;
    }
    RecField = new QLineEdit(this);
    RecField->installEventFilter(this);
    form->addRow(QStringLiteral("確認"), RecField);
    layout->addLayout(form);
    // Comes last, since it fills the label and boxes made above.
    showCounters();
}

void SlipDno_frm::showCounters() {
    // Without an office row the boxes are emptied, so no old number is left to be taken for a
    // current one.
    if (!numbers_.load()) {
        for (QLineEdit *box : ebox) box->clear();
        Utility::Alert(noOfficeMessage());
        return;
    }
    office->setText(QStringLiteral("営業所：%1").arg(numbers_.officeName()));
    // The whole number, right-aligned in six places at least: never cut.
    for (int i = 0; i < SlipNumbers::Count; ++i) ebox[i]->setText(QString::number(numbers_.stored()[i]).rightJustified(6));
    Utility::FocusSelectAll(ebox[0]);
}

// The order matters: reuseWarnings needs the values that read has accepted and compares them with
// the numbers last loaded, which save replaces. Nothing is written until every question is agreed
// to; one "いいえ" leaves the boxes as typed.
bool SlipDno_frm::SaveCounters() {
    QStringList texts;
    for (QLineEdit *box : ebox) texts << box->text();
    QVector<qint64> values;
    if (const auto problem = SlipNumbers::read(texts, values)) {
        Utility::Alert(problem->message);
        Utility::FocusSelectAll(ebox[problem->index]);
        return false;
    }
    for (const QString &question : numbers_.reuseWarnings(values))
        if (!Utility::ConfirmRisky(question, QStringLiteral("はい"), QStringLiteral("いいえ"))) return false;
    switch (numbers_.save(values)) {
    case SlipNumbers::Save::Saved: close(); return true;
    // save has found other numbers in the row; showing them discards what was typed here, so the
    // operator starts again from the current ones.
    case SlipNumbers::Save::ChangedElsewhere:
        Utility::Alert(QStringLiteral("伝票番号がほかの端末で変更されました。最新の番号を表示します。"));
        showCounters();
        return false;
    case SlipNumbers::Save::NoOffice: Utility::Alert(noOfficeMessage()); return false;
    }
    return false;
}

// `box` is an index into ebox, or -1 for the confirmation box. Returning true swallows the key,
// even where there is nowhere to go, such as Up in the first box.
bool SlipDno_frm::key(int box, int k) {
    switch (k) {
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_F10: SaveCounters(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With eight boxes, Enter on index 6 goes to index 7 and from there to the confirmation
        // box, where the next Enter saves.
        if (box < 0) {
            SaveCounters();
        } else if (box + 1 < ebox.size()) {
            Utility::FocusSelectAll(ebox[box + 1]);
        } else {
            Utility::FocusSelectAll(RecField);
        }
        return true;
    case Qt::Key_Down:
        if (box >= 0) Utility::FocusSelectAll(box + 1 < ebox.size() ? ebox[box + 1] : RecField);
        return true;
    case Qt::Key_Up:
        if (box < 0) Utility::FocusSelectAll(ebox.last());
        else if (box > 0) Utility::FocusSelectAll(ebox[box - 1]);
        return true;
    default: return false;
    }
}

bool SlipDno_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto *ke = static_cast<QKeyEvent *>(event);
    const int k = dbAccess::TranslateTabKey(ke->key(), ke->modifiers());
    if (watched == RecField) return key(-1, k);
    // The cast serves only to compare pointers; an object not in the list gives -1 and its key is
    // passed on.
    const int box = int(ebox.indexOf(static_cast<QLineEdit *>(watched)));
    return box >= 0 && key(box, k);
}

}  // namespace zv
