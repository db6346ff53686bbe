#pragma once
// The header of the cash slip screen beyond the binder's own navigation:
// the slip-number box that shows stored slips and starts new ones (and
// lists a partner's slips on F6), the date boxes, the class, partner and
// delivery-place boxes with what a partner choice takes over (its class,
// its staff, its separately billed places and its results panel), the
// invoice number that leads into the lines, and the month check of the
// date. A stored slip on show keeps its choices: the keys that would
// change them are spent.

#include "slips/cash/CashScreenContext.h"

#include <QObject>
#include <QStringList>
#include <QVector>
#include <functional>

class QComboBox;
class QLabel;

namespace zv {
class TextBox;
}

namespace zv::cash {

class CashLineEntry;
class CashResultsPanel;
struct CashSlip;
enum class CashBox;

// The header's boxes (binder items in entry order: ebox(0) number, ebox(1)
// to ebox(3) date, cbox(0) class, cbox(1) partner, cbox(3) delivery place,
// cbox(2) staff, ebox(4) invoice number) and the labels beside them.
struct CashHeaderBoxes {
    QVector<TextBox *> ebox;
    QVector<QComboBox *> cbox;
    QLabel *weekDay = nullptr;
    QLabel *mode = nullptr;
    QLabel *office = nullptr;
};

class CashHeaderEntry : public QObject {
    Q_OBJECT
public:
    // `commandKey` acts on the screen's function keys (the key becomes 0);
    // `markUnchanged` makes the slip on screen count as unchanged.
    CashHeaderEntry(const CashScreenContext &screen, const CashHeaderBoxes &boxes, CashLineEntry &lines,
                    CashResultsPanel &panel, std::function<void(int &)> commandKey, std::function<void()> markUnchanged);

    // A key in header item `item` before the binder acts on it; true when
    // it was spent here.
    bool keyDown(int item, int &key);
    // Header item `item` is left (by key or mouse); false keeps the focus there.
    bool itemLeft(int item);

    // Shows stored slip `number` as its entry into the slip-number box with
    // Enter would; a number no stored slip carries is refused.
    bool openSlip(long number);
    // 一覧(F6) in the slip-number box: class, partner and one of its slips
    // chosen in turn, and the slip picked shown.
    void ListSlips();
    // The week day emptied with the boxes the binder clears.
    void clear();
    // The office's next number into the slip-number box, as the screen's proposal.
    void proposeNextNumber();
    // The header and the lines as typed into the slip being edited.
    EditedCashSlip &takeSlip();
    // What the operator typed into the header, for the question on unsaved work.
    void addTypedState(QStringList &state) const;
    // The panel for a partner (and delivery place), after the month check
    // of the slip date.
    void ShowPartnerResults(long partner, long nou);
    // Before a save, what is typed into the header taken as Enter takes
    // it: the partner chosen in its box taken over as leaving the box
    // takes it (its class and staff where none is chosen, its own delivery
    // places), the invoice number read as its box reads it. False, with
    // the focus in the box to mend, when a customer chosen without Enter
    // has places of its own to choose or the invoice number is refused.
    bool takeTypedHeader();
    long partner() const;
    long deliveryPlace() const;
    // The header box a refused save names, none for the lines' boxes.
    QWidget *box(CashBox which) const;
    TextBox *numberBox() const { return b_.ebox[0]; }

private:
    enum class Entry { Typed, StoredOnly };
    bool enterSlipNumber(Entry entry = Entry::Typed);
    void startNewSlip(long number);
    void showStoredSlip(const CashSlip &slip, long storedClass);
    // The slip date against the fiscal year under the partner's closing
    // day. False (after saying so) outside the year.
    bool CheckGetudo();
    bool FillSeparateNou(long torCode);
    void showStoredPlace(long customer, long place);
    void fillPartnerList();
    void leavePartner(bool byEnter);
    bool takePartnerChosenInTheBox();
    void lookUp(int combo);
    void normaliseDate();
    QString PickSlip();
    long chosen(int combo) const;

    CashScreenContext s_;
    CashHeaderBoxes b_;
    CashLineEntry &lines_;
    CashResultsPanel &panel_;
    std::function<void(int &)> commandKey_;
    std::function<void()> markUnchanged_;
    long nouListFor_ = -1;  // the customer the delivery-place list was made for
    long takenPartner_ = 0;  // the partner last taken over (or stored), 0 when none
    int enterOn_ = -1;      // the combo item left by Enter, -1 when none
};

}  // namespace zv::cash
