#pragma once
// "マスター変換": "商品" takes new products from "ｼｮｳﾋﾝﾏｽﾀ.TXT", "得意先"
// new customers from "ﾄｸｲｻｷﾏｽﾀ.TXT" (both in the current folder). The grid
// lists the records the last import added or, when the file was refused,
// each refused line with its reason. Esc closes the screen.

#include "exchange/MasterImport.h"
#include "foundation/ListModel.h"
#include "platform/Currency.h"
#include "shell/DispatchRegistry.h"

#include <QVector>
#include <QWidget>
#include <variant>

class QLabel;
class QPushButton;
class QTableView;

namespace zv {

// A line of the grid: a record the last import added, or a line of the
// file it refused.
using ImportShownLine = std::variant<exchange::AddedRecord, exchange::RefusedLine>;

class XferMaster_frm : public QWidget {
    Q_OBJECT
public:
    explicit XferMaster_frm(const ScreenOpening &opening);

    QLabel *Label1 = nullptr;
    QVector<QPushButton *> Command;  // 0 商品, 1 得意先
    QTableView *List = nullptr;
    QLabel *message = nullptr;

    void Command_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Session session_;  // the office and year the screen was opened for
    void showOutcome(const exchange::ImportOutcome &outcome);

    RowListModel<ImportShownLine> *lines_;
    Currency lastWidth_, lastHeight_;
    bool resizing_ = false;
};

}  // namespace zv
