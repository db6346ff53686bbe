/*
 * Builds the journal export screen and carries one run from the typed dates to the written file.
 * The constructor creates seven boxes in one vector, gives them to the binder with their formats
 * and shows today in both date rows. A run goes through Register, which takes the figures, checks
 * the period and then calls WriteJournalFile. The layout, the binder's table, period() and
 * formKeyDown all rely on the same box indexes, so these must change together.
 */
#include "accounting/Yayoi_frm.h"

#include "foundation/BoxRefusal.h"
#include "foundation/DateBox.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/Values.h"
#include "foundation/mBureaucrat.h"
#include "masters/partners/MasterScreenStyle.h"
#include "shell/DispatchRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace zv::accounting {

namespace {

// Initialized for its side effect during static initialization: the screen's name is tied to a
// factory that makes the form from an opening.
const bool yayoiRegistered = ScreenRegistry::add(QStringLiteral("Yayoi_frm"), [](const ScreenOpening &o) { return new Yayoi_frm(o); });

// Indexes into ebox: the last box of each date row (row * 3 + 2 gives 2 and 5) and the closing day
// after both rows.
enum YayoiItem { StartDay = 2, EndDay = 5, ClosingDay = 6 };


// One entry per line of the message label; an empty entry becomes a blank line when the
// constructor joins them. The texts are read as UTF-8, so the source must stay in that encoding.
const char *const Advice[] = {
    "締日ごとに会計データを作成します。",
    "会計期間をまたがってデータを持っていないので、７月および８月は",
    "７月２０日をまたがって、複数回に分けてデータを作成する必要があります。",
    "",
    "例：１０日締め",
    " 新年度にて、７月１１日から７月２０日と７月２１日から８月１０日まで",
    "",
    "例：２０日締め",
    " 旧年度にて、６月２１日から７月２０日と新年度にて、７月２１日から８月２０日まで",
    "",
    "例：末締め ",
    " 旧年度にて、７月１日から７月２０日と新年度にて７月２１日から７月３１日まで",
};

// The label belongs to the parent widget, which deletes it; the pointer is returned so that the
// caller can style it or keep it.
QLabel *caption(QWidget *parent, const QString &text, int x, int y, int w) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(TwipsRect(x, y, w, BoxHeight));
    return l;
}

}  // namespace

Yayoi_frm::Yayoi_frm(const ScreenOpening &opening, QWidget *parent)
    : QWidget(parent), session_(opening.session) {
    setObjectName(QStringLiteral("Yayoi_frm"));
    masterStyle::window(this, QStringLiteral("弥生会計"));
    resize(Twips(9000), Twips(5600));
    auto *title = new QLabel(QStringLiteral("弥生会計"), this);
    title->setGeometry(TwipsRect(120, 60, 3000, 400));
    masterStyle::title(title);

    // All seven boxes must exist before the layout below and the binder's table index them. The
    // order of creation is also Qt's default tab order.
    for (int i = 0; i < 7; ++i) {
        ebox << new TextBox(this);
        ebox[i]->setAlignment(Qt::AlignRight);
    }
    // Addresses of the two members, so that the loop over the rows can set them. They have no
    // value before that, and ShowTodayPeriod passes both on.
    QLabel **weekday[] = {&weekdayS, &weekdayE};
    const char *rowCaption[] = {"開始日付", "終了日付"};
    for (int row = 0; row < 2; ++row) {
        const int y = 700 + row * 400;
        masterStyle::caption(caption(this, QString::fromUtf8(rowCaption[row]), 120, y, 1100));
        int x = 1300;
        const int widths[] = {700, 450, 450};
        const char *units[] = {"年", "月", "日"};
        for (int part = 0; part < 3; ++part) {
            ebox[row * 3 + part]->setGeometry(TwipsRect(x, y, widths[part], BoxHeight));
            caption(this, QString::fromUtf8(units[part]), x + widths[part] + 40, y, 300);
            // A unit label starts 40 after its box and is 300 wide, so a step of width + 380
            // leaves 40 before the next box. From 1300 the boxes stand at 1300, 2380 and 3210, and
            // the weekday label at 4040.
            x += widths[part] + 380;
        }
        *weekday[row] = caption(this, QString(), x, y, 700);
    }
    masterStyle::caption(caption(this, QStringLiteral("締日"), 120, 1500, 1100));
    ebox[ClosingDay]->setGeometry(TwipsRect(1300, 1500, 450, BoxHeight));
    caption(this, QStringLiteral("日"), 1790, 1500, 300);

    Command = new QPushButton(QStringLiteral("実行"), this);
    Command->setGeometry(TwipsRect(6800, 1450, 1500, 420));
    // The result can be dropped here, since Register shows its refusals and its outcome itself.
    connect(Command, &QPushButton::clicked, this, [this] { Register(QString()); });
    message = new QLabel(this);
    message->setGeometry(TwipsRect(120, 2000, 8700, 3400));
    message->setStyleSheet(QStringLiteral("color: white; background: rgb(0,0,128); border: 1px solid white;"));
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QStringList advice;
    for (const char *line : Advice) advice << QString::fromUtf8(line);
    message->setText(advice.join('\n'));

    Binder = new mBureaucrat(*this, this);
    Binder->setLines(nullptr, nullptr, nullptr);
    // The number before each format repeats the box's index in ebox. A box added or moved needs
    // its entry here changed as well.
    Binder->formLoad({
        {ebox[0], QStringLiteral("00_N####"), QStringLiteral("開始年")},
        {ebox[1], QStringLiteral("01_N##"), QStringLiteral("開始月")},
        {ebox[2], QStringLiteral("02_N##"), QStringLiteral("開始日")},
        {ebox[3], QStringLiteral("03_N####"), QStringLiteral("終了年")},
        {ebox[4], QStringLiteral("04_N##"), QStringLiteral("終了月")},
        {ebox[5], QStringLiteral("05_N##"), QStringLiteral("終了日")},
        {ebox[6], QStringLiteral("06_N#0"), QStringLiteral("締日")},
    });
    ShowTodayPeriod();
    SysFunc::FollowResizing(this);
}

void Yayoi_frm::ShowTodayPeriod() {
    // The clock is read once for both rows, so they cannot show different days around midnight.
    const QDate today = QDate::currentDate();
    Utility::ShowDateBoxes(session_.gCalendarMode, today, ebox[0], ebox[1], ebox[2], weekdayS);
    Utility::ShowDateBoxes(session_.gCalendarMode, today, ebox[3], ebox[4], ebox[5], weekdayE);
}

// Reads the boxes anew at each call and keeps nothing. A closing day that gives no whole number
// counts as 0.
JournalPeriod Yayoi_frm::period() const {
    // The boxes as the binder lays them out: a text that is no number is
    // refused in its box before the period is read.
    return {Utility::DateFromBoxes(session_.gCalendarMode, ebox[0], ebox[1], ebox[2]), Utility::DateFromBoxes(session_.gCalendarMode, ebox[3], ebox[4], ebox[5]),
            int(FigureBox::readWhole(ebox[ClosingDay]).value_or(0)), session_.gEigCode};
}

// Acts on Return alone. In the last box of a date row the date is read and written back in the
// session's calendar, which also brings the weekday label up to date.
bool Yayoi_frm::formKeyDown(int item, int &key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_Return) return false;
    if (item == StartDay)
        Utility::ShowDateBoxes(session_.gCalendarMode, period().start, ebox[0], ebox[1], ebox[2], weekdayS);
    else if (item == EndDay)
        Utility::ShowDateBoxes(session_.gCalendarMode, period().end, ebox[3], ebox[4], ebox[5], weekdayE);
    // False even after a date row was redrawn: the key counts as handled just at the closing day,
    // where the focus is moved here.
    if (item != ClosingDay) return false;
    Command->setFocus();
    return true;
}

// True when the file was written. The mode is not used, and a period that fails the check leaves
// before the button, the cursor or the file is touched.
bool Yayoi_frm::Register(const QString &) {
    // An entry the run cannot take is refused in its box, before anything
    // is written.
    if (!FigureBox::takeAll(this)) return false;
    // CheckJournalPeriod names the entry at fault here. A wrong end is refused at the end year,
    // ebox[3]; anything but the end or the closing day falls to the start year, ebox[0].
    JournalBox box = JournalBox::None;
    if (const QString why = CheckJournalPeriod(period(), &box); !why.isEmpty()) {
        Utility::RefuseBox(box == JournalBox::ClosingDay ? ebox[ClosingDay]
                           : box == JournalBox::End      ? ebox[3]
                                                         : ebox[0],
                           why);
        return false;
    }
    // Disabled so that a second click cannot start another run during this one. Qt stacks override
    // cursors, so the one set next needs its own restore after the run.
    Command->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Utility::ShowMessage(QStringLiteral("会計データを作成しています。"));
    const JournalOutcome out = WriteJournalFile(session_, period());
    Utility::HideMessage();
    QApplication::restoreOverrideCursor();
    Command->setEnabled(true);
    // A written file can still come with a notice, which then follows the closing message after a
    // blank line; out.message is shown when nothing was written.
    if (!out.written)
        Utility::Alert(out.message);
    else
        Utility::Alert(out.notice.isEmpty() ? QStringLiteral("終了しました。")
                                            : QStringLiteral("終了しました。\n\n") + out.notice);
    return out.written;
}

}  // namespace zv::accounting
