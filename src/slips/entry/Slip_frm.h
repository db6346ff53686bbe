#pragma once
// The slip screen: sales, purchases, estimates, customer orders and
// purchase orders, one kind per loaded screen (the kind it is opened for). A
// header bound to the binder, six grid rows over the line buffer, the
// totals, and the function keys that save, print, delete and move lines.
//
// What does not need a window lives beside it: the slip being edited
// (EditedSlip) and its save (SlipSave), the kinds (SlipKind), the buffer
// (SlipLines), amounts and tax (SlipAmounts), the month check (SlipMonth),
// the header check (SlipHeaderCheck), storing and removing (SlipRegister,
// SlipRemoval) and the print hand-off (SlipPrinting). The helpers that
// carry its keys see it as their SlipEntryHost.

#include "foundation/BinderForm.h"
#include "foundation/Session.h"
#include "platform/Currency.h"
#include "slips/entry/EditedSlip.h"
#include "slips/entry/SlipAmounts.h"
#include "slips/entry/SlipFigures.h"
#include "slips/entry/SlipEntryHost.h"
#include "slips/entry/SlipLines.h"
#include "slips/entry/SlipSave.h"
#include "slips/entry/StoredSlipScreen.h"
#include "slips/entry/UnsavedSlip.h"

#include <QMap>
#include <QVector>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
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
class SlipGrid;
class SlipPrns_frm;
class SlipHeaderEntry;
class SlipLineEntry;
class SlipPickers;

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
    // StoredSlipScreen: through the header's slip-number box.
    bool openSlip(long number) override;
    long slipOffice() const override { return session_.gEigCode; }

    // SlipEntryHost: the slip being edited, the boxes and the screen's steps.
    QWidget &dialogParent() override { return *this; }
    Session &session() override { return session_; }
    const Session &session() const { return session_; }
    Session *menuSession() const override { return menu_; }
    MenuSession *openingMenu() const override { return openingMenu_; }
    const QString &openedFrom() const override { return openedFrom_; }
    EditedSlip &slip() override;
    const SlipHeaderBoxes &boxes() const override { return boxes_; }
    SlipGrid &grid() override { return *grid_; }
    mBureaucrat &binder() override { return *Binder; }
    SlipPickers &pickers() override { return *pickers_; }
    SlipFigures &figures() override { return *figures_; }
    void ApplyPartner(const PartnerTax &tax, int closingDay) override;
    bool CheckSlipMonth() override;
    void MarkUnchanged() override;
    bool MayDrop(Dropping how) override;
    // The function keys F1 to F15 (codes Qt::Key_F1...).
    void FunctionKey(int &key) override;

    const SlipKind &kind() const { return *kind_; }
    SlipLines &lines() { return slip_.lines; }
    // The header beyond the binder (number, partner, dates) and the lines' keys.
    SlipHeaderEntry &header() { return *header_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Whether the slip on screen differs from what was last cleared,
    // started, loaded or saved.
    bool HasUnsavedChanges();
    // The office's next slip number into the slip-number box, as the
    // screen's proposal.
    void ShowNextDno();
    // Printing (F9 after the save; the range print with Ctrl on PrintOut).
    void PrintSlipAfterSave();
    void ShowQuotation(long dno);
    void PrintSlipRange();

    QLabel *Label(int index) const { return labels_.value(index); }
    // Each control named as it is here ("ebox0", "cbox1", "Label31",
    // "PrintOut"...), as the tests find what the screen shows.
    void nameControls();

    // Header controls (binder items in entry order: ebox(0) number, ebox(1)
    // to ebox(3) date, cbox(0) class, cbox(1) partner, cbox(2) settlement,
    // cbox(3) delivery place, cbox(4) staff, ebox(6) invoice number,
    // cbox(5) courier, ebox(5) parcels, ebox(4) remark).
    QVector<TextBox *> ebox;
    QVector<QComboBox *> cbox;
    QLabel *weekday;
    QLabel *MSimebi;
    QLabel *fZeiTuuchi;
    QLabel *EigName;
    QLabel *mode;
    QLabel *message;
    QLabel *Title;
    QLineEdit *RecField;
    // Buttons.
    QPushButton *Command[3];  // 0 close, 1 clear (F1), 2 save (F10)
    QPushButton *DeleteSlip;
    QPushButton *lineDel;
    QPushButton *lineIns;
    QPushButton *History;
    QPushButton *Posting;
    QPushButton *PrintOut;
    QPushButton *Mitumoro;
    QCheckBox *chkPrt;

    void layOutHeader();
    void layOutTotalsAndButtons();
    void bindHeader();
    void fillFixedLists();
    void fillClassCombo();
    void fillSettlementCombo();
    // The header's boxes into the slip being edited.
    void takeHeader();
    QLabel *caption(int index, const QString &text, int x, int y, int w);

    // The save of F10 and F9; true when the slip was stored.
    bool Save(bool print);
    // What was typed taken into the slip, then the slip saved; true when stored.
    bool StoreShownSlip();
    // A refused save told, the focus on the box of its last refusal.
    void tellRefusals(const SlipSaveResult &result);
    QStringList HeaderState() const;
    void ClearForNextSlip();
    void DeleteStoredSlipOnScreen();
    void focusHeader(QWidget *box);

    Session session_;
    Session *menu_;
    MenuSession *openingMenu_;
    QString openedFrom_;
    const SlipKind *kind_;
    // The range dialog, kept with its numbers after a cancelled layout
    // or printer choice.
    SlipPrns_frm *range_ = nullptr;
    mBureaucrat *Binder;
    EditedSlip slip_;
    SlipHeaderBoxes boxes_;
    SlipGrid *grid_;
    SlipHeaderEntry *header_;
    SlipLineEntry *lineEntry_;
    SlipPickers *pickers_;
    std::unique_ptr<SlipFigures> figures_;
    QMap<int, QLabel *> labels_;
    bool Activated = false;
    // The slip as last cleared, started, loaded or saved.
    SlipLines unchangedLines_;
    QStringList unchangedHeader_;
    Currency LastWidth, LastHeight;
    Currency LoadWidth, LoadHeight;
};

}  // namespace zv::slips
