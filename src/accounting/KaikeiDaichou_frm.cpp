/*
 * Takes a month and a range of customer codes on a small form and issues the receivable ledgers
 * for them. The constructor lays out the boxes and hands them to the binder together with the
 * form, whose overrides react to keys, to leaving a box and to the confirmation. The button and
 * Register both end in the member IssueLedgers, which checks the entries, turns the range into
 * ledger keys and passes these to the free function of the same name. That function gets callbacks
 * for choosing the printer, printing and progress, and its errors are shown when it returns.
 */
#include "accounting/KaikeiDaichou_frm.h"

#include "accounting/ReceivableLedger.h"
#include "foundation/BoxRefusal.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/Help_frm.h"
#include "foundation/Lookups.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "foundation/mBureaucrat.h"
#include "masters/partners/MasterScreenStyle.h"
#include "print/PB.h"
#include "print/PrintCatalogue.h"
#include "print/Prt_frm.h"
#include "shell/DispatchRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace zv::accounting {

namespace {

const QString ReceivableLedgerName = print::PrintCatalogue::listed(QStringLiteral("売掛台帳"));

// The constant is there for its initialiser, which enters the screen under its name while the
// program starts, so that an opener needs the name and not the class.
const bool kaikeiDaichouRegistered =
    ScreenRegistry::add(QStringLiteral("KaikeiDaichou_frm"), [](const ScreenOpening &o) { return new KaikeiDaichou_frm(o); });

// The values are indexes into ebox and also the two-digit prefixes of the layouts given to
// formLoad; the three must keep the same order.
enum LedgerItem { LedgerMonthItem = 0, FromItem, ToItem };

// A box that gives no whole number counts as out of range, just as 0 and 13 do; 1 and 12 pass.
bool ledgerMonthInRange(const QLineEdit *box) {
    const std::optional<long> month = FigureBox::readWhole(box);
    return month && *month >= 1 && *month <= 12;
}

const QString LedgerMonthMessage = Utility::RangeRefusal(QStringLiteral("対象月度"), 1, 12);

}  // namespace

KaikeiDaichou_frm::KaikeiDaichou_frm(const ScreenOpening &opening, QWidget *parent)
    : QWidget(parent), session_(opening.session) {
    setObjectName(QStringLiteral("KaikeiDaichou_frm"));
    masterStyle::window(this, QStringLiteral("台帳範囲"));
    resize(Twips(7600), Twips(3600));
    auto *title = new QLabel(QStringLiteral("売掛台帳"), this);
    title->setGeometry(TwipsRect(120, 60, 3000, 400));
    masterStyle::title(title);
    for (int i = 0; i < 3; ++i) {
        ebox << new TextBox(this);
        ebox[i]->setAlignment(Qt::AlignRight);
    }
    const auto caption = [this](const QString &text, int x, int y, int w) {
        auto *l = new QLabel(text, this);
        l->setGeometry(TwipsRect(x, y, w, BoxHeight));
        return l;
    };
    masterStyle::caption(caption(QStringLiteral("対象月度"), 120, 700, 1200));
    ebox[0]->setGeometry(TwipsRect(1400, 700, 500, BoxHeight));
    caption(QStringLiteral("月度"), 1950, 700, 600);
    masterStyle::caption(caption(QStringLiteral("得意先"), 120, 1100, 1200));
    // Box 1 + i belongs with name label i, the offset itemLeaving uses when it writes to
    // dTorNamae[item - 1].
    for (int i = 0; i < 2; ++i) {
        const int y = 1100 + i * 380;
        ebox[1 + i]->setGeometry(TwipsRect(1400, y, 1100, BoxHeight));
        dTorNamae[i] = caption(QString(), 2600, y, 3600);
    }
    caption(QStringLiteral("～"), 1100, 1480, 300);
    Command = new QPushButton(QStringLiteral("発 行"), this);
    Command->setGeometry(TwipsRect(6300, 1480, 1100, 420));
    connect(Command, &QPushButton::clicked, this, &KaikeiDaichou_frm::IssueLedgers);
    message = new QLabel(QStringLiteral("F6:得意先ヘルプ  ( 印刷用紙　:  ドットプリンター　　レーザー　=　Ｂ４横 )"), this);
    message->setGeometry(TwipsRect(120, 2200, 7300, BoxHeight));
    masterStyle::hint(message);

    Binder = new mBureaucrat(*this, this);
    Binder->setLines(nullptr, nullptr, nullptr);
    Binder->formLoad({
        {ebox[0], QStringLiteral("00_N#0"), QStringLiteral("対象月度")},
        {ebox[1], QStringLiteral("01_N######0"), QStringLiteral("得意先")},
        {ebox[2], QStringLiteral("02_N######0"), QStringLiteral("得意先")},
    });
    SysFunc::FollowResizing(this);
}

// A customer picked with F6 is written to the box and the key turned into Return, so the pick goes
// on as if the code had been typed. In the last box the test further down then sees that Return
// and moves to the button. Closing the help without a choice uses up the key and leaves the box as
// it was.
bool KaikeiDaichou_frm::formKeyDown(int item, int &key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_F6 && item != LedgerMonthItem) {
        const auto customer = Help_frm::choosePartner(this, session_, QStringLiteral("Tor"));
        if (!customer) return true;
        ebox[item]->setText(customer->trimmed());
        key = Qt::Key_Return;
    }
    if (item == ToItem && (key == Qt::Key_Return || key == Qt::Key_Down)) {
        // Called by hand so that the customer's name is looked up before the focus goes to the
        // button.
        itemLeaving(ToItem);
        Command->setFocus();
        return true;
    }
    return false;
}

bool KaikeiDaichou_frm::itemLeaving(int item) {
    // A month out of range is refused as it is entered; an empty box (laid
    // out as 0) when the ledgers are issued.
    if (item == LedgerMonthItem) {
        // The comparison with 0 holds only for a figure that is there and is 0; no figure at all
        // falls to the range test and is refused. So 0 may be left here but 13 may not.
        if (FigureBox::readWhole(ebox[0]) == 0 || ledgerMonthInRange(ebox[0])) return true;
        Utility::RefuseBox(ebox[0], LedgerMonthMessage);
        return false;
    }
    // A first customer alone means just that customer: 120 with the last box blank becomes 120 to
    // 120. A last code already typed is kept.
    if (item == FromItem && !ebox[1]->text().trimmed().isEmpty() && ebox[2]->text().trimmed().isEmpty())
        ebox[2]->setText(ebox[1]->text());
    // The month has returned above, so item is 1 or 2 here and item - 1 is a valid label. A code
    // without a customer blanks the label and is not refused.
    const QVariant name = Utility::NameByCode(session_.db(), QStringLiteral("Tor"), long(ebox[item]->number().toLong()));
    dTorNamae[item - 1]->setText(name.toString() == QLatin1String("NoMatch") ? QString() : name.toString());
    return true;
}

// The answer is false whatever the issue did; its outcome reaches the operator through the alerts
// of IssueLedgers.
bool KaikeiDaichou_frm::Register(const QString &) {
    IssueLedgers();
    return false;
}

void KaikeiDaichou_frm::IssueLedgers() {
    if (!FigureBox::takeAll(this)) return;
    if (!ledgerMonthInRange(ebox[0])) {
        Utility::RefuseBox(ebox[0], LedgerMonthMessage);
        return;
    }
    // The optional can be read without a test because the range check above has just found a value
    // in it.
    const int month = int(*FigureBox::readWhole(ebox[0]));
    QString why;
    const QVector<LedgerKey> keys = LedgerKeys(session_.db(), ebox[1]->text(), ebox[2]->text(), &why);
    if (!why.isEmpty()) {
        Utility::Alert(why);
        Utility::FocusSelectAll(ebox[1]);
        return;
    }
    // The progress callback below lets events run in the middle of the issue, so the button is
    // disabled until it is over.
    Command->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Utility::ShowMessage(QStringLiteral("売掛台帳を作成しています。"));
    // The printer is asked for before the first ledger with lines: a run
    // that never asks found none.
    bool found = false;
    // The namespace is needed: inside the class the plain name would find the member function and
    // not the free one.
    const QStringList errors = accounting::IssueLedgers(
        session_, keys, int(month), ebox[0]->text().trimmed(),
        [this, &found] {
            found = true;
            // Override cursors stack, so the wait cursor is taken off for the dialog and put back
            // after it; the single restore after the run then still matches.
            QApplication::restoreOverrideCursor();
            Prt_frm choice(this, ReceivableLedgerName, accounting::ReceivableLedgerPrint::paper());
            SysFunc::ScaleForm(&choice, session_.gScreenScale);
            choice.exec();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return choice.Flag;
        },
        [](PrintJobState &job) { PB::PrintDocument(job); },
        [](int done, int of) {
            Utility::UpdateMessage(QStringLiteral("売掛台帳を作成しています。 %1 / %2").arg(done).arg(of));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    Utility::HideMessage();
    QApplication::restoreOverrideCursor();
    Command->setEnabled(true);
    // Errors come first. A cancelled printer dialog has set found as well, so it is not reported
    // as a month without ledgers.
    if (!errors.isEmpty()) Utility::Alert(errors.join('\n'));
    else if (!found) Utility::Alert(QStringLiteral("対象がありません。"));
    Utility::FocusSelectAll(ebox[0]);
}

}  // namespace zv::accounting
