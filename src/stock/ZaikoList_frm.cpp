#include "stock/ZaikoList_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/Help_frm.h"
#include "foundation/ItemQueries.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "print/ExcelGrid.h"
#include "print/PB.h"
#include "print/PrintError.h"
#include "print/Prt_frm.h"
#include "print/dialog.h"
#include "shell/DispatchRegistry.h"
#include "stock/StockListPrint.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace zv::stock {

namespace {

const QString Quantity = QStringLiteral("###,###,##0");
const QString Price = QStringLiteral("#,###,##0.00");


std::optional<QString> lookupWindow(const Session &session, const QString &table, const QString &sup1,
                                    const QString &sup2) {
    if (table == QLatin1String("Hin")) Help_frm::instance().HinWhereOption.clear();
    return Help_frm::choose(session, table, sup1, sup2);
}

}  // namespace

ZaikoList_frm::ZaikoList_frm(const Session &session, Kind kind, QWidget *parent)
    : QWidget(parent),
      lookup([this](const QString &table, const QString &sup1, const QString &sup2) {
          return lookupWindow(list_.session(), table, sup1, sup2);
      }),
      kind_(kind),
      list_(session) {
    setObjectName(daily() ? QStringLiteral("ZaikoNipo_frm") : QStringLiteral("ZaikoList_frm"));
    setWindowTitle(daily() ? QStringLiteral("在庫日報") : QStringLiteral("在庫一覧表"));
    ebox = new QLineEdit(QString::number(QDate::currentDate().month()), this);
    dayBox = new QLineEdit(QString::number(QDate::currentDate().day()), this);
    for (QLineEdit *box : {ebox, dayBox}) {
        box->setMaxLength(2);
        box->setMaximumWidth(50);
    }
    dayBox->setVisible(daily());
    cbox = new QComboBox(this);
    cbox->addItems(StockList::FilterNames());
    Command = new QPushButton(QStringLiteral("最新の情報に更新する"), this);
    DoPrint = new QPushButton(QStringLiteral("印刷 F9"), this);
    DoExcel = new QPushButton(QStringLiteral("エクセル F10"), this);
    List = new QTableWidget(this);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->verticalHeader()->hide();
    QStringList headings{"商品コード", "商品名"};
    if (!extended()) headings << "サイズコード" << "サイズ名";
    headings << (daily() ? "前日末残" : "前月末残") << "仕入" << "売上" << "欠減" << (daily() ? "当日末残" : "当月末残")
             << "仕入原価" << "在庫金額";
    List->setColumnCount(int(headings.size()));
    List->setHorizontalHeaderLabels(headings);
    // The day list has no stocktaking difference.
    List->setColumnHidden(int(headings.indexOf(QStringLiteral("欠減"))), daily());
    connect(Command, &QPushButton::clicked, this, [this] { Command_Click(); });
    connect(DoPrint, &QPushButton::clicked, this, [this] { DoPrint_Click(); });
    connect(DoExcel, &QPushButton::clicked, this, [this] { DoExcel_Click(); });
    for (QWidget *w : std::initializer_list<QWidget *>{ebox, dayBox, cbox, Command, List, DoPrint, DoExcel})
        w->installEventFilter(this);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(daily() ? QStringLiteral("日次在庫一覧表") : QStringLiteral("在庫一覧表"), this));
    top->addWidget(ebox);
    top->addWidget(new QLabel(QStringLiteral("月"), this));
    top->addWidget(dayBox);
    if (daily()) top->addWidget(new QLabel(QStringLiteral("日"), this));
    top->addWidget(new QLabel(QStringLiteral("区分"), this));
    top->addWidget(cbox);
    top->addWidget(Command);
    top->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("ＥＳＣ：戻る  Ｆ１：画面クリア"), this));
    bottom->addStretch(1);
    bottom->addWidget(DoPrint);
    bottom->addWidget(DoExcel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(List, 1);
    layout->addLayout(bottom);
}

bool ZaikoList_frm::extended() const { return list_.session().gExtendedProductList != 0; }

void ZaikoList_frm::Command_Click() {
    const int filter = cbox->currentIndex();
    if (filter == 0 &&
        !Utility::Confirm(QStringLiteral("時間がかかります。実行しますか？"), QStringLiteral("実行"), QStringLiteral("いいえ"))) {
        cbox->setFocus();
        return;
    }
    QStringList codes;
    int kind = filter;
    for (const QString &table : StockList::LookupsOf(filter)) {
        const std::optional<QString> code = lookup(table, codes.value(0), codes.value(1));
        if (!code && filter == 5 && codes.isEmpty()) {
            kind = 0;  // no large class: every product, as the list of all
            break;
        }
        if (!code) return;  // the list and its query stay as they were
        codes << *code;
    }
    const auto number = [](const QLineEdit *box) { return int(Utility::NumCur(box->text()).toLong()); };
    list_.Build(number(ebox), daily() ? number(dayBox) : 0, kind, codes);
    FillList();
}

void ZaikoList_frm::FillList() {
    db::Recordset rows = list_.Read();
    List->setRowCount(0);
    if (rows.isEmpty()) {
        Utility::Alert(QStringLiteral("対象がありません。"));
        return;
    }
    List->setRowCount(rows.recordCount());
    const bool wide = extended();
    for (int r = 0; !rows.eof(); rows.moveNext(), ++r) {
        QStringList cells{Utility::ShownCode(rows.text(QStringLiteral("HinCode")))};
        if (wide) {
            cells << Utility3::HinFullName(list_.session().db(), rows.text(QStringLiteral("HinCode")), QString());
        } else {
            cells << rows.text(QStringLiteral("HinNamae")) << Utility::ShownCode(rows.text(QStringLiteral("SizCode")))
                  << rows.text(QStringLiteral("SizNamae"));
        }
        for (int c = 0; c < cells.size(); ++c) List->setItem(r, c, new QTableWidgetItem(cells[c]));
        const StockList::Values v = list_.ValuesOf(rows);
        const auto figure = [&](int column, const Currency &value, const QString &mask) {
            List->setItem(r, column, Excel::figureItem(Utility::RightFormat(value, mask), QVariant::fromValue(value), mask));
        };
        int column = int(cells.size());
        for (const Currency &q : {v.opening, v.purchases, v.sales}) figure(column++, q, Quantity);
        if (!daily()) figure(column, v.shortage, Quantity);  // the day list has no stocktaking difference
        ++column;
        figure(column++, v.closing, Quantity);
        figure(column++, v.price, Price);
        figure(column, v.value, Quantity);
    }
    List->setFocus();
    List->setCurrentCell(0, 0);
}

void ZaikoList_frm::ClearScreen() {
    List->setRowCount(0);
    list_.Clear();
    ebox->setFocus();
    ebox->selectAll();
}

void ZaikoList_frm::DoPrint_Click() {
    if (!list_.built()) return;
    {
        Prt_frm choice(this, QStringLiteral("在庫一覧表"), StockListPrint::Paper());
        choice.exec();
        if (!choice.Flag) return;
    }
    try {
        StockListPrint::Print(list_, daily(), [](PrintJobState &job) { PB::PrintDocument(job); });
    } catch (const print::PrintError &e) {
        PB::ReportError(e);
    } catch (const db::DbError &e) {
        PB::ReportError(e);
    }
}

void ZaikoList_frm::DoExcel_Click() {
    if (!list_.built()) return;
    Excel::ExportGrid(*List, daily() ? QStringLiteral("日次在庫表(%1月%2日)").arg(list_.month()).arg(list_.day())
                              : QStringLiteral("在庫表"));
    cbox->setFocus();
}

bool ZaikoList_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Escape) {
        if (watched != dayBox) close();
        return true;
    }
    if (watched == ebox || watched == dayBox || watched == cbox) {
        if (!enter) return false;
        QWidget *next = watched == cbox ? static_cast<QWidget *>(Command)
                        : watched == ebox && daily() ? static_cast<QWidget *>(dayBox)
                                                     : cbox;
        next->setFocus();
        return true;
    }
    switch (key) {
    case Qt::Key_F1: ClearScreen(); return true;
    case Qt::Key_F9: DoPrint_Click(); return true;
    case Qt::Key_F10: DoExcel_Click(); return true;
    default: return false;
    }
}

namespace {
const bool monthList = ScreenRegistry::add(QStringLiteral("ZaikoList_frm"), [](const ScreenOpening &o) {
    return new ZaikoList_frm(o.session, ZaikoList_frm::Kind::Month);
});
const bool dayList = ScreenRegistry::add(QStringLiteral("ZaikoNipo_frm"), [](const ScreenOpening &o) {
    return new ZaikoList_frm(o.session, ZaikoList_frm::Kind::Day);
});
}

}  // namespace zv::stock
