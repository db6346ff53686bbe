#pragma once
// The slip screen: sales, purchases, estimates, customer orders and
// purchase orders, one kind per loaded screen (the kind it is opened for). A
// header bound to the binder, six grid rows over the line buffer, the
// totals, and the function keys that save, print, delete and move lines.
// The form lays its controls out and wires them; its keys are carried by
// the helpers beside it, each owning its part of the screen: the header's
// boxes (SlipHeaderEntry), the grid's line boxes (SlipLineEntry, with the
// number typed in TypedLineValue), the figures shown (SlipFigures), the
// function keys and buttons (SlipCommands) and the pickers on function
// keys (SlipPickers). They see the form as their SlipEntryHost.
//
// What does not need a window lives beside it: the slip being edited
// (EditedSlip) and its save (SlipSave), the kinds (SlipKind), the buffer
// (SlipLines), amounts and tax (SlipAmounts), the month check (SlipMonth),
// the header check (SlipHeaderCheck), storing and removing (SlipRegister,
// SlipRemoval) and the print hand-off (SlipPrinting).

#include "foundation/BinderForm.h"
#include "foundation/Session.h"
#include "slips/entry/EditedSlip.h"
#include "slips/entry/SlipAmounts.h"
#include "slips/entry/SlipEntryHost.h"
#include "slips/entry/SlipFigures.h"
#include "slips/entry/SlipLines.h"
#include "slips/entry/StoredSlipScreen.h"
#include "slips/entry/UnsavedSlip.h"

#include <QMap>
#include <QSize>
#include <QVector>
#include <QWidget>
#include <memory>

class QComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {
class MenuSession;
class TextBox;
class mBureaucrat;
struct ScreenOpening;
}  // namespace zv

namespace zv::slips {

struct SlipKind;
class SlipCommands;
class SlipGrid;
class SlipHeaderEntry;
class SlipLineEntry;
class SlipPickers;
class UnsavedSlipGuard;

class Slip_frm : public QWidget, public BinderForm, public StoredSlipScreen, public SlipEntryHost {
    Q_OBJECT
public:
    // Loads the screen for the opening's kind code ("Dur", "Dsr", "Mit",
    // "Dcr", "Dhr"); it works for the opening's office and year for as
    // long as it is open, and returns where the opening says when it closes.
    // `menu` is the session of the menu it was opened from (none when it
    // was opened without one): the office the screen switches to, the date
    // of the slip saved last and the scale the screen closes at go there,
    // for the screens opened afterwards.
    explicit Slip_frm(const ScreenOpening &opening, Session *menu = nullptr, QWidget *parent = nullptr);
    ~Slip_frm() override;

    // BinderForm: Register stores the slip as F10 does (the binder's own
    // save); deleteRec deletes nothing (slips are deleted with F2);
    // clearDisplay empties the slip.
    bool Register(const QString &aMode) override;
    bool deleteRec() override { return false; }
    void clearDisplay() override;
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;
    bool itemLeaving(int item) override;
    void codeNotListed(int item, long code) override;
    // StoredSlipScreen: through the header's slip-number box.
    bool openSlip(long number) override;
    long slipOffice() const override { return session_.gEigCode; }

    // SlipEntryHost: the slip being edited, the boxes and the screen's parts.
    QWidget &dialogParent() override { return *this; }
    Session &session() override { return session_; }
    Session *menuSession() const override { return menu_; }
    MenuSession *openingMenu() const override { return openingMenu_; }
    const QString &openedFrom() const override { return openedFrom_; }
    EditedSlip &slip() override;
    const SlipHeaderBoxes &boxes() const override { return boxes_; }
    SlipGrid &grid() override { return *grid_; }
    mBureaucrat &binder() override { return *Binder; }
    SlipPickers &pickers() override { return *pickers_; }
    SlipFigures &figures() override { return *figures_; }
    SlipCommands &commands() override { return *commands_; }
    void MarkUnchanged() override;
    UnsavedSlipGuard &guard() override { return *guard_; }

    const SlipKind &kind() const { return *kind_; }
    SlipLines &lines() { return slip_.lines; }
    // The header beyond the binder (number, partner, dates).
    SlipHeaderEntry &header() { return *header_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Whether the slip on screen differs from what was last cleared,
    // started, loaded or saved.
    bool HasUnsavedChanges();

    QLabel *Label(int index) const { return labels_.value(index); }
    QLabel *caption(int index, const QString &text, int x, int y, int w);
    // The header's boxes and labels (binder items in entry order: ebox(0)
    // number, ebox(1) to ebox(3) date, cbox(0) class, cbox(1) partner,
    // cbox(2) settlement, cbox(3) delivery place, cbox(4) staff, ebox(6)
    // invoice number, cbox(5) courier, ebox(5) parcels, ebox(4) remark),
    // then the totals and the buttons. Each control is named as it is here
    // ("ebox0", "cbox1", "Label31", "PrintOut"...), as the tests find what
    // the screen shows.
    void layOutHeader();
    void layOutTotalsAndButtons();
    void bindHeader();
    void fillFixedLists();
    void fillClassCombo();
    void fillSettlementCombo();
    // The header's boxes into the slip being edited.
    void takeHeader();
    QStringList HeaderState() const;

    Session session_;
    Session *menu_;
    MenuSession *openingMenu_;
    QString openedFrom_;
    const SlipKind *kind_;
    mBureaucrat *Binder;
    EditedSlip slip_;
    SlipHeaderBoxes boxes_;
    QMap<int, QLabel *> labels_;
    // The hint line, the binder's record line and the screen's title.
    QLabel *message;
    QLineEdit *RecField;
    QLabel *Title;
    QPushButton *Command0;  // close (Esc)
    QPushButton *PrintOut;  // F9; Ctrl+click prints a range
    QCheckBox *chkPrt;      // the dot printer
    SlipGrid *grid_;
    std::unique_ptr<SlipFigures> figures_;
    UnsavedSlipGuard *guard_;
    SlipHeaderEntry *header_;
    SlipLineEntry *lineEntry_;
    SlipPickers *pickers_;
    SlipCommands *commands_;
    // The slip as last cleared, started, loaded or saved.
    SlipLines unchangedLines_;
    QStringList unchangedHeader_;
    QSize loadedSize_;
};

}  // namespace zv::slips
