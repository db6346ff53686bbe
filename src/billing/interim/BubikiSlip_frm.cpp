/*
 * Collects a month, a closing day and a slip date in five boxes and makes the discount slips from
 * them. The constructor lays out the boxes and fills in today's date, and Command_Click checks
 * each value again before it calls MakeDiscountSlips and reports the outcome in one alert. Key
 * presses on the boxes and the button pass through eventFilter to keys_, which is asked before
 * Qt's own handling.
 */
#include "billing/interim/BubikiSlip_frm.h"

#include "billing/interim/DiscountSlips.h"
#include "billing/invoices/InvoiceInput.h"
#include "billing/invoices/InvoiceRun.h"
#include "foundation/BoxRefusal.h"
#include "foundation/DateBox.h"
#include "foundation/Dates.h"
#include "foundation/Dialogs.h"
#include "foundation/EntryBoxes.h"
#include "foundation/FigureBox.h"
#include "foundation/SysFunc.h"
#include "print/PB.h"
#include "shell/DispatchRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zv::interim {

namespace {

// This initialiser has to run before main closes the registry, which is why it sits at namespace
// scope. The constant only carries the call.
const bool bubikiSlipRegistered = ScreenRegistry::add(
    QStringLiteral("BubikiSlip_frm"), [](const ScreenOpening &o) { return new BubikiSlip_frm(o); });

// One text serves both the check on leaving the box and the check in Command_Click, so the two
// refusals read the same.
const QString DiscountSlipMonthMessage = Utility::RangeRefusal(QStringLiteral("月度"), 1, 12);

}  // namespace

BubikiSlip_frm::BubikiSlip_frm(const ScreenOpening &opening, QWidget *parent)
    : QWidget(parent), session_(opening.session) {
    setWindowTitle(QStringLiteral("分引伝票作成"));
    setFixedSize(Twips(5400), Twips(3300));
    Title = new QLabel(QStringLiteral("分引伝票作成"), this);
    Title->setGeometry(TwipsRect(1200, 120, 3000, 375));
    Title->setAlignment(Qt::AlignCenter);
    Title->setStyleSheet(QStringLiteral("font-size: 14pt;"));
    // These rectangles, the units and the captions run in step with ebox: index 1 is the closing
    // day in all of them. A change of order must be made in each array and in the fixed indexes
    // used further down.
    const QRect boxes[5] = {TwipsRect(600, 720, 500, 300),  TwipsRect(2100, 720, 500, 300), TwipsRect(600, 1260, 700, 300),
                            TwipsRect(1900, 1260, 500, 300), TwipsRect(3000, 1260, 500, 300)};
    const char *units[5] = {"月度", "日締", "年", "月", "日"};
    const char *boxCaptions[5] = {"月度", "締日", "日付（年）", "日付（月）", "日付（日）"};
    for (int i = 0; i < 5; ++i) {
        ebox[i] = new QLineEdit(this);
        ebox[i]->setGeometry(boxes[i]);
        ebox[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ebox[i]->installEventFilter(this);
        FigureBox::declare(ebox[i], QString::fromUtf8(boxCaptions[i]));
        (new QLabel(QString::fromUtf8(units[i]), this))
            ->setGeometry(boxes[i].translated(boxes[i].width() + Twips(60), 0).adjusted(0, 0, Twips(200), 0));
    }
    Command = new QPushButton(QStringLiteral("実行"), this);
    Command->setGeometry(TwipsRect(1900, 1900, 1500, 375));
    Command->setAutoDefault(false);
    Command->installEventFilter(this);
    message = new QLabel(QStringLiteral("分引伝票を作成します。請求書発行前に行います。"), this);
    message->setGeometry(TwipsRect(240, 2700, 4900, 270));
    connect(Command, &QPushButton::clicked, this, &BubikiSlip_frm::Command_Click);
    // Month and closing day lead to the button; the date's boxes follow on
    // (Tab on the button), and lead back to it.
    keys_ = {this, {ebox, ebox + 5}, Command, {}, [this](int index) {
                 if (index != 1) return false;
                 Command->setFocus();
                 return true;
             }};
    QWidget::setTabOrder(Command, ebox[2]);
    RefuseMonthWhenEntered(ebox[0], DiscountSlipMonthMessage);
    // The test is the one Command_Click applies, ReadUpdateDay, so the box and the button agree on
    // what a closing day is.
    Utility::RefuseWhenEntered(ebox[1], [](const QString &text) {
        return invoices::EnteredBoxRefusal(text, invoices::ReadUpdateDay(text).has_value(), invoices::DayRangeMessage);
    });
    // The closing day is left empty for the user to type. The year is written in the session's
    // calendar mode because DateFromBoxes later reads it back in that same mode.
    const QDate today = QDate::currentDate();
    ebox[0]->setText(QString::number(today.month()));
    ebox[2]->setText(QString::number(Utility::CalendarYear(today, session_.gCalendarMode)));
    ebox[3]->setText(QString::number(today.month()));
    ebox[4]->setText(QString::number(today.day()));
}

void BubikiSlip_frm::Command_Click() {
    if (!FigureBox::takeAll(this)) return;
    // A box that yields no number is refused like one out of range: 0 and 13 both stop here. The
    // optional is tested first, so it is never dereferenced empty.
    const std::optional<long> month = BoxNumber(ebox[0]);
    if (!month || *month < 1 || *month > 12) {
        Utility::RefuseBox(ebox[0], DiscountSlipMonthMessage);
        return;
    }
    // A closing day the customers can have: 1 to 31, or 99 (month end).
    const std::optional<int> day = invoices::ReadUpdateDay(ebox[1]->text());
    if (!day) {
        Utility::RefuseBox(ebox[1], invoices::DayRangeMessage);
        return;
    }
    const QDate slipDate = Utility::DateFromBoxes(session_.gCalendarMode, ebox[2], ebox[3], ebox[4]);
    if (!slipDate.isValid()) {
        Utility::RefuseBox(ebox[2], QStringLiteral("日付を確認してください。"));
        return;
    }
    // The button stays disabled while the slips are made, so it cannot start a second run. Success
    // and a caught exception both lead to the line that enables it again, before the alert is
    // shown.
    Command->setEnabled(false);
    QString text;
    try {
        const DiscountResult r = MakeDiscountSlips(session_, int(*month), int(*day), slipDate);
        text = r.slips.isEmpty() ? QStringLiteral("作成する分引伝票はありませんでした。")
                                 : QStringLiteral("分引伝票を %1 枚作成しました。伝票番号：%2")
                                       .arg(r.slips.size())
                                       .arg(invoices::NumberRanges(r.slips));
        // Skipped customers are added even when no slip was written, so the message can hold both
        // statements.
        if (!r.skipped.isEmpty()) text += QStringLiteral("\n作成しなかった得意先：\n") + r.skipped.join(QLatin1Char('\n'));
    } catch (const std::exception &e) {
        text = QStringLiteral("分引伝票の作成を中止しました。何も作成されていません。\n") + PB::ErrorMessage(e);
    }
    Command->setEnabled(true);
    Utility::Alert(text);
}

bool BubikiSlip_frm::eventFilter(QObject *watched, QEvent *event) {
    return keys_.handle(watched, event) || QWidget::eventFilter(watched, event);
}

}  // namespace zv::interim
