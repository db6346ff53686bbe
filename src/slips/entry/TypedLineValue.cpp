#include "slips/entry/TypedLineValue.h"

#include "foundation/Dialogs.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "slips/entry/EditedSlip.h"
#include "slips/entry/SlipAmounts.h"
#include "slips/entry/SlipEntryHost.h"
#include "slips/entry/SlipFigures.h"
#include "slips/entry/SlipGrid.h"

#include <QLineEdit>
#include <QTimer>

namespace zv::slips {

TypedLineValue::TypedLineValue(SlipEntryHost &host, EditedSlip &slip) : h_(host), slip_(slip) {}

void TypedLineValue::entered(QWidget *box) { typing_ = box; }

void TypedLineValue::left(int row, QObject *box, bool toAnotherBox) {
    // A refused quantity or price is told when its box is left for
    // another one (not when a message or another window takes the focus).
    if (toAnotherBox) typing_ = nullptr;
    if (toAnotherBox && !telling_ && h_.grid().valueBox(box) && !taken(row, box)) return;
    workedOut(row, box);
}

QString TypedLineValue::refusal(int r, const QObject *box) {
    SlipGrid &grid = h_.grid();
    const QString why = grid.refusalOf(box);
    const auto *edit = qobject_cast<const QLineEdit *>(box);
    if (!why.isEmpty() || !edit || !grid.valueBox(box) || edit->text().contains('*')) return why;
    // The line as it would be worked out with the typed number.
    SlipLine l = slip_.lines[grid.firstSlot() + r];
    Currency typed;
    readNumberText(edit->text(), &typed);
    const SlipGrid::Row &w = grid.row(r);
    if (box == w.fSuu) {
        l.Suu = typed;
        l.SuuCaseForm.clear();
    } else if (box == w.fTanka) {
        l.UTanka = typed;
    } else {
        l.STanka = typed;
    }
    try {
        computeLineAmounts(l, grid.options().twoDecimalAmounts);
        requireTaxInRange(h_.session(), l, h_.slip().taxTerms());
    } catch (const CurrencyOverflow &) {
        return MoneyOutOfRangeMessage();
    }
    return {};
}

bool TypedLineValue::takeTyped(bool tell) {
    QWidget *typing = typing_;
    if (!typing) return true;
    const int r = typing->property("slipRow").toInt();
    if (tell ? !taken(r, typing) : !refusal(r, typing).isEmpty()) return false;
    workedOut(r, typing);
    return true;
}

bool TypedLineValue::taken(int r, QObject *box) {
    const QString why = refusal(r, box);
    if (why.isEmpty()) return true;
    telling_ = true;
    Utility::Alert(why);
    telling_ = false;
    // Back into the box once the key or the move that left it is done.
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        QTimer::singleShot(0, edit, [edit] { Utility::FocusSelectAll(edit); });
    return false;
}

void TypedLineValue::workedOut(int r, const QObject *box) {
    // What was typed goes into the buffer; a changed quantity or price
    // gives the line its amounts, a changed amount its tax.
    SlipGrid &grid = h_.grid();
    SlipFigures &figures = h_.figures();
    const SlipGrid::Row &w = grid.row(r);
    const SlipLine before = slip_.lines[grid.firstSlot() + r];
    grid.StoreVisibleRows(grid.firstSlot());
    const SlipLine &after = slip_.lines[grid.firstSlot() + r];
    if (box == w.fSuu || box == w.fSTanka || box == w.fTanka) {
        if (after.Suu != before.Suu || after.STanka != before.STanka || after.UTanka != before.UTanka) {
            figures.LineAmounts(r);
            figures.LineTax(r);
            figures.ShowTotals(true);
        }
    } else if (box == w.fGaku && after.Gaku != before.Gaku) {
        figures.LineTax(r);
        figures.ShowTotals(true);
    }
}

}  // namespace zv::slips
