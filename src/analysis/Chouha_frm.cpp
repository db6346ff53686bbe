/*
 * Sums the slips of a period into the window's work table and shows, prints or exports the result.
 * FillSummaryTable fills that table and ShowSummaryTable reads it back into the grid's model.
 * Printing reads the table again in the order chosen at that moment, while the export takes its
 * rows from the grid. The mode, fixed when the window opens, decides the title, the columns, the
 * sort orders and the book.
 */
#include "analysis/Chouha_frm.h"

#include "analysis/ItemTotalsView.h"
#include "analysis/ListScreenKeys.h"
#include "analysis/PeriodSummaryPrint.h"
#include "foundation/DateBox.h"
#include "foundation/Dialogs.h"
#include "foundation/Fonts.h"
#include "foundation/ListBoxKeys.h"
#include "foundation/ListGrid.h"
#include "foundation/ListRoad.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"
#include "foundation/comboSetting.h"
#include "print/PB.h"
#include "print/PrintCatalogue.h"
#include "print/Prt_frm.h"
#include "shell/DispatchRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace zv {

using namespace analysis;

namespace {

// Used for the window's title and for the printer choice, so both go by the same name.
const QString PeriodSummaryName = print::PrintCatalogue::listed(QStringLiteral("帳端"));

const bool chouhaRegistered =
    ScreenRegistry::add(QStringLiteral("Chouha_frm"), [](const ScreenOpening &o) { return new Chouha_frm(o); });


// The code under which the sort orders of a mode are filled into the combo box. The switch has no
// default, so a compiler can warn about a mode added later; until it gets a case, it would take
// the customers' code.
QString kindOf(SummaryMode mode) {
    switch (mode) {
    case SummaryMode::Suppliers: return QStringLiteral("KAI");
    case SummaryMode::Staff: return QStringLiteral("TAN");
    case SummaryMode::Customers: break;
    }
    return QStringLiteral("URI");
}

}  // namespace

// Members are initialized in the order the class declares them: work_ needs session_ and rows_
// needs mode_, so those two must stay declared first. The model is a child of the window and is
// deleted with it.
Chouha_frm::Chouha_frm(const ScreenOpening &opening)
    : session_(opening.session),
      mode_(summaryModeOf(opening.kind)),
      work_(session_.MasterDB),
      rows_(new RowListModel<SummaryListRow>(summaryColumns(mode_), this)) {
    setObjectName(QStringLiteral("Chouha_frm"));
    setWindowTitle(PeriodSummaryName);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    Title = new QLabel(fiscalYearText(session_, session_.gNendo) + QStringLiteral(" ") + summaryTitle(mode_), this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setFont(Fonts::PGothic(14.25));
    Title->setStyleSheet(QStringLiteral("color: white; background: rgb(0,128,128); border: 1px solid black;"));
    Title->setAlignment(Qt::AlignCenter);
    Title->setGeometry(TwipsRect(3450, 105, 4605, 375));
    dates = new DateRangeBoxes(this, session_.gCalendarMode, 255, 600, 400);
    for (int row = 0; row < 2; ++row)
        (new QLabel(row == 0 ? QStringLiteral("より") : QStringLiteral("まで"), this))
            ->setGeometry(TwipsRect(4700, 600 + row * 400, 600, 330));
    const QString zeroTip = QStringLiteral("０ の場合は締めに関係なく表示します。");
    // The month and day boxes of both rows; the year boxes 0 and 3 get no tip, as the zero rule is
    // not for them.
    for (int i : {1, 2, 4, 5}) dates->ebox[i]->setToolTip(zeroTip);
    cbox = new QComboBox(this);
    cbox->setObjectName(QStringLiteral("cbox"));
    cbox->setGeometry(TwipsRect(7020, 720, 2115, 300));
    // The orders must be in the list before the first is selected, and order() reads the selected
    // entry's data.
    comboSetting::FillSortOrderCombo(cbox, kindOf(mode_));
    cbox->setCurrentIndex(0);
    Command = new QPushButton(QStringLiteral("最新の情報に更新する"), this);
    ListBoxKeys::onEnter(cbox, [this] { Command->setFocus(); });
    Command->setObjectName(QStringLiteral("Command"));
    Command->setGeometry(TwipsRect(9195, 690, 1980, 375));
    connect(Command, &QPushButton::clicked, this, [this] { FillSummaryTable(); });
    dates->next = cbox;
    List = makeListView(this, session_.gScreenScale, rows_);
    List->setGeometry(TwipsRect(105, 1475, 11535, 5155));
    ListRoad::lay(Command, List);
    message = new QLabel(QStringLiteral("ESC:戻る F-1:画面ｸﾘｱ F-9:印刷 F-10:エクセル　　( 印刷用紙　:  ドット =　連続用紙　　レーザー　=　Ｂ４横 )"), this);
    message->setObjectName(QStringLiteral("message"));
    message->setStyleSheet(QStringLiteral("color: white; background: rgb(192,64,0); border: 1px solid black;"));
    message->setGeometry(TwipsRect(645, 6720, 10245, 315));
    // The keys of these widgets pass through eventFilter first; an input added to the window needs
    // the filter too, or Escape and the function keys will not work from it.
    for (QLineEdit *box : std::as_const(dates->ebox)) box->installEventFilter(this);
    for (QWidget *w : std::initializer_list<QWidget *>{cbox, Command}) w->installEventFilter(this);
    resize(Twips(11775), Twips(7140));
    // Comes last because it writes to the date boxes and the model, which must exist by then.
    ClearScreen();
}

// The entries' item data must be values of SummaryOrder, since the number is cast without a check.
SummaryOrder Chouha_frm::order() const { return SummaryOrder(Utility::SelectedItemData(cbox)); }

// Resets the grid and both dates to today. The work table and the chosen order are left as they
// are.
void Chouha_frm::ClearScreen() {
    rows_->clear();
    const QDate today = QDate::currentDate();
    Utility::ShowDateBoxes(session_.gCalendarMode, today, dates->ebox[0], dates->ebox[1], dates->ebox[2], dates->weekday[0]);
    Utility::ShowDateBoxes(session_.gCalendarMode, today, dates->ebox[3], dates->ebox[4], dates->ebox[5], dates->weekday[1]);
    dates->ebox[0]->selectAll();
}

// Runs the summary: the dates are checked, the sums written to the work table, and the grid then
// loaded from there. A refused date or a failed run returns early and leaves the grid's rows
// standing.
void Chouha_frm::FillSummaryTable() {
    // A month or day of 0, or a box left empty, is completed; a date that
    // is none (30 February, month 13) is refused in its box rather than
    // moved quietly to another day.
    if (analysis::refuseUnformedDate(*dates, true)) return;
    // A period typed backwards holds no slip: said as such, not as a period
    // without slips.
    if (const auto backwards = backwardsRange(dates->from(), dates->to())) {
        Utility::Alert(backwards->message);
        // endBox counts from the first box of the end row: 1 gives ebox[4], the end month.
        Utility::FocusSelectAll(dates->ebox[3 + backwards->endBox]);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int summed = 0;
    try {
        summed = fillPeriodSummary(session_.db(), {mode_, dates->from(), dates->to(), session_.gEigCode, order()},
                                   work_.name());
    } catch (const std::exception &e) {
        // Restored before the message, so that it does not appear under the wait cursor. This path
        // returns, so the restore below is not run a second time.
        QApplication::restoreOverrideCursor();
        Utility::Alert(QStringLiteral("集計できませんでした。\n") + QString::fromStdString(e.what()));
        return;
    }
    QApplication::restoreOverrideCursor();
    // The grid has to be emptied here, because ShowSummaryTable leaves the old rows in place when
    // it reads none.
    if (summed == 0) {
        Utility::Alert(QStringLiteral("対象の伝票がありません。"));
        rows_->clear();
    }
    ShowSummaryTable();
}

// Loads the grid from the work table in the chosen order, without summing again. The rows made for
// the grid can include totals, marked as such.
void Chouha_frm::ShowSummaryTable() {
    const QVector<SummaryRow> rows = readPeriodSummary(session_.db(), order(), work_.name());
    if (rows.isEmpty()) return;
    rows_->setRows(summaryListRows(rows));
}

// Prints from the work table and not from the grid, so an order chosen after the last run takes
// effect without a new one. Errors from reading, preparing and printing all end in the same
// report.
void Chouha_frm::PrintSummary() {
    try {
        // Nothing to print: no printer choice either.
        if (readPeriodSummary(session_.db(), order(), work_.name()).isEmpty()) return;
        Prt_frm choice(this, PeriodSummaryName, PeriodSummaryPrint::paper());
        choice.exec();
        // Flag tells whether the dialog was confirmed; without it nothing is prepared or printed.
        if (!choice.Flag) return;
        PeriodSummaryPrint owner(session_.db(), mode_, PrintOptions::of(session_), work_.name());
        if (owner.prepare(order())) PB::PrintDocument(owner.job());
    } catch (const std::exception &e) {
        PB::ReportError(e);
    }
}

void Chouha_frm::ExportSummary() {
    try {
        // The rows as the grid shows them, in its order (none before a
        // summary was made), whatever order was chosen since.
        QVector<SummaryRow> shown;
        // Totals rows of the grid are left out, so the book's writer receives just the rows per
        // code.
        for (int r = 0; r < rows_->rowCount(); ++r)
            if (!rows_->row(r).totals) shown.push_back(rows_->row(r).row);
        writeSummaryBook(mode_, shown);
    } catch (const std::exception &e) {
        Utility::Alert(QStringLiteral("エクセルファイルを作成できませんでした。\n") + QString::fromStdString(e.what()));
    }
    // Moves to column 8 of the last row, after a failed export too: with 12 rows, to row index 11.
    // The test keeps an empty grid from asking for row -1.
    if (rows_->rowCount() > 0) List->setCurrentIndex(rows_->index(rows_->rowCount() - 1, 8));
}

// Tells whether the key was used; on false, eventFilter lets it go on to the widget that has the
// focus.
bool Chouha_frm::handleFunctionKey(int key) {
    switch (key) {
    case Qt::Key_F1: ClearScreen(); return true;
    case Qt::Key_F9: PrintSummary(); return true;
    case Qt::Key_F10: ExportSummary(); return true;
    default: return false;
    }
}

bool Chouha_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto *ke = static_cast<QKeyEvent *>(event);
    const int key = ke->key();
    // Tested before the widgets are told apart, so Escape closes the window from each of them.
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (watched == cbox) {
        // The combo box would take Up as a step to another sort order; here it leads back to the
        // end day. Keys not named in this block go on to the combo box, so Down still changes the
        // order.
        if (key == Qt::Key_Up) {
            Utility::FocusSelectAll(dates->ebox[5]);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Command->setFocus();
            return true;
        }
        return false;
    }
    if (watched == List) return false;
    // The date boxes and the button.
    return handleFunctionKey(key);
}

}  // namespace zv
