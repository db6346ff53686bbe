#pragma once
// "帳端": the period summary per customer ("売上明細表"), supplier
// ("仕入明細表") or slip staff ("担当者別売上"). The dates and the order
// are read when "最新の情報に更新する" runs; the grid shows one row per
// code with the profit rate and a totals row. The rows are kept in a work
// table of the window's own, so another summary window run meanwhile
// never changes what this one prints or saves. F1 clears the screen, F9
// prints them in the chosen order, F10 saves the grid as a book named
// after the title. Esc closes.

#include "analysis/PeriodSummary.h"
#include "foundation/DateRangeBoxes.h"
#include "shell/DispatchRegistry.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace zv {

class Chouha_frm : public QWidget {
    Q_OBJECT
public:
    // The summary of the opening's kind for its office and year.
    explicit Chouha_frm(const ScreenOpening &opening);

    QLabel *Title = nullptr;
    DateRangeBoxes *dates = nullptr;
    QComboBox *cbox = nullptr;
    QPushButton *Command = nullptr;
    QTableView *List = nullptr;
    QLabel *message = nullptr;

    analysis::SummaryMode mode() const { return mode_; }
    // The window's own work table.
    const QString &workTable() const { return work_.name(); }
    void FillSummaryTable();
    void ClearScreen();
    void PrintSummary();
    void ExportSummary();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowSummaryTable();
    analysis::SummaryOrder order() const;
    bool handleFunctionKey(int key);

    Session session_;
    analysis::SummaryMode mode_;
    analysis::SummaryWorkTable work_;
    RowListModel<analysis::SummaryListRow> *rows_;
};

}  // namespace zv
