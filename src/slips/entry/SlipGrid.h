#pragma once
// The six grid rows of the slip screen and the scroll bar that moves them
// over the line buffer: row r shows slot Bar.value() + r. The controls are
// the form's own (control arrays by row), laid out in twips.
//
// The boxes only show the slot's values. When rows are stored back, a box
// whose text is still the one shown leaves the slot's value as it is; only
// a text the user changed is read (numbers through NumCur), so nothing is
// ever re-read from a formatted or cut text.

#include "slips/entry/SlipLines.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace zv::slips {

struct SlipKind;

struct SlipGridOptions {
    bool twoDecimalAmounts = false;
    bool decimalQuantities = false;
    bool lineRemarks = false;
    bool extendedProductList = false;
    bool longProductNames = false;
    bool hideSizes = false;  // invoice layout 12
    // The options as the settings stand.
    static SlipGridOptions fromSettings();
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
    };

    // Makes the rows on `form` from the top `top` (twips) for the kind's
    // line kinds; the caption label `Label(4)` over the tax column may be
    // given to be renamed with the remark boxes.
    SlipGrid(QWidget *form, const SlipKind &kind, SlipLines &lines, const SlipGridOptions &options, int top,
             QLabel *taxCaption);

    Row &row(int r) { return rows_.at(r); }
    QScrollBar *Bar;
    int firstSlot() const;
    const SlipGridOptions &options() const { return options_; }

    // The units (Tni: name and code) every unit combo lists.
    void fillUnits(const QList<QPair<QString, int>> &units);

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

    // Display masks.
    QString quantityMask() const;
    QString amountMask() const;
    static QString priceMask() { return QStringLiteral("###,###,##0.00"); }

signals:
    // The window moved (the rows were stored and shown again).
    void windowMoved();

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
    int shownFirst_ = 0;
};

}  // namespace zv::slips
