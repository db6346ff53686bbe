#pragma once
// The accounting receivable balance list screen ("会計売掛残高一覧"): the
// month typed, "最新の情報に更新する" rebuilds the month's rows of the
// current office and lists them, "表示する" lists them as stored;
// "画面ｸﾘｱ F1" and F1 clear the screen; the edit menu copies the grid.

#include "accounting/ReceivableList.h"
#include "foundation/ListModel.h"
#include "shell/DispatchRegistry.h"

#include <QDate>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zv::accounting {

class KaikeiZandaka_frm : public QWidget {
    Q_OBJECT
public:
    explicit KaikeiZandaka_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

    // The month in the box, 1 to 12; 0 (after saying so) otherwise.
    int CheckedMonth();
    // Rebuilds (or not) and lists the month in the box.
    void Run(bool rebuild);
    void ShowList();
    void ClearScreen();
    // The last list that found rows on paper (F9), after the printer
    // choice; on the template "A4会計残高一覧表" while AccountingListExcel is on.
    void PrintList();
    void PrintOnTemplate();
    // The grid as shown into a new spreadsheet "会計売掛残高" (F10).
    void ExportList();

    QLineEdit *ebox;
    QPushButton *Command[2];  // 0 rebuild and list, 1 list
    QPushButton *ScrClr;
    QPushButton *PrintBtn;
    QPushButton *DoExcel;
    QTableView *List;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Session session_;  // the office and year the screen was opened for
    RowListModel<ReceivableRow> *rows_;
    bool busy_ = false;
    int listedMonth_ = 0;  // the month of the last list that found rows
    QString listedMonthText_;
    QDate openedOn_;
};

}  // namespace zv::accounting
