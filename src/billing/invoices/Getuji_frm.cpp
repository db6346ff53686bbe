/*
 * Runs the monthly update from a closing day and an optional customer range. Keys of the boxes and
 * the button pass through eventFilter to keys_, whose Enter step calls ebox_Enter to complete the
 * range, show the names and move the focus. The button leads to Command_Click, which repeats the
 * completion and names, reads every box anew and refuses at the first bad one. Only then does it
 * hand an UpdateInput to MonthlyUpdate::RunUpdate, so nothing depends on Enter having been pressed
 * in each box.
 */
#include "billing/invoices/Getuji_frm.h"

#include "billing/invoices/InvoiceInput.h"
#include "billing/invoices/MonthlyUpdate.h"
#include "foundation/BoxRefusal.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/Lookups.h"
#include "foundation/SysFunc.h"
#include "print/PB.h"
#include "shell/DispatchRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zv::invoices {

namespace {

// The constant exists for its initialiser, which registers the screen under its name during static
// initialisation; the function then builds one per opening.
const bool getujiRegistered = ScreenRegistry::add(QStringLiteral("Getuji_frm"),
                                                   [](const ScreenOpening &o) { return new Getuji_frm(o); });

}  // namespace

// session_ is the screen's own copy of the opening's session, so the pointer to it given to keys_
// stays good for as long as the screen lives.
Getuji_frm::Getuji_frm(const ScreenOpening &opening, QWidget *parent) : QWidget(parent), session_(opening.session) {
    setWindowTitle(QStringLiteral("月次更新"));
    setFixedSize(Twips(5295), Twips(4935));
    Title = new QLabel(QStringLiteral("月次更新"), this);
    Title->setGeometry(TwipsRect(1200, 135, 2900, 375));
    Title->setAlignment(Qt::AlignCenter);
    Title->setStyleSheet(QStringLiteral("font-size: 14pt;"));
    const char *captions[] = {"締日", "得意先"};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(QString::fromUtf8(captions[i]), this);
        label->setGeometry(TwipsRect(360, 720 + i * 420, 1020, 270));
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Box);
    }
    (new QLabel(QStringLiteral("日"), this))->setGeometry(TwipsRect(2200, 720, 300, 270));
    for (int i = 0; i < 3; ++i) {
        ebox[i] = new QLineEdit(QStringLiteral(" "), this);
        ebox[i]->setGeometry(TwipsRect(1500, 720 + i * 420, 600, 300));
        ebox[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ebox[i]->installEventFilter(this);
        FigureBox::declare(ebox[i], QString::fromUtf8(i == 0 ? "締日" : i == 1 ? "得意先（から）" : "得意先（まで）"));
    }
    // Uses the same reader and message as Command_Click, so a day accepted on entry is not judged
    // differently when the update starts.
    Utility::RefuseWhenEntered(ebox[0], [](const QString &text) {
        return EnteredBoxRefusal(text, ReadUpdateDay(text).has_value(), DayRangeMessage);
    });
    // The labels share the rows of ebox[1] and ebox[2]: for i = 1 the height is 1140 + 420 = 1560,
    // equal to 720 + 2 * 420.
    for (int i = 0; i < 2; ++i) {
        dTorNamae[i] = new QLabel(this);
        dTorNamae[i]->setGeometry(TwipsRect(2200, 1140 + i * 420, 2800, 285));
        dTorNamae[i]->setFrameShape(QFrame::Box);
    }
    Command = new QPushButton(QStringLiteral("月 次 更 新"), this);
    Command->setGeometry(TwipsRect(1600, 2100, 1900, 400));
    Command->setAutoDefault(false);
    Command->installEventFilter(this);
    Caution = new QLabel(this);
    Caution->setGeometry(TwipsRect(240, 2640, 4800, 1700));
    Caution->setAlignment(Qt::AlignCenter);
    Caution->setStyleSheet(QStringLiteral("color: yellow; background: blue;"));
    Caution->setText(QStringLiteral("請求書を発行してＯＫならば\n必ず月次更新を実行してください。\n月次更新を実行しなければ、\n"
                                    "次回の請求書印刷に追加で印字されます。\n締日毎に行う場合と\n特定の得意先に対して行えます。"));
    message = new QLabel(QStringLiteral("F6:得意先ヘルプ"), this);
    message->setGeometry(TwipsRect(240, 4440, 4800, 255));
    connect(Command, &QPushButton::clicked, this, &Getuji_frm::Command_Click);
    // Enter's step moves the focus itself.
    keys_ = {this, {ebox, ebox + 3}, Command, {1, 2}, [this](int index) {
        ebox_Enter(index);
        return true;
    }, &session_};
}

// Takes a box index of 1 or 2 only, since the label is at index - 1. A box without a code, or a
// code with no match, blanks the label; refusing bad text is left to Command_Click, so ok goes
// unread here.
void Getuji_frm::showName(int index) {
    bool ok = false;
    const std::optional<long> code = ReadCode(ebox[index]->text(), &ok);
    const QString name = code ? Utility::NameByCode(session_.db(), QStringLiteral("Tor"), *code).toString() : QString();
    dTorNamae[index - 1]->setText(name == QLatin1String("NoMatch") ? QString() : name);
}

void Getuji_frm::ebox_Enter(int index) {
    // The range is completed before any name is looked up, and both names are then refreshed, so
    // the labels match what the boxes hold afterwards.
    if (index == 1) CompleteRange(ebox[1], ebox[2]);
    if (index >= 1) showName(index);
    if (index == 1) showName(2);
    // The last box has no successor; without this return the code below would reach for ebox[3].
    if (index == 2) {
        Command->setFocus();
        return;
    }
    ebox[index + 1]->setFocus();
    ebox[index + 1]->selectAll();
}

bool Getuji_frm::eventFilter(QObject *watched, QEvent *event) {
    // keys_ sees each event first, and the base class gets only those it did not handle.
    return keys_.handle(watched, event) || QWidget::eventFilter(watched, event);
}

void Getuji_frm::Command_Click() {
    if (!FigureBox::takeAll(this)) return;
    // The update takes the codes as typed: their names show beside them,
    // as Enter would have shown them.
    CompleteRange(ebox[1], ebox[2]);
    showName(1);
    showName(2);
    const std::optional<int> day = ReadUpdateDay(ebox[0]->text());
    if (!day) {
        Utility::RefuseBox(ebox[0], DayRangeMessage);
        return;
    }
    UpdateInput input;
    input.closingDay = *day;
    for (int i : {1, 2}) {
        bool ok = false;
        // The ok flag decides the refusal, not the missing value: a box may give no code and still
        // be accepted, which leaves that end of the range unset.
        const std::optional<long> code = ReadCode(ebox[i]->text(), &ok);
        if (!ok) {
            Utility::RefuseBox(ebox[i], CodeMessage);
            return;
        }
        (i == 1 ? input.firstCode : input.lastCode) = code;
    }
    // A first code of 0 counts as no lower limit.
    if (input.firstCode && *input.firstCode == 0) input.firstCode.reset();
    // A failure ends here with its message, and the return keeps the closing success message from
    // following it.
    try {
        MonthlyUpdate::RunUpdate(session_, input);
    } catch (const std::exception &e) {
        Utility::Alert(QStringLiteral("月次更新を中止しました。何も更新されていません。\n") + PB::ErrorMessage(e));
        return;
    }
    Utility::Alert(QStringLiteral("月次更新は終了しました。"));
}

}  // namespace zv::invoices
