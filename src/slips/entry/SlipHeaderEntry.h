#pragma once
// The header of the slip screen beyond the binder's own navigation: the
// slip-number box that opens stored slips and starts new ones, the date
// boxes, the class and partner boxes with what a partner choice takes
// over (rounding, tax-notice unit, closing day, class, staff, delivery
// places and the credit figures), the one-time partner, the settlement
// box, the remark box that leads into the lines, the month check of the
// date, and closing the screen.

#include "slips/entry/SlipPartner.h"

#include <QObject>
#include <QPointer>
#include <QSize>

namespace zv::slips {

// The customer class item of the one-time customer ("一見").
inline constexpr long OneTimeClass = -1;

class EditedSlip;
struct SlipHeaderBoxes;
struct SlipKind;
class SlipEntryHost;

class SlipHeaderEntry : public QObject {
    Q_OBJECT
public:
    // `slip` is the screen's slip being edited, read as the boxes left it.
    SlipHeaderEntry(SlipEntryHost &host, EditedSlip &slip);

    // A key in header item `item` before the binder acts on it; true when
    // it was spent here.
    bool keyDown(int item, int &key, Qt::KeyboardModifiers modifiers);
    // Header item `item` is left (by key or mouse); false keeps the focus there.
    bool itemLeft(int item);

    // Shows stored slip `number` as its entry into the slip-number box with
    // Enter would; a number no stored slip carries is refused (see
    // StoredSlipScreen). True when the slip is shown.
    bool openSlip(long number);
    // The office's next slip number into the slip-number box, as the
    // screen's proposal.
    void proposeNextNumber();
    // The tax rules and closing day of the partner chosen in its box taken
    // over and shown.
    void ApplyPartner(const PartnerTax &tax, int closingDay);
    // True when the slip date lies in the fiscal year; told otherwise.
    bool CheckSlipMonth();
    // A partner chosen in its box that the box was not left for (F10 or
    // F9 pressed there) is taken over as leaving the box would: its terms
    // and its delivery places, before the slip is checked and saved.
    void TakePartnerChosenInTheBox();
    // A code typed in header list `item` that its list lacks: a partner
    // registered under another class is listed (listPartner), so that it
    // is chosen as any other; other codes are left to be refused.
    void codeNotListed(int item, long code);
    // Warns when the slip's lines pass the customer's credit limit.
    void CheckCreditLimit();
    // The screen closes: the screen scale is raised and the window that
    // opened the slip screen comes back.
    void closing(const QSize &loadedSize, const QSize &size);

private:
    enum class Entry { Typed, StoredOnly };
    bool enterSlipNumber(Entry entry = Entry::Typed);
    void startNewSlip(long number, bool outOfSequence);
    bool showStoredSlip(long number);
    void showLoadedHeader(const EditedSlip &slip, bool oneTimeFound);
    void takeOverPartner(long code, const PartnerTerms &terms);
    void loadCredit(const PartnerTerms &terms);

    void leaveClass();
    // The partners of class `classCode` (every partner for 0) into the partner list.
    void fillPartnerList(long classCode);
    // Makes the partner list hold registered partner `code`, of any class,
    // as the lists of a new slip would offer it: with a class chosen, the
    // partner's own class is chosen and its partners listed; with none,
    // every partner. False when no partner carries the code.
    bool listPartner(long code);
    void leavePartner();
    void takeChosenPartner(long code, bool takeOver);
    void leaveSettlement();
    void paintSettlement(bool cash);
    void EnterOneTimePartner();
    void lookUp(int combo);
    void normaliseDate();
    void enterLines();

    bool customerSide() const;
    long chosen(int combo) const;

    SlipEntryHost &h_;
    EditedSlip &slip_;  // as the boxes left it
    const SlipHeaderBoxes &boxes_;
    const SlipKind &kind_;
    long carried_ = 0;
    bool enterOnPartner_ = false;
    CreditFigures credit_;
    QPointer<QWidget> opener_;  // the window whose work opened the screen
};

}  // namespace zv::slips
