/*
 * Collects a month, a closing day and a customer range and prints the transfer requests that
 * CollectRequests finds for them. Entries are checked twice by the same rules, when a box is
 * entered and again in IssueRequests, because the button can be pressed without going through the
 * boxes. IssueRequests works in a fixed order: checks, printer, style, collection, print, and one
 * closing message. OpenAmountOnly leaves all this and puts the amount-only screen in place of this
 * one.
 */
#include "billing/interim/Furiko_frm.h"

#include "billing/interim/FurikoGakuOnly_frm.h"
#include "billing/interim/PrintOut.h"
#include "billing/interim/SeikyuEveryDay_frm.h"
#include "billing/interim/TransferRequests.h"
#include "billing/invoices/InvoiceInput.h"
#include "foundation/BoxRefusal.h"
#include "foundation/Dialogs.h"
#include "foundation/EntryBoxes.h"
#include "foundation/FigureBox.h"
#include "foundation/SysFunc.h"
#include "print/PB.h"
#include "print/PrintCatalogue.h"
#include "print/Prt_frm.h"
#include "shell/DispatchRegistry.h"
#include "slips/print/SlipSelect_frm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zv::interim {

namespace {

const QString TransferRequestsName = print::PrintCatalogue::listed(QStringLiteral("振込依頼書発行"));

// Initialising this constant registers the screen under its name, with a function that makes a new
// one for each opening.
const bool furikoRegistered =
    ScreenRegistry::add(QStringLiteral("Furiko_frm"), [](const ScreenOpening &o) { return new Furiko_frm(o); });

}  // namespace

Furiko_frm::Furiko_frm(const ScreenOpening &opening, QWidget *parent) : QWidget(parent), session_(opening.session) {
    setWindowTitle(TransferRequestsName);
    setFixedSize(Twips(6000), Twips(3900));
    Title = new QLabel(QStringLiteral("振込依頼書発行"), this);
    Title->setGeometry(TwipsRect(1500, 135, 3000, 375));
    Title->setAlignment(Qt::AlignCenter);
    Title->setStyleSheet(QStringLiteral("font-size: 14pt;"));
    const std::pair<const char *, QRect> captions[] = {{"対象月度", TwipsRect(480, 780, 1020, 270)},
                                                       {"締日", TwipsRect(480, 1140, 1020, 270)},
                                                       {"得意先", TwipsRect(480, 1500, 1020, 270)},
                                                       {"月度", TwipsRect(2340, 780, 500, 270)},
                                                       {"日", TwipsRect(2340, 1140, 300, 270)}};
    for (const auto &[text, at] : captions) (new QLabel(QString::fromUtf8(text), this))->setGeometry(at);
    const QRect boxes[4] = {TwipsRect(1620, 765, 615, 300), TwipsRect(1620, 1125, 615, 300), TwipsRect(1620, 1485, 885, 300),
                            TwipsRect(1620, 1860, 885, 300)};
    // The two customer boxes share one label on the screen, so their declared names say which end
    // of the range is meant.
    const char *const boxCaptions[4] = {"対象月度", "締日", "得意先（から）", "得意先（まで）"};
    for (int i = 0; i < 4; ++i) {
        ebox[i] = new QLineEdit(this);
        ebox[i]->setGeometry(boxes[i]);
        ebox[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ebox[i]->installEventFilter(this);
        FigureBox::declare(ebox[i], QString::fromUtf8(boxCaptions[i]));
    }
    for (int i = 0; i < 2; ++i) {
        dTorNamae[i] = new QLabel(this);
        dTorNamae[i]->setGeometry(TwipsRect(2640, i == 0 ? 1485 : 1860, 3000, 285));
        dTorNamae[i]->setFrameShape(QFrame::Box);
    }
    Command[0] = new QPushButton(QStringLiteral("発 行"), this);
    Command[0]->setGeometry(TwipsRect(1200, 2520, 1500, 375));
    Command[1] = new QPushButton(QStringLiteral("金額のみ(F8)"), this);
    Command[1]->setGeometry(TwipsRect(3000, 2520, 1800, 375));
    for (QPushButton *b : Command) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    message = new QLabel(QStringLiteral("F6:得意先ヘルプ"), this);
    message->setGeometry(TwipsRect(240, 3300, 5500, 270));
    connect(Command[0], &QPushButton::clicked, this, &Furiko_frm::IssueRequests);
    connect(Command[1], &QPushButton::clicked, this, &Furiko_frm::OpenAmountOnly);
    // Boxes 2 and 3 are the customer range, and their name labels count from 0, hence index - 2:
    // the first code shows its name in label 0, the last in label 1. The range is completed from
    // the first box before any name is looked up.
    keys_ = {this, {ebox, ebox + 4}, Command[0], {2, 3}, [this](int index) {
                 if (index == 2) CompleteRange(ebox[2], ebox[3]);
                 if (index >= 2) ShowCustomerName(session_.db(), ebox[index], dTorNamae[index - 2]);
                 return false;
             },
             &session_};
    // The same message is used in IssueRequests, so the operator reads one wording whether the
    // month is refused in the box or at the button.
    RefuseMonthWhenEntered(ebox[0], SeikyuEveryDay_frm::MonthMessage);
    // ReadUpdateDay decides here and in IssueRequests, so the box cannot accept a day that the
    // button refuses.
    Utility::RefuseWhenEntered(ebox[1], [](const QString &text) {
        return invoices::EnteredBoxRefusal(text, invoices::ReadUpdateDay(text).has_value(), invoices::DayRangeMessage);
    });
}

void Furiko_frm::OpenAmountOnly() {
    // The new screen has no parent, so closing this one does not take it along; it deletes itself
    // when closed, as nothing here keeps the pointer. It works with this screen's session, and
    // thus the same office and year.
    auto *amountOnly = new FurikoGakuOnly_frm(ScreenOpening{session_, QString(), QString()});
    amountOnly->setAttribute(Qt::WA_DeleteOnClose);
    amountOnly->show();
    close();
}

void Furiko_frm::IssueRequests() {
    if (!FigureBox::takeAll(this)) return;
    const std::optional<long> month = BoxNumber(ebox[0]);
    // A box without a number and a number such as 0 or 13 get the same refusal.
    if (!month || *month < 1 || *month > 12) {
        Utility::RefuseBox(ebox[0], SeikyuEveryDay_frm::MonthMessage);
        return;
    }
    // A closing day the customers can have: 1 to 31, or 99 (month end).
    const std::optional<int> day = invoices::ReadUpdateDay(ebox[1]->text());
    if (!day) {
        Utility::RefuseBox(ebox[1], invoices::DayRangeMessage);
        return;
    }
    // The run takes the codes as typed: their names show beside them, as
    // Enter would have shown them.
    CompleteRange(ebox[2], ebox[3]);
    ShowCustomerName(session_.db(), ebox[2], dTorNamae[0]);
    ShowCustomerName(session_.db(), ebox[3], dTorNamae[1]);
    const std::optional<long> first = BoxNumber(ebox[2]);
    const std::optional<long> last = BoxNumber(ebox[3]);
    if (!first || !last) {
        // When the first code is readable the last one must be at fault, so box 3 is refused;
        // otherwise box 2, even if both are wrong.
        Utility::RefuseBox(ebox[first ? 3 : 2], SeikyuEveryDay_frm::CodeMessage);
        return;
    }
    // The layout chosen here serves this print only.
    int layout = session_.gTransferLayout;
    // The paper follows the session's layout, as the style is chosen only after this dialog.
    Prt_frm printer(this, TransferRequestsName, TransferPaper(layout));
    printer.exec();
    if (!printer.Flag) return;
    SlipSelect_frm chooser(this);
    // Where no styles are offered, or none is chosen, the session's layout stands and the run goes
    // on.
    if (chooser.init(session_, QStringLiteral("Fur"))) {
        if (const auto choice = chooser.choose()) layout = choice->form;
    }
    // Tests the layout finally in force, whether it came from the session or from the chooser,
    // before any data is collected.
    if (layout != 0 && layout != 1) {
        Utility::Alert(QStringLiteral("この様式の振込依頼書は印刷できません。"));
        return;
    }
    QString text;
    try {
        // An empty first box is passed as no value at all, although BoxNumber gave a number for it
        // (or the check above would have refused it). CollectRequests can so tell an empty box
        // from a typed code. The last code is passed as read.
        const TransferRequests r = CollectRequests(session_, int(*month), int(*day),
                                                   ebox[2]->text().trimmed().isEmpty() ? std::nullopt : first, last);
        SendOut(PrintRequests(session_, r.requests, layout), session_.gPrintPreview != 0);
        // Requests and skipped customers are reported independently: a run can issue nothing and
        // still name those it left out, one to a line.
        text = r.requests.isEmpty() ? QStringLiteral("発行する振込依頼書はありませんでした。")
                                    : QStringLiteral("振込依頼書を %1 枚発行しました。").arg(r.requests.size());
        if (!r.skipped.isEmpty()) text += QStringLiteral("\n発行しなかった得意先：\n") + r.skipped.join(QLatin1Char('\n'));
    } catch (const std::exception &e) {
        // The error text replaces whatever was built so far, so the operator gets either the
        // result or the error, in the one message below.
        text = PB::ErrorMessage(e);
    }
    Utility::Alert(text);
}

bool Furiko_frm::eventFilter(QObject *watched, QEvent *event) {
    // F8 is taken only while one of the four boxes has the key press; on a button it goes on to
    // the common key handling.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F8 &&
        keys_.boxes.contains(static_cast<QLineEdit *>(watched))) {
        // This screen is closed by the call, so the key press ends here and is not handed on.
        OpenAmountOnly();
        return true;
    }
    // The base class is asked only when the common key handling has not used the event.
    return keys_.handle(watched, event) || QWidget::eventFilter(watched, event);
}

}  // namespace zv::interim
