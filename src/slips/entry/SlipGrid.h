#pragma once
// The six grid rows of the slip screen and the scroll bar that moves them
// over the line buffer: row r shows slot Bar.value() + r. The controls are
// the form's own (control arrays by row), laid out in twips.
//
// The boxes only show the slot's values. When rows are stored back, a box
// whose text is still the one shown leaves the slot's value as it is; only
// a text the user changed is read, so nothing is ever re-read from a
// formatted or cut text. A quantity or price text that its box does not
// take leaves the slot's value as it was.

#include "foundation/Session.h"
#include "slips/entry/SlipLineFigures.h"
#include "slips/entry/SlipLines.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace zv::slips {

// How much wider the amount columns (and the screen) are with two decimals.
inline constexpr int TwoDecimalWidening = 500;

struct SlipKind;

struct SlipGridOptions {
    bool twoDecimalAmounts = false;
    bool decimalQuantities = false;
    bool lineRemarks = false;
    bool extendedProductList = false;
    bool longProductNames = false;
    bool hideSizes = false;  // invoice layout 12
    double screenScale = 1.0;
    // The options as the settings stand.
    static SlipGridOptions fromSettings(const Settings &settings);
};

class SlipGrid : public QObject {
    Q_OBJECT
public:
    static constexpr int Rows = 6;

    struct Row {
        QComboBox *fKubun;
        QLineEdit *fHinCode;
        QLineEdit *fHinNamae;
        QLineEdit *fSuu;
        QLineEdit *fSTanka;
        QLineEdit *fSGaku;
        QLineEdit *fSizCode;
        QLineEdit *fSizNamae;
        QComboBox *fTanni;
        QLineEdit *fTanka;
        QLineEdit *fGaku;
        QLineEdit *fZei;
        QLineEdit *fBikou;
        QLabel *ZeiInfo;
        QLabel *LineNo;
        // The boxes of the row that take input.
        std::array<QWidget *, 13> boxes() const;
    };

    // Makes the rows on `form` from the top `top` (twips) for the kind's
    // line kinds; the caption label `Label(4)` over the tax column may be
    // given to be renamed with the remark boxes.
    SlipGrid(QWidget *form, const SlipKind &kind, SlipLines &lines, const SlipGridOptions &options, int top,
             QLabel *taxCaption);

    Row &row(int r) { return rows_.at(r); }
    // The row a box of the rows belongs to; none for any other widget.
    std::optional<int> rowOf(const QObject *box) const;
    QScrollBar *Bar;
    int firstSlot() const;
    const SlipGridOptions &options() const { return options_; }

    // Every unit combo lists the units (Tni) of `db`.
    void fillUnits(db::Database &db);

    // Empties the buffer and the rows and shows the window from slot 0.
    void ClearLines();
    // Shows slots firstSlot to firstSlot + 5.
    void ShowLines(int firstSlot);
    // Shows row r again from its slot, when the slot holds a line.
    void ShowRow(int r);
    // Copies the six rows into their slots.
    void StoreVisibleRows(int firstSlot);
    // Whether the kind combo of a row has an entry chosen.
    bool RowKindChosen(int r) const;
    // The tax-kind caption of the row's slot.
    void ShowTaxKind(int r);
    // The row's reference amount and amount boxes show its slot's.
    void ShowRowAmounts(int r);
    // The row's tax box shows its slot's tax in `mask`.
    void ShowRowTax(int r, const QString &mask);

    // The quantity and price boxes, which take only a number their mask
    // can show: the caption that names the box in a message and the mask.
    struct ValueBox {
        QString caption;
        QString mask;
    };
    std::optional<ValueBox> valueBox(const QObject *box) const;
    // Why the text of a box is not taken ("" when it is): a quantity or
    // price its mask cannot show (a quantity in case form is taken as it
    // is), or a text refused by RefuseText.
    QString refusalOf(const QObject *box) const;
    // The box's text is not taken into its slot (a code no product has)
    // until it is typed over or the row shown again.
    void RefuseText(QLineEdit *box, const QString &why);
    // The first box of the six rows whose text is not taken, if any.
    QLineEdit *firstRefusedBox() const;

    // Display masks.
    QString quantityMask() const;
    QString amountMask() const;
    static QString priceMask() { return slips::priceMask(); }

private:
    void layOut(QWidget *form, int top, QLabel *taxCaption);
    void show(QLineEdit *box, const QString &text);
    bool changed(const QLineEdit *box) const;
    void blankRow(int r);
    void onBarMoved(int value);

    const SlipKind &kind_;
    SlipLines &lines_;
    SlipGridOptions options_;
    std::array<Row, Rows> rows_{};
    QHash<const QLineEdit *, QString> shown_;  // what each box was last given to show
    struct Refused {
        QString text;
        QString why;
    };
    QHash<const QLineEdit *, Refused> refused_;
    int shownFirst_ = 0;
};

}  // namespace zv::slips
