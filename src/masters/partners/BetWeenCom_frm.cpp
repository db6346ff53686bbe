/*
 * Asks for a range of partner codes and a number of labels in a modal dialog. The mode, a table
 * name, decides how many code boxes there are and what each one means; ComInit sets this up and
 * the other methods follow mode_ and boxCount_. Enter and the arrow keys lead through the boxes to
 * the count and the button, showing or looking up names on the way. Only confirm stores a range,
 * after every check has passed, so a dialog left with Escape has none to give.
 */
#include "masters/partners/BetWeenCom_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/EntryBoxes.h"
#include "foundation/FigureBox.h"
#include "foundation/Help_frm.h"
#include "foundation/Lookups.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv {

namespace {

// The code of a box (an empty box is 0); false for anything but a whole
// number of 0 or more.
bool codeOf(const QLineEdit *box, long *code) {
    const std::optional<long> typed = BoxNumber(box);
    // On failure *code is left alone. Callers that ignore the result depend on having set it to 0
    // beforehand.
    if (typed) *code = *typed;
    return typed.has_value();
}

}  // namespace

// All three code boxes are made whatever the mode, and ComInit then hides the third if it is not
// needed.
BetWeenCom_frm::BetWeenCom_frm(const Session &session, const QString &mode, QWidget *parent)
    : QDialog(parent), session_(session) {
    setWindowTitle(QStringLiteral("範囲指定"));
    Title = new QLabel(QStringLiteral("範囲指定"), this);
    Title->setObjectName(QStringLiteral("Title"));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("コード"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("名前"), this), 0, 2);
    for (int i = 0; i < 3; ++i) {
        ebox[i] = new QLineEdit(this);
        ebox[i]->setObjectName(QStringLiteral("ebox%1").arg(i));
        ebox[i]->setMaxLength(9);
        ebox[i]->installEventFilter(this);
        FigureBox::declare(ebox[i], QStringLiteral("コード"));
        eNamae[i] = new QLabel(this);
        eNamae[i]->setObjectName(QStringLiteral("eNamae%1").arg(i));
        eNamae[i]->setMinimumWidth(200);
        // The boxes take rows 1, 3 and 5, which leaves rows 2 and 4 for the words between them.
        grid->addWidget(ebox[i], 1 + 2 * i, 1);
        grid->addWidget(eNamae[i], 1 + 2 * i, 2);
    }
    label1_ = new QLabel(QStringLiteral("から"), this);
    label3_ = new QLabel(QStringLiteral("から"), this);
    grid->addWidget(label1_, 2, 1);
    grid->addWidget(label3_, 4, 1);
    eSuu = new QLineEdit(QStringLiteral("1"), this);
    eSuu->setObjectName(QStringLiteral("eSuu"));
    // Five characters are enough for the largest count, 32767, but also admit 99999, so confirm
    // still checks the range.
    eSuu->setMaxLength(5);
    eSuu->installEventFilter(this);
    FigureBox::declare(eSuu, QStringLiteral("枚数"));
    auto *count = new QHBoxLayout;
    count->addWidget(eSuu);
    count->addWidget(new QLabel(QStringLiteral("枚"), this));
    count->addStretch(1);
    Command0 = new QPushButton(QStringLiteral("決定"), this);
    Command0->setObjectName(QStringLiteral("Command0"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a box could
    // then press this one; here Enter is meant to move on to the next box.
    Command0->setAutoDefault(false);
    Command0->installEventFilter(this);
    connect(Command0, &QPushButton::clicked, this, [this] { confirm(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Title);
    layout->addLayout(grid);
    layout->addLayout(count);
    layout->addWidget(Command0, 0, Qt::AlignRight);
    // Has to come last, since it hides, labels and focuses controls made above.
    ComInit(mode);
}

std::optional<AddressRange> BetWeenCom_frm::ask(const Session &session, const QString &mode, QWidget *parent) {
    BetWeenCom_frm range(session, mode, parent);
    // Hiding a dialog ends its exec loop, so both confirm and Escape return here. The result code
    // is not used; whether a range was stored tells them apart.
    range.exec();
    return range.chosen();
}

void BetWeenCom_frm::ComInit(const QString &mode) {
    mode_ = mode;
    const bool destinations = mode == QLatin1String("Nou");
    // For "Nou" the boxes are customer, first and last destination; otherwise they are first and
    // last code. Any mode other than "Nou" and "Sir" is treated as customers.
    boxCount_ = destinations ? 3 : 2;
    ebox[2]->setVisible(destinations);
    eNamae[2]->setVisible(destinations);
    label3_->setVisible(destinations);
    // The first box is a customer whose destinations follow, hence "の" in place of "から" after it.
    label1_->setText(destinations ? QStringLiteral("の") : QStringLiteral("から"));
    const QString suffix = destinations                       ? QStringLiteral("(納入先)")
                           : mode == QLatin1String("Sir") ? QStringLiteral("(仕入先)")
                                                            : QStringLiteral("(得意先)");
    Title->setText(QStringLiteral("範囲指定") + suffix);
    setWindowTitle(Title->text());
    focusBox(0);
}

void BetWeenCom_frm::focusBox(int box) { Utility::FocusSelectAll(ebox[box]); }

// An unreadable code only blanks the name; the refusal with a message is left to confirm.
void BetWeenCom_frm::showName(int box) {
    long code = 0;
    if (!codeOf(ebox[box], &code)) {
        eNamae[box]->clear();
        return;
    }
    if (mode_ == QLatin1String("Nou") && box > 0) {
        long customer = 0;
        // The result is ignored on purpose of the flow: with an unreadable customer box the search
        // simply runs for customer 0.
        codeOf(ebox[0], &customer);
        eNamae[box]->setText(options::NouFullName(session_.db(), customer, code));
    } else {
        const QString table = mode_ == QLatin1String("Sir") ? QStringLiteral("Sir") : QStringLiteral("Tor");
        eNamae[box]->setText(Utility::NameByCode(session_.db(), table, code).toString());
    }
}

void BetWeenCom_frm::lookupCode(int box) {
    std::optional<QString> code;
    // Destinations are listed for the customer in the first box. Every other box asks for a
    // partner class first and then for a partner within it.
    if (mode_ == QLatin1String("Nou") && box > 0) {
        long customer = 0;
        codeOf(ebox[0], &customer);
        code = Help_frm::choose(this, session_, QStringLiteral("Nou"), QString::number(customer));
    } else {
        const bool suppliers = mode_ == QLatin1String("Sir");
        const std::optional<QString> partnerClass =
            Help_frm::choose(this, session_, suppliers ? QStringLiteral("Sbn") : QStringLiteral("Tbn"));
        if (partnerClass) code = Help_frm::choose(this, session_, suppliers ? QStringLiteral("Sir") : QStringLiteral("Tor"), *partnerClass);
    }
    // Cancelling at either step leaves the typed code, and the name and focus are renewed all the
    // same.
    if (code) ebox[box]->setText(*code);
    showName(box);
    focusBox(box);
}

bool BetWeenCom_frm::boxKey(int box, int key) {
    switch (key) {
    case Qt::Key_F6:
        lookupCode(box);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // Down only moves; the name is looked up on Enter.
        if (key != Qt::Key_Down) showName(box);
        // Counting with boxCount_ keeps the focus off the hidden third box: for customers, box 1
        // leads straight to the count.
        if (box + 1 < boxCount_) focusBox(box + 1);
        else Utility::FocusSelectAll(eSuu);
        return true;
    case Qt::Key_Up:
        // Up in the first box is used up without moving.
        if (box > 0) focusBox(box - 1);
        return true;
    default:
        return false;
    }
}

bool BetWeenCom_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    const int key = dbAccess::TranslateTabKey(keyEvent->key(), keyEvent->modifiers());
    if (key == Qt::Key_Escape) {
        // chosen_ has not been set at this point, so the caller gets no range.
        hide();
        return true;
    }
    for (int box = 0; box < 3; ++box)
        if (watched == ebox[box]) return boxKey(box, key);
    if (watched == eSuu) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            Command0->setFocus();
            return true;
        }
        if (key == Qt::Key_Up) {
            // The last visible box is 2 for destinations and 1 otherwise.
            focusBox(boxCount_ - 1);
            return true;
        }
    }
    // A button that is not auto-default does not react to Enter by itself, so it is handled here.
    if (watched == Command0 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        confirm();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void BetWeenCom_frm::confirm() {
    // A figure that FigureBox refuses ends the confirmation with the dialog still open.
    if (!FigureBox::takeAll(this)) return;
    long values[3] = {0, 0, 0};
    // Only the boxes of the mode are read. Empty ones pass as 0, and the order of the two ends is
    // not tested; a reversed range is reported by the address screen when it finds no partners.
    for (int box = 0; box < boxCount_; ++box) {
        if (!codeOf(ebox[box], &values[box])) {
            Utility::Alert(QStringLiteral("「コード」には数字を入力してください。"));
            focusBox(box);
            return;
        }
    }
    const std::optional<long> typed = FigureBox::readWhole(eSuu);
    // 0 can stand for a refused count because valid counts start at 1.
    const int count = typed && *typed >= 1 && *typed <= 32767 ? int(*typed) : 0;
    if (count == 0) {
        Utility::Alert(QStringLiteral("「枚数」には 1 から 32767 までの数を入力してください。"));
        Utility::FocusSelectAll(eSuu);
        return;
    }
    const bool destinations = mode_ == QLatin1String("Nou");
    // Boxes 12, 1 and 5 with count 2 give customer 12, codes 1 to 5 and two labels each for
    // destinations. Without destinations the customer is 0 and the first two boxes are the range.
    chosen_ = destinations ? AddressRange{values[0], values[1], values[2], count} : AddressRange{0, values[0], values[1], count};
    hide();
}

}  // namespace zv
