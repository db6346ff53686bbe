#pragma once
// The ledger window "元帳": one ledger, newest line first, fifteen rows at
// a time, with the month amounts above it for the customer and supplier
// ledgers. The range dialog (Daichou_frm) prepares it with init and shows
// it; every further 表示 prepares the same window again.
//
//   double-click on a row's date   opens the line's slip (receipts and
//                                  payments in the cash-slip screen)
//   Up, Down on the list           mark a line (the window opens on the list,
//                                  its newest line marked; Down on 印刷 goes
//                                  to the list)
//   Return on the list             opens the marked line's slip
//   印 刷 (F9)                     prints (or fills the template "A4元帳"
//                                  while that option is ticked)
//   エクセル                        exports the lines
//   Esc                            closes

#include "ledgers/lists/LedgerView.h"
#include "shell/DispatchRegistry.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace zv {
class LabelPage;
class MenuSession;
}

namespace zv::lists {

class LedgerLinesModel;
class PageBatch;

class ListDaichou_frm : public QWidget {
    Q_OBJECT
public:
    static constexpr int Rows = 15;

    // Shows the ledgers of the opening's office and year. The option
    // "A4元帳で印刷" is read and ticked on `menu`, the menu's session the
    // window was opened from (without one, on the window's own session).
    explicit ListDaichou_frm(const ScreenOpening &opening, Session *menu = nullptr, QWidget *parent = nullptr);

    // Prepares the window for a ledger. False when the chosen year has no
    // slip file or the range holds neither a line nor a month figure (the
    // user has been told; the ledger shown stays).
    bool init(const LedgerRange &range);
    // The print button's action. With a batch the printer has been chosen
    // and the pages, drawn or on the template, join the batch (the
    // closing-day run).
    void DoAction(PageBatch *batch = nullptr);
    void DoExcel_Click();
    void Hizuke_DblClick(int row);
    // Opens the slip of the ledger's row `row` (not a screen line).
    void openSlipOfRow(int row);
    const LabelPage &page() const { return *page_; }

    const LedgerView &view() const { return view_; }
    bool HasLines() const { return LineCount() > 0; }
    int LineCount() const;
    // The lines shown, read a block at a time as they are shown.
    const LedgerLinesModel &lines() const { return *lines_; }

    QLabel *SheetTitle;
    QLabel *TorName;
    QLabel *tukiBox;
    QLabel *Range[2];
    QLabel *LabelHeader[7];
    QLabel *LabelHValue[7];
    QLabel *Label[8];  // column headings 日付 ... 税抜金額
    // Row r: date, kind, product, size, quantity, unit, price, amount.
    QLabel *Cells[Rows][8];
    QScrollBar *Bar;
    QPushButton *Command;
    QPushButton *DoExcel;
    QCheckBox *SheetOption;  // prints on the template "A4元帳" for the menu's ledgers

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCaptions();
    void showAmounts();
    bool sheetOption() const;
    ListSheetOptions &sheetOptions() { return menu_ ? menu_->gListSheets : session_.gListSheets; }
    const ListSheetOptions &sheetOptions() const { return menu_ ? menu_->gListSheets : session_.gListSheets; }

    Session session_;
    Session *menu_;
    MenuSession *openedBy_;  // the menu whose dispatcher opens a line's slip
    LedgerView view_;
    LedgerLinesModel *lines_;
    LabelPage *page_;
};

}  // namespace zv::lists
