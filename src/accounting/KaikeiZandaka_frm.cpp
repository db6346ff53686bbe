/*
 * Shows the receivable balances of one month for the current office in a grid, on request after
 * rebuilding that month's figures, and prints or exports them. Both buttons go through Run, which
 * guards against a second run, rebuilds if asked and then calls ShowList to read the rows.
 * ShowList also remembers the month it listed, and printing works from that month and not from the
 * entry box. Depending on a session setting the print goes through an Excel template or through
 * the program's own print job. The export takes the grid itself.
 */
#include "accounting/KaikeiZandaka_frm.h"

#include "accounting/AccountingMonths.h"
#include "accounting/ReceivableListPrint.h"
#include "foundation/BoxRefusal.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/GridClipboard.h"
#include "foundation/ListGrid.h"
#include "foundation/ListRoad.h"
#include "foundation/NumberMask.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "masters/partners/MasterScreenStyle.h"
#include "print/Excel.h"
#include "print/ExcelGrid.h"
#include "print/PB.h"
#include "print/PrintCatalogue.h"
#include "print/Prt_frm.h"
#include "shell/DispatchRegistry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <cmath>

namespace zv::accounting {

namespace {

const QString ReceivableListName = print::PrintCatalogue::listed(QStringLiteral("会計売掛残高一覧表"));

const bool kaikeiZandakaRegistered =
    ScreenRegistry::add(QStringLiteral("KaikeiZandaka_frm"), [](const ScreenOpening &o) { return new KaikeiZandaka_frm(o); });

const QString AmountMask = QStringLiteral("##,###,###,##0");
const QString MonthRange = QStringLiteral("「月度」は１から１２までを入力します。");

// The code (of an account's row), the name and the fourteen amounts.
QVector<ListColumn<ReceivableRow>> receivableColumns() {
    // Heading 0 is the code, heading 1 the name, and amount c stands under heading c + 2.
    // ReceivableHeadings must therefore give ReceivableAmountCount + 2 texts in the order of the
    // amounts; a new amount needs its heading at the matching place.
    const QStringList heads = ReceivableHeadings();
    QVector<ListColumn<ReceivableRow>> columns{
        {.heading = heads[0],
         .width = 500,
         .text = [](const ReceivableRow &r) { return r.kind == ReceivableRow::Account ? QString::number(r.code) : QString(); },
         .figure = [](const ReceivableRow &r) -> std::optional<Currency> {
             // A row that is not an account has no code to show, so it gives no figure at all
             // instead of a 0 that could pass for a code.
             if (r.kind != ReceivableRow::Account) return std::nullopt;
             return Currency(static_cast<long long>(r.code));
         }},
        {.heading = heads[1], .width = 2000, .text = [](const ReceivableRow &r) { return r.name; }}};
    // The lambdas capture c by value, so each column keeps its own index after the loop has ended.
    for (int c = 0; c < ReceivableAmountCount; ++c)
        columns.push_back({.heading = heads[c + 2],
                           .width = 1300,
                           .text = [c](const ReceivableRow &r) { return Utility::FormatMask(r.amounts[c], AmountMask); },
                           .alignment = Qt::AlignRight,
                           .figure = [c](const ReceivableRow &r) { return r.amounts[c]; },
                           .format = AmountMask});
    return columns;
}

}  // namespace

KaikeiZandaka_frm::KaikeiZandaka_frm(const ScreenOpening &opening, QWidget *parent)
    : QWidget(parent), session_(opening.session), rows_(new RowListModel<ReceivableRow>(receivableColumns(), this)) {
    setObjectName(QStringLiteral("KaikeiZandaka_frm"));
    // Taken once, for the template pages: a screen left open past midnight still prints with the
    // day it was opened.
    openedOn_ = QDate::currentDate();
    masterStyle::window(this, QStringLiteral("会計売掛残高一覧"));
    resize(Twips(11325), Twips(6795));
    auto *title = new QLabel(QStringLiteral("売掛残高一覧"), this);
    title->setGeometry(TwipsRect(990, 60, 3000, 380));
    masterStyle::title(title);
    ebox = new QLineEdit(this);
    ebox->setObjectName(QStringLiteral("ebox"));
    ebox->setGeometry(TwipsRect(4320, 68, 705, 330));
    ebox->setAlignment(Qt::AlignRight);
    ebox->installEventFilter(this);
    FigureBox::declare(ebox, QStringLiteral("月度"));
    auto *unit = new QLabel(QStringLiteral("月度"), this);
    unit->setGeometry(TwipsRect(5070, 90, 600, 300));
    Command[0] = new QPushButton(QStringLiteral("最新の情報に更新する"), this);
    Command[0]->setGeometry(TwipsRect(6000, 60, 2200, 380));
    Command[1] = new QPushButton(QStringLiteral("表示する"), this);
    Command[1]->setGeometry(TwipsRect(8280, 60, 1400, 380));
    // Button 0 rebuilds the month before showing it, button 1 shows the figures as they are
    // stored. The event filter gives both the same function keys as the month box.
    for (int i : {0, 1}) {
        Command[i]->installEventFilter(this);
        connect(Command[i], &QPushButton::clicked, this, [this, i] { Run(i == 0); });
    }

    List = makeListView(this, session_.gScreenScale, rows_);
    List->setGeometry(TwipsRect(135, 495, 11055, 5340));
    ListRoad::lay(Command[1], List);

    ScrClr = new QPushButton(QStringLiteral("画面ｸﾘｱ F1"), this);
    ScrClr->setGeometry(TwipsRect(240, 5895, 1100, 380));
    // It clears the screen, as its caption and F1 say.
    connect(ScrClr, &QPushButton::clicked, this, &KaikeiZandaka_frm::ClearScreen);
    PrintBtn = new QPushButton(QStringLiteral("印刷 F9"), this);
    PrintBtn->setGeometry(TwipsRect(1395, 5895, 900, 380));
    connect(PrintBtn, &QPushButton::clicked, this, &KaikeiZandaka_frm::PrintList);
    DoExcel = new QPushButton(QStringLiteral("ｴｸｾﾙ F10"), this);
    DoExcel->setGeometry(TwipsRect(2355, 5895, 1000, 380));
    connect(DoExcel, &QPushButton::clicked, this, &KaikeiZandaka_frm::ExportList);
    auto *paper = new QLabel(QStringLiteral("印刷用紙　：　ドットプリンター　　レーザー =　Ｂ４横　を選択して下さい。"), this);
    paper->setGeometry(TwipsRect(255, 6360, 7000, 300));
    paper->setStyleSheet(QStringLiteral("color: white; background: rgb(192,96,0);"));

    Utility::AddGridEditMenu(this, List);
    SysFunc::FollowResizing(this);
}

// Returns the month, or 0 when the box holds none that can be used; 0 can serve as the sign
// because valid months are 1 to 12. An entry such as 13 is refused at the box here, so callers
// just stop on 0.
int KaikeiZandaka_frm::CheckedMonth() {
    const std::optional<long> n = FigureBox::takeWhole(ebox);
    if (!n) return 0;
    if (*n >= 1 && *n <= 12) return int(*n);
    Utility::RefuseBox(ebox, MonthRange);
    return 0;
}

void KaikeiZandaka_frm::Run(bool rebuild) {
    const int month = CheckedMonth();
    // The rebuild lets events run while it works, so busy_ keeps a second run from starting inside
    // the first. It also silences the month check that eventFilter queues when the box loses the
    // focus.
    if (month == 0 || busy_) return;
    busy_ = true;
    for (QPushButton *b : Command) b->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Starts as done with no message, so a run without a rebuild goes straight on to the list.
    RebuildOutcome out{true, {}};
    if (rebuild) {
        Utility::ShowMessage(QStringLiteral("集計中です..."));
        out = RebuildAccountingMonth(session_, month, [](const QString &text) {
            Utility::UpdateMessage(text);
            // Lets the progress text be drawn while keys and clicks are held back.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        Utility::HideMessage();
    }
    QApplication::restoreOverrideCursor();
    for (QPushButton *b : Command) b->setEnabled(true);
    busy_ = false;
    // The message is shown whether or not the rebuild was done. Only one that was done reads the
    // list again; otherwise the rows shown before stay in the grid.
    if (!out.message.isEmpty()) Utility::Alert(out.message);
    if (out.done) ShowList();
    // The buttons were disabled while it ran and the focus went on without
    // them: it comes back to the list shown, or to the button pressed,
    // never to 画面ｸﾘｱ, where the next Return would drop the list.
    if (rows_->rowCount() > 0) List->setFocus();
    else Command[rebuild ? 0 : 1]->setFocus();
}

void KaikeiZandaka_frm::ShowList() {
    const int month = CheckedMonth();
    if (month == 0) return;
    QVector<ReceivableRow> rows = ReceivableList(session_.db(), month, session_.gEigCode);
    // The old rows go before the test for an empty result, so a month without figures does not
    // leave another month's rows under the alert.
    rows_->clear();
    if (rows.isEmpty()) {
        Utility::Alert(QStringLiteral("対象がありません。"));
        return;
    }
    // Month and text are kept as they were when listed. If 4 is listed and the box is then changed
    // to 5, printing still gives month 4, matching the rows on screen.
    listedMonth_ = month;
    listedMonthText_ = ebox->text();
    rows_->setRows(std::move(rows));
}

void KaikeiZandaka_frm::PrintList() {
    if (listedMonth_ == 0) return;  // no list has found rows yet
    // The paper offered follows the way of printing: the template's own, or that of the built-in
    // list. The latter is wrapped in an optional so that both arms of the choice have one type.
    Prt_frm choice(this, ReceivableListName,
                   session_.gAccountingListExcel ? Excel::TemplatePaper(AccountingListTemplate)
                                                 : std::optional(ReceivableListPrint::paper()));
    SysFunc::ScaleForm(&choice, session_.gScreenScale);
    choice.exec();
    if (!choice.Flag) return;
    if (session_.gAccountingListExcel) {
        PrintOnTemplate();
        return;
    }
    ReceivableListPrint list(session_);
    // Building and printing stand in one try, so a failure in either is reported here and does not
    // leave the slot as an exception. A job that BuildJob turns down is not printed.
    try {
        if (list.BuildJob(listedMonth_, listedMonthText_)) PB::PrintDocument(list.job());
    } catch (const std::exception &e) {
        PB::ReportError(e);
    }
}

void KaikeiZandaka_frm::PrintOnTemplate() {
    // The pages are worked out before the template is opened, so nothing is opened when there is
    // nothing to print.
    const QVector<TemplatePage> pages = ReceivableTemplatePages(session_, listedMonth_, openedOn_);
    if (pages.isEmpty()) return;
    const std::unique_ptr<Excel::TemplateBook> book = Excel::TemplateBook::open(AccountingListTemplate, PrintOptions::of(session_));
    if (!book) return;
    for (const TemplatePage &page : pages) {
        // One open book serves all the pages, so its 36 lines, rows 7 to 42, are blanked first.
        // Without that a short last page would still carry lines of the page before it.
        book->setRange(QStringLiteral("A7:I42"), QString());
        for (const auto &[address, text] : page.cells) book->setRange(address, text);
        book->printPage();
    }
    book->close();
}

// Works on the grid as it stands and does not read the books again.
void KaikeiZandaka_frm::ExportList() {
    Excel::ExportGrid(*List, QStringLiteral("会計売掛残高"), ReceivableHeadings());
    DoExcel->setFocus();
}

// Empties both the rows and the month, then puts the focus in the month box for the next entry.
void KaikeiZandaka_frm::ClearScreen() {
    rows_->clear();
    ebox->clear();
    Utility::FocusSelectAll(ebox);
}

bool KaikeiZandaka_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusOut && watched == ebox) {
        // The check is queued, not made at once, so that the focus change is finished before a
        // refusal pulls the focus back. By then the screen may have closed or a run may have
        // begun, hence the tests on isVisible and busy_.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A month refused keeps the focus; leaving for a dialog is no leaving.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(this, [this] { if (isVisible() && !busy_) CheckedMonth(); }, Qt::QueuedConnection);
        // The event is only watched; the box must still handle its own loss of focus.
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Return and Down lead to the rebuild button without pressing it; a month out of range is
    // caught by the check queued as the box is left.
    if (watched == ebox && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down)) {
        Command[0]->setFocus();
        return true;
    }
    // These keys are used up here; any other goes on to the widget that has the focus.
    switch (key) {
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_F1: ClearScreen(); return true;
    case Qt::Key_F9: PrintList(); return true;
    case Qt::Key_F10: ExportList(); return true;
    default: return QWidget::eventFilter(watched, event);
    }
}

}  // namespace zv::accounting
