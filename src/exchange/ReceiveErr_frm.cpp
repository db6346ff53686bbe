/*
 * Builds a fixed-size layout of title, list, note and button once in the constructor, then leaves
 * the list to be filled separately: fill() turns the refused groups into display lines and hands
 * them to the model the view already shows.
 */
#include "exchange/ReceiveErr_frm.h"

#include "foundation/Fonts.h"
#include "foundation/ListGrid.h"
#include "foundation/SysFunc.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace zv {

ReceiveErr_frm::ReceiveErr_frm(const Currency &screenScale, QWidget *parent)
    : QDialog(parent), lines_(new RowListModel<exchange::RejectedLine>(exchange::rejectedColumns(), this)) {
    setObjectName(QStringLiteral("ReceiveErr_frm"));
    setWindowTitle(QStringLiteral("データ受信"));
    Label1 = new QLabel(QStringLiteral("未転送リスト"), this);
    Label1->setGeometry(TwipsRect(240, 120, 8400, 375));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(Fonts::PGothic(14.25));
    Label1->setStyleSheet(QStringLiteral("color: white; background: #008080; border: 1px solid black;"));
    List = makeListView(this, screenScale, lines_);
    List->setGeometry(TwipsRect(240, 600, 8400, 4200));
    // Keyboard focus stays off the list, so it remains with the button and Enter confirms.
    List->setFocusPolicy(Qt::NoFocus);
    // A reason is shown whole, however long: it takes what the other
    // columns leave of the list's width, and each row grows to the lines
    // its reason wraps to.
    List->horizontalHeader()->setStretchLastSection(true);
    List->setWordWrap(true);
    List->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Label3 = new QLabel(QStringLiteral("内容は、\"エラー.txt\"を参照してください。"), this);
    Label3->setGeometry(TwipsRect(240, 4920, 6000, 300));
    Command = new QPushButton(QStringLiteral("確認"), this);
    Command->setGeometry(TwipsRect(7200, 4890, 1440, 375));
    Command->setDefault(true);
    // Esc goes through QDialog's reject instead, so the two ways of closing give different result
    // codes.
    connect(Command, &QPushButton::clicked, this, &QDialog::accept);
    // The list and the button both end at 8640 twips (240 + 8400, 7200 + 1440), which leaves the
    // left margin of 240 on the right too.
    resize(Twips(8880), Twips(5400));
    Command->setFocus();
}

// The count is read back from the model, so it is of lines listed, not of groups.
int ReceiveErr_frm::fill(const QVector<exchange::RejectedGroup> &groups) {
    lines_->setRows(exchange::rejectedLines(groups));
    return lines_->rowCount();
}

}  // namespace zv
