/*
 * Runs the common part of a totals window, from the typed range and partner to the result on show.
 * Refresh() checks the boxes, has the derived class compute the rows, and keeps their number and
 * the inputs they came from. Print() and Export() go by that row count, and the derived class does
 * the actual output. A derived class must call showRowsIn() before a page can be shown, since that
 * creates the page. One event filter steers the keys from box to box and on to the refresh button.
 */
#include "analysis/TotalsWindow.h"

#include "foundation/BoxRefusal.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/Fonts.h"
#include "foundation/Help_frm.h"
#include "foundation/LabelPage.h"
#include "foundation/ListRoad.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "print/PB.h"
#include "print/Prt_frm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace zv::analysis {

namespace {

// Every input box comes from here, the partner code included, so all stand on one line at 720
// twips and differ only in name, left edge, width and length.
QLineEdit *dateBox(QWidget *parent, const char *name, int left, int width, int chars) {
    auto *b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(chars);
    b->setAlignment(Qt::AlignRight);
    b->setGeometry(TwipsRect(left, 720, width, 330));
    return b;
}

QString totalsTitle(bool sales) { return sales ? QStringLiteral("商品別売上集計") : QStringLiteral("商品別仕入集計"); }

}  // namespace

// Only "Uri" means sales; any other kind gives purchases.
TotalsWindow::TotalsWindow(const ScreenOpening &opening)
    : session_(opening.session), sales_(opening.kind == QLatin1String("Uri")) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    Title = new QLabel(totalsTitle(sales_), this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setFont(Fonts::PGothic(14.25));
    Title->setStyleSheet(QStringLiteral("color: white; background: teal;"));
    Title->setAlignment(Qt::AlignCenter);
    Title->setGeometry(TwipsRect(240, 120, 5000, 480));
    sNen = dateBox(this, "sNen", 240, 720, 4);
    sTuki = dateBox(this, "sTuki", 1260, 480, 2);
    sHi = dateBox(this, "sHi", 2040, 480, 2);
    eNen = dateBox(this, "eNen", 3120, 720, 4);
    eTuki = dateBox(this, "eTuki", 4140, 480, 2);
    eHi = dateBox(this, "eHi", 4920, 480, 2);
    const char *units[] = {"年", "月", "日～", "年", "月", "日"};
    const int unitLefts[] = {980, 1760, 2540, 3860, 4640, 5420};
    for (int i = 0; i < 6; ++i)
        (new QLabel(QString::fromUtf8(units[i]), this))->setGeometry(TwipsRect(unitLefts[i], 720, 560, 330));
    auto *partner = new QLabel(sales_ ? QStringLiteral("得意先") : QStringLiteral("仕入先"), this);
    partner->setStyleSheet(QStringLiteral("color: white; background: green;"));
    partner->setAlignment(Qt::AlignCenter);
    partner->setGeometry(TwipsRect(6120, 720, 900, 330));
    // Seven characters match the seven places of the mask "######0" with which the code is written
    // back.
    eTorCode = dateBox(this, "eTorCode", 7080, 1000, 7);
    (new QLabel(QStringLiteral("０：全て"), this))->setGeometry(TwipsRect(8140, 720, 900, 330));
    sTorNamae = new QLabel(this);
    sTorNamae->setObjectName(QStringLiteral("sTorNamae"));
    sTorNamae->setGeometry(TwipsRect(9100, 720, 3600, 330));

    Bar = new QScrollBar(Qt::Vertical, this);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setPageStep(10);
    Bar->installEventFilter(this);
    ListUp = new QPushButton(QStringLiteral("最新の情報に更新"), this);
    ListUp->setObjectName(QStringLiteral("ListUp"));
    prtDays = new QPushButton(sales_ ? QStringLiteral("売上印刷") : QStringLiteral("仕入印刷"), this);
    prtDays->setObjectName(QStringLiteral("prtDays"));
    DoExcel = new QPushButton(QStringLiteral("エクセル"), this);
    DoExcel->setObjectName(QStringLiteral("DoExcel"));
    for (QWidget *w : std::initializer_list<QWidget *>{ListUp, prtDays, DoExcel}) w->installEventFilter(this);
    // boxes() copies the pointers as they are at the call, so it is of use only after all seven
    // boxes have been made.
    for (QLineEdit *b : boxes()) b->installEventFilter(this);
    const char *const boxCaptions[] = {"開始日（年）", "開始日（月）", "開始日（日）", "終了日（年）", "終了日（月）", "終了日（日）"};
    // InputBox::Partner serves as the count of date boxes, 6, as the partner is last. The
    // captions, boxes() and InputBox must keep the same order: index 3 is the end year in each.
    for (int i = 0; i < int(InputBox::Partner); ++i) FigureBox::declare(boxes()[i], QString::fromUtf8(boxCaptions[i]));
    FigureBox::declare(eTorCode, partner->text());
    // A date out of its box's range is refused as it is entered, as the refresh refuses it.
    for (int i = 0; i < int(InputBox::Partner); ++i)
        Utility::RefuseWhenEntered(boxes()[i], [box = InputBox(i)](const QString &text) {
            // An empty box passes here, so the user can move on through boxes not yet filled;
            // Refresh() still checks the whole set.
            return text.trimmed().isEmpty() ? QString() : dateBoxRefusal(box, text);
        });
    connect(ListUp, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(prtDays, &QPushButton::clicked, this, [this] { Print(); });
    connect(DoExcel, &QPushButton::clicked, this, [this] { Export(); });

    // Both ends start at today, so a refresh without typing covers this one day.
    const QDate today = QDate::currentDate();
    for (QLineEdit *b : {sNen, eNen}) b->setText(QString::number(today.year()));
    for (QLineEdit *b : {sTuki, eTuki}) b->setText(QString::number(today.month()));
    for (QLineEdit *b : {sHi, eHi}) b->setText(QString::number(today.day()));
    // Entry begins at the start month, with its text selected so that typing replaces it.
    sTuki->selectAll();
    sTuki->setFocus();
}

// The rectangle is applied as given, without TwipsRect here, so the caller has to pass one already
// converted.
QLabel *TotalsWindow::valueLabel(const QRect &twips, bool right) {
    auto *l = new QLabel(this);
    l->setStyleSheet(QStringLiteral("background: white; border: 1px solid gray;"));
    l->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    l->setGeometry(twips);
    return l;
}

// Until this has run, page_ is null and ShowPage() must not be called. The lines of labels are
// handed over to the page, which takes its position and its keys from the scroll bar.
void TotalsWindow::showRowsIn(QVector<QVector<QLabel *>> lines, QAbstractItemModel *model) {
    page_ = new LabelPage(std::move(lines), this);
    page_->setScrollBar(Bar);
    page_->setModel(model);
    page_->setKeys(Bar);
    ListRoad::lay(ListUp, page_);
}

void TotalsWindow::placeBar(int left, int top, int height) { Bar->setGeometry(TwipsRect(left, top, 300, height)); }

// The buttons are 120 twips apart: the first ends at 240 + 2400 = 2640 and the second starts at
// 2760. The hint label is made anew at each call, so call this once for a window.
void TotalsWindow::placeButtons(int top, bool hintUnder) {
    ListUp->setGeometry(TwipsRect(240, top, 2400, 420));
    prtDays->setGeometry(TwipsRect(2760, top, 1800, 420));
    DoExcel->setGeometry(TwipsRect(4680, top, 1800, 420));
    (new QLabel(QStringLiteral("印刷用紙　：　ドットプリンター　　レーザー =　Ｂ４横　を選択して下さい。"), this))
        ->setGeometry(hintUnder ? TwipsRect(240, top + 480, 7000, 300) : TwipsRect(6600, top, 7000, 420));
}

// The index of a box here is its InputBox value. Refresh() uses it to find the box at fault and
// the event filter to find the neighbours, so the order is also the order of entry.
QVector<QLineEdit *> TotalsWindow::boxes() const { return {sNen, sTuki, sHi, eNen, eTuki, eHi, eTorCode}; }

// These are the texts as typed; they are judged in checkItemInputs().
ItemInputs TotalsWindow::inputs() const {
    return {sNen->text(), sTuki->text(), sHi->text(), eNen->text(), eTuki->text(), eHi->text(), eTorCode->text()};
}

void TotalsWindow::Refresh() {
    // A refusal here or in the check below returns before anything is computed, so the earlier
    // result stays on show and can still be printed.
    if (!FigureBox::takeAll(this)) return;
    if (const auto problem = checkItemInputs(session_.db(), inputs(), sales_)) {
        Utility::Alert(problem->message);
        Utility::FocusSelectAll(boxes()[int(problem->box)]);
        return;
    }
    // A partner code typed over and refreshed without Enter: the name
    // beside it is that of the partner totalled.
    showPartnerName();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Both members are set only once compute() has returned, so an exception leaves the count
        // and the inputs of the previous result together.
        rowCount_ = compute(itemRequest(inputs(), sales_, session_));
        resultInputs_ = inputs();
    } catch (const std::exception &e) {
        // The wait cursor goes before the message opens, as the message waits for the user.
        QApplication::restoreOverrideCursor();
        Utility::Alert(QStringLiteral("集計できませんでした。\n") + QString::fromStdString(e.what()));
        return;
    }
    const QStringList sums = totalsLine();
    // Without rows the labels are emptied instead of showing zeros. A label beyond the end of the
    // list gets an empty text, as value() allows any index.
    for (int i = 0; i < totals.size(); ++i) totals[i]->setText(rowCount_ > 0 ? sums.value(i) : QString());
    QApplication::restoreOverrideCursor();
}

void TotalsWindow::ShowPage(int position) { page_->showFrom(position); }

void TotalsWindow::Print() {
    // The count is 0 before the first refresh as well as after one that found nothing, so both are
    // refused alike.
    if (rowCount_ == 0) {
        Utility::Alert(QStringLiteral("対象がありません。"));
        return;
    }
    Prt_frm choice(this, PrintName(SysFunc::Caption(this), sales_), totalsPaper());
    choice.exec();
    // Nothing is printed unless the dialog leaves its flag set.
    if (!choice.Flag) return;
    // Exceptions are caught here because this runs from a button's signal, and Qt does not support
    // exceptions passing through its event loop.
    try {
        printResult();
    } catch (const std::exception &e) {
        PB::ReportError(e);
    }
}

QString TotalsWindow::PrintName(const QString &caption, bool sales) { return caption + QLatin1Char(' ') + totalsTitle(sales); }

void TotalsWindow::Export() {
    if (rowCount_ == 0) {
        Utility::Alert(QStringLiteral("対象がありません。"));
        return;
    }
    exportResult();
    DoExcel->setFocus();
}

// Only the label changes here; the code box stays as typed. Text that is no whole number clears
// the name, 0 stands for all partners, and an unknown code, answered with "NoMatch", shows an
// empty name.
void TotalsWindow::showPartnerName() {
    const std::optional<long> typed = FigureBox::readWhole(eTorCode);
    if (!typed) {
        sTorNamae->clear();
        return;
    }
    const long code = *typed;
    if (code == 0) {
        sTorNamae->setText(QStringLiteral("すべて"));
    } else {
        const QString name = Utility::NameByCode(session_.db(), sales_ ? QStringLiteral("Tor") : QStringLiteral("Sir"), code).toString();
        sTorNamae->setText(name == QLatin1String("NoMatch") ? QString() : name);
    }
}

void TotalsWindow::partnerEntered() {
    const std::optional<long> code = FigureBox::takeWhole(eTorCode);
    // Without a usable number the name and the code stay as they are and the focus is not moved
    // on.
    if (!code) return;
    showPartnerName();
    eTorCode->setText(Utility::RightFormat(Currency(*code), QStringLiteral("######0")));
    ListUp->setFocus();
}

void TotalsWindow::partnerLookup() {
    const QString table = sales_ ? QStringLiteral("Tor") : QStringLiteral("Sir");
    // A lookup closed without a choice changes neither code nor name, but the focus goes to the
    // refresh button in both cases.
    if (const auto chosen = Help_frm::choose(this, session_, table, QStringLiteral("ALL"))) {
        const long code = chosen->toLong();
        eTorCode->setText(Utility::RightFormat(Currency(code), QStringLiteral("######0")));
        sTorNamae->setText(Utility::NameByCode(session_.db(), table, code).toString());
    }
    ListUp->setFocus();
}

bool TotalsWindow::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Escape is tested first, so it closes the window from any watched widget, the scroll bar
    // included.
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (watched == ListUp) {
        if (key == Qt::Key_Backtab) return false;  // back to the partner
        // Enter shows the page on hand again, then presses the button as Space does.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ShowPage(Bar->value());
            return false;
        }
        // Up and Left go back to the end day, past the partner box. Keys other than Space are used
        // up, so Tab or Down does not leave the button.
        if (key == Qt::Key_Up || key == Qt::Key_Left) eHi->setFocus();
        return key != Qt::Key_Space;
    }
    const QVector<QLineEdit *> all = boxes();
    const int i = int(all.indexOf(qobject_cast<QLineEdit *>(watched)));
    // The scroll bar and the other two buttons are not among the boxes; the cast gives null, the
    // index is -1, and they handle their keys themselves.
    if (i < 0) return false;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // The partner box is last and is dealt with here in full, so below this block i is at most 5
    // and all[i + 1] exists.
    if (watched == eTorCode) {
        if (enter) partnerEntered();
        else if (key == Qt::Key_Down) ListUp->setFocus();
        else if (key == Qt::Key_F6) partnerLookup();
        else if (key == Qt::Key_Up) Utility::FocusSelectAll(eHi);
        else return false;
        return true;
    }
    if (enter || key == Qt::Key_Down) {
        Utility::FocusSelectAll(all[i + 1]);
        return true;
    }
    if (key == Qt::Key_Up) {
        // In the first box Up is used up without moving, as there is no box before it.
        if (i > 0) Utility::FocusSelectAll(all[i - 1]);
        return true;
    }
    return false;
}

}  // namespace zv::analysis
