/*
 * Sets standard purchase prices either from the purchase lines of a date range, for one department
 * group or all, or for every set from its components. RunUpdate first has the boxes checked, dates
 * before group, then lets the group code choose between pricePurchasesOfGroup and priceAllSets.
 * Both report through the same progress callback, which keeps the window painting while setBusy
 * has the boxes and buttons disabled. A run that fails or finds no purchases or sets leaves the
 * window open for another try; a finished one closes it.
 */
#include "prices/STankaBgr_frm.h"

#include "foundation/BoxRefusal.h"
#include "foundation/DateBox.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/Lookups.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "platform/db/DbError.h"
#include "prices/StandardCost.h"
#include "shell/DispatchRegistry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zv {

using namespace prices;

namespace {

// The constant is there for its initializer, which runs at static initialization and adds a
// factory under the screen's name.
const bool sTankaBgrRegistered =
    ScreenRegistry::add(QStringLiteral("STankaBgr_frm"), [](const ScreenOpening &o) { return new STankaBgr_frm(o); });

}  // namespace

STankaBgr_frm::STankaBgr_frm(const ScreenOpening &opening) : PriceWindow(opening.session) {
    setObjectName(QStringLiteral("STankaBgr_frm"));
    setWindowTitle(QStringLiteral("仕入単価の設定"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Title = styledLabel(this, QStringLiteral("仕入単価の設定"), TwipsRect(240, 120, 6600, 480), LabelStyle::Title);
    dates = new DateRangeBoxes(this, session_.gCalendarMode, 1500, 780, 420);
    styledLabel(this, QStringLiteral("開始日付"), TwipsRect(240, 780, 1200, 330));
    styledLabel(this, QStringLiteral("終了日付"), TwipsRect(240, 1200, 1200, 330));
    styledLabel(this, QStringLiteral("部門Gr"), TwipsRect(240, 1680, 1200, 330));
    group = new QLineEdit(this);
    group->setObjectName(QStringLiteral("ebox6"));
    group->setAlignment(Qt::AlignRight);
    group->setGeometry(TwipsRect(1500, 1680, 720, 330));
    dates->next = group;
    (new QLabel(QStringLiteral("０：全て －１：セット商品"), this))->setGeometry(TwipsRect(2340, 1680, 3600, 330));
    Advice = new QLabel(QStringLiteral("セット商品の場合は、あらかじめ\n子供の商品の単価が確定されていなければ\nなりません。\n"
                                       "その場合、日付は今日から今日でＯＫです。"),
                        this);
    Advice->setGeometry(TwipsRect(240, 2160, 6600, 1200));
    message = new QLabel(this);
    message->setObjectName(QStringLiteral("message"));
    message->setStyleSheet(QStringLiteral("color: yellow; background: blue;"));
    message->setGeometry(TwipsRect(240, 3480, 6600, 330));
    Bar = new QLabel(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setGeometry(TwipsRect(240, 3900, 6600, 330));
    for (const QString &caption : {QStringLiteral("実行"), QStringLiteral("取り消し")}) {
        auto *b = new QPushButton(caption, this);
        // The count is read before the button is appended, so 実行 becomes Command0 at 3240 and 取り消し
        // Command1 at 5040 twips.
        b->setObjectName(QStringLiteral("Command%1").arg(Command.size()));
        b->setGeometry(TwipsRect(3240 + int(Command.size()) * 1800, 4380, 1680, 420));
        b->installEventFilter(this);
        Command << b;
    }
    connect(Command[0], &QPushButton::clicked, this, [this] { RunUpdate(); });
    connect(Command[1], &QPushButton::clicked, this, [this] { close(); });
    for (QLineEdit *box : std::as_const(dates->ebox)) box->installEventFilter(this);
    group->installEventFilter(this);
    FigureBox::declare(group, QStringLiteral("部門Gr"));
    resize(Twips(7080), Twips(5040));
}

void STankaBgr_frm::setBusy(bool busy) {
    for (QLineEdit *box : std::as_const(dates->ebox)) box->setEnabled(!busy);
    group->setEnabled(!busy);
    for (QPushButton *b : std::as_const(Command)) b->setEnabled(!busy);
}

// The refusals leave before anything is written. A negative count means there were no sets, or no
// purchases in the range, found before a transaction was opened; a count of 0 still ends in
// 完了しました。, as when no average comes out positive.
void STankaBgr_frm::RunUpdate() {
    if (!FigureBox::takeAll(this) || !dateRangeTaken()) return;
    const std::optional<long> chosen = groupCode();
    if (!chosen) return;
    const long groupCode = *chosen;
    const QDate from = dates->from();
    const QDate to = dates->to();
    message->setText(QStringLiteral("準備中です。"));
    // Painted at once, since control does not return to the event loop before the first progress
    // call.
    message->repaint();
    const Progress progress = [this](int done, int total) {
        Bar->setText(QStringLiteral("%1 / %2").arg(done).arg(total));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    int written = 0;
    setBusy(true);
    try {
        // The dates play no part in the set run, though they must still form a valid range to get
        // here. Code 0 goes to pricePurchasesOfGroup, which then adds no group condition.
        written = groupCode == -1 ? priceAllSets(session_.db(), progress)
                                  : pricePurchasesOfGroup(session_.db(), from, to, session_.gEigCode, groupCode, progress);
    } catch (const db::DbError &e) {
        setBusy(false);
        Utility::Alert(QStringLiteral("仕入単価を設定できませんでした。\n") + e.description());
        return;
    }
    setBusy(false);
    if (written < 0) {
        message->setText(groupCode == -1 ? QStringLiteral("セット商品がありません。")
                                     : QStringLiteral("期間内の仕入がありません。"));
        return;
    }
    Utility::Alert(QStringLiteral("完了しました。"));
    close();
}

// Whether the two date rows hold a range from its start to its end;
// else the box at fault, named with its row, has been refused.
bool STankaBgr_frm::dateRangeTaken() {
    static const QString rows[] = {QStringLiteral("開始日付"), QStringLiteral("終了日付")};
    static const QString parts[] = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};
    for (int row = 0; row < 2; ++row) {
        // Boxes 0 to 2 hold the start's year, month and day and 3 to 5 the end's, so row 1 begins
        // at box 3.
        QLineEdit *const *b = dates->ebox.constData() + row * 3;
        if (Utility::IsDateBoxes(session_.gCalendarMode, b[0], b[1], b[2])) continue;
        // An empty box fails even as the year, whose range takes in 0. For 2023, 2, 30 the year
        // and month pass, so the day is the part named.
        const auto number = [](const QLineEdit *box, int low, int high) {
            const std::optional<long> n = FigureBox::readWhole(box);
            return n && !box->text().trimmed().isEmpty() && *n >= low && *n <= high;
        };
        // The year, else the month, else the day (a day the month has not
        // included).
        const int part = !number(b[0], 0, 9999) ? 0 : !number(b[1], 1, 12) ? 1 : 2;
        Utility::RefuseBox(b[part], QStringLiteral("「%1」の%2を確認してください。").arg(rows[row], parts[part]));
        return false;
    }
    // Equal dates pass and make a one-day range, as pricePurchasesOfGroup reads up to but not
    // including the day after the end date.
    if (dates->to() < dates->from()) {
        Utility::RefuseBox(dates->ebox[3], QStringLiteral("「終了日付」が「開始日付」より前です。"));
        return false;
    }
    return true;
}

// The group box's code: 0 (or nothing) for every group, -1 for the sets,
// else a department group's code; none when the box names no group,
// having refused it there.
std::optional<long> STankaBgr_frm::groupCode() {
    const std::optional<long> code = FigureBox::takeWhole(group);
    if (!code) return std::nullopt;
    // 0 and -1 are choices of run rather than group codes, so they skip the lookup, which answers
    // NoMatch for a code it cannot find.
    if (*code == 0 || *code == -1) return code;
    if (Utility::NameByCode(session_.db(), QStringLiteral("Bgr"), *code).toString() != QLatin1String("NoMatch")) return code;
    Utility::RefuseBox(group, Utility::UnknownCodeRefusal(QStringLiteral("「部門Gr」"), QString::number(*code), QStringLiteral("Bgr")));
    return std::nullopt;
}

bool STankaBgr_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return PriceWindow::eventFilter(watched, event);
    const auto *ke = static_cast<QKeyEvent *>(event);
    const int key = dbAccess::TranslateTabKey(ke->key(), ke->modifiers());
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    // Keys on the date boxes and buttons go on to their own handling; Enter and Up below are for
    // the group box.
    if (watched != group) return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (groupCode()) Command[0]->setFocus();
        return true;
    }
    if (key == Qt::Key_Up) {
        Utility::FocusSelectAll(dates->ebox[5]);
        return true;
    }
    return false;
}

}  // namespace zv
