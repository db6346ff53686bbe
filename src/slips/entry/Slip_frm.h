#pragma once
// The slip screen: sales, purchases, estimates, customer orders and
// purchase orders, one kind per loaded screen (the kind it is opened for). A
// header bound to the binder, six grid rows over the line buffer, the
// totals, and the function keys that save, print, delete and move lines.
//
// What does not need a window lives beside it: the kinds (SlipKind), the
// buffer (SlipLines), amounts and tax (SlipAmounts), the month check
// (SlipMonth), the header check (SlipHeaderCheck), storing and removing
// (SlipRegister, SlipRemoval) and the print hand-off (SlipPrinting).

#include "foundation/BinderForm.h"
#include "foundation/Session.h"
#include "platform/Currency.h"
#include "slips/entry/SlipAmounts.h"
#include "slips/entry/SlipDraft.h"
#include "slips/entry/SlipLines.h"
#include "slips/entry/StoredSlipScreen.h"

#include <QMap>
#include <QVector>
#include <QWidget>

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

class Slip_frm : public QWidget, public BinderForm, public StoredSlipScreen {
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

    // BinderForm: Register stores the slip ("NEW" or "EDIT"; the binder's
    // own save runs the whole save of F10); deleteRec deletes nothing
    // (slips are deleted with F2); clearDisplay empties the slip.
    bool Register(const QString &aMode) override;
    bool deleteRec() override { return false; }
    void clearDisplay() override;
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;
    bool itemLeaving(int item) override;
    // StoredSlipScreen: through the header's slip-number box.
    bool openSlip(long number) override;

    // The office's next slip number into the slip-number box, as the
    // screen's proposal.
    void ShowNextDno();
    // The function keys F1 to F15 (codes Qt::Key_F1...); the key becomes 0
    // when it was acted on.
    void FunctionKey(int &key);
    // True when the header may not be saved (each fault has been reported).
    bool CheckHeader();
    // True when the slip date lies in the fiscal year; sets SlipGetudo.
    bool CheckSlipMonth();

    // Line amounts, tax and totals of the rows (row 0 to 5).
    void LineAmounts(int row);
    void LineTax(int row);
    void SlipTax();
    void ShowTotals(bool recomputeSlipTax);
    // The date or the partner changed: every line's tax and the slip's
    // tax worked out again and shown, as F10 will store them.
    void RecomputeShownTaxes();
    // A quantity or price box of a row is left or confirmed: true when its
    // text is taken; otherwise the refusal is told and the box selected.
    bool LineValueTaken(int row, QObject *box);
    // The slip on screen as it now stands counts as unchanged (after it
    // was cleared, started, loaded or saved).
    void MarkUnchanged();
    // Whether the slip on screen differs from what was last cleared,
    // started, loaded or saved.
    bool HasUnsavedChanges();

    // Lines: removed at, or an empty one opened at, the row's slot.
    void DeleteLine(int row);
    void InsertLine(int row);

    // The partner's tax rules and closing day, taken over when a partner
    // is chosen or a stored slip loaded.
    void ApplyPartner(const PartnerTax &tax, int closingDay);
    // A line's tax kind (from its product or typed with the amount): the
    // row is stored and its tax and the totals worked out again.
    void SetTaxKind(int row, int zeiFlag);
    // `count` slots from `first` were filled from elsewhere (open lines
    // taken over, an import): their taxes and the totals are worked out
    // and the rows shown again.
    void SlotsFilled(int first, int count);

    // Printing (F9 after the save; the range print with Ctrl on PrintOut).
    void PrintSlipAfterSave();
    void ShowQuotation(long dno);
    void PrintSlipRange();

    const SlipKind &kind() const { return *kind_; }
    // The office, year, database and settings the screen works with.
    Session &session() { return session_; }
    const Session &session() const { return session_; }
    // The menu's session, or none.
    Session *menuSession() const { return menu_; }
    // The menu that opened the screen (it shows the office switched to and
    // comes back when the screen closes), or none.
    MenuSession *openingMenu() const { return openingMenu_; }
    // Where the screen returns when it closes ("Menu" or "LstDaichou").
    const QString &openedFrom() const { return openedFrom_; }
    SlipLines &lines() { return lines_; }
    SlipGrid &grid() { return *grid_; }
    mBureaucrat &binder() { return *Binder; }
    // The header beyond the binder (number, partner, dates) and the lines' keys.
    SlipHeaderEntry &header() { return *header_; }
    // The pickers of F5 to F8 and F12.
    SlipPickers &pickers() { return *pickers_; }
    QLabel *Label(int index) const { return labels_.value(index); }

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

    // Slip state.
    SlipMode slipMode = SlipMode::New;
    long ShownDno = 0;  // the stored slip on show; 0 after clearing
    // The number the screen proposed in the number box, while the operator
    // has not typed over it; 0 otherwise.
    long ProposedDno = 0;
    // The stored slip on show as it was read (StoredSlipStamp), which its
    // save checks.
    QByteArray ShownStamp;
    QString SlipGetudo;
    int CurrentRow = 0;  // the grid row edited last
    PartnerTax Partner;
    // Open lines marked done in the transfer window, booked by the save.
    QVector<TransferMark> Transfers;
    OneTimePartner Ichigen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void layOutHeader();
    void layOutTotalsAndButtons();
    void bindHeader();
    void fillFixedLists();
    void fillClassCombo();
    void fillSettlementCombo();
    void watchGridRows();
    // A box of grid row r was left (or a save began while it was typed in).
    void RowBoxLeft(int r, const QObject *box);
    QLabel *caption(int index, const QString &text, int x, int y, int w);
    // A total label shows its text whole.
    void showTotal(int label, const QString &text);
    // The tax boxes of the rows on show.
    void showRowTaxes();

    // The save of F10 and F9; true when the slip was stored.
    bool Save(bool print);
    // The checks of the slip on screen and its storing; true when stored.
    // Throws DbError when the database fails before the slip is stored.
    bool StoreShownSlip();
    // Why a row's quantity or price text is not taken ("" when it is).
    QString LineValueRefusal(int row, const QObject *box) const;
    // A value still being typed in a row counts as typed: its line is
    // worked out as if the box were left. False when the box holds what it
    // does not take (told when `tell`).
    bool TakeTypedValue(bool tell);
    // False, told, and the shown number put back, when another number was
    // typed over that of the stored slip on screen without Enter.
    bool NumberIsTheShownSlip();
    // Before unsaved changes are thrown away (closing, clearing): true
    // when there are none or the operator agrees.
    bool MayDiscard(const QString &question);
    QStringList HeaderState() const;
    // The slip on screen as it is to be stored.
    SlipDraft Draft() const;
    void ClearForNextSlip();
    void DeleteStoredSlipOnScreen();
    bool afterRateChange() const;
    bool partnerChosen() const;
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
    SlipLines lines_;
    SlipGrid *grid_;
    SlipHeaderEntry *header_;
    SlipLineEntry *lineEntry_;
    SlipPickers *pickers_;
    QMap<int, QLabel *> labels_;
    bool Activated = false;
    // The slip as last cleared, started, loaded or saved.
    SlipLines unchangedLines_;
    QStringList unchangedHeader_;
    bool tellingRefusal_ = false;
    Currency LastWidth, LastHeight;
    Currency LoadWidth, LoadHeight;
};

}  // namespace zv::slips
