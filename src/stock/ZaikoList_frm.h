#pragma once
// The stock lists: "在庫一覧表" of a month code, and "在庫日報" (title
// 日次在庫一覧表) of one day of a month. With a filter kind,
// "最新の情報に更新する" lists the stock of every matching product size
// of the office (a day list with the stocktaking difference column only
// on a day a count stands on); F9 prints it (only the stock value is totalled), F10
// exports the list as shown ("在庫表", "日次在庫表(M月D日)"), F1 clears
// it, Esc closes.

#include "foundation/ListModel.h"
#include "stock/StockList.h"

#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zv::stock {

class ZaikoList_frm : public QWidget {
    Q_OBJECT
public:
    // A lookup: the table and its parent codes; the code chosen, or
    // nothing when it was cancelled.
    using Lookup = std::function<std::optional<QString>(const QString &table, const QString &sup1, const QString &sup2)>;

    enum class Kind { Month, Day };
    ZaikoList_frm(const Session &session, Kind kind, QWidget *parent = nullptr);

    void Command_Click();
    void ClearScreen();
    void DoPrint_Click();
    void DoExcel_Click();

    Lookup lookup;
    const StockList &list() const { return list_; }

    QLineEdit *ebox;      // month
    QLineEdit *dayBox;    // day (the day list only)
    QComboBox *cbox;
    QPushButton *Command, *DoPrint, *DoExcel;
    QTableView *List;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A listed product size: its codes and names as shown, and its figures.
    struct Row {
        QString hinCode = {}, hinNamae = {}, sizCode = {}, sizNamae = {};
        StockList::Values values = {};
    };
    QVector<ListColumn<Row>> columns() const;
    void showDifference();
    bool listOfTheBoxes();
    void FillList();
    bool extended() const;
    bool daily() const { return kind_ == Kind::Day; }
    // The last month code the month box takes.
    int lastMonth() const { return daily() ? 12 : 13; }

    Kind kind_;
    StockList list_;
    RowListModel<Row> *rows_;
};

}  // namespace zv::stock
