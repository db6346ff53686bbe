/*
 * Shows the discount rates of one month by customer, lets them be changed one at a time and writes
 * them back. Command_Click loads the rows into lines_, EditRate opens the current rate in the box
 * below the list, PutRate returns it to its row, and SaveRates checks and stores the whole list.
 * shownRates_ is a snapshot renewed by loading, clearing and saving, and mayDrop compares the rows
 * with it before they are discarded. eventFilter turns the keys into these calls.
 */
#include "billing/interim/Bubiki_frm.h"

#include "foundation/BoxRefusal.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/Help_frm.h"
#include "foundation/ListBoxKeys.h"
#include "foundation/ListGrid.h"
#include "foundation/ListRoad.h"
#include "foundation/Lookups.h"
#include "foundation/NumberRefusals.h"
#include "foundation/SysFunc.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"
#include "print/PB.h"
#include "shell/DispatchRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace zv::interim {

namespace {

const bool bubikiRegistered =
    ScreenRegistry::add(QStringLiteral("Bubiki_frm"), [](const ScreenOpening &o) { return new Bubiki_frm(o); });

// Tab counts as Enter here, so both follow the screen's own path between the boxes. The list does
// not use this test, because Tab has to leave it.
bool isEnter(const QKeyEvent *key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab;
}

// The month must be a whole figure: 1 and 12 pass, while 0, 13 and 1.5 fail, as does text that
// yields no figure.
bool rateMonthInRange(const QString &text) {
    const std::optional<Currency> m = NumberRefusals::typedFigure(text);
    return m && m->isWhole() && *m >= Currency(1) && *m <= Currency(12);
}

const QString RateMonthMessage = Utility::RangeRefusal(QStringLiteral("月度"), 1, 12);

}  // namespace

Bubiki_frm::Bubiki_frm(const ScreenOpening &opening, QWidget *parent)
    : QWidget(parent), session_(opening.session), lines_(new RowListModel<RateLine>(RateListColumns(), this)) {
    setWindowTitle(QStringLiteral("分引率設定"));
    setFixedSize(Twips(6600), Twips(6600));
    Title = new QLabel(QStringLiteral("分引率設定"), this);
    Title->setGeometry(TwipsRect(1800, 120, 3000, 375));
    Title->setAlignment(Qt::AlignCenter);
    Title->setStyleSheet(QStringLiteral("font-size: 14pt;"));
    const std::pair<const char *, QRect> captions[] = {{"月度", TwipsRect(240, 720, 900, 270)},
                                                       {"得意先分類", TwipsRect(240, 1080, 900, 270)},
                                                       {"分引率", TwipsRect(240, 5400, 900, 270)},
                                                       {"%", TwipsRect(2400, 5400, 300, 270)}};
    for (const auto &[text, at] : captions) (new QLabel(QString::fromUtf8(text), this))->setGeometry(at);
    for (int i = 0; i < 2; ++i) {
        ebox[i] = new QLineEdit(this);
        ebox[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ebox[i]->installEventFilter(this);
    }
    FigureBox::declare(ebox[0], QStringLiteral("月度"));
    FigureBox::declare(ebox[1], QStringLiteral("分引率"));
    ebox[0]->setGeometry(TwipsRect(1200, 720, 600, 300));
    ebox[0]->setMaxLength(2);
    // An empty month passes here, so the box can be left without typing. Command_Click and
    // SaveRates call rateMonthInRange without this exception and refuse it there.
    Utility::RefuseWhenEntered(ebox[0], [](const QString &text) {
        return text.trimmed().isEmpty() || rateMonthInRange(text) ? QString() : RateMonthMessage;
    });
    ebox[1]->setGeometry(TwipsRect(1200, 5400, 1100, 300));
    ebox[1]->setEnabled(false);  // the rate of the row Enter chose in the list
    cbox[0] = new QComboBox(this);
    cbox[0]->setGeometry(TwipsRect(1200, 1080, 2400, 300));
    cbox[0]->installEventFilter(this);
    Command = new QPushButton(QStringLiteral("最新の情報に更新"), this);
    Command->setGeometry(TwipsRect(3800, 1080, 2300, 330));
    Command->setAutoDefault(true);
    ListBoxKeys::onEnter(cbox[0], [this] { Command->setFocus(); });
    List = makeListView(this, session_.gScreenScale, lines_);
    List->setGeometry(TwipsRect(240, 1560, 6100, 3700));
    ListRoad::lay(Command, List);
    message = new QLabel(QStringLiteral("ESC:戻る F-1:画面クリア F-3:追加 F-10:書き込み"), this);
    message->setGeometry(TwipsRect(240, 6000, 6100, 270));
    connect(Command, &QPushButton::clicked, this, &Bubiki_frm::Command_Click);

    options::FillTbnCombo(session_.db(), cbox[0]);
    // The entry for all classes carries 0 as its data and is added only when there are classes to
    // choose from. The index is reset last because Qt selects the first item put into an empty
    // combo box.
    if (cbox[0]->count() > 0) cbox[0]->insertItem(0, QStringLiteral("すべて選択"), 0);
    cbox[0]->setCurrentIndex(-1);
}

// The month box once its range was checked (rateMonthInRange).
int Bubiki_frm::month() const { return int(FigureBox::readWhole(ebox[0]).value_or(0)); }

// Rows equal to the snapshot may go without a question, since the comparison comes first and the
// user is asked only when it fails.
bool Bubiki_frm::mayDrop(Dropping how) const {
    return Rates() == shownRates_ || AgreesToDrop(QStringLiteral("入力した内容"), how);
}

// Escape also arrives here, through close(), so both ways of leaving ask the same question.
// Ignoring the event keeps the window open.
void Bubiki_frm::closeEvent(QCloseEvent *event) {
    if (!mayDrop(Dropping::ByClosing)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Bubiki_frm::Command_Click() {
    // The month typed is the one listed, as F10 writes it.
    if (!FigureBox::takeAll(this)) return;
    if (!rateMonthInRange(ebox[0]->text())) {
        Utility::RefuseBox(ebox[0], RateMonthMessage);
        return;
    }
    // The question comes after the month check, so a refused month leaves the list and any open
    // edit as they were. Editing is then stopped before the rows are replaced, because editRow_ is
    // an index into the old ones.
    if (!mayDrop(Dropping::ByClearing)) return;
    stopEditing();
    // A month without rates shows none.
    lines_->setRows(LoadRates(session_.db(), month(), Utility::SelectedItemData(cbox[0])));
    shownRates_ = Rates();
    // The rate column is made current because EditRate does nothing in any other column, so Return
    // can open the first rate at once.
    if (lines_->rowCount() > 0) List->setCurrentIndex(lines_->index(0, RateColumn));
    List->setFocus();
}

// A customer appears in the list once: a second request moves to the existing row and returns
// false. A new row goes to the end, so with three rows it gets index 3, and it differs from the
// snapshot until it is saved.
bool Bubiki_frm::AddCustomer(long torCode) {
    const QVector<RateLine> &lines = lines_->allRows();
    for (int row = 0; row < lines.size(); ++row)
        if (lines[row].rate.torCode == torCode) {
            Utility::Alert(QStringLiteral("得意先 %1 はすでに一覧にあります。").arg(torCode));
            List->setCurrentIndex(lines_->index(row, RateColumn));
            return false;
        }
    const QString namae = Utility::NameByCode(session_.db(), QStringLiteral("Tor"), qlonglong(torCode)).toString();
    lines_->appendRow(NewRateLine(torCode, namae));
    List->setCurrentIndex(lines_->index(lines_->rowCount() - 1, RateColumn));
    return true;
}

void Bubiki_frm::EditRate() {
    const QModelIndex cell = List->currentIndex();
    // An empty list has no current cell and gives row -1, which ends the call here.
    if (cell.column() != RateColumn || cell.row() < 0) return;
    editRow_ = cell.row();
    ebox[1]->setEnabled(true);
    ebox[1]->setText(cell.data().toString().trimmed());
    ebox[1]->setFocus();
    ebox[1]->selectAll();
}

// Returns true when no row is being edited, so SaveRates can call it every time. False means the
// rate was refused: editRow_ and the box stay as they are, and the user can correct the text.
bool Bubiki_frm::PutRate() {
    if (editRow_ < 0 || editRow_ >= lines_->rowCount()) return true;
    const QModelIndex cell = lines_->index(editRow_, RateColumn);
    if (!lines_->setData(cell, ebox[1]->text())) {
        Utility::Alert(QStringLiteral("分引率は０から１００の範囲で入力して下さい。"));
        ebox[1]->setFocus();
        ebox[1]->selectAll();
        return false;
    }
    List->setCurrentIndex(cell);
    // Focus moves to the list before stopEditing disables the box, since Qt passes focus on by
    // itself when the focused widget is disabled.
    List->setFocus();
    stopEditing();
    return true;
}

void Bubiki_frm::stopEditing() {
    editRow_ = -1;
    ebox[1]->setEnabled(false);
}

// The rates come in row order, and the comparison in mayDrop depends on that order as well as on
// the values.
QList<Rate> Bubiki_frm::Rates() const {
    QList<Rate> rates;
    for (const RateLine &line : lines_->allRows()) rates << line.rate;
    return rates;
}

bool Bubiki_frm::SaveRates() {
    // A rate still in the rate box goes into the list first, as Enter
    // would put it.
    if (!PutRate() || !FigureBox::takeAll(this)) return false;
    if (!rateMonthInRange(ebox[0]->text())) {
        Utility::RefuseBox(ebox[0], RateMonthMessage);
        return false;
    }
    const QList<Rate> rates = Rates();
    const QString refusal = RefusalOf(rates);
    if (!refusal.isEmpty()) {
        Utility::Alert(refusal);
        return false;
    }
    try {
        // The namespace is needed: inside this method the bare name would find the member
        // SaveRates instead of the function that writes to the database.
        interim::SaveRates(session_.db(), month(), rates);
    } catch (const std::exception &e) {
        Utility::Alert(QStringLiteral("書き込みを中止しました。何も書き込まれていません。\n") + PB::ErrorMessage(e));
        return false;
    }
    // The snapshot is renewed only after the write succeeded. After a failure the changed rows
    // still differ from it, so closing or clearing asks first.
    shownRates_ = rates;
    Utility::Alert(QStringLiteral("書き込みました。"));
    return true;
}

bool Bubiki_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Escape is tested before the keys of single widgets, so it closes the screen from whichever
    // watched widget has the focus.
    if (key->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (watched == ebox[0] && isEnter(key)) {
        cbox[0]->setFocus();
        return true;
    }
    if (watched == cbox[0]) {
        if (isEnter(key)) {
            Command->setFocus();
            return true;
        }
        // Up would otherwise change the combo box's choice; returning true keeps the key from it
        // and goes back to the month.
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Backtab) {
            ebox[0]->setFocus();
            ebox[0]->selectAll();
            return true;
        }
    }
    if (watched == ebox[1] && isEnter(key)) {
        // The result can be ignored, because PutRate itself either moves to the list or returns
        // focus to the box with its text selected.
        PutRate();
        return true;
    }
    // Return on a rate opens it for typing; Tab leaves the grid.
    if (watched == List && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        EditRate();
        return true;
    }
    switch (key->key()) {
    case Qt::Key_F1:
        // Rows and snapshot are emptied together, so the cleared screen counts as unchanged and
        // the next load does not ask. The month keeps its text, selected for overtyping.
        if (!mayDrop(Dropping::ByClearing)) return true;
        stopEditing();
        lines_->clear();
        shownRates_.clear();
        ebox[0]->setFocus();
        ebox[0]->selectAll();
        return true;
    case Qt::Key_F3: {
        // The class chosen in the combo box is handed to the search window. When it returns no
        // code, the list stays as it is.
        const std::optional<QString> code =
            Help_frm::choose(this, session_, QStringLiteral("Tor"), QString::number(Utility::SelectedItemData(cbox[0])));
        if (code) AddCustomer(long(Utility::NumVal(*code)));
        return true;
    }
    case Qt::Key_F10: SaveRates(); return true;
    default: return QWidget::eventFilter(watched, event);
    }
}

}  // namespace zv::interim
