/*
 * Lets the user enter a date range and fills a grid with one row a day. Action_Click drives the
 * work: it empties the grid, checks the dates, has buildDailyList read the database and gives the
 * rows to the model days_, which the grid List shows. The date boxes and the button send their key
 * presses through eventFilter, where the handling shared by the list screens decides. The copy and
 * select-all menu entries work on the grid.
 */
#include "analysis/DaylyList_frm.h"

#include "analysis/ListScreenKeys.h"
#include "foundation/Dialogs.h"
#include "foundation/GridClipboard.h"
#include "foundation/ListGrid.h"
#include "foundation/ListRoad.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"
#include "shell/DispatchRegistry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

namespace zv {

using namespace analysis;

namespace {

const bool daylyListRegistered = ScreenRegistry::add(QStringLiteral("DaylyList_frm"), [](const ScreenOpening &o) { return new DaylyList_frm(o); });

}  // namespace

// session_ must stay declared before days_ in the class: members are initialised in declaration
// order, and the columns are built from the session's calendar mode.
DaylyList_frm::DaylyList_frm(const ScreenOpening &opening)
    : session_(opening.session), days_(new RowListModel<DailyRow>(dailyListColumns(session_.gCalendarMode), this)) {
    setObjectName(QStringLiteral("DaylyList_frm"));
    setWindowTitle(QStringLiteral("日報リスト"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    for (int row = 0; row < 2; ++row) {
        auto *caption = new QLabel(row == 0 ? QStringLiteral("開始日付") : QStringLiteral("終了日付"), this);
        caption->setStyleSheet(QStringLiteral("color: white; background: rgb(0,128,0); border: 1px solid black;"));
        caption->setAlignment(Qt::AlignCenter);
        caption->setGeometry(TwipsRect(1005, 285 + row * 345, 1065, 270));
        (new QLabel(row == 0 ? QStringLiteral("より") : QStringLiteral("まで"), this))
            ->setGeometry(TwipsRect(6000, 285 + row * 345, 500, 270));
    }
    dates = new DateRangeBoxes(this, session_.gCalendarMode, 2235, 270, 345);
    Action = new QPushButton(QStringLiteral("実行"), this);
    Action->setObjectName(QStringLiteral("Action"));
    Action->setGeometry(TwipsRect(6500, 435, 1575, 375));
    connect(Action, &QPushButton::clicked, this, [this] { Action_Click(); });
    // The button has to exist before it is named as the step after the dates, just as List has to
    // exist before ListRoad::lay joins it to the button.
    dates->next = Action;
    List = makeListView(this, session_.gScreenScale, days_);
    List->setGeometry(TwipsRect(225, 1035, 7815, 5490));
    ListRoad::lay(Action, List);
    Command1 = new QPushButton(QStringLiteral("戻る(Esc)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(TwipsRect(3240, 6645, 1575, 375));
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    message = new QLabel(QStringLiteral("ESC:戻る"), this);
    message->setObjectName(QStringLiteral("message"));
    message->setStyleSheet(QStringLiteral("color: white; background: rgb(192,64,0); border: 1px solid black;"));
    message->setGeometry(TwipsRect(390, 7140, 7545, 255));
    auto *bar = new QMenuBar(this);
    QMenu *edit = bar->addMenu(QStringLiteral("編集"));
    edit->addAction(QStringLiteral("コピー"), QKeySequence(Qt::CTRL | Qt::Key_C), this,
                    [this] { Utility::GridToClipboard(List); });
    edit->addAction(QStringLiteral("全てを選択"), QKeySequence(Qt::CTRL | Qt::Key_A), this,
                    [this] { Utility::GridSelectAll(List); });
    for (QLineEdit *box : std::as_const(dates->ebox)) box->installEventFilter(this);
    Action->installEventFilter(this);
    resize(Twips(8190), Twips(7635));
}

// The old rows go first, so a refused range or a failed read leaves an empty grid and not the days
// of an earlier range.
void DaylyList_frm::Action_Click() {
    days_->clear();
    if (analysis::refuseUnformedDate(*dates)) return;
    // Boxes that hold no valid range give two null dates, which dailyListProblem reports like any
    // other wrong range. Thus one message path serves both cases, and the focus goes to the box to
    // correct.
    const bool typed = dates->valid();
    const QDate from = typed ? dates->from() : QDate();
    const QDate to = typed ? dates->to() : QDate();
    const QString problem = dailyListProblem(from, to);
    if (!problem.isEmpty()) {
        Utility::Alert(problem);
        Utility::FocusSelectAll(analysis::periodBoxToCorrect(*dates));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The rows are gathered in a local and reach the model only when the whole read has succeeded.
    QVector<DailyRow> rows;
    try {
        rows = buildDailyList(session_.db(), from, to, session_.gEigCode);
    } catch (const std::exception &e) {
        // Override cursors stack, so the one set above needs one restore on either way out. Here
        // it comes before the alert, which would otherwise stand under the wait cursor.
        QApplication::restoreOverrideCursor();
        Utility::Alert(QStringLiteral("日報リストを作成できませんでした。\n") + QString::fromStdString(e.what()));
        return;
    }
    days_->setRows(std::move(rows));
    QApplication::restoreOverrideCursor();
    List->setFocus();
}

// Only key presses are looked at; other events take the normal way. The helper's result tells Qt
// whether the key is used up (true) or still goes to the watched widget (false).
bool DaylyList_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    return analysis::takeListScreenKey(*this, *List, watched, static_cast<QKeyEvent *>(event)->key());
}

}  // namespace zv
