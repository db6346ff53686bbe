#include "slips/entry/Posting_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/NumberMask.h"
#include "foundation/SysFunc.h"
#include "foundation/Values.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

namespace zv::slips {

namespace {

enum Column { No = 0, Quantity, Date, Dno, HinNamae, SizNamae, Open, Unit, UTanka, UGaku };
const QString QuantityMask = QStringLiteral("###,##0");
const QString DoneText = QStringLiteral("Del");

}  // namespace

Posting_frm::Posting_frm(const QString &partnerSide, const QString &partnerName, const QVector<OpenLine> &lines,
                         int freeLines, const QMap<int, QString> &units, const Settings &settings, QWidget *parent)
    : ListWindow(QStringLiteral("伝票の転記"), 10875, 6315, settings, parent),
      itsCount(freeLines),
      lines_(lines),
      marks_(lines.size()),
      freeLines_(freeLines) {
    setObjectName(QStringLiteral("Posting_frm"));
    heading(partnerSide, 420, 180, 1035, 315, QStringLiteral("rgb(0,128,0)"));
    valueBox(partnerName, 1620, 180, 3735, 315);
    Counter = heading(QString(), 5580, 180, 5115, 315, QStringLiteral("rgb(0,0,255)"));
    Counter->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    placeGrid({QStringLiteral("番号"), QStringLiteral("転記数"), QStringLiteral("日付"), QStringLiteral("伝票No."),
               QStringLiteral("商品名"), QStringLiteral("サイズ名"), QStringLiteral("個数"), QStringLiteral("単位"),
               QStringLiteral("単価"), QStringLiteral("金額")},
              {450, 800, 910, 650, 2200, 2000, 780, 520, 970, 970}, 120, 780, 10605, 4965);
    QVector<QStringList> rows;
    for (int i = 0; i < lines_.size(); ++i) {
        const OpenLine &o = lines_[i];
        rows.append({QString::number(i + 1), QString(), o.hizuke.toString(QStringLiteral("yyyy/MM/dd")),
                     QString::number(o.source.dno), o.hinNamae, o.sizNamae, Utility::RightFormat(o.open, QuantityMask),
                     units.value(o.tniCode), Utility::RightFormat(o.uTanka, QStringLiteral("#,###,##0.##")),
                     Utility::RightFormat(o.uGaku, QStringLiteral("###,###,##0"))});
    }
    fillRows(rows, {}, {No, Quantity, Dno, Open, UTanka, UGaku});
    if (!rows.isEmpty()) List->setCurrentCell(0, Quantity);
    heading(QStringLiteral("スペースキーで転記する個数を入力します。リターンキーで実行、ESCで中断です。"
                           "DELで、次回から表示しません。"),
            240, 6000, 10395, 255, QStringLiteral("rgb(192,64,0)"));
    CountDisplay();
}

void Posting_frm::CountDisplay() {
    Counter->setText(QStringLiteral("残り、%1 行転記できます。").arg(itsCount));
}

void Posting_frm::showMark(int row) {
    const Mark &m = marks_[row];
    QTableWidgetItem *cell = List->item(row, Quantity);
    cell->setText(m.done ? DoneText : m.quantity.isZero() ? QString() : Utility::RightFormat(m.quantity, QuantityMask));
    cell->setData(Qt::UserRole, m.quantity.toVariant());
}

void Posting_frm::AskQuantity() {
    const int row = List->currentRow();
    if (row < 0 || row >= marks_.size()) return;
    Mark &m = marks_[row];
    const QString answer = Utility::Request(QStringLiteral("転記する数を入力して下さい。"),
                                            Utility::TrimStr(m.quantity.isZero() ? lines_[row].open : m.quantity));
    Currency typed;
    if (!Currency::parse(QString(answer).remove(',').trimmed(), &typed)) {
        Utility::Alert(QStringLiteral("転記する数は数値で入力して下さい。"));
        return;
    }
    const Currency q = typed.rounded(0, RoundMode::HalfEven);
    const bool had = !m.quantity.isZero();
    if (!had && !q.isZero() && itsCount <= 0) {
        Utility::Alert(NoMoreFreeLinesMessage(freeLines_));
        return;
    }
    if (had && q.isZero()) ++itsCount;
    if (!had && !q.isZero()) --itsCount;
    m.quantity = q;
    m.done = false;
    showMark(row);
    CountDisplay();
}

void Posting_frm::ToggleDone() {
    const int row = List->currentRow();
    if (row < 0 || row >= marks_.size()) return;
    Mark &m = marks_[row];
    if (!m.quantity.isZero()) ++itsCount;  // the row gives its slip line back
    m.quantity = Currency();
    m.done = !m.done;
    showMark(row);
    CountDisplay();
}

QVector<LinePick> Posting_frm::picks() const {
    QVector<LinePick> list;
    for (int i = 0; i < marks_.size(); ++i)
        if (!marks_[i].quantity.isZero()) list.append({lines_[i], marks_[i].quantity});
    return list;
}

QVector<TransferMark> Posting_frm::doneMarks() const {
    QVector<TransferMark> list;
    for (int i = 0; i < marks_.size(); ++i)
        if (marks_[i].done) {
            const LineSource &s = lines_[i].source;
            list.append({s.table, s.dno, s.eda});
        }
    return list;
}

bool Posting_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == List && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Space: AskQuantity(); return true;
        case Qt::Key_Delete: ToggleDone(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            itsFlg = true;
            accept();
            return true;
        default: break;
        }
    }
    return ListWindow::eventFilter(watched, event);
}

}  // namespace zv::slips
