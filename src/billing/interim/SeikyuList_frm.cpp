/*
 * Lists one customer's billing lines for a date range in a grid, and prints that list for the one
 * customer or for all of them. Both ways go through Range, which reads the six date boxes, refuses
 * a bad date and rewrites good ones in their full form; the rows are then read from the database,
 * for the grid by Action_Click and for paper by print. The printed list is gathered afresh, not
 * taken from the grid, so it follows the boxes as they stand even if the grid was not refreshed.
 * Keyboard movement between the fields is steered by eventFilter.
 */
#include "billing/interim/SeikyuList_frm.h"

#include "billing/interim/BillingList.h"
#include "billing/interim/PrintOut.h"
#include "foundation/BoxRefusal.h"
#include "foundation/DateBox.h"
#include "foundation/Dates.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/GridClipboard.h"
#include "foundation/ListBoxKeys.h"
#include "foundation/ListGrid.h"
#include "foundation/ListRoad.h"
#include "foundation/SysFunc.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"
#include "print/PB.h"
#include "print/PrintCatalogue.h"
#include "print/Prt_frm.h"
#include "shell/DispatchRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

namespace zv::interim {

namespace {

const QString BillingListName = print::PrintCatalogue::listed(QStringLiteral("請求一覧表"));

const bool seikyuListRegistered =
    ScreenRegistry::add(QStringLiteral("SeikyuList_frm"), [](const ScreenOpening &o) { return new SeikyuList_frm(o); });

// The date of three boxes (year in the calendar mode); invalid when a box
// is empty or no number or the date does not exist.
QDate boxDate(int calendarMode, QLineEdit *const *boxes) {
    int v[3];
    for (int i = 0; i < 3; ++i) {
        const std::optional<long> part = FigureBox::readWhole(boxes[i]);
        // The text is tested as well as the number, so an empty box gives no date whatever
        // readWhole makes of it.
        if (boxes[i]->text().trimmed().isEmpty() || !part) return {};
        v[i] = int(*part);
    }
    // Only rough bounds: 31 April passes here and is left to the conversion below.
    if (v[1] < 1 || v[1] > 12 || v[2] < 1 || v[2] > 31) return {};
    return Utility2::CalendarMonthDayDate(calendarMode, v[0], v[1], v[2]);
}

QString billingDateRefusal(bool from) {
    return QStringLiteral("「%1」の日付を確認してください。").arg(from ? QStringLiteral("より") : QStringLiteral("まで"));
}

}  // namespace

// The columns of rows_ depend on session_, so session_ must stay declared before rows_ in the
// class: members are initialised in that order, whatever order is written here.
SeikyuList_frm::SeikyuList_frm(const ScreenOpening &opening, QWidget *parent)
    : QWidget(parent), session_(opening.session), rows_(new RowListModel<BillingRow>(BillingColumns(session_.gDecimalQuantities != 0), this)) {
    setWindowTitle(BillingListName);
    resize(Twips(10200), Twips(7800));
    auto *bar = new QMenuBar(this);
    QMenu *edit = bar->addMenu(QStringLiteral("編集"));
    QAction *copy = edit->addAction(QStringLiteral("コピー"), this, &SeikyuList_frm::Copy_Click);
    copy->setShortcut(QKeySequence::Copy);
    QAction *all = edit->addAction(QStringLiteral("すべてを選択する"), this, &SeikyuList_frm::All_Click);
    all->setShortcut(QKeySequence::SelectAll);
    const std::pair<const char *, QRect> captions[] = {
        {"得意先分類", TwipsRect(240, 480, 1100, 270)}, {"得意先", TwipsRect(240, 840, 1100, 270)},
        {"より", TwipsRect(5400, 1200, 500, 270)},    {"まで", TwipsRect(5400, 1560, 500, 270)}};
    for (const auto &[text, at] : captions) (new QLabel(QString::fromUtf8(text), this))->setGeometry(at);
    for (int i = 0; i < 2; ++i) {
        cbox[i] = new QComboBox(this);
        cbox[i]->setGeometry(TwipsRect(1440, 465 + i * 360, 3600, 300));
        cbox[i]->installEventFilter(this);
        ListBoxKeys::onEnter(cbox[i], [this, i] { listEntered(i); });
    }
    const char *units[3] = {"年", "月", "日"};
    // i / 3 picks the row (first or last date) and i % 3 the part (year, month, day): box 4 is the
    // month of the last date, at 1440 + 1080 = 2520 across and 1185 + 360 = 1545 down.
    for (int i = 0; i < 6; ++i) {
        ebox[i] = new QLineEdit(this);
        ebox[i]->setGeometry(TwipsRect(1440 + (i % 3) * 1080, 1185 + (i / 3) * 360, 600, 300));
        ebox[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ebox[i]->installEventFilter(this);
        FigureBox::declare(ebox[i], QStringLiteral("%1（%2）").arg(i < 3 ? QStringLiteral("より") : QStringLiteral("まで"),
                                                                  QString::fromUtf8(units[i % 3])));
        (new QLabel(QString::fromUtf8(units[i % 3]), this))->setGeometry(TwipsRect(2080 + (i % 3) * 1080, 1200 + (i / 3) * 360, 300, 270));
        // A month or day out of its range is refused as it is entered.
        if (i % 3 == 0) continue;
        // An empty box passes here so that the user can move about freely; Range refuses it when
        // the date is needed. Box 5 gives 5 % 3 = 2, so its limit is 31 and its message names the
        // last date.
        Utility::RefuseWhenEntered(ebox[i], [i, box = ebox[i]](const QString &text) {
            const std::optional<long> v = FigureBox::readWhole(box);
            const int high = i % 3 == 1 ? 12 : 31;
            return text.trimmed().isEmpty() || (v && *v >= 1 && *v <= high) ? QString() : billingDateRefusal(i < 3);
        });
    }
    for (int i = 0; i < 2; ++i) {
        weekday[i] = new QLabel(this);
        weekday[i]->setGeometry(TwipsRect(4700, 1200 + i * 360, 600, 270));
    }
    Action = new QPushButton(QStringLiteral("最新の情報に更新"), this);
    Action->setGeometry(TwipsRect(6200, 1185, 2200, 330));
    PrtAll = new QPushButton(QStringLiteral("全件印刷"), this);
    PrtAll->setGeometry(TwipsRect(8500, 1185, 1400, 330));
    // The buttons are filtered too, so that Esc, F1 and F9 work while one of them has the focus.
    for (QPushButton *b : {Action, PrtAll}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    List = makeListView(this, session_.gScreenScale, rows_);
    List->setGeometry(TwipsRect(240, 2040, 9700, 5100));
    ListRoad::lay(Action, List);
    message = new QLabel(QStringLiteral("ＥＳＣ：戻る Ｆ－１：画面クリア Ｆ－９：印刷"), this);
    message->setGeometry(TwipsRect(240, 7320, 9700, 270));
    connect(Action, &QPushButton::clicked, this, &SeikyuList_frm::Action_Click);
    connect(PrtAll, &QPushButton::clicked, this, &SeikyuList_frm::PrtAll_Click);
    // Only the classes are read at opening; the customers are filled when the class list loses the
    // focus. No class is chosen to begin with.
    options::FillTbnCombo(session_.db(), cbox[0]);
    cbox[0]->setCurrentIndex(-1);
}

void SeikyuList_frm::FillCustomers() {
    // The class left as it stands keeps the customer chosen.
    options::FillTorCombo(session_.db(), int(Utility::SelectedItemData(cbox[0])), cbox[1], options::Reading::UnlessHeld);
}

std::optional<QPair<QDate, QDate>> SeikyuList_frm::Range() {
    if (!FigureBox::takeAll(this)) return std::nullopt;
    const QDate from = boxDate(session_.gCalendarMode, ebox);
    const QDate to = boxDate(session_.gCalendarMode, ebox + 3);
    if (!from.isValid() || !to.isValid()) {
        // With both dates bad the first is told, at box 0; the last date is named, at box 3, only
        // when the first is good.
        Utility::RefuseBox(ebox[from.isValid() ? 3 : 0], billingDateRefusal(!from.isValid()));
        return std::nullopt;
    }
    // The dates taken as typed show as Enter shows them, with their weekdays.
    Utility::ShowDateBoxes(session_.gCalendarMode, from, ebox[0], ebox[1], ebox[2], weekday[0]);
    // Both dates are known to be good before either is rewritten, so a refused range leaves the
    // boxes as typed.
    Utility::ShowDateBoxes(session_.gCalendarMode, to, ebox[3], ebox[4], ebox[5], weekday[1]);
    return qMakePair(from, to);
}

// A customer's list or print wants a customer chosen: else it says so,
// the focus on the customers.
bool SeikyuList_frm::customerChosen() {
    if (cbox[1]->currentIndex() >= 0) return true;
    Utility::Alert(QStringLiteral("得意先を選択して下さい。"));
    cbox[1]->setFocus();
    return false;
}

void SeikyuList_frm::Action_Click() {
    const std::optional<QPair<QDate, QDate>> range = Range();
    // The range comes first and the test stops at the first failure, so the user gets one message,
    // not two.
    if (!range || !customerChosen()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const long customer = Utility::SelectedItemData(cbox[1]);
    rows_->setRows(BillingRows(session_.db(), session_.gEigCode, customer, range->first, range->second));
    QApplication::restoreOverrideCursor();
    List->setFocus();
}

// Shared by the one-customer and the all-customers print. The dates are fixed before the printer
// dialog opens, and the dialog is shown once however many customers are passed.
void SeikyuList_frm::print(const QList<long> &customers) {
    const std::optional<QPair<QDate, QDate>> range = Range();
    if (!range) return;
    Prt_frm printer(this, BillingListName, BillingListPaper());
    printer.exec();
    if (!printer.Flag) return;
    try {
        // Gathering the lines and sending the pages are both inside the try, so a failure in
        // either ends as a message and the screen stays usable.
        const print::RecordedDocument doc = PrintBillingLists(session_, customers, range->first, range->second);
        // SendOut does nothing for a document without pages, so the user is told here.
        if (doc.pageCount() == 0) {
            Utility::Alert(QStringLiteral("印刷する明細はありません。"));
            return;
        }
        SendOut(doc, session_.gPrintPreview != 0);
    } catch (const std::exception &e) {
        Utility::Alert(PB::ErrorMessage(e));
    }
}

void SeikyuList_frm::PrintCustomer() {
    // Checked here so that a missing customer is told before the printer dialog opens; print reads
    // the range again for its own use.
    if (!Range() || !customerChosen()) return;
    print({Utility::SelectedItemData(cbox[1])});
}

void SeikyuList_frm::PrtAll_Click() {
    // Needs no customer chosen, so the customer box is neither tested nor changed; print still
    // checks the range.
    print(EveryCustomer(session_.db()));
}

void SeikyuList_frm::Clear() {
    rows_->clear();
    // Only the choices are dropped; both lists keep their entries.
    cbox[0]->setCurrentIndex(-1);
    cbox[1]->setCurrentIndex(-1);
    for (QLineEdit *box : ebox) box->clear();
    for (QLabel *w : weekday) w->clear();
    cbox[0]->setFocus();
}

void SeikyuList_frm::Copy_Click() {
    Utility::GridToClipboard(List);
    // Comes after the copy because moving the current cell also changes the selection. The row
    // test keeps it from asking for a cell of an empty list.
    if (rows_->rowCount() > 0) List->setCurrentIndex(rows_->index(0, 0));
}

void SeikyuList_frm::All_Click() { Utility::GridSelectAll(List); }

void SeikyuList_frm::listEntered(int list) {
    if (list == 0) {
        cbox[1]->setFocus();
    } else {
        ebox[0]->setFocus();
        ebox[0]->selectAll();
    }
}

bool SeikyuList_frm::eventFilter(QObject *watched, QEvent *event) {
    // A list also loses the focus when its window does, so this can run with the class unchanged.
    // The event is not swallowed: it goes on to the base class below.
    if (watched == cbox[0] && event->type() == QEvent::FocusOut) FillCustomers();
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const int k = key->key();
    if (k == Qt::Key_Escape) {
        close();
        return true;
    }
    // Tab is handled like Enter so that it follows the order set here instead of Qt's own;
    // Shift+Tab arrives as Key_Backtab and is handled apart.
    const bool forward = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab;
    for (int i = 0; i < 2; ++i) {
        if (watched == cbox[i] && forward) {
            listEntered(i);
            return true;
        }
    }
    // Swallowing Up takes the user back to the class; left to the combo box it would change the
    // customer chosen.
    if (watched == cbox[1]) {
        if (k == Qt::Key_Up) {
            cbox[0]->setFocus();
            return true;
        }
    }
    for (int i = 0; i < 6; ++i) {
        if (watched != ebox[i]) continue;
        if (forward) {
            // The day box completes a date, so the date and its weekday are shown on leaving it:
            // for box 5 from boxes 3, 4 and 5 into weekday[1]. The focus moves on whatever the
            // date is; Range does the refusing.
            if (i == 2 || i == 5) {
                const QDate d = Utility::DateFromBoxes(session_.gCalendarMode, ebox[i - 2], ebox[i - 1], ebox[i]);
                Utility::ShowDateBoxes(session_.gCalendarMode, d, ebox[i - 2], ebox[i - 1], ebox[i], weekday[i / 3]);
            }
            if (i == 5) {
                Action->setFocus();
            } else {
                ebox[i + 1]->setFocus();
                ebox[i + 1]->selectAll();
            }
            return true;
        }
        if (k == Qt::Key_Up || k == Qt::Key_Backtab) {
            if (i == 0) {
                cbox[1]->setFocus();
            } else {
                ebox[i - 1]->setFocus();
                ebox[i - 1]->selectAll();
            }
            return true;
        }
    }
    // Reached by keys the lists and boxes did not use above, so F1 and F9 work from every filtered
    // widget.
    switch (k) {
    case Qt::Key_F1: Clear(); return true;
    case Qt::Key_F9: PrintCustomer(); return true;
    case Qt::Key_Left:
    // True for the list swallows the key, so its current cell does not move sideways; false
    // elsewhere lets the key move the cursor in a date box.
    case Qt::Key_Right: return watched == List;
    default: return QWidget::eventFilter(watched, event);
    }
}

}  // namespace zv::interim
