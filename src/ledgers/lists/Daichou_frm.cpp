/*
 * Asks for the range of a ledger (year, partner class, partner, delivery place, and a month or two
 * dates) and opens the ledger window for it. Every box sends its events through eventFilter: keys
 * go to key(), which moves the focus along a fixed route, and leaving a box goes to leaving(),
 * which checks it or refills the list that depends on it. The state they share is Mode, pNendo,
 * the typed partner code and backingUp_. ChosenRange gathers the boxes, and DispCommand_Click
 * checks them before showing one ledger or printing one for each partner of a closing day.
 */
#include "ledgers/lists/Daichou_frm.h"

#include "foundation/BoxRefusal.h"
#include "foundation/ChoiceLists.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/Help_frm.h"
#include "foundation/ListBoxKeys.h"
#include "foundation/Lookups.h"
#include "foundation/NumberRefusals.h"
#include "foundation/SysFunc.h"
#include "foundation/WindowFocus.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"
#include "ledgers/lists/LedgerPrint.h"
#include "ledgers/lists/LedgerQueries.h"
#include "ledgers/lists/ListDaichou_frm.h"
#include "ledgers/lists/ListPrinting.h"
#include "ledgers/lists/SheetOptions.h"
#include "print/Excel.h"
#include "shell/DispatchRegistry.h"
#include "shell/MenuSession.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <utility>
#include <algorithm>
#include <optional>

namespace zv::lists {

namespace {

// The whole number a box holds, read as every figure box reads its text
// and held within a range wide enough for any check; 0, which every range
// refuses, for a box without one.
int boxNumber(const QLineEdit *box) {
    return int(std::clamp<long>(FigureBox::readWhole(box).value_or(0), -999999, 999999));
}

QLineEdit *smallBox(QWidget *parent, int length) {
    auto *box = new QLineEdit(parent);
    box->setMaxLength(length);
    box->setAlignment(Qt::AlignCenter);
    box->setMaximumWidth(60);
    return box;
}

// The closing day of the run: 1 to 31, or 99 where it stands for month end;
// none (nothing told) for no answer or 0.
std::optional<int> closingDayOf(const QString &answer, const Settings &settings) {
    // An empty answer ends the run quietly, and so does 0 below; anything that is no whole number,
    // such as 2.5, is told first. 99 passes only under month-end closing or invoice layout 12,
    // otherwise it gets the same range refusal as 32.
    if (NumberRefusals::plainTypedText(answer).isEmpty()) return std::nullopt;
    const std::optional<Currency> value = NumberRefusals::typedFigure(answer);
    if (!value || !value->isWhole()) {
        Utility::Alert(FigureBox::notANumber(FigureBox::named(QStringLiteral("締日"))));
        return std::nullopt;
    }
    const qint64 day = value->truncated();
    if (day == 0) return std::nullopt;
    const bool monthEnd = settings.gMonthEndClosing || settings.gInvoiceLayout == 12;
    if ((day >= 1 && day <= 31) || (day == 99 && monthEnd)) return int(day);
    Utility::Alert(Utility::RangeRefusal(QStringLiteral("締日"), 1, 31));
    return std::nullopt;
}

}  // namespace

Daichou_frm::Daichou_frm(const ScreenOpening &opening, Session *menu, QWidget *parent)
    : QWidget(parent), Kind(opening.kind), pNendo(opening.session.gNendo), opening_(opening), menu_(menu) {
    setObjectName(QStringLiteral("Daichou_frm"));
    setWindowTitle(QStringLiteral("台帳範囲"));
    eNendo = new QLineEdit(QString::number(pNendo), this);
    eNendo->setMaxLength(4);
    eNendo->setAlignment(Qt::AlignRight);
    ModeBox = new QComboBox(this);
    ModeBox->addItems({QStringLiteral("月度で表示"), QStringLiteral("日付で表示")});
    const QStringList captions = customerKind()
                                     ? QStringList{QStringLiteral("得意先分類"), QStringLiteral("得意先"), QStringLiteral("納入先")}
                                     : QStringList{QStringLiteral("仕入先分類"), QStringLiteral("仕入先"), QString()};
    for (int i = 0; i < 3; ++i) {
        cbox[i] = new QComboBox(this);
        Label[i] = new QLabel(captions[i], this);
    }
    // A partner code typed finds its partner in any class (partnerEnter).
    ListBoxKeys::leaveToScreen(cbox[1], ListBoxKeys::TypedCodes);
    StartMonth = smallBox(this, 2);
    StartDay = smallBox(this, 2);
    EndMonth = smallBox(this, 2);
    EndDay = smallBox(this, 2);
    eGetudo = smallBox(this, 2);
    DispCommand = new QPushButton(QStringLiteral("表     示"), this);
    connect(DispCommand, &QPushButton::clicked, this, [this] { DispCommand_Click(); });

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("対象"), this), 0, 0);  // "対象 2024 年度"
    grid->addWidget(eNendo, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("年度"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("選択方法"), this), 1, 0);
    grid->addWidget(ModeBox, 1, 1, 1, 4);
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(Label[i], 2 + i, 0);
        grid->addWidget(cbox[i], 2 + i, 1, 1, 4);
    }
    auto *days = new QHBoxLayout;
    const char *const dayCaptions[] = {"月", "日 より", "月", "日 まで"};
    QLineEdit *const dayBoxes[] = {StartMonth, StartDay, EndMonth, EndDay};
    for (int i = 0; i < 4; ++i) {
        days->addWidget(dayBoxes[i]);
        dayLabels_ << new QLabel(QString::fromUtf8(dayCaptions[i]), this);
        days->addWidget(dayLabels_.last());
    }
    grid->addLayout(days, 5, 0, 1, 5);
    monthLabel_ = new QLabel(QStringLiteral("月度"), this);
    grid->addWidget(eGetudo, 6, 1);
    grid->addWidget(monthLabel_, 6, 2);
    grid->addWidget(DispCommand, 7, 1, 1, 3);

    const std::pair<QWidget *, const char *> named[] = {
        {eNendo, "eNendo"},         {ModeBox, "ModeBox"},   {StartMonth, "StartMonth"}, {StartDay, "StartDay"},
        {EndMonth, "EndMonth"},     {EndDay, "EndDay"},     {eGetudo, "eGetudo"},       {DispCommand, "DispCommand"},
    };
    for (const auto &[control, name] : named) control->setObjectName(QLatin1String(name));
    const std::pair<QLineEdit *, const char *> figures[] = {
        {eNendo, "年度"},         {StartMonth, "月（より）"}, {StartDay, "日（より）"},
        {EndMonth, "月（まで）"}, {EndDay, "日（まで）"},     {eGetudo, "月度"},
    };
    for (const auto &[box, caption] : figures) FigureBox::declare(box, QString::fromUtf8(caption));
    for (int i = 0; i < 3; ++i) {
        cbox[i]->setObjectName(QStringLiteral("cbox%1").arg(i));
        Label[i]->setObjectName(QStringLiteral("Label%1").arg(i));
    }
    // The filter has to be on every one of these boxes: the Enter, Up and Tab route, the checks on
    // leaving and the refilling of the lists all hang on it.
    for (QWidget *w : std::initializer_list<QWidget *>{eNendo, ModeBox, cbox[0], cbox[1], cbox[2], StartMonth,
                                                       StartDay, EndMonth, EndDay, eGetudo, DispCommand})
        w->installEventFilter(this);
    // Enter in a list is handed to key() as a plain Return, so that it takes the same route as
    // Enter in the other boxes.
    for (QComboBox *list : {ModeBox, cbox[0], cbox[1], cbox[2]})
        ListBoxKeys::onEnter(list, [this, list] { key(list, Qt::Key_Return, Qt::NoModifier); });
    // A month code out of range is refused as it is entered; 13 holds what
    // is dated after the year's last closing day, as the ledger's heading says.
    Utility::RefuseWhenEntered(eGetudo, [this](const QString &) {
        const int m = boxNumber(eGetudo);
        return m >= 1 && m <= 13 ? QString() : Utility::RangeRefusal(QStringLiteral("月度"), 1, 13);
    });
    // Every box of the mode the window opens in is there from the start:
    // the month box, and the partners of every class.
    Mode = QStringLiteral("Getudo");
    SetDateBoxesVisible(false);
    SetMonthBoxVisible(true);
    if (!customerKind()) {
        Label[2]->hide();
        cbox[2]->hide();
    }
    FillClassCombo();
    // The class must be chosen before fillPartners, which reads it from this box. Entry 0 is すべて選択
    // with the code 0, and so stands for the partners of every class.
    if (cbox[0]->count() > 0) cbox[0]->setCurrentIndex(0);
    fillPartners();
    eNendo->setFocus();
    eNendo->selectAll();
}

void Daichou_frm::FillClassCombo() {
    QComboBox *box = cbox[0];
    options::ClearCombo(box);
    const QVector<LedgerQueries::Choice> classes = LedgerQueries::PartnerClasses(opening_.session.db(), customerKind());
    // Without classes the box stays empty, without すべて選択 either. Its index is then -1, which
    // DispCommand_Click does not take for a choice of every class.
    if (classes.isEmpty()) return;
    comboSetting::AddItemData(box, QStringLiteral("すべて選択"), 0);
    for (const LedgerQueries::Choice &c : classes) comboSetting::AddItemData(box, c.name, c.code);
    box->setCurrentIndex(-1);
}

void Daichou_frm::fillPartners(options::Reading reading) {
    // The class code comes from the box itself, so whoever changes the class by code has to do so
    // before calling this, as takeTypedPartner does.
    const int cls = int(Utility::SelectedItemData(cbox[0]));
    if (customerKind()) options::FillTorTenmeiCombo(opening_.session.db(), cls, cbox[1], reading);
    else options::FillSirCombo(opening_.session.db(), cls, cbox[1], reading);
}

void Daichou_frm::SetDateBoxesVisible(bool visible) {
    for (QWidget *w : {StartMonth, StartDay, EndMonth, EndDay}) w->setVisible(visible);
    for (QLabel *l : dayLabels_) l->setVisible(visible);
}

void Daichou_frm::SetMonthBoxVisible(bool visible) {
    eGetudo->setVisible(visible);
    monthLabel_->setVisible(visible);
}

void Daichou_frm::focusPeriod() {
    QLineEdit *box = Mode == QLatin1String("Hizuke") ? StartMonth : eGetudo;
    // A box of the mode not in use is hidden and can't take the focus, so the focus then stays
    // where it is.
    if (!box->isVisible()) return;
    box->setFocus();
    box->selectAll();
}

void Daichou_frm::lookup(int box) {
    std::optional<QString> code;
    // The search window follows the box: classes for 0, partners of the chosen class for 1 (of ALL
    // when no class is chosen), delivery places of the chosen partner for 2. When it is left
    // without a choice, code is empty and the box keeps what it had.
    if (box == 0) {
        code = Help_frm::choose(this, opening_.session, customerKind() ? QStringLiteral("Tbn") : QStringLiteral("Sbn"));
    } else if (box == 1) {
        const QString cls = cbox[0]->currentIndex() < 0 ? QStringLiteral("ALL")
                                                        : QString::number(Utility::SelectedItemData(cbox[0]));
        code = Help_frm::choose(this, opening_.session, customerKind() ? QStringLiteral("Tor") : QStringLiteral("Sir"), cls);
    } else {
        code = Help_frm::choose(this, opening_.session, QStringLiteral("Nou"), QString::number(Utility::SelectedItemData(cbox[1])));
    }
    if (code) ChoiceLists::choose(cbox[box], qlonglong(Utility::NumVal(*code)));
}

bool Daichou_frm::takeTypedPartner() {
    // The typed code is read and cleared at once, so it is taken one time only, whether Enter or a
    // click ends the typing. Without a typed code the partner chosen in the list stands, and that
    // counts as success.
    const long typed = typedCode_.code();
    typedCode_.clear();
    if (typed <= 0) return true;
    const QString table = customerKind() ? QStringLiteral("Tor") : QStringLiteral("Sir");
    if (Utility::NameByCode(opening_.session.db(), table, typed).toString() == QLatin1String("NoMatch")) {
        // The code is kept rather than refused here, because this also runs while the focus is
        // leaving the box. partnerEnter refuses it straight away, DispCommand_Click when the
        // ledger is asked for.
        unknownPartner_ = typed;
        return false;
    }
    // The class is set first, since the partner list is read by class. With class 1 chosen and a
    // code of class 3 typed, the box goes to class 3, the partners of class 3 are read, and then
    // the partner is found among them.
    Utility::SelectByItemData(cbox[0], qlonglong(customerKind() ? Utility::TorTbnCode(opening_.session.db(), typed) : Utility::SirSbnCode(opening_.session.db(), typed)));
    // The list is read for the partner's class unless it lists the partner already.
    if (Utility::IndexOfItemData(cbox[1], qlonglong(typed)) < 0) fillPartners();
    Utility::SelectByItemData(cbox[1], qlonglong(typed));
    return true;
}

bool Daichou_frm::refuseUnknownPartner() {
    if (unknownPartner_ == 0) return false;
    // The kept code is cleared as it is told, so one wrong code brings one message.
    const long typed = std::exchange(unknownPartner_, 0);
    Utility::RefuseBox(cbox[1], TypedCode::unknownCodeMessage(QStringLiteral("「%1」").arg(Label[1]->text()), typed,
                                                              customerKind() ? QStringLiteral("Tor") : QStringLiteral("Sir")));
    return true;
}

void Daichou_frm::partnerEnter() {
    if (!takeTypedPartner()) {
        refuseUnknownPartner();
        return;
    }
    // Suppliers have no delivery places and their third list is hidden, so Enter goes straight on
    // to the period.
    if (customerKind()) cbox[2]->setFocus();
    else focusPeriod();
}

void Daichou_frm::leaving(QObject *watched) {
    if (watched == eNendo) {
        // ChosenRange takes the year from pNendo, not from the box, so a typed year counts from
        // here on. A year below 1 is replaced by the session's, in the box as well; text that is
        // no whole number leaves pNendo as it was.
        const std::optional<long> year = FigureBox::readWhole(eNendo);
        if (!year) {
            FigureBox::takeWhole(eNendo);
        } else if (*year < 1) {
            pNendo = opening_.session.gNendo;
            eNendo->setText(QString::number(pNendo));
        } else {
            pNendo = *year;
        }
    } else if (watched == ModeBox) {
        // The boxes of the other mode are hidden here, when the choice is left, not while the user
        // is still going through the entries.
        Mode = ModeBox->currentIndex() == 1 ? QStringLiteral("Hizuke") : QStringLiteral("Getudo");
        SetMonthBoxVisible(Mode != QLatin1String("Hizuke"));
        SetDateBoxesVisible(Mode == QLatin1String("Hizuke"));
    } else if (watched == cbox[0]) {
        fillPartners(options::Reading::UnlessHeld);
    } else if (watched == cbox[1]) {
        // The delivery places belong to the partner, so they are read for the partner now chosen.
        // A typed code must have been taken by then, which eventFilter sees to.
        if (customerKind())
            options::FillNouCombo(opening_.session.db(), cbox[2], Utility::SelectedItemData(cbox[1]), options::Reading::UnlessHeld);
    } else if (backingUp_) {
        // Back by Up: a period box is checked when it is entered, not when
        // the keys go back to an earlier box.
    } else if (watched == StartMonth || watched == EndMonth) {
        // The date boxes take calendar months, 1 to 12; 13 is allowed in the month box alone. An
        // empty box reads as 0 and is refused with the rest.
        auto *box = static_cast<QLineEdit *>(watched);
        const int m = boxNumber(box);
        const QString caption = watched == StartMonth ? QStringLiteral("月（より）") : QStringLiteral("月（まで）");
        if (m < 1 || m > 12) Utility::RefuseBox(box, Utility::RangeRefusal(caption, 1, 12));
    } else if (watched == StartDay || watched == EndDay) {
        auto *box = static_cast<QLineEdit *>(watched);
        const int d = boxNumber(box);
        const QString caption = watched == StartDay ? QStringLiteral("日（より）") : QStringLiteral("日（まで）");
        // A day is held against 31 whatever the month in the box beside it.
        if (d < 1 || d > 31) Utility::RefuseBox(box, Utility::RangeRefusal(caption, 1, 31));
    } else if (watched == eGetudo) {
        // Left by a click: the same refusal as on entry (RefuseWhenEntered).
        const int m = boxNumber(eGetudo);
        if (m < 1 || m > 13) Utility::RefuseBox(eGetudo, Utility::RangeRefusal(QStringLiteral("月度"), 1, 13));
    }
}

bool Daichou_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusOut) {
        // Leaving for a message or a list is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // When another window or a popup takes the focus, the user is still at this box. Checking
        // it then would bring up a refusal on top of a message, or refill a list while it is open.
        const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (watched == cbox[1]) {
            // A code typed and the box left by a click is taken as Enter
            // takes it (one no partner has is refused when the ledger is
            // asked for).
            if (left) takeTypedPartner();
            // Digits typed so far are dropped even when the box was not really left, so that they
            // don't join with those typed on return. Taking the code comes before leaving(), which
            // reads the delivery places of the partner chosen.
            typedCode_.clear();
        }
        if (left) leaving(watched);
    } else if (event->type() == QEvent::FocusIn && watched == cbox[1]) {
        typedCode_.clear();
        // Coming back to the partner box starts afresh: a wrong code kept from before is forgotten
        // and no longer holds up the ledger.
        unknownPartner_ = 0;
    } else if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        int code = k->key();
        // Tab and Shift+Tab follow the same route as Enter and Up, so the checks and the taking of
        // a typed code work for them too. What key() answers decides whether the box still gets
        // the key: true keeps it from the box.
        if (code == Qt::Key_Tab) code = Qt::Key_Return;
        if (code == Qt::Key_Backtab) code = Qt::Key_Up;
        return key(watched, code, k->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}

bool Daichou_frm::key(QObject *watched, int key, Qt::KeyboardModifiers modifiers) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    // The year box has nothing before it, so Up and all keys but Enter and Escape are left to the
    // box.
    if (watched == eNendo) {
        if (!enter) return false;
        ModeBox->setFocus();
        return true;
    }
    const auto to = [](QWidget *w) {
        w->setFocus();
        if (auto *box = qobject_cast<QLineEdit *>(w)) box->selectAll();
        return true;
    };
    if (watched == ModeBox) return enter ? to(cbox[0]) : false;
    // The order of the tests matters. F6, Delete and Up are dealt with before the typed code gets
    // its turn, and that comes before Enter, so digits in the partner box never reach the list's
    // own search. Up goes back a box instead of changing the choice.
    for (int i = 0; i < 3; ++i) {
        if (watched != cbox[i]) continue;
        if (key == Qt::Key_F6) {
            lookup(i);
            return true;
        }
        if (key == Qt::Key_Delete) {
            // Index -1 means no choice; for the partner, ChosenRange reads that as every partner.
            cbox[i]->setCurrentIndex(-1);
            return true;
        }
        if (key == Qt::Key_Up) return to(i == 0 ? static_cast<QWidget *>(ModeBox) : cbox[i - 1]);
        if (i == 1 && typedCode_.take(cbox[1], key, modifiers)) return true;
        if (!enter) return false;
        if (i == 0) {
            cbox[1]->setFocus();
        } else if (i == 1) {
            partnerEnter();
        } else {
            focusPeriod();
        }
        return true;
    }
    struct Step {
        // One line of the route through the period: a box, where Enter leads and where Up leads. A
        // null onEnter leaves Enter to the box itself, as for the button.
        QWidget *box, *onEnter, *onUp;
    };
    // Up from the period goes back to the last partner box Enter came from.
    QWidget *const lastPartnerBox = customerKind() ? cbox[2] : cbox[1];
    const Step steps[] = {
        {StartMonth, StartDay, lastPartnerBox}, {StartDay, EndMonth, StartMonth}, {EndMonth, EndDay, StartDay},
        {EndDay, DispCommand, EndMonth},        {eGetudo, DispCommand, lastPartnerBox},
        {DispCommand, nullptr, Mode == QLatin1String("Hizuke") ? static_cast<QWidget *>(EndDay) : eGetudo},
    };
    for (const Step &s : steps) {
        if (watched != s.box) continue;
        if (key == Qt::Key_Up) {
            // setFocus sends the FocusOut of the old box before it returns, so the flag has to be
            // up around it. leaving() then lets a half-filled month or day go unchecked, and the
            // flag falls back by itself on return.
            const QScopedValueRollback back(backingUp_, true);
            return to(s.onUp);
        }
        if (enter && s.onEnter) return to(s.onEnter);
    }
    return false;
}

LedgerRange Daichou_frm::ChosenRange() const {
    LedgerRange r;
    r.kind = Kind;
    r.nendo = pNendo;
    r.byDates = Mode == QLatin1String("Hizuke");
    // Only the fields of the chosen mode are filled; the others keep the defaults of LedgerRange,
    // so figures left in hidden boxes don't get into the range.
    if (r.byDates) {
        r.sTuki = boxNumber(StartMonth);
        r.sHi = boxNumber(StartDay);
        r.eTuki = boxNumber(EndMonth);
        r.eHi = boxNumber(EndDay);
    } else {
        r.month = boxNumber(eGetudo);
    }
    r.torCode = Utility::SelectedItemData(cbox[1]);  // 0, every partner, while none is chosen
    if (customerKind()) r.nouCode = Utility::SelectedItemData(cbox[2]);
    return r;
}

ListDaichou_frm *Daichou_frm::showLedger(const LedgerRange &range) {
    // An open ledger window is used again for the next range rather than a second one opened
    // beside it. Qt deletes the window when it is closed.
    if (!ledger_) {
        ledger_ = new ListDaichou_frm(opening_, menu_);
        ledger_->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The answer is null when there is nothing to show, and callers must test it. A window just
    // made and never shown is deleted again, while one already on the screen stays open.
    if (!ledger_->init(range)) {
        if (!ledger_->isVisible()) delete ledger_;  // nothing to show: the focus stays in the range
        return nullptr;
    }
    SysFunc::ScaleForm(ledger_, opening_.session.gScreenScale);
    Utility::BringForward(ledger_);  // F9 and Esc work at once
    ledger_->Bar->setFocus();        // on the list: Down marks a line, Return opens its slip
    return ledger_;
}

void Daichou_frm::DispCommand_Click() {
    // A wrong partner code left by a click is refused first: the list still holds the earlier
    // choice, and the ledger would otherwise open for that partner. takeAll then goes over the
    // figure boxes.
    if (refuseUnknownPartner() || !FigureBox::takeAll(this)) return;
    const LedgerRange range = ChosenRange();
    if (!range.byDates && (range.month < 1 || range.month > 13)) {
        Utility::RefuseBox(eGetudo, Utility::RangeRefusal(QStringLiteral("月度"), 1, 13));
        return;
    }
    if (range.byDates) {
        // A month or day out of its range, told when its box was left, is
        // refused here too rather than shown as a ledger without movement.
        const struct {
            QLineEdit *box;
            int value, high;
            const char *caption;
        } parts[] = {{StartMonth, range.sTuki, 12, "月（より）"}, {StartDay, range.sHi, 31, "日（より）"},
                     {EndMonth, range.eTuki, 12, "月（まで）"},   {EndDay, range.eHi, 31, "日（まで）"}};
        for (const auto &p : parts)
            if (p.value < 1 || p.value > p.high) {
                Utility::RefuseBox(p.box, Utility::RangeRefusal(QString::fromUtf8(p.caption), 1, p.high));
                return;
            }
        // Days typed backwards hold no line: said as such, not as a ledger
        // without movement.
        const Session &session = opening_.session;
        // The days are compared as full dates within the fiscal year, not as typed. From 10 May to
        // 1 May of one year the last day is at fault and EndDay is refused; from 1 June to 20 May
        // of one year it is EndMonth.
        const DayRange days = DaysOfRange(range, range.year(session.gNendo), session.gFiscalStartMonth);
        if (days.valid() && days.to < days.from) {
            const bool sameMonth = days.to.year() == days.from.year() && days.to.month() == days.from.month();
            Utility::RefuseBox(sameMonth ? EndDay : EndMonth,
                               QStringLiteral("終了日が開始日より前です。「%1」を直して下さい。")
                                   .arg(sameMonth ? QStringLiteral("日（まで）") : QStringLiteral("月（まで）")));
            return;
        }
    }
    // The run by closing day needs entry 0 of the class list, no partner chosen and the session's
    // setting for it. In any other case a single ledger window is shown for the range, even when
    // it covers every partner.
    const bool everyPartnerOfEveryClass = cbox[0]->currentIndex() == 0 && range.torCode == 0;
    if (!everyPartnerOfEveryClass || !opening_.session.gLedgerByClosingDay) {
        showLedger(range);
    } else if (range.byDates) {
        // The partners of a closing day are those that moved in a month:
        // chosen by days, they would be taken from a month box not on show.
        Utility::RefuseBox(ModeBox, QStringLiteral("締日ごとの元帳は「月度で表示」を選んで出力して下さい。"));
    } else {
        ClosingDayRun();
    }
}

void Daichou_frm::ClosingDayRun() {
    const Session &session = opening_.session;
    // No answer, 0 or a refused day ends the run here, before anything is read or printed.
    const std::optional<int> day =
        closingDayOf(Utility::Request(QStringLiteral("締日を入れてください。"), QString()), session.settings());
    if (!day) return;
    const bool customer = customerKind();
    LedgerRange range = ChosenRange();
    // The partners are those that moved in the month of the month box, which is why
    // DispCommand_Click lets only the month mode come this far.
    QVector<LedgerQueries::LedgerAccount> partners =
        LedgerQueries::PartnersWithMovement(session.db(), customer, *day, boxNumber(eGetudo), session.gEigCode);
    if (range.orderLedger()) {
        // A customer's order ledger holds the orders of all its places:
        // one ledger a customer.
        QVector<LedgerQueries::LedgerAccount> customers;
        // Each code is compared with the last one kept, so this relies on the places of a customer
        // standing next to each other. (101, 1), (101, 2), (205, 3) become (101, 0), (205, 0).
        for (const LedgerQueries::LedgerAccount &a : std::as_const(partners))
            if (customers.isEmpty() || customers.last().code != a.code) customers.push_back({a.code, 0});
        partners = customers;
    }
    if (partners.isEmpty()) {
        // Said, as a ledger without lines is: not a run that ends without a word.
        Utility::Alert(QStringLiteral("対象がありません。"));
        return;
    }
    // The sheet setting is taken from the menu's session when the screen was opened with one,
    // otherwise from the session of the opening. It decides the paper the printer is chosen for:
    // that of the template or that of the ledger print.
    const bool onSheets = SheetOptions::isOn(menu_ ? menu_->gListSheets : session.gListSheets,
                                             customer ? QStringLiteral("Tdc") : QStringLiteral("Sdc"));
    // The printer is chosen once, before the first ledger; giving up the choice ends the run with
    // nothing made.
    if (!ListPrinting::ChoosePrinter(this, LedgerPrint::Title(customer ? QStringLiteral("Tdc") : QStringLiteral("Sdc")),
                                     onSheets ? Excel::TemplatePaper(QStringLiteral("A4元帳")) : std::optional(LedgerPrint::Paper())))
        return;

    PageBatch pages;  // the template pages of every partner go out together too
    // The button is off for the length of the run, so that a second run can't be started from it.
    // Every way out above comes before this line, and the button is put on again below.
    DispCommand->setEnabled(false);
    const int total = int(partners.size());
    Utility::ShowMessage(QStringLiteral("元帳を出力しています。 0 / %1").arg(total));
    int done = 0;
    for (const LedgerQueries::LedgerAccount &account : partners) {
        // Only the partner and the place change from one ledger to the next; the year and month
        // stay those read at the start.
        range.torCode = account.code;
        range.nouCode = account.nouCode;
        // An account with nothing to show gives no window and is passed over, but still counts in
        // the progress, so the count ends at the total.
        if (ListDaichou_frm *ledger = showLedger(range)) ledger->DoAction(&pages);
        Utility::UpdateMessage(QStringLiteral("元帳を出力しています。 %1 / %2").arg(++done).arg(total));
    }
    Utility::HideMessage();
    DispCommand->setEnabled(true);
    // All pages collected by DoAction go out here in one go, to the preview or to the printer as
    // the session has it.
    pages.send(session.gPrintPreview != 0, this);
}

namespace {
// Runs as the program loads and enters the screen under its name, so that it can be opened by that
// name. An opening without a menu passes null, which ClosingDayRun allows for.
const bool daichouRegistered =
    ScreenRegistry::add(QStringLiteral("Daichou_frm"), [](const ScreenOpening &o) {
        return new Daichou_frm(o, o.menu ? &o.menu->session() : nullptr);
    });
}

}  // namespace zv::lists
