/*
 * Builds an entry screen from a CodeMasterKind and answers the binder's calls for it. The
 * constructor makes a box and a caption for each item, hands them to the binder and opens rs_ on
 * the kind's table. After that Display copies the current row into the boxes, Register sends the
 * boxes to CodeMasterRecords, and deleteRec removes the row once the user agrees. Items and boxes
 * share one index, and the methods depend on it.
 */
#include "masters/partners/CodeMasterScreen.h"

#include "foundation/Dialogs.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "foundation/mBureaucrat.h"
#include "masters/partners/MasterScreenStyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv {

namespace {

// The constructor picks the buttons by their place in this list, where save is 4, delete 2 and
// lookup 3. A change of order here must be carried into Command.
const QStringList ButtonCaptions{QStringLiteral("メニューに戻る(Esc)"), QStringLiteral("画面ｸﾘｱ(F1)"),
                                 QStringLiteral("削除(F2)"), QStringLiteral("一覧(F6)"), QStringLiteral("保存(F10)")};

}  // namespace

// records_ is built from session_, so session_ must stay declared ahead of it in the class.
CodeMasterScreen::CodeMasterScreen(const Session &session, const CodeMasterKind &kind, QWidget *parent)
    : QWidget(parent), lines(this, ButtonCaptions, false), session_(session), kind_(kind), records_(session_.db(), kind) {
    masterStyle::window(this, kind.title);

    auto *heading = new QHBoxLayout;
    label1 << new QLabel(kind.title, this);
    masterStyle::title(label1[0]);
    mode = new QLabel(QStringLiteral("参照"), this);
    masterStyle::mode(mode);
    heading->addWidget(label1[0]);
    heading->addWidget(mode);
    heading->addStretch();

    auto *grid = new QGridLayout;
    FieldColumns column(grid);
    QVector<BinderField> fields;
    for (const CodeMasterItem &item : kind.items) {
        // The lower bound of 2 keeps a box for a very short descriptor from becoming too narrow.
        // Hidden items get a box as well, which keeps ebox in step with the items.
        TextBox *box = makeBox(this, qMax(2, masterStyle::boxWidth(item.descriptor)));
        ebox << box;
        QLabel *caption = column.add(0, item.caption, box);
        masterStyle::caption(caption);
        label1 << caption;
        // A reading is kept in half-width katakana, as on every screen.
        const unsigned flags = item.field == QLatin1String("Kana") ? unsigned(BinderField::Reading) : 0u;
        fields.append({box, item.descriptor, item.caption, flags});
    }

    // Command(0) to (4) in the order the binder's commands name them.
    Command = {lines.Command[0], lines.Command[1], lines.Command[4], lines.Command[2], lines.Command[3]};
    masterStyle::hint(lines.message);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(grid);
    layout->addWidget(lines.panel);

    binder_ = new mBureaucrat(*this, this);
    binder_->setLines(lines.message, mode, lines.RecField);
    binder_->formLoad(fields, {session_, kind.kindCode});
    binder_->wireButtons(Command[0], Command[1], Command[2], Command[3]);
    binder_->askBeforeDropping();
    // label1 begins with the title, so captions sit one place further than their boxes: item 1 has
    // ebox[1] but label1[2].
    for (int i = 0; i < kind.items.size(); ++i) {
        if (!kind.items[i].hidden) continue;
        binder_->setVisibleFalse(ebox[i]);
        label1[i + 1]->hide();
    }
    rs_ = session_.db().openTable(kind.kindCode, {}, {}, QStringLiteral("Code"));
}

// Finds hidden items too, so a caller that wants to use the box must test hidden itself; -1 means
// that the kind has no such item.
int CodeMasterScreen::itemOf(const QString &field) const {
    for (int i = 0; i < kind_.items.size(); ++i)
        if (kind_.items[i].field == field) return i;
    return -1;
}

// Reads the row rs_ stands on, so the recordset must be placed on one before the call.
void CodeMasterScreen::Display() {
    for (int i = 0; i < kind_.items.size(); ++i) {
        const CodeMasterItem &item = kind_.items[i];
        if (item.hidden) continue;
        if (item.descriptor.mid(3).startsWith('S')) {
            ebox[i]->setText(rs_.text(item.field));
        } else {
            const qint64 v = rs_.integer(item.field);
            // A masked number shows 0 as an empty box; the code as a plain number.
            ebox[i]->setText(item.displayMask.isEmpty() ? QString::number(v)
                                                        : Utility::RightFormat(Currency(qlonglong(v)), item.displayMask));
        }
    }
}

// Any mode but "NEW" counts as a change of a stored row. Hidden boxes are left out of the entries.
bool CodeMasterScreen::Register(const QString &aMode) {
    Entries entries;
    for (int i = 0; i < kind_.items.size(); ++i)
        if (!kind_.items[i].hidden) entries.insert(kind_.items[i].field, ebox[i]->text());
    try {
        records_.Register(aMode == QLatin1String("NEW"), entries);
    } catch (const EntryError &e) {
        // A field that has no item gives -1, which becomes 0, so the message then appears at the
        // code box.
        binder_->refuse(qMax(0, itemOf(e.field())), e.message());
        return false;
    }
    return true;
}

QString CodeMasterScreen::renumberedMessage(long code) const { return records_.renumberedMessage(code); }

// The row is taken from rs_ and not from the code box, while the question shows the name as it now
// stands in its box. False covers no current row, a refusal by the user and a row that was already
// gone.
bool CodeMasterScreen::deleteRec() {
    if (rs_.eof() || rs_.bof()) return false;
    const qint64 code = rs_.integer(QStringLiteral("Code"));
    const int name = itemOf(QStringLiteral("Namae"));
    if (!Utility::ConfirmRisky(ebox[name]->text() + kind_.deleteQuestion, QStringLiteral("削除"), QStringLiteral("いいえ")))
        return false;
    return records_.deleteRec(code);
}

bool CodeMasterScreen::itemLeaving(int item) {
    if (item == 0 && kind_.codeWarningAbove > 0 && ebox[0]->number() > Currency(kind_.codeWarningAbove)) {
        Utility::Alert(QStringLiteral("コードに不適切な数値です。\n%1以下にしてください。").arg(kind_.codeWarningAbove));
        Utility::FocusSelectAll(ebox[0]);
        return false;
    }
    // The short name is filled only where the kind shows one; for units nothing is copied.
    const int name = itemOf(QStringLiteral("Namae"));
    const int shortName = itemOf(QStringLiteral("Ryaku"));
    if (item == name && shortName >= 0 && !kind_.items[shortName].hidden)
        Utility::CopyIntoEmptyBox(ebox[name], ebox[shortName]);
    return true;
}

}  // namespace zv
