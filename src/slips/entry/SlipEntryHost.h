#pragma once
// What the slip screen gives the helpers that carry its keys (the header
// entry, the line entry and the pickers): the slip being edited as a value,
// the boxes they work in, and the screen's own steps they call (amounts,
// taxes and totals shown again, the month check, the save of F10). The
// slip screen (Slip_frm) is the one that implements it; the helpers know
// the screen only through it.

#include "foundation/Session.h"
#include "slips/entry/SlipAmounts.h"
#include "slips/entry/UnsavedSlip.h"

#include <QString>
#include <QVector>

class QComboBox;
class QLabel;
class QObject;
class QWidget;

namespace zv {
class MenuSession;
class TextBox;
class mBureaucrat;
}  // namespace zv

namespace zv::slips {

class EditedSlip;
class SlipGrid;
class SlipPickers;

// The header's boxes and the labels beside them.
struct SlipHeaderBoxes {
    // Number, year, month, day, remark, parcels, invoice number.
    QVector<TextBox *> ebox;
    // Class, partner, settlement, delivery place, staff, courier.
    QVector<QComboBox *> cbox;
    QLabel *weekday = nullptr;
    QLabel *office = nullptr;
    QLabel *mode = nullptr;
    QLabel *stock = nullptr;  // the stock of the line being entered
};

class SlipEntryHost {
public:
    virtual ~SlipEntryHost() = default;

    // The screen's window: the parent of what the helpers open.
    virtual QWidget &dialogParent() = 0;
    // The office, year, database and settings the screen works with.
    virtual Session &session() = 0;
    // The menu's session and the menu that opened the screen, or none.
    virtual Session *menuSession() const = 0;
    virtual MenuSession *openingMenu() const = 0;
    // Where the screen returns when it closes ("Menu" or "LstDaichou").
    virtual const QString &openedFrom() const = 0;
    // The slip as it now stands: its header read from the boxes.
    virtual EditedSlip &slip() = 0;
    virtual const SlipHeaderBoxes &boxes() const = 0;
    virtual SlipGrid &grid() = 0;
    virtual mBureaucrat &binder() = 0;
    virtual SlipPickers &pickers() = 0;

    // Line amounts and tax of grid row `row`, and the totals, worked out
    // and shown (ShowTotals: the slip's tax too with `recomputeSlipTax`).
    virtual void LineAmounts(int row) = 0;
    virtual void LineTax(int row) = 0;
    virtual void ShowTotals(bool recomputeSlipTax) = 0;
    // The date or the partner changed: every tax worked out again and shown.
    virtual void RecomputeShownTaxes() = 0;
    // A line's tax kind set: the row's tax and the totals again.
    virtual void SetTaxKind(int row, int zeiFlag) = 0;
    // `count` slots from `first` were filled from elsewhere.
    virtual void SlotsFilled(int first, int count) = 0;
    // Whether the quantity or price box's text of row `row` is taken;
    // otherwise the refusal is told and the box selected.
    virtual bool LineValueTaken(int row, QObject *box) = 0;
    // The partner's tax rules and closing day taken over.
    virtual void ApplyPartner(const PartnerTax &tax, int closingDay) = 0;
    // True when the slip date lies in the fiscal year; told otherwise.
    virtual bool CheckSlipMonth() = 0;
    // The slip on screen counts as unchanged.
    virtual void MarkUnchanged() = 0;
    // Before the slip on screen gives way as `how` says: true when nothing
    // typed since it counted as unchanged would be lost, or the operator
    // agrees to lose it; false keeps everything as it is.
    virtual bool MayDrop(Dropping how) = 0;
    // The screen's function keys (F10 saves); the key becomes 0 once acted on.
    virtual void FunctionKey(int &key) = 0;
};

}  // namespace zv::slips
