#pragma once
// What the history lists share: the button "最新の情報に更新" that runs
// the search, "閉じる", the read-only grid and the menu 編集 (コピー copies
// the selection as Tab and CR LF text and puts the cursor on the first
// row, 全てを選択 selects every cell). Esc closes the window from any
// control; in the grid Left and Right do not move the cursor and Up on
// the first row goes to "最新の情報に更新". The window follows the user's
// resizing.

#include "analysis/Histories.h"
#include "shell/DispatchRegistry.h"

#include <QVector>
#include <QWidget>

class QPushButton;
class QTableView;

namespace zv::analysis {

class PartnerBoxes;

class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    QPushButton *Action = nullptr;
    QPushButton *Command = nullptr;
    QTableView *List = nullptr;

    virtual void Action_Click() = 0;

protected:
    // The buttons top right, the grid under the entry area; the lists are
    // of the opening's office and year.
    HistoryWindow(const QString &formName, const ScreenOpening &opening);
    // The class, partner and place lists at the top; the last leads to
    // Action, Esc in them closes the window.
    PartnerBoxes *addPartnerBoxes();

    // The list's columns (the lines stay).
    void setColumns(QVector<ListColumn<HistoryLine>> columns);
    // Replaces the lines; the grid takes the focus.
    void showLines(QVector<HistoryLine> lines);

    bool eventFilter(QObject *watched, QEvent *event) override;

    Session session_;

private:
    RowListModel<HistoryLine> *lines_;
};

}  // namespace zv::analysis
