#pragma once
// What the slip screen gives the helpers that carry its keys (the header
// entry, the line entry and the pickers): the slip being edited as a value,
// the boxes they work in, the figures it shows, its function keys and the
// question before typed work is dropped. The slip screen (Slip_frm) is the
// one that implements it; the helpers know the screen only through it.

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
class SlipCommands;
class SlipFigures;
class SlipGrid;
class SlipPickers;
class UnsavedSlipGuard;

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
    QLabel *closingDay = nullptr;  // the partner's
    QLabel *taxNotice = nullptr;   // the partner's tax notice unit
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
    // The line amounts, taxes and totals shown.
    virtual SlipFigures &figures() = 0;

    // The slip on screen counts as unchanged.
    virtual void MarkUnchanged() = 0;
    // The question before the slip on screen gives way, F1 and the office label.
    virtual UnsavedSlipGuard &guard() = 0;
    // The screen's function keys (F10 saves).
    virtual SlipCommands &commands() = 0;
};

}  // namespace zv::slips
