#pragma once
// Customers' product codes ("相手先コード"): the products registered under
// one counterpart code, candidates gathered by department group,
// department, classes or one product code, marks to register, move or
// remove, and the save of the marks. The rows and what the buttons do
// with them are AiteCodeSheet's; this window shows them and takes the
// clicks and keys.

#include "foundation/ListModel.h"
#include "foundation/Session.h"
#include "foundation/UnsavedWork.h"
#include "masters/products/AiteCodeSheet.h"

#include <QVector>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zv {

struct ScreenOpening;

class AiteCode_frm : public QWidget {
    Q_OBJECT
public:
    explicit AiteCode_frm(const ScreenOpening &opening);

    // Grid columns; the last two are hidden sort keys.
    enum Column { ColCheck, ColHin, ColName, ColState, ColAite, ColHinAite, ColAiteHin, ColumnCount };

    QVector<QLineEdit *> ebox;       // 0 counterpart code, 1 product code
    QVector<QComboBox *> cbox;       // group, department, large, middle, small class
    QLabel *sHinNamae = nullptr;
    QLabel *message = nullptr;
    QTableView *List = nullptr;  // the sheet's rows under their headings
    QVector<QPushButton *> Command;  // by index as the buttons are numbered

    const products::AiteCodeSheet &sheet() const { return sheet_; }

    void ShowRegistered();
    void AddProducts();
    void SaveMarks();
    void ClearScreen();
    // A click on the grid as the operator sees it: row 0 is the heading
    // line (sorts by the product or counterpart code), row r the sheet's
    // row r - 1 (its check column toggles the mark).
    void List_Click(int row, int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Marks not yet saved go only when the operator agrees.
    void closeEvent(QCloseEvent *event) override;

private:
    // True when the sheet holds no mark left unsaved, or the operator
    // agrees to drop the marks as `how` would.
    bool mayDropMarks(Dropping how);
    void fillGrid();
    void progress(int i, int n);
    bool fieldKey(QWidget *field, int key);
    // The same, an engine error told.
    bool reportedFieldKey(QWidget *field, int key);
    void comboLookup(int index);
    void fillDependent(int index);
    products::ProductFilter filter() const;

    Session session_;
    products::AiteCodeSheet sheet_;
    RowListModel<products::AiteRow> *rows_;
};

}  // namespace zv
