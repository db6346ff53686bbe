/*
 * Prints the interim invoices for the month, closing day, customer range and issue date typed in
 * seven boxes. A press of the button passes through ReadInput, the printer dialog and the style
 * chooser, and only then does InterimRun start; a refused box, a dialog left without printing or a
 * style without an interim invoice ends the press with no run. When the run stops at a customer,
 * its result is written back into the code boxes, so that the next press carries on from there.
 */
#include "billing/interim/SeikyuEveryDay_frm.h"

#include "billing/interim/InterimRun.h"
#include "billing/invoices/ClosingDayBoxes.h"
#include "billing/invoices/InvoiceInput.h"
#include "billing/invoices/Seikyu_frm.h"
#include "foundation/BoxRefusal.h"
#include "foundation/Dates.h"
#include "foundation/Dialogs.h"
#include "foundation/EntryBoxes.h"
#include "foundation/FigureBox.h"
#include "foundation/Lookups.h"
#include "foundation/SysFunc.h"
#include "print/Excel.h"
#include "print/PB.h"
#include "print/PrintCatalogue.h"
#include "print/Prt_frm.h"
#include "shell/DispatchRegistry.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "slips/print/SlipSelect_frm.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zv::interim {

namespace {

const QString InterimInvoicesName = print::PrintCatalogue::listed(QStringLiteral("請求書印字"));

// The constant is there for its initialiser, which enters the screen under its name before any
// menu asks for it.
const bool seikyuEveryDayRegistered = ScreenRegistry::add(
    QStringLiteral("SeikyuEveryDay_frm"), [](const ScreenOpening &o) { return new SeikyuEveryDay_frm(o); });

// The closing day of the interim invoices: none (0, every customer) or a
// closing day as the invoices take it.
std::optional<long> interimClosingDay(const QLineEdit *box, const Session &session) {
    const std::optional<long> day = BoxNumber(box);
    // 0 goes back before the invoices' own reading of closing days, because here it stands for no
    // closing day at all.
    if (!day || *day == 0) return day;
    const std::optional<int> read =
        invoices::ReadClosingDay(QString::number(*day), session.gInvoiceLayout, session.gMonthEndClosing != 0);
    return read ? std::optional<long>(*read) : std::nullopt;
}

}  // namespace

bool MonthlyDotPrinterBox(MenuSession *menu) {
    if (!menu) return false;
    const auto *monthly =
        qobject_cast<const invoices::Seikyu_frm *>(menu->workForms().find(QStringLiteral("Seikyu_frm"), QString()));
    // isHidden() tells whether the box itself was hidden, not whether it can be seen now, so a
    // tick still counts while its window is not showing; isVisible() would lose it.
    return monthly && !monthly->chkPrt->isHidden() && monthly->chkPrt->isChecked();
}

SeikyuEveryDay_frm::SeikyuEveryDay_frm(const ScreenOpening &opening, QWidget *parent)
    : QWidget(parent), session_(opening.session), menu_(opening.menu) {
    setWindowTitle(InterimInvoicesName);
    setFixedSize(Twips(5985), Twips(4200));
    Title = new QLabel(QStringLiteral("請求書印字"), this);
    Title->setGeometry(TwipsRect(1500, 135, 3000, 375));
    Title->setAlignment(Qt::AlignCenter);
    Title->setFrameShape(QFrame::Box);
    Title->setStyleSheet(QStringLiteral("font-size: 14pt;"));
    // The shared helper makes the boxes; copying its pointers into the members keeps one
    // numbering, 0 to 6, for the keys, the checks and the writing back after a stopped run.
    const invoices::ClosingDayBoxes boxes = invoices::AddClosingDayBoxes(this, 0, this);
    std::copy(std::begin(boxes.box), std::end(boxes.box), ebox);
    std::copy(std::begin(boxes.customerName), std::end(boxes.customerName), dTorNamae);
    Command = new QPushButton(QStringLiteral("印 刷"), this);
    Command->setGeometry(TwipsRect(2145, 2925, 1695, 375));
    Command->setAutoDefault(false);
    Command->installEventFilter(this);
    message = new QLabel(QStringLiteral("F6:得意先ヘルプ"), this);
    message->setGeometry(TwipsRect(255, 3600, 5415, 255));
    message->setFrameShape(QFrame::Box);
    connect(Command, &QPushButton::clicked, this, &SeikyuEveryDay_frm::Command_Click);
    // Set only after the boxes and the button exist, since it keeps their pointers. Leaving box 2
    // can fill in box 3, so both names are shown then, and only after CompleteRange; leaving box 3
    // shows its own name alone. The name labels are numbered from 0, hence index - 2.
    keys_ = {this, {ebox, ebox + 7}, Command, {2, 3}, [this](int index) {
                 if (index == 2) CompleteRange(ebox[2], ebox[3]);
                 if (index == 2 || index == 3) ShowCustomerName(session_.db(), ebox[index], dTorNamae[index - 2]);
                 if (index == 2) ShowCustomerName(session_.db(), ebox[3], dTorNamae[1]);
                 return false;
             },
             &session_};
    RefuseMonthWhenEntered(ebox[0], MonthMessage);
    // An empty day passes while the boxes are being filled in; ReadInput makes the final check.
    // The session is held by reference, which holds because session_ lives as long as the box.
    Utility::RefuseWhenEntered(ebox[1], [box = ebox[1], &session = session_](const QString &text) {
        return text.trimmed().isEmpty() || interimClosingDay(box, session) ? QString() : invoices::DayRangeMessage;
    });

    const QDate today = QDate::currentDate();
    ebox[4]->setText(QString::number(Utility::CalendarYear(today, session_.gCalendarMode)));
    ebox[5]->setText(QString::number(today.month()));
    ebox[6]->setText(QString::number(today.day()));
}

void SeikyuEveryDay_frm::focusBox(int index) {
    ebox[index]->setFocus();
    ebox[index]->selectAll();
}

bool SeikyuEveryDay_frm::eventFilter(QObject *watched, QEvent *event) {
    return keys_.handle(watched, event) || QWidget::eventFilter(watched, event);
}

// Checks the boxes in screen order and stops at the first bad one, so the user gets one message at
// a time with the focus on the box to correct.
std::optional<InterimInput> SeikyuEveryDay_frm::ReadInput() {
    if (!FigureBox::takeAll(this)) return std::nullopt;
    InterimInput in;
    const std::optional<long> month = BoxNumber(ebox[0]);
    if (!month || *month < 1 || *month > 12) {
        Utility::Alert(MonthMessage);
        focusBox(0);
        return std::nullopt;
    }
    in.month = int(*month);
    const std::optional<long> day = interimClosingDay(ebox[1], session_);
    if (!day) {
        Utility::Alert(invoices::DayRangeMessage);
        focusBox(1);
        return std::nullopt;
    }
    in.closingDay = int(*day);
    // The run takes the codes as typed: their names show beside them, as
    // Enter would have shown them.
    CompleteRange(ebox[2], ebox[3]);
    ShowCustomerName(session_.db(), ebox[2], dTorNamae[0]);
    ShowCustomerName(session_.db(), ebox[3], dTorNamae[1]);
    for (int i : {2, 3}) {
        const std::optional<long> code = BoxNumber(ebox[i]);
        if (!code) {
            Utility::Alert(CodeMessage);
            focusBox(i);
            return std::nullopt;
        }
        // An empty code box is not an error: its end of the range stays as InterimInput starts it,
        // and only a typed code is stored.
        if (!ebox[i]->text().trimmed().isEmpty()) (i == 2 ? in.firstCode : in.lastCode) = *code;
    }
    const std::optional<QDate> issued = invoices::ReadIssueDate(ebox, session_.gCalendarMode);
    if (!issued) return std::nullopt;
    in.issueDate = *issued;
    in.layout = session_.gInvoiceLayout;
    in.commonSheet = session_.commonExcelInvoices();
    // Read at each press, so a tick changed on the monthly screen while this one is open is
    // followed.
    in.dotPrinterBox = MonthlyDotPrinterBox(menu_);
    return in;
}

void SeikyuEveryDay_frm::Command_Click() {
    std::optional<InterimInput> in = ReadInput();
    if (!in) return;
    Prt_frm printer(this, InterimInvoicesName, OutputOf(*in) == Output::CommonSheet ? Excel::TemplatePaper(QStringLiteral("共通請求書"))
                                                                                : std::optional(InterimPaper()));
    printer.exec();
    if (!printer.Flag) return;
    SlipSelect_frm chooser(this);
    if (chooser.init(session_, QStringLiteral("Sei"))) {
        // Esc in the chooser keeps the configured style.
        if (const auto choice = chooser.choose()) in->layout = choice->form;
    }
    // Tested after the chooser, which may have changed the layout, and before InterimRun is made,
    // so a style without an interim invoice starts nothing.
    if (OutputOf(*in) == Output::None) {
        Utility::Alert(LayoutMessage(in->layout));
        return;
    }
    InterimRun run(session_, *in);
    // The button stays off and the wait cursor on until the run returns or throws; both paths meet
    // below the catch, where they are undone.
    Command->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    invoices::RunResult result;
    try {
        result = run.SelectInvoiceCustomers([](int done, int total, long torCode) {
            Utility::ShowMessage(QStringLiteral("請求書印字 %1 / %2（得意先 %3）").arg(done).arg(total).arg(torCode));
            // Lets the notice repaint between customers while keys and clicks wait, so that the
            // user cannot close the screen or change its boxes in the middle of the run.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const std::exception &e) {
        // The pages could not be sent: the numbers stay taken.
        result.failed = true;
        // The throw skipped the assignment to result, so it holds its starting values apart from
        // the failure and its text, and it is reported like any other result.
        result.error = PB::ErrorMessage(e);
    }
    Utility::HideMessage();
    QApplication::restoreOverrideCursor();
    Command->setEnabled(true);
    if (result.failed && result.failedCustomer != 0) {
        // The boxes go on from the customer stopped at to the end of the
        // day's customers, not to that customer alone.
        ebox[2]->setText(QString::number(result.failedCustomer));
        // A last code already in the box stands: a run of 100 to 300 stopped at 250 leaves 250 to
        // 300. Only an empty box takes the last customer of the run.
        if (ebox[3]->text().trimmed().isEmpty()) ebox[3]->setText(QString::number(result.lastCustomer));
        ShowCustomerName(session_.db(), ebox[2], dTorNamae[0]);
        ShowCustomerName(session_.db(), ebox[3], dTorNamae[1]);
    }
    Utility::Alert(invoices::ResultMessage(result));
}

}  // namespace zv::interim
