#pragma once
// The eight lines of the cash slip screen and their keys: per line the
// payment kind list (Enter proposes the partner's usual kind), the text and
// the amount (read, refused when it is no amount or makes the total too
// large, shown in its mask), with the total under them. Enter and Tab go
// on, Up and Shift+Tab go back, Down moves between the kind lists; Esc
// closes the screen; every function key is the screen's (F3 deletes and
// F4 inserts a line at the line of the keys), but F6 in a kind list, which
// opens the list. Enter after the last line asks and saves; Tab past it goes on
// to the carry-over of the panel. A line with nothing typed into it but
// the kind Enter proposed is no line of the slip: the proposal goes when
// the keys leave the line.

#include "slips/cash/CashSlip.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QWidget;

namespace zv {
class TextBox;
class mBureaucrat;
struct Session;
}  // namespace zv

namespace zv::cash {

struct CashKind;

// The boxes of the lines, as the screen lays them out.
struct CashLineBoxes {
    QComboBox *dKubun[CashLineCount] = {};
    TextBox *dNaiyou[CashLineCount] = {};
    TextBox *dGaku[CashLineCount] = {};
    QLabel *dGakukei = nullptr;  // the total
};

// The boxes around the lines the keys lead to.
struct CashLineNeighbours {
    QComboBox *partner = nullptr;      // whose usual payment kind Enter proposes
    TextBox *invoiceNumber = nullptr;  // above the first line
    TextBox *slipNumber = nullptr;     // where the screen goes on after the last line
    TextBox *carryOver = nullptr;      // after the last line by Tab
};

// The refusal of a line inserted while the last line is filled.
QString FullSlipMessage();

class CashLineEntry : public QObject {
    Q_OBJECT
public:
    // `commandKey` acts on the screen's function keys (the key becomes 0).
    CashLineEntry(Session &session, const CashKind &kind, const CashLineBoxes &boxes, const CashLineNeighbours &next,
                  mBureaucrat &binder, std::function<void(int &)> commandKey);

    // The line typed in last.
    int currentLine() const { return currentLine_; }
    // Line `i` removed (the lines below move up), or an empty line opened
    // at `i` (the lines from there move down, the eighth is lost).
    void DeleteLine(int i);
    void InsertLine(int i);
    // Every line emptied, and the total.
    void clear();
    // The lines of a stored slip shown, with their total.
    void show(const CashSlip &slip);
    // The lines as typed into the slip.
    void take(CashSlip &slip) const;
    // What the operator typed into the lines, for the question on unsaved work.
    void addTypedState(QStringList &state) const;
    QWidget *amountBox(int i) const;
    QWidget *kindBox(int i) const;
    void focusFirstLine();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool lineKey(QObject *watched, int key);
    bool kindKey(int i, int key);
    bool textKey(int i, int key);
    bool amountKey(int i, int key);
    bool confirmAmount(int i);
    void confirmLastLine();
    void clearLine(int i);
    // Line `i` holds nothing the operator typed: at most the kind the
    // screen proposed on Enter.
    bool untouched(int i) const;
    // Nothing in the line but, at most, a kind proposed and not yet taken.
    bool empty(int i) const;
    // The total of the eight amounts.
    void SumGaku();
    int lineOf(const QObject *control) const;

    Session &session_;
    const CashKind &kind_;
    CashLineBoxes b_;
    CashLineNeighbours next_;
    mBureaucrat &binder_;
    std::function<void(int &)> commandKey_;
    int currentLine_ = 0;
    // The partner's usual kind Enter proposed on each line (0: none).
    std::array<long, CashLineCount> proposedKind_{};
};

}  // namespace zv::cash
