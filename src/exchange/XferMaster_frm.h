#pragma once
// "マスター変換": "商品" takes new products from "ｼｮｳﾋﾝﾏｽﾀ.TXT", "得意先"
// new customers from "ﾄｸｲｻｷﾏｽﾀ.TXT" (both in the current folder). The grid
// lists the records the last import added or, when the file was refused,
// each refused line with its reason. Esc closes the screen.

#include "shell/DispatchRegistry.h"
#include "platform/Currency.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace zv {

namespace exchange {
struct ImportOutcome;
}

class XferMaster_frm : public QWidget {
    Q_OBJECT
public:
    explicit XferMaster_frm(const ScreenOpening &opening);

    QLabel *Label1 = nullptr;
    QVector<QPushButton *> Command;  // 0 商品, 1 得意先
    QTableWidget *List = nullptr;
    QLabel *message = nullptr;

    void Command_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Session session_;  // the office and year the screen was opened for
    void showOutcome(const exchange::ImportOutcome &outcome);
    void setRows(const QStringList &headings, const QVector<QStringList> &rows);

    Currency lastWidth_, lastHeight_;
    bool resizing_ = false;
};

}  // namespace zv
