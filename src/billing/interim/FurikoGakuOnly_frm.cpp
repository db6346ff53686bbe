/*
 * Prints transfer requests from a typed amount alone, without reading any customer or sales data.
 * The figures are tidied whenever a box loses the focus, silently; refusals wait for
 * Command_Click, which checks the amount and then the copies, asks for the printer and sends the
 * copies one by one. AmountText and Copies are the checked readings of the first two boxes, while
 * user ID and note go to the print as trimmed text.
 */
#include "billing/interim/FurikoGakuOnly_frm.h"

#include "billing/interim/PrintOut.h"
#include "billing/interim/TransferRequests.h"
#include "foundation/BoxRefusal.h"
#include "foundation/Dialogs.h"
#include "foundation/EntryBoxes.h"
#include "foundation/FigureBox.h"
#include "foundation/NumberMask.h"
#include "foundation/SysFunc.h"
#include "print/PB.h"
#include "print/PrintCatalogue.h"
#include "print/Prt_frm.h"
#include "shell/DispatchRegistry.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zv::interim {

namespace {

const QString TransferAmountName = print::PrintCatalogue::listed(QStringLiteral("振込依頼書発行"));

// The registration happens as a side effect of initialising this constant; the screen is then made
// from its name and an opening.
const bool furikoGakuOnlyRegistered = ScreenRegistry::add(
    QStringLiteral("FurikoGakuOnly_frm"), [](const ScreenOpening &o) { return new FurikoGakuOnly_frm(o); });

}  // namespace

FurikoGakuOnly_frm::FurikoGakuOnly_frm(const ScreenOpening &opening, QWidget *parent)
    : QWidget(parent), session_(opening.session) {
    setWindowTitle(TransferAmountName);
    setFixedSize(Twips(5400), Twips(3600));
    Title = new QLabel(QStringLiteral("振込依頼書発行"), this);
    Title->setGeometry(TwipsRect(1200, 135, 3000, 375));
    Title->setAlignment(Qt::AlignCenter);
    Title->setStyleSheet(QStringLiteral("font-size: 14pt;"));
    const char *captions[4] = {"金額", "枚数", "ﾕｰｻﾞｰＩＤ", "備考"};
    for (int i = 0; i < 4; ++i) {
        (new QLabel(QString::fromUtf8(captions[i]), this))->setGeometry(TwipsRect(360, 720 + i * 420, 1100, 270));
        ebox[i] = new QLineEdit(this);
        ebox[i]->setGeometry(TwipsRect(1560, 705 + i * 420, i < 2 ? 1500 : 3400, 300));
        ebox[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The filter is what brings the loss of focus to ebox_LostFocus.
        ebox[i]->installEventFilter(this);
    }
    FigureBox::declare(ebox[0], QStringLiteral("金額"));
    FigureBox::declare(ebox[1], QStringLiteral("枚数"));
    // Room for eight digits and two separators, as in "12,345,678".
    ebox[0]->setMaxLength(10);
    // Four characters also hold the copies to 9999, the upper end named in the refusal.
    ebox[1]->setMaxLength(4);
    Command = new QPushButton(QStringLiteral("発 行"), this);
    Command->setGeometry(TwipsRect(1900, 2520, 1500, 375));
    Command->setAutoDefault(false);
    Command->installEventFilter(this);
    connect(Command, &QPushButton::clicked, this, &FurikoGakuOnly_frm::Command_Click);
    keys_ = {this, {ebox, ebox + 4}, Command, {}, {}};
}

void FurikoGakuOnly_frm::ebox_LostFocus(int index) {
    // A text that is no whole number stays as typed: it is refused where
    // it is read. An amount too wide for the form stays as typed too (it
    // is refused on printing), never cut to the box's width.
    const std::optional<long> figure = FigureBox::readWhole(ebox[index]);
    if (!figure) return;
    // 123456789 can be typed into the ten characters but does not fit the form's eight; with
    // separators it would need eleven.
    if (index == 0 && AmountBoxes(Currency(*figure), 8)) {
        const QString shown = Utility::FormatMask(Currency(*figure), QStringLiteral("##,###,###"));
        // 15000 becomes "    15,000", filled to the width of the box.
        ebox[0]->setText(shown.rightJustified(10, QLatin1Char(' ')));
    }
    if (index == 1)
        ebox[1]->setText(Utility::FormatMask(Currency(*figure), QStringLiteral("####")).rightJustified(4, QLatin1Char(' ')));
}

std::optional<QString> FurikoGakuOnly_frm::AmountText() {
    const std::optional<long> amount = FigureBox::takeWhole(ebox[0]);
    if (!amount) return std::nullopt;
    // The width is checked on the bare number, so the separators in the box do not count towards
    // the eight characters.
    const std::optional<QString> text = AmountBoxes(Currency(*amount), 8);
    if (!text) Utility::RefuseBox(ebox[0], QStringLiteral("金額は８桁までで入力して下さい。"));
    return text;
}

std::optional<int> FurikoGakuOnly_frm::Copies() {
    const std::optional<long> copies = FigureBox::takeWhole(ebox[1]);
    if (!copies) return std::nullopt;
    return int(*copies);
}

void FurikoGakuOnly_frm::Command_Click() {
    if (!FigureBox::takeAll(this)) return;
    // The button may be pressed with the focus still in a box, so the figures are tidied here as
    // well before they are read.
    ebox_LostFocus(0);
    ebox_LostFocus(1);
    const std::optional<QString> amount = AmountText();
    if (!amount) return;
    // A button that prints nothing says which box wants a figure.
    if (FigureBox::read(ebox[0]).value_or(Currency()).isZero()) {
        Utility::RefuseBox(ebox[0], Utility::NotEnteredRefusal(QStringLiteral("金額")));
        return;
    }
    const std::optional<int> copies = Copies();
    if (!copies) return;
    // Only the lower end needs a test, since the box is too short for more than 9999.
    if (*copies <= 0) {
        Utility::RefuseBox(ebox[1], Utility::RangeRefusal(QStringLiteral("枚数"), 1, 9999));
        return;
    }
    Prt_frm printer(this, TransferAmountName, TransferPaper(0));
    printer.exec();
    // Nothing has been sent yet, so leaving here prints no copy.
    if (!printer.Flag) return;
    try {
        // Each pass builds and sends a complete job. An error ends the loop with one message;
        // copies sent before it stay sent.
        for (int i = 0; i < *copies; ++i)
            SendOut(PrintAmountOnly(session_, *amount, *copies <= 1, ebox[2]->text().trimmed(), ebox[3]->text().trimmed()),
                    session_.gPrintPreview != 0);
    } catch (const std::exception &e) {
        Utility::Alert(PB::ErrorMessage(e));
    }
}

bool FurikoGakuOnly_frm::eventFilter(QObject *watched, QEvent *event) {
    // The index is -1 for the button, which therefore never reaches ebox_LostFocus.
    const int index = int(keys_.boxes.indexOf(static_cast<QLineEdit *>(watched)));
    // The event is not used up here: it goes on to the key handling and the base class, so the box
    // still gets its own loss of focus.
    if (event->type() == QEvent::FocusOut && index >= 0) ebox_LostFocus(index);
    return keys_.handle(watched, event) || QWidget::eventFilter(watched, event);
}

}  // namespace zv::interim
