#pragma once
// The keyboard path through the lines of the slip screen: per grid row the
// kind, the product code (check digit, copy from above, alternate codes,
// size bar codes, the product search), the size code with the unit-price
// decision and the stock figure, the names, the quantity (case form), the
// unit, the unit price (case conversion), the amount (tax-kind suffix),
// the tax typed by hand and the remark, each with its keys, what it
// recomputes and where the focus goes next. The line boxes do not treat
// Tab as Enter: Tab follows the screen's tab order. It watches every box
// of the grid's rows: the row edited last (the buttons act on it), the
// number typed (TypedLineValue), and the screen's function keys from a
// line box (F3 deletes and F4 inserts a line there).

#include "slips/entry/TypedLineValue.h"

#include <QObject>

class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;

namespace zv::slips {

class EditedSlip;
class SlipEntryHost;
class SlipHeaderEntry;
struct SlipHeaderBoxes;
struct SlipKind;
struct SlipLine;

class SlipLineEntry : public QObject {
    Q_OBJECT
public:
    // `slip` is the screen's slip being edited, read as the boxes left it.
    SlipLineEntry(SlipEntryHost &host, SlipHeaderEntry &header, EditedSlip &slip);

    // The grid row edited last.
    int currentRow() const { return currentRow_; }
    // The line at grid row `row` removed, or an empty one opened there.
    void DeleteLine(int row);
    void InsertLine(int row);
    // The number typed in the line box being typed in.
    TypedLineValue &typed() { return typed_; }
    // A product or size code typed into a line's box and not entered when
    // the slip is to be saved is taken as Enter takes it (its product's
    // name, unit and prices, or its size's); false when one was, so that
    // the line it changed is looked at before the slip is saved.
    bool takeTypedCode();

    // The hint below a line box (one at a time); an empty text hides it.
    void ShowHint(QWidget *box, const QString &text);
    void HideHint();

    // Product and size codes put into a row and entered as if typed.
    void EnterCodes(int row, const QString &hinCode, const QString &sizCode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // An event of a line box of grid row `row`; true when it was spent here.
    bool lineEvent(int row, QObject *box, QEvent *event);
    // What confirming a product code came to: refused (the box emptied),
    // taken, or taken with the product's only size shown in the size box,
    // to be entered there as Enter would.
    enum class ProductTaken { Refused, Taken, WithItsOnlySize };
    ProductTaken ProductEntered(int row);
    // Confirming a size code (false: the product has no such size).
    bool SizeEntered(int row);
    // The unit-price decision for the row's product and size.
    bool ProposePrices(int row);

    bool keyPress(int row, QObject *box, int key, Qt::KeyboardModifiers modifiers);
    void focusIn(int row, QObject *box);
    void focusOut(int row, QObject *box);

    bool kindKey(int row, int key);
    bool productCodeKey(int row, int key);
    bool sizeCodeKey(int row, int key);
    bool productNameKey(int row, int key);
    bool sizeNameKey(int row, int key);
    bool referencePriceKey(int row, int key);
    bool quantityKey(int row, int key, Qt::KeyboardModifiers modifiers);
    bool unitKey(int row, int key);
    bool unitPriceKey(int row, int key);
    bool amountKey(int row, int key);
    bool taxKey(int row, int key);
    bool remarkKey(int row, int key);
    bool referenceAmountKey(int row, int key);

    // The code typed in the row's product box taken (an alternate code
    // resolved first), and the line moved on; the box it moved to, none
    // when the code was refused.
    QWidget *takeProductCode(int row);
    // The product search; the box the line moved to, none when nothing was chosen.
    QWidget *searchProduct(int row);
    void lookUpSize(int row);
    void lookUpUnit(int row);
    void registerAlternateCode();
    void showStock(int row, bool barCode);
    void convertCases(int row);
    void showKindHint(int row);
    void nextRow(int row);
    void creditCheck();

    // Row check: false (and the focus on the row's kind) when the row has no kind.
    bool rowKindChosen(int row);
    // A row whose kind was passed over takes the first kind, as Enter in
    // the kind box gives it.
    void takeFirstKindIfNone(int row);
    void store();
    void recompute(int row, bool withAmounts);
    SlipLine &slot(int row);
    void moveTo(QWidget *box);
    // What Enter in line box `box` of the row does, once the current key is done.
    void enterLater(int row, QWidget *box);

    SlipEntryHost &h_;
    EditedSlip &slip_;  // as the boxes left it
    const SlipHeaderBoxes &boxes_;
    const SlipKind &kind_;
    SlipHeaderEntry &header_;
    TypedLineValue typed_;
    QLabel *hint_;
    int currentRow_ = 0;
};

}  // namespace zv::slips
