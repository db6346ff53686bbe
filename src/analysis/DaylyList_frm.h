#pragma once
// "日報リスト": the office's sales and purchases with their tax, one
// grid row a day over the range of the two date rows. "実行" builds the
// list; the rows leave the window through 編集 コピー (Tab and CR LF text)
// and 全てを選択. Esc or "戻る(Esc)" closes.

#include "analysis/DailyList.h"
#include "foundation/DateRangeBoxes.h"
#include "shell/DispatchRegistry.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace zv {

class DaylyList_frm : public QWidget {
    Q_OBJECT
public:
    // Of the opening's office.
    explicit DaylyList_frm(const ScreenOpening &opening);

    DateRangeBoxes *dates = nullptr;
    QPushButton *Action = nullptr;
    QTableView *List = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *message = nullptr;

    void Action_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Session session_;
    RowListModel<analysis::DailyRow> *days_;
};

}  // namespace zv
