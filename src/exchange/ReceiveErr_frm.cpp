#include "exchange/ReceiveErr_frm.h"

#include "foundation/Fonts.h"
#include "foundation/SysFunc.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace zv {

ReceiveErr_frm::ReceiveErr_frm(const Currency &screenScale, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ReceiveErr_frm"));
    setWindowTitle(QStringLiteral("データ受信"));
    Label1 = new QLabel(QStringLiteral("未転送リスト"), this);
    Label1->setGeometry(TwipsRect(240, 120, 8400, 375));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(Fonts::PGothic(14.25));
    Label1->setStyleSheet(QStringLiteral("color: white; background: #008080; border: 1px solid black;"));
    List = new QTableWidget(0, 4, this);
    List->setObjectName(QStringLiteral("List"));
    List->setGeometry(TwipsRect(240, 600, 8400, 4200));
    List->setHorizontalHeaderLabels(
        {QStringLiteral("番号"), QStringLiteral("商品コード"), QStringLiteral("商品名"), QStringLiteral("理由")});
    List->verticalHeader()->hide();
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->setFocusPolicy(Qt::NoFocus);
    QFont f = List->font();
    f.setPointSizeF(9 * screenScale.toDouble());
    List->setFont(f);
    const int widths[] = {800, 2500, 2500, 2400};
    for (int c = 0; c < 4; ++c) List->setColumnWidth(c, ScaledTwips(widths[c], screenScale));
    List->verticalHeader()->setDefaultSectionSize(ScaledTwips(240, screenScale));
    Label3 = new QLabel(QStringLiteral("内容は、\"エラー.txt\"を参照してください。"), this);
    Label3->setGeometry(TwipsRect(240, 4920, 6000, 300));
    Command = new QPushButton(QStringLiteral("確認"), this);
    Command->setGeometry(TwipsRect(7200, 4890, 1440, 375));
    Command->setDefault(true);
    connect(Command, &QPushButton::clicked, this, &QDialog::accept);
    resize(Twips(8880), Twips(5400));
    Command->setFocus();
}

int ReceiveErr_frm::fill(const QVector<exchange::RejectedGroup> &groups) {
    int filled = 0;
    for (const exchange::RejectedGroup &g : groups) {
        List->setRowCount(filled + int(g.rows.size()));
        for (int i = 0; i < g.rows.size(); ++i) {
            const exchange::RejectedRow &r = g.rows[i];
            const QStringList cells{QString::number(i + 1), r.hinCode, r.hinNamae, exchange::refusalReason(g, r)};
            for (int c = 0; c < 4; ++c) List->setItem(filled + i, c, new QTableWidgetItem(cells[c]));
        }
        filled += int(g.rows.size());
    }
    if (filled > 0) List->setCurrentCell(0, 0);
    return filled;
}

}  // namespace zv
