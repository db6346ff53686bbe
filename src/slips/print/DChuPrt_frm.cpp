/*
 * Lays out four entry boxes and prints the order sheets for the supplier and day typed in them.
 * Key presses in the boxes reach eventFilter first, which hands them with the box's number to
 * boxKey; from there F9 starts PrintOrders. PrintOrders checks the boxes, collects the order
 * numbers, asks for the printer and prints, and a finished run ends in ResetForm. The calendar
 * mode in session_ both fills the date boxes and reads them back, so it has to be the same for the
 * two.
 */
#include "slips/print/DChuPrt_frm.h"

#include "foundation/DateBox.h"
#include "foundation/Dates.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/Fonts.h"
#include "foundation/Help_frm.h"
#include "foundation/Lookups.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "print/PB.h"
#include "print/PrintCatalogue.h"
#include "print/Prt_frm.h"
#include "shell/DispatchRegistry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace zv {

using namespace slipprint;

namespace {

const QString OrderSheetName = print::PrintCatalogue::listed(QStringLiteral("注文書"));

// The variable is there so that the registration runs during static initialisation. The function
// makes a window without a parent, so whoever opens the screen has to see to its lifetime.
const bool dChuPrtRegistered = ScreenRegistry::add(QStringLiteral("DChuPrt_frm"), [](const ScreenOpening &o) { return new DChuPrt_frm(o); });

// The values are indexes into ebox and also the order in which Return and Up move. The places and
// captions in the constructor follow the same order.
enum OrderBox { Supplier, Year, Month, Day };

const QString OrderSheetGreen = QStringLiteral("color: white; background: rgb(0,128,0); border: 1px solid black;");
const QString WhiteLabel = QStringLiteral("background: white; border: 1px solid black;");

QLabel *orderLabel(QWidget *parent, const QString &text, int x, int y, int w, int h, const QString &style = QString()) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(TwipsRect(x, y, w, h));
    l->setStyleSheet(style);
    if (!style.isEmpty()) l->setAlignment(Qt::AlignCenter);
    return l;
}

// The supplier code of the box, read as every figure box reads its text: 0
// for an empty box; nothing when the box holds something else than a whole
// number.
std::optional<long> supplierCode(const QLineEdit *box) { return FigureBox::readWhole(box); }

}  // namespace

DChuPrt_frm::DChuPrt_frm(const ScreenOpening &opening) : session_(opening.session) {
    setObjectName(QStringLiteral("DChuPrt_frm"));
    setWindowTitle(QStringLiteral("注文書発行"));
    resize(Twips(5385), Twips(2205));
    auto *title = orderLabel(this, QStringLiteral("注文書発行"), 1545, 150, 2340, 375,
                        QStringLiteral("color: white; background: rgb(0,128,128); border: 1px solid black;"));
    title->setFont(Fonts::PGothic(14.25));
    orderLabel(this, QStringLiteral("仕入先"), 285, 720, 945, 270, OrderSheetGreen);
    orderLabel(this, QStringLiteral("日　付"), 285, 1140, 945, 270, OrderSheetGreen);
    const QRect places[] = {TwipsRect(1320, 720, 885, 285), TwipsRect(1320, 1140, 735, 285),
                            TwipsRect(2445, 1140, 495, 285), TwipsRect(3405, 1140, 495, 285)};
    const char *const captions[] = {"仕入先", "日付（年）", "日付（月）", "日付（日）"};
    for (int i = 0; i < 4; ++i) {
        ebox[i] = new QLineEdit(this);
        ebox[i]->setGeometry(places[i]);
        ebox[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The focused box gets the keys, not the window, so the window has to filter them at the
        // box.
        ebox[i]->installEventFilter(this);
        FigureBox::declare(ebox[i], QString::fromUtf8(captions[i]));
    }
    ebox[Supplier]->setMaxLength(7);
    ebox[Supplier]->setFont(Fonts::PGothic(9.75));
    ebox[Supplier]->setText(QStringLiteral(" "));
    orderLabel(this, QStringLiteral("年"), 2160, 1215, 255, 255);
    orderLabel(this, QStringLiteral("月"), 3045, 1215, 255, 255);
    orderLabel(this, QStringLiteral("日"), 3990, 1215, 240, 255);
    dSirNamae = orderLabel(this, QString(), 2265, 705, 2835, 300, WhiteLabel);
    weekday = orderLabel(this, QString(), 4290, 1140, 645, 285, WhiteLabel);
    message = orderLabel(this, QStringLiteral("一覧：Ｆ６　印刷：Ｆ９　すべて：０"), 225, 1695, 4980, 255,
                    QStringLiteral("color: white; background: rgb(192,64,0); border: 1px solid black;"));
    // Comes last because it writes into the date boxes and the weekday label, which must exist by
    // then.
    SetToday();
}

void DChuPrt_frm::SetToday() {
    Utility::ShowDateBoxes(session_.gCalendarMode, QDate::currentDate(), ebox[Year], ebox[Month], ebox[Day], weekday);
}

void DChuPrt_frm::ResetForm() {
    SetToday();
    Utility::FocusSelectAll(ebox[Supplier]);
}

// Code 0 shows the word for all suppliers without a lookup. Text that is no whole number, and a
// code answered with "NoMatch", both leave the label blank.
void DChuPrt_frm::ShowSupplierName() {
    const std::optional<long> code = supplierCode(ebox[Supplier]);
    if (code && *code == 0) {
        dSirNamae->setText(QStringLiteral("すべて"));
        return;
    }
    const QVariant name = code ? Utility::NameByCode(session_.db(), QStringLiteral("Sir"), *code) : QVariant();
    dSirNamae->setText(name.toString() == QLatin1String("NoMatch") ? QString() : name.toString());
}

void DChuPrt_frm::PrintOrders() {
    if (!FigureBox::takeAll(this)) return;
    const std::optional<long> supplier = supplierCode(ebox[Supplier]);
    // No value is different from 0 here: 0 goes on and means every supplier, while unreadable text
    // stops the run before the value is dereferenced below.
    if (!supplier) {
        Utility::Alert(QStringLiteral("仕入先コードは数字で入力してください。"));
        Utility::FocusSelectAll(ebox[Supplier]);
        return;
    }
    if (!Utility::IsDateBoxes(session_.gCalendarMode, ebox[Year], ebox[Month], ebox[Day])) {
        Utility::Alert(QStringLiteral("日付が正しくありません。"));
        Utility::FocusSelectAll(ebox[Year]);
        return;
    }
    try {
        // The orders are looked up before the printer is asked for, so a day without orders ends
        // in a message and no dialog.
        const QList<long> orders =
            OrderSlipsOfDay(session_, Utility::DateFromBoxes(session_.gCalendarMode, ebox[Year], ebox[Month], ebox[Day]), *supplier);
        if (orders.isEmpty()) {
            Utility::Alert(QStringLiteral("対象がありません。"));
            return;
        }
        Prt_frm choice(this, OrderSheetName, OrderSheetPrint::paper());
        choice.exec();
        // Leaving the dialog without a choice skips ResetForm, so the typed date stays for another
        // try.
        if (!choice.Flag) return;
        const QStringList failures =
            PrintOrderSheets(session_, orders, {ebox[Year]->text(), ebox[Month]->text(), ebox[Day]->text()});
        // Failures are joined into one message, one to a line. The run still counts as finished
        // and the form is reset afterwards.
        if (!failures.isEmpty()) Utility::Alert(failures.join(QChar(u'\n')));
    } catch (const std::exception &e) {
        PB::ReportError(e);
        return;
    }
    ResetForm();
}

// True means the key is used up; false lets the box handle it as usual, as with digits or with F6
// in a date box.
bool DChuPrt_frm::boxKey(int box, int key) {
    switch (key) {
    case Qt::Key_F6:
        if (box != Supplier) return false;
        // Choosing a supplier fills in the code alone; the name beside it follows when Return is
        // pressed in the box.
        if (const auto code = Help_frm::choosePartner(this, session_, QStringLiteral("Sir"))) ebox[Supplier]->setText(*code);
        return true;
    case Qt::Key_F9:
        PrintOrders();
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (box == Supplier) ShowSupplierName();
        else weekday->setText(Utility::YoubiName(Utility::DateFromBoxes(session_.gCalendarMode, ebox[Year], ebox[Month], ebox[Day])));
        // Return on the day box updates the weekday and stays there, since there is no box after
        // it. Up on the supplier box likewise does nothing but is still used up.
        if (box < Day) Utility::FocusSelectAll(ebox[box + 1]);
        return true;
    case Qt::Key_Up:
        if (box > Supplier) Utility::FocusSelectAll(ebox[box - 1]);
        return true;
    default:
        return false;
    }
}

bool DChuPrt_frm::eventFilter(QObject *watched, QEvent *event) {
    // The type is tested first because the cast below holds for key events alone.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto *k = static_cast<QKeyEvent *>(event);
    for (int i = 0; i < 4; ++i)
        if (watched == ebox[i]) return boxKey(i, k->key());
    return QWidget::eventFilter(watched, event);
}

}  // namespace zv
