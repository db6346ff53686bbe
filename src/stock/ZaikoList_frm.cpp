/*
 * Shows the stock list in two forms, one for a month and one for a single day, chosen by the kind
 * given at construction. The boxes and the filter are checked, lookups collect the codes the
 * filter needs, and the list object is then built and read into the grid. That object remembers
 * the month and day it was built for. Printing works from it and the Excel export from the grid,
 * and both first make sure the boxes still name the same month and day.
 */
#include "stock/ZaikoList_frm.h"

#include "foundation/BoxRefusal.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/Help_frm.h"
#include "foundation/ItemQueries.h"
#include "foundation/ListGrid.h"
#include "foundation/ListBoxKeys.h"
#include "foundation/ListRoad.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "print/ExcelGrid.h"
#include "print/PB.h"
#include "print/PrintError.h"
#include "print/PrintCatalogue.h"
#include "print/QuantityMask.h"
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
#include <QTableView>
#include <QVBoxLayout>
#include <memory>
#include <utility>

namespace zv::stock {

namespace {

// The refusals of the month and the day the list is made for: the
// monthly list takes every month code of the product ledger, 13 (the
// stock carried into the year) too; the day list a month of the
// calendar, whose days it reads. The boxes are read as every figure box
// reads its text; one that holds no whole number is in no range.
int boxNumber(const QLineEdit *box) { return int(FigureBox::readWhole(box).value_or(0)); }
// An empty or unreadable box reads as 0 and so falls below the range. With last 13 a typed 13
// passes, with last 12 it is refused. An empty string means no refusal.
QString stockListMonthRefusal(const QLineEdit *box, int last) {
    const int month = boxNumber(box);
    return month >= 1 && month <= last ? QString() : Utility::RangeRefusal(QStringLiteral("月"), 1, last);
}
// The range is 1 to 31 whatever the month, as the month box is not looked at here.
QString stockListDayRefusal(const QLineEdit *box) {
    const int day = boxNumber(box);
    return day >= 1 && day <= 31 ? QString() : Utility::RangeRefusal(QStringLiteral("日"), 1, 31);
}

const QString StockListName = print::PrintCatalogue::listed(QStringLiteral("在庫一覧表"));

const QString Quantity = QStringLiteral("###,###,##0");
const QString Price = QStringLiteral("#,###,##0.00");

}  // namespace

// Builds both screens from the same widgets, and the kind decides names, captions and whether the
// day box is seen. No list is built yet, so printing and exporting do nothing until Command_Click
// has run.
ZaikoList_frm::ZaikoList_frm(const Session &session, Kind kind, QWidget *parent)
    : QWidget(parent),
      lookup([this](const QString &table, const QString &sup1, const QString &sup2) {
          return Help_frm::choose(this, list_.session(), table, sup1, sup2);
      }),
      kind_(kind),
      list_(session),
      rows_(new RowListModel<Row>({}, this)) {
    setObjectName(daily() ? QStringLiteral("ZaikoNipo_frm") : QStringLiteral("ZaikoList_frm"));
    setWindowTitle(daily() ? QStringLiteral("在庫日報") : QStringLiteral("在庫一覧表"));
    ebox = new QLineEdit(QString::number(QDate::currentDate().month()), this);
    dayBox = new QLineEdit(QString::number(QDate::currentDate().day()), this);
    for (QLineEdit *box : {ebox, dayBox}) {
        box->setMaxLength(2);
        box->setMaximumWidth(50);
    }
    // The day box exists in the monthly form as well, merely hidden, so code that names it needs
    // no null check. Its value is left out of account there by asking daily().
    dayBox->setVisible(daily());
    cbox = new QComboBox(this);
    // The position in this box is the filter number that Command_Click passes to
    // StockList::LookupsOf and to Build, so the order of the names matters.
    cbox->addItems(StockList::FilterNames());
    Command = new QPushButton(QStringLiteral("最新の情報に更新する"), this);
    DoPrint = new QPushButton(QStringLiteral("印刷 F9"), this);
    DoExcel = new QPushButton(QStringLiteral("エクセル F10"), this);
    // The columns depend on the kind and on the session held by list_, so the model starts without
    // them and gets them here, before the view and showDifference use them.
    rows_->setColumns(columns());
    List = new ListView(this);
    List->setModel(rows_);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->verticalHeader()->hide();
    ListRoad::lay(Command, List);
    // With nothing built yet, the day list starts with its difference column hidden and the
    // monthly list with it shown.
    showDifference();
    connect(Command, &QPushButton::clicked, this, [this] { Command_Click(); });
    connect(DoPrint, &QPushButton::clicked, this, [this] { DoPrint_Click(); });
    connect(DoExcel, &QPushButton::clicked, this, [this] { DoExcel_Click(); });
    // The list type is spelled out because the pointers are of different widget classes, from
    // which a plain braced list could not deduce one type.
    for (QWidget *w : std::initializer_list<QWidget *>{ebox, dayBox, cbox, Command, DoPrint, DoExcel})
        w->installEventFilter(this);
    FigureBox::declare(ebox, QStringLiteral("月"));
    FigureBox::declare(dayBox, QStringLiteral("日"));
    ListBoxKeys::onEnter(cbox, [this] { Command->setFocus(); });
    // A month or day out of range is refused as it is entered, as the list refuses it.
    Utility::RefuseWhenEntered(ebox, [this, last = lastMonth()](const QString &) { return stockListMonthRefusal(ebox, last); });
    Utility::RefuseWhenEntered(dayBox, [this](const QString &) { return stockListDayRefusal(dayBox); });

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

// Works in the order check, confirm, look up, build, fill. Each way out before Build leaves the
// list and the grid as they were, so a cancelled update can still be printed as long as the boxes
// match it.
void ZaikoList_frm::Command_Click() {
    if (!FigureBox::takeAll(this)) return;
    // The month comes first, so with both boxes wrong the month is the one refused. In the monthly
    // form the day's refusal is empty and the hidden box cannot stop the list.
    for (const auto &[box, refusal] : {std::pair{ebox, stockListMonthRefusal(ebox, lastMonth())},
                                       std::pair{dayBox, daily() ? stockListDayRefusal(dayBox) : QString()}})
        if (!refusal.isEmpty()) {
            Utility::RefuseBox(box, refusal);
            return;
        }
    const int filter = cbox->currentIndex();
    // Entry 0 is the list of all products, which is why it alone asks before running.
    if (filter == 0 &&
        !Utility::Confirm(QStringLiteral("時間がかかります。実行しますか？"), QStringLiteral("実行"), QStringLiteral("いいえ"))) {
        cbox->setFocus();
        return;
    }
    QStringList codes;
    // Starts as the chosen filter but may fall back to 0 below, so Build must be given kind and
    // not filter.
    int kind = filter;
    for (const QString &table : StockList::LookupsOf(filter)) {
        // The codes chosen so far are handed to the next lookup. QStringList::value gives an empty
        // string for a position not yet filled, so the first lookup gets two empty ones.
        const std::optional<QString> code = lookup(table, codes.value(0), codes.value(1));
        // Only the first lookup of filter 5 may be left without a choice. Once a code has been
        // taken, codes is no longer empty and cancelling a later lookup gives up the whole update.
        if (!code && filter == 5 && codes.isEmpty()) {
            kind = 0;  // no large class: every product, as the list of all
            break;
        }
        if (!code) return;  // the list and its query stay as they were
        codes << *code;
    }
    // The monthly list passes day 0, so the hidden day box has no say in it.
    list_.Build(boxNumber(ebox), daily() ? boxNumber(dayBox) : 0, kind, codes);
    showDifference();
    FillList();
}

// Must agree with FillList: the extended list has no size columns, and FillList leaves the size
// fields empty for it.
QVector<ListColumn<ZaikoList_frm::Row>> ZaikoList_frm::columns() const {
    QVector<ListColumn<Row>> columns{{.heading = QStringLiteral("商品コード"), .text = [](const Row &r) { return r.hinCode; }},
                                     {.heading = QStringLiteral("商品名"), .text = [](const Row &r) { return r.hinNamae; }}};
    if (!extended())
        columns << ListColumn<Row>{.heading = QStringLiteral("サイズコード"), .text = [](const Row &r) { return r.sizCode; }}
                << ListColumn<Row>{.heading = QStringLiteral("サイズ名"), .text = [](const Row &r) { return r.sizNamae; }};
    // Makes a number column from a member pointer: formatted text for the view, and the bare value
    // with its mask beside it. Value and mask are copied into the functions, which live on in the
    // model.
    const auto figure = [](const QString &heading, Currency StockList::Values::*value, const QString &mask) {
        return ListColumn<Row>{.heading = heading,
                               .text = [value, mask](const Row &r) { return Utility::RightFormat(r.values.*value, mask); },
                               .alignment = Qt::AlignRight,
                               .figure = [value](const Row &r) { return r.values.*value; },
                               .format = mask};
    };
    using V = StockList::Values;
    // Quantities with their tenth where quantities take one, as the print
    // writes them.
    const QString pieces = print::QuantityMask(Quantity, list_.session().gDecimalQuantities != 0);
    // Only the five quantities take the mask with the tenth. The purchase price has its own two
    // decimals, and the stock value stays with whole numbers even where quantities show a tenth.
    columns << figure(daily() ? QStringLiteral("前日末残") : QStringLiteral("前月末残"), &V::opening, pieces)
            << figure(QStringLiteral("仕入"), &V::purchases, pieces) << figure(QStringLiteral("売上"), &V::sales, pieces)
            << figure(QStringLiteral("欠減"), &V::shortage, pieces)
            << figure(daily() ? QStringLiteral("当日末残") : QStringLiteral("当月末残"), &V::closing, pieces)
            << figure(QStringLiteral("仕入原価"), &V::price, Price) << figure(QStringLiteral("在庫金額"), &V::value, Quantity);
    return columns;
}

// A day list has a stocktaking difference only on a day a count stands on.
void ZaikoList_frm::showDifference() {
    // The column is found by its heading because its place varies: it is column 7 with the two
    // size columns and column 5 in the extended list. The heading must therefore stay the same as
    // the one in columns().
    const bool shown = !daily() || (list_.built() && list_.showsDifference());
    for (int c = 0; c < rows_->columnCount(); ++c)
        if (rows_->looks()[c].heading == QStringLiteral("欠減")) List->setColumnHidden(c, !shown);
}

// Reads the built list into the grid and moves the focus to its first row. An empty result also
// replaces the old rows, so the grid never keeps those of the list before.
void ZaikoList_frm::FillList() {
    QVector<Row> rows;
    QStringList hinCodes;  // of the extended list, named once the rows are read
    const bool wide = extended();
    list_.ForEachRow([&](const db::Recordset &read) {
        const QString hinCode = read.textAt(StockList::HinCode);
        Row row{.hinCode = Utility::ShownCode(hinCode), .values = list_.ValuesOf(read)};
        if (wide) {
            // The stored code is kept apart because the row holds only the shown form, while the
            // name is looked up by the stored one. One code is added for each row, so the same
            // index fits both lists.
            hinCodes << hinCode;
        } else {
            row.hinNamae = read.textAt(StockList::HinNamae);
            row.sizCode = Utility::ShownCode(read.textAt(StockList::SizCode));
            row.sizNamae = read.textAt(StockList::SizNamae);
        }
        rows.push_back(std::move(row));
    });
    // Without the extended list hinCodes is empty and the loop does nothing, as the names were
    // already read with the rows.
    for (int r = 0; r < hinCodes.size(); ++r)
        rows[r].hinNamae = Utility3::HinFullName(list_.session().db(), hinCodes[r], QString());
    rows_->setRows(std::move(rows));
    if (rows_->rowCount() == 0) {
        Utility::Alert(QStringLiteral("対象がありません。"));
        return;
    }
    List->setFocus();
    List->setCurrentIndex(rows_->index(0, 0));
}

// The difference column is set after list_.Clear, since showDifference asks whether a list is
// built. The typed month, day and filter stay as they are.
void ZaikoList_frm::ClearScreen() {
    rows_->clear();
    list_.Clear();
    showDifference();
    ebox->setFocus();
    ebox->selectAll();
}

// Whether the month (and day) boxes name the list shown: a month typed
// over and printed or exported at once is refused in its box, rather than
// handing over the list of the month shown before.
bool ZaikoList_frm::listOfTheBoxes() {
    if (!FigureBox::takeAll(this)) return false;
    // The month is compared first, then the day in the day list only; null means that both fit.
    // With a list of March and 4 typed over it, the month box is refused and the message names 3月.
    QLineEdit *box = boxNumber(ebox) != list_.month() ? ebox : daily() && boxNumber(dayBox) != list_.day() ? dayBox : nullptr;
    if (!box) return true;
    Utility::RefuseBox(box, QStringLiteral("「%1」が一覧の%2と違います。\n「最新の情報に更新する」で一覧を作り直してください。")
                                .arg(box == ebox ? QStringLiteral("月") : QStringLiteral("日"),
                                     box == ebox ? QStringLiteral("%1月").arg(list_.month())
                                                 : QStringLiteral("%1日").arg(list_.day())));
    return false;
}

void ZaikoList_frm::DoPrint_Click() {
    // built() is asked first: before any list was made there is no month to compare, and the key
    // or button simply does nothing.
    if (!list_.built() || !listOfTheBoxes()) return;
    {
        // The inner block ends the dialog's life before printing starts. Leaving it without its
        // Flag set prints nothing.
        Prt_frm choice(this, StockListName, StockListPrint::Paper());
        choice.exec();
        if (!choice.Flag) return;
    }
    try {
        // Failures of the printer and of the database are both reported here, which keeps these
        // exceptions from passing out through the Qt event handler that called this.
        StockListPrint::Print(list_, [](PrintJobState &job) { PB::PrintDocument(job); });
    } catch (const print::PrintError &e) {
        PB::ReportError(e);
    } catch (const db::DbError &e) {
        PB::ReportError(e);
    }
}

void ZaikoList_frm::DoExcel_Click() {
    if (!list_.built() || !listOfTheBoxes()) return;
    // The file of the day list is named after the list's own month and day, such as 日次在庫表(3月5日),
    // which listOfTheBoxes has just found equal to the boxes.
    Excel::ExportGrid(*List, daily() ? QStringLiteral("日次在庫表(%1月%2日)").arg(list_.month()).arg(list_.day())
                              : QStringLiteral("在庫表"));
    cbox->setFocus();
}

// Handles keys for the boxes and the three buttons, while the grid is not watched. Esc closes from
// any of them. The boxes otherwise take only Enter here, and the function keys are answered on the
// buttons.
bool ZaikoList_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (watched == ebox || watched == dayBox || watched == cbox) {
        if (!enter) return false;
        // Enter leads from the month to the day in the day list, or straight to the filter in the
        // monthly one, and from the filter to the update button. The casts give the branches a
        // common pointer type.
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
// Two registered names open the same class, and the kind given here is the only difference between
// them.
const bool monthList = ScreenRegistry::add(QStringLiteral("ZaikoList_frm"), [](const ScreenOpening &o) {
    return new ZaikoList_frm(o.session, ZaikoList_frm::Kind::Month);
});
const bool dayList = ScreenRegistry::add(QStringLiteral("ZaikoNipo_frm"), [](const ScreenOpening &o) {
    return new ZaikoList_frm(o.session, ZaikoList_frm::Kind::Day);
});
}

}  // namespace zv::stock
