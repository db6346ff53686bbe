#pragma once
// The item totals window ("商品別集計"), for "商品別売上集計" (kind "Uri")
// and "商品別仕入集計" (any other kind, purchases): the date range and the
// partner, "最新の情報に更新" to total, ten rows a page with the scroll bar
// and the totals line, the print ("売上印刷"/"仕入印刷") and the book
// ("エクセル").

#include "analysis/ItemTotals.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace zv {

class DaylyItems_frm : public QWidget {
    Q_OBJECT
public:
    explicit DaylyItems_frm(const QString &kind);

    static constexpr int PageRows = 10;
    static constexpr int Columns = 13;

    QLabel *Title = nullptr;
    QLineEdit *sNen = nullptr, *sTuki = nullptr, *sHi = nullptr;
    QLineEdit *eNen = nullptr, *eTuki = nullptr, *eHi = nullptr;
    QLineEdit *eTorCode = nullptr;
    QLabel *sTorNamae = nullptr;
    QVector<QLabel *> totals;
    QScrollBar *Bar = nullptr;
    QPushButton *ListUp = nullptr;
    QPushButton *prtDays = nullptr;
    QPushButton *DoExcel = nullptr;
    QLabel *cell(int row, int column) const { return rows_[row][column]; }

    bool HasResult() const { return result_.hasResult(); }
    void Refresh();
    void ShowPage(int position);
    void Print();
    void Export();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ClearRows();
    void partnerEntered();
    void partnerLookup();
    QVector<QLineEdit *> boxes() const;

    bool sales_;
    analysis::ItemTotals result_;
    QLabel *rows_[PageRows][Columns] = {};
};

}  // namespace zv
