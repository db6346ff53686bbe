#include "billing/interim/FurikoGakuOnly_frm.h"

#include "billing/interim/PrintOut.h"
#include "billing/interim/TransferRequests.h"
#include "foundation/BoxRefusal.h"
#include "foundation/Dialogs.h"
#include "foundation/EntryBoxes.h"
#include "foundation/NumberMask.h"
#include "foundation/SysFunc.h"
#include "foundation/Values.h"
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

const bool furikoGakuOnlyRegistered = ScreenRegistry::add(
    QStringLiteral("FurikoGakuOnly_frm"), [](const ScreenOpening &o) { return new FurikoGakuOnly_frm(o); });

Currency amountOf(const QString &text) { return Currency(qint64(Utility::NumVal(text))); }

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
        ebox[i]->installEventFilter(this);
    }
    ebox[0]->setMaxLength(10);
    ebox[1]->setMaxLength(4);
    Command = new QPushButton(QStringLiteral("発 行"), this);
    Command->setGeometry(TwipsRect(1900, 2520, 1500, 375));
    Command->setAutoDefault(false);
    Command->installEventFilter(this);
    connect(Command, &QPushButton::clicked, this, &FurikoGakuOnly_frm::Command_Click);
    keys_ = {this, {ebox, ebox + 4}, Command, {}, {}};
}

void FurikoGakuOnly_frm::ebox_LostFocus(int index) {
    // An amount too wide for the form stays as typed (it is refused on
    // printing), never cut to the box's width.
    if (index == 0 && AmountBoxes(amountOf(ebox[0]->text()), 8)) {
        const QString shown = Utility::FormatMask(amountOf(ebox[0]->text()), QStringLiteral("##,###,###"));
        ebox[0]->setText(shown.rightJustified(10, QLatin1Char(' ')));
    }
    if (index == 1)
        ebox[1]->setText(Utility::FormatMask(amountOf(ebox[1]->text()), QStringLiteral("####")).rightJustified(4, QLatin1Char(' ')));
}

std::optional<QString> FurikoGakuOnly_frm::AmountText() {
    const std::optional<QString> text = AmountBoxes(amountOf(ebox[0]->text()), 8);
    if (!text) Utility::RefuseBox(ebox[0], QStringLiteral("金額は８桁までで入力して下さい。"));
    return text;
}

int FurikoGakuOnly_frm::Copies() const { return int(Utility::NumVal(ebox[1]->text())); }

void FurikoGakuOnly_frm::Command_Click() {
    ebox_LostFocus(0);
    ebox_LostFocus(1);
    const std::optional<QString> amount = AmountText();
    if (!amount) {
        ebox[0]->setFocus();
        return;
    }
    // A button that prints nothing says which box wants a figure.
    if (amountOf(ebox[0]->text()).isZero()) {
        Utility::RefuseBox(ebox[0], Utility::NotEnteredRefusal(QStringLiteral("金額")));
        return;
    }
    const int copies = Copies();
    if (copies <= 0) {
        Utility::RefuseBox(ebox[1], Utility::RangeRefusal(QStringLiteral("枚数"), 1, 9999));
        return;
    }
    Prt_frm printer(this, TransferAmountName, TransferPaper(0));
    printer.exec();
    if (!printer.Flag) return;
    try {
        for (int i = 0; i < copies; ++i)
            SendOut(PrintAmountOnly(session_, *amount, copies <= 1, ebox[2]->text().trimmed(), ebox[3]->text().trimmed()),
                    session_.gPrintPreview != 0);
    } catch (const std::exception &e) {
        Utility::Alert(PB::ErrorMessage(e));
    }
}

bool FurikoGakuOnly_frm::eventFilter(QObject *watched, QEvent *event) {
    const int index = int(keys_.boxes.indexOf(static_cast<QLineEdit *>(watched)));
    if (event->type() == QEvent::FocusOut && index >= 0) ebox_LostFocus(index);
    return keys_.handle(watched, event) || QWidget::eventFilter(watched, event);
}

}  // namespace zv::interim
