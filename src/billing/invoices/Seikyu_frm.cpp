/*
 * Runs the invoice and receipt screen, in its full form and in a reduced form for the variant. The
 * constructor builds the widgets and sets them by the session's settings; keys pass through
 * eventFilter to keys_, which calls ebox_Enter. Both buttons follow the same path: readBoxes
 * checks the input, ledgerPosted makes sure the ledger run is done, the printer dialog must be
 * accepted, and only then does the work start between setBusy(true) and setBusy(false). The
 * invoice button also settles the layout first and turns the widgets into a PublishChoice.
 */
#include "billing/invoices/Seikyu_frm.h"

#include "billing/invoices/ClosingDayBoxes.h"
#include "billing/invoices/InvoiceInput.h"
#include "billing/invoices/InvoiceRun.h"
#include "billing/invoices/ReceiptIssue.h"
#include "foundation/BoxRefusal.h"
#include "foundation/Dates.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/Lookups.h"
#include "foundation/SysFunc.h"
#include "print/PB.h"
#include "print/Excel.h"
#include "print/FM.h"
#include "print/PrintCatalogue.h"
#include "print/Prt_frm.h"
#include "print/dialog.h"
#include "shell/DispatchRegistry.h"
#include "shell/LedgerRun.h"
#include "slips/print/SlipSelect_frm.h"
#include "slips/print/SlipStyles.h"

#include <algorithm>
#include <iterator>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zv::invoices {

namespace {

const QString ReceiptName = print::PrintCatalogue::listed(QStringLiteral("領収書"));

// Both screen names open the same class, and the third argument makes the second one the variant.
// The constant exists for its initializer, which registers the screens at program start.
const bool seikyuRegistered =
    ScreenRegistry::add(QStringLiteral("Seikyu_frm"), [](const ScreenOpening &o) { return new Seikyu_frm(o); }) &&
    ScreenRegistry::add(QStringLiteral("SeikyuNS_frm"),
                        [](const ScreenOpening &o) { return new Seikyu_frm(o, nullptr, true); });

}  // namespace

Seikyu_frm::Seikyu_frm(const ScreenOpening &opening, QWidget *parent, bool variant)
    : QWidget(parent), session_(opening.session), variant_(variant) {
    setWindowTitle(QStringLiteral("請求書発行"));
    setFixedSize(Twips(5985), Twips(4500));
    Title = new QLabel(QStringLiteral("請求書発行"), this);
    Title->setGeometry(TwipsRect(1500, 135, 3495, 375));
    Title->setAlignment(Qt::AlignCenter);
    Title->setFrameShape(QFrame::Box);
    Title->setStyleSheet(QStringLiteral("color: white; background: #008080; font-size: 14pt;"));
    chkPrt = new QCheckBox(QStringLiteral("ﾄﾞｯﾄﾌﾟﾘﾝﾀｰ"), this);
    chkPrt->setGeometry(TwipsRect(150, 330, 1200, 240));
    chkMeisai = new QCheckBox(QStringLiteral("明細書を印刷する"), this);
    chkMeisai->setGeometry(TwipsRect(135, 690, 1755, 240));
    ChkRodena[0] = new QCheckBox(QStringLiteral("鏡を印刷する"), this);
    ChkRodena[0]->setGeometry(TwipsRect(2025, 645, 1440, 240));
    ChkRodena[1] = new QCheckBox(QStringLiteral("明細を印刷する"), this);
    ChkRodena[1]->setGeometry(TwipsRect(3450, 630, 1815, 240));

    const ClosingDayBoxes boxes = AddClosingDayBoxes(this, 300, this);
    // The order of these boxes fixes the indexes used throughout the class: 2 and 3 are the
    // customer codes, 4 to 6 the issue date.
    std::copy(std::begin(boxes.box), std::end(boxes.box), ebox);
    // Uses the same ReadMonth as readBoxes, so a month accepted on entry is also accepted by the
    // button.
    Utility::RefuseWhenEntered(ebox[0], [](const QString &text) {
        return EnteredBoxRefusal(text, ReadMonth(text).has_value(), MonthRangeMessage);
    });
    Utility::RefuseWhenEntered(ebox[1], [layout = session_.gInvoiceLayout, monthEnd = session_.gMonthEndClosing != 0](const QString &text) {
        return EnteredBoxRefusal(text, ReadClosingDay(text, layout, monthEnd).has_value(), DayRangeMessage);
    });
    std::copy(std::begin(boxes.customerName), std::end(boxes.customerName), dTorNamae);
    issueDateWidgets_ = boxes.issueDate;
    Command = new QPushButton(QStringLiteral("請求書発行"), this);
    Command->setGeometry(TwipsRect(1200, 3225, 1695, 375));
    cmdRyosyu = new QPushButton(QStringLiteral("領収書発行"), this);
    cmdRyosyu->setGeometry(TwipsRect(3285, 3240, 1695, 375));
    // The filter lets keys_ see the keys pressed on the buttons too.
    for (QPushButton *b : {Command, cmdRyosyu}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    message = new QLabel(QStringLiteral("F6:得意先ヘルプ"), this);
    message->setGeometry(TwipsRect(255, 3780, 5415, 255));
    message->setFrameShape(QFrame::Box);
    message->setStyleSheet(QStringLiteral("color: white; background: #C04000;"));
    connect(Command, &QPushButton::clicked, this, &Seikyu_frm::Command_Click);
    connect(cmdRyosyu, &QPushButton::clicked, this, &Seikyu_frm::cmdRyosyu_Click);
    // Enter's step moves the focus itself.
    keys_ = {this, {ebox, ebox + 7}, Command, {2, 3}, [this](int index) {
        ebox_Enter(index);
        return true;
    }, &session_};

    const QDate today = QDate::currentDate();
    // The year is written in the session's calendar mode, the same mode readBoxes passes to
    // ReadIssueDate. The two must agree or the year would be read as a different one.
    ebox[4]->setText(QString::number(Utility::CalendarYear(today, session_.gCalendarMode)));
    ebox[5]->setText(QString::number(today.month()));
    ebox[6]->setText(QString::number(today.day()));
    const int layout = session_.gInvoiceLayout;
    const bool sheets = layout == 11 || layout == 12;
    chkPrt->setVisible(session_.gDotPrinterOption && !sheets);
    cmdRyosyu->setVisible(session_.gReceiptIssue == -1 && !sheets);
    chkMeisai->setVisible(layout == 5);
    // choiceFor reads this tick without looking at visibility, so it has to be off wherever the
    // box is hidden.
    chkMeisai->setChecked(layout == 5);
    for (QCheckBox *box : ChkRodena) {
        box->setVisible(layout == 16);
        // Ticked under every layout, so outside layout 16 the choice carries both the cover and
        // the statement as wanted.
        box->setChecked(true);
    }
    // Comes last because it hides widgets that the lines above may have made visible.
    if (variant_) becomeVariant();
}

// The widgets are hidden, not deleted: readBoxes still reads the date boxes and setBusy still
// switches the receipt button.
void Seikyu_frm::becomeVariant() {
    setFixedSize(Twips(5970), Twips(3495));
    Command->setText(QStringLiteral("発 行"));
    Command->setGeometry(TwipsRect(2160, 2640, 1695, 375));
    message->setGeometry(TwipsRect(255, 3090, 5415, 255));
    for (QWidget *w : issueDateWidgets_) w->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{chkPrt, chkMeisai, ChkRodena[0], ChkRodena[1], cmdRyosyu}) w->hide();
}

void Seikyu_frm::focusBox(int index) {
    ebox[index]->setFocus();
    ebox[index]->selectAll();
}

void Seikyu_frm::showName(int index) {
    bool ok = false;
    const std::optional<long> code = ReadCode(ebox[index]->text(), &ok);
    const QString name = code ? Utility::NameByCode(session_.db(), QStringLiteral("Tor"), *code).toString() : QString();
    // The labels count from 0 and the code boxes from 2. An empty or unknown code clears the
    // label, so no earlier customer's name stays beside it.
    dTorNamae[index - 2]->setText(name == QLatin1String("NoMatch") ? QString() : name);
}

void Seikyu_frm::ebox_Enter(int index) {
    // Has to run before the names are shown, since it may fill the last code from the first; that
    // is why Enter in box 2 refreshes the name of box 3 as well.
    if (index == 2) CompleteRange(ebox[2], ebox[3]);
    if (index == 2 || index == 3) showName(index);
    if (index == 2) showName(3);
    // Box 6 is the last of the array, and box 3 the last one visible in the variant, so both go to
    // the button instead of index + 1.
    if (index == 6 || (variant_ && index == 3))
        Command->setFocus();
    else
        focusBox(index + 1);
}

bool Seikyu_frm::eventFilter(QObject *watched, QEvent *event) {
    return keys_.handle(watched, event) || QWidget::eventFilter(watched, event);
}

// Checks the boxes from first to last and stops at the first refusal. The month, day and code
// checks show their message and put the focus in the box concerned. An empty result tells the
// caller to do nothing further.
std::optional<Seikyu_frm::Boxes> Seikyu_frm::readBoxes(int layout) {
    if (!FigureBox::takeAll(this)) return std::nullopt;
    Boxes b;
    const std::optional<int> month = ReadMonth(ebox[0]->text());
    if (!month) {
        Utility::Alert(MonthRangeMessage);
        focusBox(0);
        return std::nullopt;
    }
    // Which days are accepted depends on the layout, and the callers pass the one from the
    // settings because the user has not yet chosen another.
    const std::optional<int> day = ReadClosingDay(ebox[1]->text(), layout, session_.gMonthEndClosing != 0);
    if (!day) {
        Utility::Alert(DayRangeMessage);
        focusBox(1);
        return std::nullopt;
    }
    // The run takes the codes as typed: their names show beside them, as
    // Enter would have shown them.
    CompleteRange(ebox[2], ebox[3]);
    showName(2);
    showName(3);
    for (int i : {2, 3}) {
        bool ok = false;
        const std::optional<long> code = ReadCode(ebox[i]->text(), &ok);
        // Only ok decides on a refusal. A code without a value that was read correctly is passed
        // on as an open end of the range.
        if (!ok) {
            Utility::Alert(CodeMessage);
            focusBox(i);
            return std::nullopt;
        }
        (i == 2 ? b.firstCode : b.lastCode) = code;
    }
    // In the variant these boxes are hidden but still hold the date the constructor wrote, so its
    // invoices carry the day the screen was opened.
    const std::optional<QDate> issued = ReadIssueDate(ebox, session_.gCalendarMode);
    if (!issued) return std::nullopt;
    b.issueDate = *issued;
    b.month = *month;
    b.closingDay = *day;
    return b;
}

PublishChoice Seikyu_frm::choiceFor(int layout) const {
    PublishChoice c;
    c.layout = layout;
    c.variant = variant_;
    // The variant returns with its layout alone; the other fields keep their defaults, whatever
    // the hidden boxes hold.
    if (variant_) return c;
    c.commonSheet = session_.commonExcelInvoices();
    // isHidden asks about the box itself, whereas isVisible would also be false while the window
    // is not shown.
    c.dotPrinterBox = !chkPrt->isHidden() && chkPrt->isChecked();
    c.detailBox = chkMeisai->isChecked();
    c.coverBox = ChkRodena[0]->isChecked();
    c.statementBox = ChkRodena[1]->isChecked();
    return c;
}

// Gives the layout to print, or nothing when the user leaves the chooser without a choice. The
// common sheet, and a chooser whose init returns false, keep the layout of the settings without
// asking.
std::optional<int> Seikyu_frm::chooseLayout() {
    const int layout = session_.gInvoiceLayout;
    const PublishChoice fixed = choiceFor(layout);
    if (fixed.commonSheet && !variant_) return layout;
    SlipSelect_frm chooser(this);
    if (!chooser.init(session_, QStringLiteral("Sei"))) return layout;
    const auto choice = chooser.choose();
    if (!choice) return std::nullopt;
    return choice->form;
}

// Counts the unposted lines again after the question whatever the answer was, so a ledger run that
// left lines behind stops the printing just as a refusal does.
bool Seikyu_frm::ledgerPosted(const Boxes &b) {
    // Only the customers the run bills need the ledger run.
    const auto unposted = [&] {
        return UnpostedLines(session_.db(), session_.gEigCode, b.month, b.closingDay, b.firstCode, b.lastCode);
    };
    if (unposted() == 0) return true;
    if (Utility::Confirm(QStringLiteral("台帳処理を実行しますか?"), QStringLiteral("はい"), QStringLiteral("いいえ")))
        LedgerRun::run(session_);
    if (unposted() == 0) return true;
    Utility::Alert(QStringLiteral("台帳処理がまだの売上・入金があります。台帳処理を実行してから請求書を発行して下さい。"));
    return false;
}

// Qt stacks override cursors, so each setBusy(true) needs exactly one setBusy(false). Both click
// handlers therefore catch exceptions before they reach that call.
void Seikyu_frm::setBusy(bool busy) {
    for (QWidget *w : {static_cast<QWidget *>(Command), static_cast<QWidget *>(cmdRyosyu)}) w->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else {
        QApplication::restoreOverrideCursor();
        message->setText(QStringLiteral("F6:得意先ヘルプ"));
    }
}

void Seikyu_frm::showProgress(int done, int total) {
    message->setText(QStringLiteral("処理中 %1 / %2").arg(done).arg(total));
    // Lets the window repaint during the run, while clicks and keys wait, so the user cannot act
    // on the screen halfway through.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Everything up to the printer dialog can still end the action without an invoice being made; the
// run is only built after the last of these checks.
void Seikyu_frm::Command_Click() {
    const std::optional<Boxes> boxes = readBoxes(session_.gInvoiceLayout);
    if (!boxes) return;
    const std::optional<int> layout = chooseLayout();
    if (!layout) return;
    // Built anew with the chosen layout, which may differ from the one in the settings that the
    // boxes were checked against.
    const PublishChoice choice = choiceFor(*layout);
    const QString refusal = RefusalOf(choice);
    if (!refusal.isEmpty()) {
        Utility::Alert(refusal);
        return;
    }
    if (!ledgerPosted(*boxes)) return;
    Prt_frm printer(this, InvoiceRun::PrintName(choice), InvoiceRun::PaperOf(choice));
    printer.exec();
    if (!printer.Flag) return;
    // Can only be tested after the dialog, because the printer is chosen there.
    if (choice.layout == 0 && choice.commonSheet && !choice.dotPrinterBox && dialog::IsDotPrinter()) {
        Utility::Alert(QStringLiteral("レーザープリンターを選択して下さい。"));
        return;
    }
    InvoiceRun run(session_, RunInput{boxes->month, boxes->closingDay, boxes->firstCode, boxes->lastCode, boxes->issueDate, choice});
    setBusy(true);
    RunResult result;
    try {
        result = run.SelectInvoiceCustomers([this](int done, int total) { showProgress(done, total); });
    } catch (const std::exception &e) {
        // The pages could not be sent: the numbers stay taken.
        result.failed = true;
        result.error = PB::ErrorMessage(e);
    }
    setBusy(false);
    // The preview shows the document held by run, so run must outlive this modal window.
    if (result.preview) FM(run.pages().document(), this).exec();
    // Prepares the boxes for a second attempt. With 100 to 500 entered and a stop at customer 230
    // they read 230 to 500. A failure that names no customer leaves them as typed.
    if (result.failed && result.failedCustomer != 0) {
        // The boxes go on from the customer stopped at to the end of the
        // day's customers, not to that customer alone.
        ebox[2]->setText(QString::number(result.failedCustomer));
        if (ebox[3]->text().trimmed().isEmpty()) ebox[3]->setText(QString::number(result.lastCustomer));
        showName(2);
        showName(3);
    }
    Utility::Alert(ResultMessage(result));
}

// Takes the same checks as the invoices but no layout choice, as there is a single receipt form.
void Seikyu_frm::cmdRyosyu_Click() {
    const std::optional<Boxes> boxes = readBoxes(session_.gInvoiceLayout);
    if (!boxes) return;
    // The receipts print the month's totals as the invoices do.
    if (!ledgerPosted(*boxes)) return;
    Prt_frm printer(this, ReceiptName, Excel::TemplatePaper(QStringLiteral("共通領収証")));
    printer.exec();
    if (!printer.Flag) return;
    setBusy(true);
    QString text;
    try {
        const int printed = SelectReceiptCustomers(session_, {boxes->month, boxes->closingDay, boxes->firstCode, boxes->lastCode},
                                                   [this](int done, int total) { showProgress(done, total); });
        text = printed == 0 ? QStringLiteral("発行する領収書はありませんでした。")
                            : QStringLiteral("領収書を %1 枚発行しました。").arg(printed);
    } catch (const std::exception &e) {
        // An error replaces the count, so the message does not say how many receipts were taken
        // before it.
        text = PB::ErrorMessage(e);
    }
    setBusy(false);
    Utility::Alert(text);
}

}  // namespace zv::invoices
