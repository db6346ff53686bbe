/*
 * Runs the ledger window: it lays out the labels and buttons, loads a ledger, and hands it to
 * printing, export or the slip screens. init does the loading. It links another year's tables when
 * the range needs them, builds a LedgerView, and only then replaces view_, from which the
 * captions, amounts and lines are refreshed. The later actions read that same view_, so what is
 * printed or exported is the ledger last accepted by init. A click or key on a line ends in
 * openSlipOfRow, which works with ledger rows, not screen lines.
 */
#include "ledgers/lists/ListDaichou_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/LabelPage.h"
#include "foundation/ListRoad.h"
#include "foundation/NumberMask.h"
#include "ledgers/lists/LedgerLines.h"
#include "ledgers/lists/LedgerLinesModel.h"
#include "ledgers/lists/LedgerPrint.h"
#include "ledgers/lists/LedgerSheets.h"
#include "ledgers/lists/LedgerYearLinks.h"
#include "ledgers/lists/ListPrinting.h"
#include "print/Excel.h"
#include "ledgers/lists/SheetOptions.h"
#include "ledgers/lists/SlipOpening.h"
#include "print/PB.h"
#include "print/PrintDelivery.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zv::lists {

namespace {

// Caption i belongs to figure i of the list built in showAmounts, so both caption arrays and that
// list have to keep the same order.
const char *const CustomerCaptions[] = {"前回請求額", "入 金 額", "繰 越 金 額", "売 上 金 額",
                                        "返品値引等", "消 費 税 額", "税込売掛残高"};
const char *const SupplierCaptions[] = {"前回仕入額", "支払額", "繰 越 金 額", "仕入金額",
                                        "返品値引等", "消 費 税 額", "税込買掛残高"};
// Indexed by the model's column numbers, as are Label and each row of Cells.
const char *const Headings[] = {"日付", "区分", "品名", "サイズ", "数量", "単位", "単価", "税抜金額"};
using Cell = LedgerLinesModel::Column;

}  // namespace

// The session is held by value, but menu_ stays a pointer so that ticking the sheet option changes
// the menu's own session. A menu passed in therefore has to outlive the window.
ListDaichou_frm::ListDaichou_frm(const ScreenOpening &opening, Session *menu, QWidget *parent)
    : QWidget(parent), session_(opening.session), menu_(menu), openedBy_(opening.menu) {
    setObjectName(QStringLiteral("ListDaichou_frm"));
    setWindowTitle(QStringLiteral("元帳"));
    SheetTitle = new QLabel(this);
    TorName = new QLabel(this);
    tukiBox = new QLabel(this);
    for (QLabel *&l : Range) l = new QLabel(this);
    auto *top = new QHBoxLayout;
    top->addWidget(SheetTitle);
    top->addWidget(TorName, 1);
    top->addWidget(tukiBox);
    top->addWidget(Range[0]);
    top->addWidget(Range[1]);

    auto *amounts = new QGridLayout;
    for (int i = 0; i < 7; ++i) {
        LabelHeader[i] = new QLabel(this);
        LabelHValue[i] = new QLabel(this);
        LabelHValue[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amounts->addWidget(LabelHeader[i], 0, i);
        amounts->addWidget(LabelHValue[i], 1, i);
    }

    auto *grid = new QGridLayout;
    for (int c = 0; c < 8; ++c) {
        Label[c] = new QLabel(QString::fromUtf8(Headings[c]), this);
        grid->addWidget(Label[c], 0, c);
    }
    // Holds the same label pointers as Cells, grouped by row, because LabelPage fills the labels
    // while showCaptions reaches them through Cells.
    QVector<QVector<QLabel *>> lines;
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < 8; ++c) {
            QLabel *cell = new QLabel(this);
            // Quantity, unit price and amount are figures and go to the right; the unit between
            // them is text and stays left.
            if (c >= Cell::Quantity && c != Cell::Unit) cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(cell, r + 1, c);
            Cells[r][c] = cell;
        }
        lines << QVector<QLabel *>(std::begin(Cells[r]), std::end(Cells[r]));
    }
    grid->setColumnStretch(Cell::Product, 1);
    Bar = new QScrollBar(Qt::Vertical, this);
    lines_ = new LedgerLinesModel(this);
    page_ = new LabelPage(lines, this);
    page_->showChangesOnly(Cell::Date);
    page_->setScrollBar(Bar);
    page_->setModel(lines_);
    // A double-click reports a screen line, which Hizuke_DblClick turns into a ledger row. The
    // rowChosen signal below already carries a ledger row and goes straight to openSlipOfRow.
    connect(page_, &LabelPage::doubleClicked, this, [this](int line, int column) {
        if (column == Cell::Date) Hizuke_DblClick(line);
    });
    connect(page_, &LabelPage::rowChosen, this, [this](int row) { openSlipOfRow(row); });
    auto *body = new QHBoxLayout;
    body->addLayout(grid, 1);
    body->addWidget(Bar);

    Command = new QPushButton(QStringLiteral("印 刷  (F9)"), this);
    DoExcel = new QPushButton(QStringLiteral("エクセル"), this);
    SheetOption = new QCheckBox(QStringLiteral("A4元帳で印刷"), this);
    connect(Command, &QPushButton::clicked, this, [this] { DoAction(); });
    connect(DoExcel, &QPushButton::clicked, this, [this] { DoExcel_Click(); });
    // The box is visible for "Tdc" and "Sdc" alone, so any kind but "Sdc" can be taken as the
    // customer ledger here. This holds only while showCaptions keeps its own changes of the box
    // from firing the signal.
    connect(SheetOption, &QCheckBox::toggled, this, [this](bool on) {
        SheetOptions::set(sheetOptions(), view_.range.kind == QLatin1String("Sdc") ? QStringLiteral("Sdc") : QStringLiteral("Tdc"), on);
    });
    for (QWidget *w : {static_cast<QWidget *>(Command), static_cast<QWidget *>(Bar), static_cast<QWidget *>(DoExcel)})
        w->installEventFilter(this);
    page_->setKeys(Bar);
    ListRoad::lay(Command, page_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(
        QStringLiteral("印刷用紙　：　ドットプリンター　　レーザー =　Ｂ４横　を選択して下さい。"), this));
    buttons->addStretch(1);
    buttons->addWidget(SheetOption);
    buttons->addWidget(DoExcel);
    buttons->addWidget(Command);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(amounts);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}

// Everything that can refuse the range comes before view_ is assigned, so a refusal leaves the
// captions, amounts and lines as they were.
bool ListDaichou_frm::init(const LedgerRange &range) {
    QString file;
    const long year = range.year(session_.gNendo);
    const bool otherYear = range.otherYear(session_.gNendo);
    // Tested before the links are dropped, so a year without slips ends here with the present
    // links untouched.
    if (otherYear && !LedgerYearLinks::Exists(session_.db(), year, &file)) {
        Utility::Alert(QStringLiteral("%1年度の伝票データが見つかりません。\n%2").arg(year).arg(file));
        return false;
    }
    // Linked tables carry the same "Etc" names whatever their year, so old links have to go before
    // new ones are made. A range in the working year drops them too and links nothing.
    LedgerYearLinks::DropAll(session_.db());
    if (otherYear) LedgerYearLinks::Link(session_.db(), range.kind, year, nullptr);
    LedgerView view = LedgerView::Make(session_, range);
    // A range with neither a line nor a figure of its month has nothing to
    // show: the window is not opened on it, and what it showed stays.
    if (LedgerLinesModel::Count(view) == 0 && !(view.amounts && view.amounts->anyFigure())) {
        Utility::Alert(QStringLiteral("対象がありません。"));
        return false;
    }
    // The local view is moved from here on; the three refresh steps below read view_, which must
    // be set first.
    view_ = std::move(view);
    showCaptions();
    showAmounts();
    lines_->showLedger(view_);
    return true;
}

int ListDaichou_frm::LineCount() const { return lines_->rowCount(); }

// A range is either by month or by dates: the month label shows for the first, the from and to
// labels for the second.
void ListDaichou_frm::showCaptions() {
    const LedgerRange &r = view_.range;
    SheetTitle->setText(LedgerLines::Title(r.kind));
    TorName->setText(view_.partnerCaption);
    tukiBox->setVisible(!r.byDates);
    tukiBox->setText(view_.monthCaption);
    Range[0]->setText(view_.fromCaption);
    Range[1]->setText(view_.toCaption);
    for (QLabel *l : Range) l->setVisible(r.byDates);
    const bool extended = session_.gExtendedProductList != 0;
    Label[Cell::Size]->setText(session_.gLongProductNames && !extended ? QStringLiteral("ｻｲｽﾞ") : QStringLiteral("サイズ"));
    // The extended product list does without the size column, so its heading and the cells of all
    // the rows are hidden together.
    Label[Cell::Size]->setVisible(!extended);
    for (auto &row : Cells) row[Cell::Size]->setVisible(!extended);
    const bool sheetKind = r.kind == QLatin1String("Tdc") || r.kind == QLatin1String("Sdc");
    SheetOption->setVisible(sheetKind);
    // Without the block, setChecked would fire toggled and write to the options. For example, with
    // the option ticked for "Tdc", showing a "Jdc" ledger unticks the box, and the handler,
    // treating every kind but "Sdc" as "Tdc", would switch the customer ledger's option off.
    SheetOption->blockSignals(true);
    SheetOption->setChecked(sheetOption());
    SheetOption->blockSignals(false);
}

void ListDaichou_frm::showAmounts() {
    const bool customer = view_.range.customerSide();
    // Stays empty when the view has no amounts, and each figure then reads "-" instead of a
    // misleading 0. Whether the row is visible at all is a separate matter, decided by
    // amountsShown.
    QList<Currency> values;
    if (const auto &a = view_.amounts)
        values = {a->zenkai, a->nyukin, a->carried(), a->gaku, a->returns, a->zei, a->balance()};
    for (int i = 0; i < 7; ++i) {
        LabelHeader[i]->setText(QString::fromUtf8(customer ? CustomerCaptions[i] : SupplierCaptions[i]));
        LabelHValue[i]->setText(values.isEmpty() ? QStringLiteral("-")
                                                 : Utility::RightFormat(values[i], QStringLiteral("###,###,##0")));
        LabelHeader[i]->setVisible(view_.amountsShown);
        LabelHValue[i]->setVisible(view_.amountsShown);
    }
}

void ListDaichou_frm::Hizuke_DblClick(int row) { openSlipOfRow(page_->rowOfLine(row)); }

void ListDaichou_frm::openSlipOfRow(int shown) {
    // Rows outside the ledger are ignored, so a line with no row behind it opens nothing.
    if (shown < 0 || shown >= LineCount()) return;
    // The slip screen is opened with this window's session, which stands in the working year, so a
    // slip number from another year would be looked up among the wrong slips.
    if (view_.otherYear()) {
        Utility::Alert(QStringLiteral("他の年度の伝票はここから開けません。年度を切り替えてから開いてください。"));
        return;
    }
    const LedgerLinesModel::SlipOfRow slip = lines_->slipOf(shown);
    OpenSlipOfLine(openedBy_, session_, view_.range.kind, slip.receipt, slip.dno);
}

bool ListDaichou_frm::sheetOption() const {
    return SheetOptions::isOn(sheetOptions(), view_.range.kind);
}

// Without a batch the operator picks the printer and the pages go out at once. With one, the
// choice was made for the whole run and the pages are only collected.
void ListDaichou_frm::DoAction(PageBatch *batch) {
    if (!HasLines()) {
        Utility::Alert(QStringLiteral("対象がありません。"));
        return;
    }
    // The paper offered follows the sheet option: the template's own paper, or the paper of the
    // drawn ledger. Cancelling ends the print before anything is built.
    if (!batch && !ListPrinting::ChoosePrinter(this, LedgerPrint::Title(view_.range.kind),
                                               sheetOption() ? Excel::TemplatePaper(QStringLiteral("A4元帳"))
                                                             : std::optional(LedgerPrint::Paper())))
        return;
    ListPrinting::ReportingErrors([&] {
        if (sheetOption()) {
            LedgerSheets::PrintTemplate(view_, batch ? &batch->sheets() : nullptr);
        } else {
            PrintJobState job(PrintOptions::of(view_.session));
            // Leaves only the lambda; nothing is sent or added to the batch when no document was
            // built.
            if (!LedgerPrint::Build(job, view_)) return;
            // The pages are replayed into the batch now, while the job that recorded them still
            // exists; it ends with this block.
            if (batch) batch->take(PB::LastDocument(job));
            else print::SendOut(PB::LastDocument(job), session_.gPrintPreview != 0, this);
        }
    });
}

void ListDaichou_frm::DoExcel_Click() {
    if (!HasLines()) {
        Utility::Alert(QStringLiteral("対象がありません。"));
        return;
    }
    LedgerSheets::Export(view_);
    DoExcel->setFocus();
}

// Sees the keys of the widgets that the constructor installed it on. Returning true consumes a
// key; everything else goes on to its widget.
bool ListDaichou_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (key == Qt::Key_F9) {
        DoAction();
        return true;
    }
    if (watched == Command && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right)) {
        Bar->setFocus();
        return true;
    }
    // Only Left and Right leave the list for the print button. Up and Down pass through, since
    // they move the marked line.
    if (watched == Bar && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        Command->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zv::lists
