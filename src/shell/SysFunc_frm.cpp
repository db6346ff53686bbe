/*
 * Edits the settings table one row at a time through a code box, a contents box and, for some
 * codes, an extra text box below them. Looking up a code fills the boxes with the stored row or
 * prepares a new one; saving and deleting then work on that row. Two members carry the state
 * between these steps: taken_ is the code the boxes were last filled for and shown_ the stored row
 * on display, both 0 on a cleared screen. The scroll bar holds a position in the list of codes, so
 * its range is set again after a save or a removal.
 */
#include "shell/SysFunc_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/UnsavedWork.h"
#include "foundation/Values.h"
#include "foundation/dbAccess.h"
#include "foundation/mBureaucrat.h"
#include "shell/DispatchRegistry.h"
#include "shell/MenuSession.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zv {

namespace {
constexpr int CodeItem = 0;
constexpr int ContentsItem = 1;
const QString CodeMask = QStringLiteral("#######0");
// The registration is a side effect of initialising this constant.
const bool sysFuncRegistered = ScreenRegistry::add(QStringLiteral("SysFunc_frm"), [](const ScreenOpening &o) {
    // The editor opens from the menu: a row that takes effect at once
    // changes the menu's settings.
    return new SysFunc_frm(o, o.menu ? &o.menu->session().settings() : nullptr);
});
}  // namespace

// rows_ is built from session_, so session_ has to stay declared before it in the class.
SysFunc_frm::SysFunc_frm(const ScreenOpening &opening, Settings *running, QWidget *parent)
    : QWidget(parent),
      lines(this, {QStringLiteral("メニューに戻る(Esc)"), QStringLiteral("画面クリア(F1)"), QStringLiteral("保存(F10)"),
                   QStringLiteral("削除(F2)")}),
      session_(opening.session),
      rows_(dbAccess::SettingsSource(session_), dbAccess::ProgramFolder(), running ? *running : session_.settings()) {
    setWindowTitle(QStringLiteral("System Function"));
    ebox << makeBox(this, 8) << makeBox(this, 50);
    extraLabel = new QLabel(this);
    tbox1 = new QLineEdit(this);
    tbox = new QPlainTextEdit(this);
    // Without this the box would take Tab as a character and the keyboard could not leave it that
    // way.
    tbox->setTabChangesFocus(true);
    Bar = new QScrollBar(Qt::Horizontal, this);
    auto *grid = new QGridLayout;
    FieldColumns columns(grid);
    columns.add(0, QStringLiteral("コード"), ebox[0]);
    columns.add(0, QStringLiteral("内容"), ebox[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("System Function"), this));
    layout->addLayout(grid);
    layout->addWidget(extraLabel);
    layout->addWidget(tbox1);
    layout->addWidget(tbox);
    layout->addWidget(Bar);
    layout->addWidget(lines.panel);

    binder_ = new mBureaucrat(*this, this);
    binder_->setLines(lines.message, lines.mode, lines.RecField);
    // The order of this list gives the item numbers: the code box is 0 and the contents box 1, as
    // CodeItem and ContentsItem expect.
    binder_->formLoad({{ebox[0], "00_N########", "コード"},
                       {ebox[1], QStringLiteral("01_S%1").arg(SettingsRows::ContentsBytes), "内容"}});
    binder_->wireButtons(lines.Command[0], lines.Command[1], lines.Command[2], lines.Command[3]);
    binder_->askBeforeDropping({CodeItem});
    tbox1->installEventFilter(this);
    // The value is a position, not a code: with rows 5, 12 and 400 stored, value 1 means row 12.
    connect(Bar, &QScrollBar::valueChanged, this, [this](int index) {
        const QVector<long> codes = rows_.codes();
        // The row typed for stays as typed.
        if (index < 0 || index >= codes.size() || codes[index] == taken_) return;
        if (!binder_->mayDrop(Dropping::ByClearing)) {
            // The bar goes back to the row whose contents stay typed.
            const QSignalBlocker quiet(Bar);
            // A code looked up as new is not in the list, so indexOf gives -1 and the bar stays
            // where it was moved to.
            Bar->setValue(int(codes.indexOf(taken_)) >= 0 ? int(codes.indexOf(taken_)) : Bar->value());
            return;
        }
        showRow(codes[index]);
    });
    syncBar();
    // Child widgets appear together with their window, so the extra label and boxes are hidden
    // here until a code needs them.
    clearDisplay();
}

// Signals are blocked because a shorter range can move the value, which would show another row
// unasked. With no rows the range asked for is 0 to -1; Qt then raises the maximum to 0, and the
// handler turns index 0 away against the empty list.
void SysFunc_frm::syncBar() {
    const QSignalBlocker quiet(Bar);
    Bar->setRange(0, int(rows_.codes().size()) - 1);
}

// Gives 0 together with a false ok for text that is no number, for fractions and for values below
// 1: 12 gives 12, while 1.5 and 0 are refused. As no code is 0, the result cannot be mistaken for
// one.
long SysFunc_frm::typedCode(bool *ok) const {
    const Currency n = ebox[0]->number(ok);
    *ok = *ok && n.isWhole() && n >= Currency(1);
    return *ok ? long(n.toLong()) : 0;
}

// The label takes its wording from the code box, so that box must be filled before this runs.
void SysFunc_frm::showExtra(long code) {
    const SettingsRows::Extra extra = SettingsRows::extraOf(code);
    extraLabel->setVisible(extra != SettingsRows::Extra::None);
    extraLabel->setText(ebox[0]->text() + QStringLiteral("内容"));
    tbox1->setVisible(extra == SettingsRows::Extra::OneLine);
    tbox->setVisible(extra == SettingsRows::Extra::Lines);
    const QString text = rows_.extraText(code);
    if (extra == SettingsRows::Extra::OneLine) tbox1->setText(text);
    if (extra == SettingsRows::Extra::Lines) tbox->setPlainText(text);
}

void SysFunc_frm::takeContentsOf(long code) { ebox[1]->setByteLimit(SettingsRows::contentsBytes(code)); }

void SysFunc_frm::showRow(long code) {
    const std::optional<QString> contents = rows_.contents(code);
    if (!contents) return;
    ebox[0]->setText(Utility::RightFormat(Currency(qlonglong(code)), CodeMask));
    // The limit is set before the text goes in, so that the contents meet the limit of their own
    // row and not that of the row before.
    takeContentsOf(code);
    ebox[1]->setText(*contents);
    showExtra(code);
    shown_ = code;
    taken_ = code;
    lines.mode->setText(QStringLiteral("参照"));
    binder_->workShown();
}

// Refuses a bad or unreachable code first, then asks about unsaved contents, and only then changes
// the boxes, so a refusal at any point leaves the typed contents in place.
void SysFunc_frm::lookUp() {
    bool ok = false;
    const long code = typedCode(&ok);
    if (!ok) {
        Utility::Alert(QStringLiteral("「コード」には1以上の整数を入力してください。"));
        Utility::FocusSelectAll(ebox[0]);
        return;
    }
    if (const QString why = SettingsRows::outOfReach(code); !why.isEmpty()) {
        Utility::Alert(why);
        Utility::FocusSelectAll(ebox[0]);
        return;
    }
    // A taken_ of 0 means no code was looked up before, so there is none to go back to.
    if (taken_ != 0 && code != taken_ && !binder_->mayDrop(Dropping::ByClearing)) {
        // The contents typed stay with the code they were typed for.
        ebox[0]->setText(Utility::RightFormat(Currency(qlonglong(taken_)), CodeMask));
        Utility::FocusSelectAll(ebox[0]);
        return;
    }
    if (rows_.contents(code)) {
        showRow(code);
    } else {
        // Clearing has to come first, as it would undo the code, the mode and taken_ set below.
        // shown_ is not set here, because there is no stored row for deleteRec to act on.
        binder_->clearDisplay();
        ebox[0]->setText(Utility::RightFormat(Currency(qlonglong(code)), CodeMask));
        lines.mode->setText(QStringLiteral("新規"));
        takeContentsOf(code);
        showExtra(code);
        taken_ = code;
    }
    // Rows 400 to 404 hold only their word.
    if (const QString word = SettingsRows::fixedWord(code); !word.isEmpty()) ebox[1]->setText(word);
    binder_->workShown();
    binder_->focusItem(ContentsItem);
}

// Returns true when the key was dealt with here. Enter or Down in the contents box leads to
// whichever extra box the row shows.
bool SysFunc_frm::formKeyDown(int item, int &key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_Return && key != Qt::Key_Down) return false;
    if (item == CodeItem) {
        lookUp();
        return true;
    }
    if (tbox1->isVisible()) {
        tbox1->setFocus();
        return true;
    }
    if (tbox->isVisible()) {
        tbox->setFocus();
        return true;
    }
    return false;  // on to the confirmation box
}

// Enter in the one-line box leaves it for the item after the last one. The box for several lines
// is not filtered, so Enter stays a line break there.
bool SysFunc_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == tbox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            binder_->focusItem(binder_->itemCount());  // the confirmation box
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Saves only when the typed code is the one looked up. With row 12 looked up and 15 typed over it,
// the first confirmation just looks up 15 and returns false; a second one saves it.
bool SysFunc_frm::Register(const QString &) {
    bool ok = false;
    const long code = typedCode(&ok);
    if (!ok) {
        binder_->refuse(CodeItem, QStringLiteral("「コード」には1以上の整数を入力してください。"));
        return false;
    }
    // A code typed over the one looked up is taken as by Enter: what the
    // boxes hold belongs to the row looked up, never to the code typed.
    if (code != taken_) {
        lookUp();
        return false;
    }
    const QString extra = tbox1->isVisible() ? tbox1->text() : tbox->toPlainText();
    if (const QString failure = rows_.save(code, ebox[1]->text(), extra); !failure.isEmpty()) {
        Utility::Alert(failure);
        return false;
    }
    // A new code lengthens the list, and the bar cannot reach its row until the range has grown.
    syncBar();
    binder_->clearDisplay();
    return true;
}

bool SysFunc_frm::deleteRec() {
    // Only the stored row on show: a code typed over it names nothing.
    bool ok = false;
    // Unreadable text gives 0, which cannot equal shown_ once the first test has passed, so ok
    // needs no look of its own.
    if (shown_ == 0 || typedCode(&ok) != shown_) return false;
    const QString question = QStringLiteral("コード : %1\r\n%2\r\nを削除してよろしいですか？")
                                 .arg(shown_)
                                 .arg(rows_.contents(shown_).value_or(QString()));
    if (!Utility::ConfirmRisky(question, QStringLiteral("削除"), QStringLiteral("キャンセル"))) return false;
    if (!rows_.remove(shown_)) return false;
    syncBar();
    return true;
}

// The extra boxes are not among the items given to formLoad, so their text is handed over here to
// count as work. A hidden box gives an empty string, whatever text it still holds.
QStringList SysFunc_frm::workOutsideItems() const {
    return {tbox1->isVisible() ? tbox1->text() : QString(), tbox->isVisible() ? tbox->toPlainText() : QString()};
}

// Resets what this class adds to the form; the code and contents boxes are not touched here.
void SysFunc_frm::clearDisplay() {
    shown_ = 0;
    taken_ = 0;
    extraLabel->hide();
    tbox1->hide();
    tbox1->clear();
    tbox->hide();
    tbox->clear();
    lines.mode->setText(QStringLiteral("参照"));
}

}  // namespace zv
