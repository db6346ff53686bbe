#pragma once
// The number typed in a line box of the slip screen (quantity, unit price,
// reference price, amount): taken into its line when the box is left for
// another one, the line's amounts, tax and the totals following; refused,
// told and selected again when it is no figure the box takes or makes an
// amount money cannot hold. A box left because a message or another window
// took the keys stays typed in: a save, or the question before the slip is
// dropped, still counts what it holds.

#include <QString>

class QObject;
class QWidget;

namespace zv::slips {

class EditedSlip;
class SlipEntryHost;

class TypedLineValue {
public:
    // `slip` is the screen's slip being edited, read as the boxes left it.
    TypedLineValue(SlipEntryHost &host, EditedSlip &slip);

    // Line box `box` took the focus: it is the one typed in.
    void entered(QWidget *box);
    // Box `box` of grid row `row` lost the focus, to another box of the
    // screen when `toAnotherBox`.
    void left(int row, QObject *box, bool toAnotherBox);
    // Whether the quantity or price box's text of row `row` is taken;
    // otherwise the refusal is told and the box selected.
    bool taken(int row, QObject *box);
    // The value still being typed counts as typed: its line is worked out
    // as if the box were left. False when the box holds what it does not
    // take (told when `tell`).
    bool takeTyped(bool tell);

private:
    // Why a row's quantity or price text is not taken ("" when it is).
    QString refusal(int row, const QObject *box);
    // What was typed in the row's box goes into the line.
    void workedOut(int row, const QObject *box);

    SlipEntryHost &h_;
    EditedSlip &slip_;
    // The line box being typed in: entered, and not left for another box.
    QWidget *typing_ = nullptr;
    bool telling_ = false;
};

}  // namespace zv::slips
