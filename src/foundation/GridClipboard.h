#pragma once
// The edit-menu helpers of the list grids: "全てを選択" (Ctrl+A) and
// "コピー" (Ctrl+C). The copy is plain text, cells separated by Tab and
// every row ended by CR LF, as spreadsheets read it.

class QTableView;
class QString;
class QWidget;

namespace zv::Utility {

// Selects every cell (the column heads are no cells) and makes the first current.
void GridSelectAll(QTableView *grid);
// The selected block as text (the current cell when nothing is selected).
QString GridSelectionText(const QTableView *grid);
// Puts GridSelectionText on the clipboard.
void GridToClipboard(const QTableView *grid);
// The list windows' menu 編集 on the form: コピー (Ctrl+C) copies and puts
// the cursor on the first cell, 全てを選択 (Ctrl+A) selects every cell.
void AddGridEditMenu(QWidget *form, QTableView *grid);

}  // namespace zv::Utility
