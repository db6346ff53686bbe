/*
 * Shows the company row in a grid of boxes and lists and writes it back as a whole. The
 * constructor builds the boxes, binds them to numbered items of the binder, fills the lists and
 * ends with Display. While the operator types, formKeyDown and itemLeaving keep the derived
 * months, the period's end and the weekday in step with the entries. checkEntries refuses what
 * cannot be a period, closing day or change date, and Register gathers the boxes into a new
 * record, writes it and then updates the tax values in memory. The tables at the top pair record
 * members with boxes, and both Display and Register walk them.
 */
#include "shell/Kaisya_frm.h"

#include "foundation/BoxRefusal.h"
#include "foundation/DateBox.h"
#include "foundation/Dates.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "foundation/mBureaucrat.h"
#include "foundation/options.h"
#include "platform/Currency.h"
#include "shell/CompanyRecords.h"
#include "shell/DispatchRegistry.h"
#include "shell/FiscalPeriod.h"
#include "shell/LogoSetting_frm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace zv {

namespace {
// Items the screen itself looks at.
constexpr int CompanyItem = 0;
// Items carry the numbers at the head of the field patterns in the constructor ("09_S8"), which
// are not the box indices: the period's start is item 9 but ebox[8], the closing day item 11 but
// ebox[10]. focusItem and refuse take items, ebox takes boxes.
constexpr int StartItem = 9;
constexpr int EndItem = 10;
constexpr int SimeItem = 11;
constexpr int TaxMonthItem = 23;
constexpr int TaxDayItem = 24;

// Boxes of the design by what they hold.
constexpr int StartBox = 8, EndBox = 9, SimeBox = 10, PayDayBox = 11, RateBox = 17, TermBox = 30;
// The change date and the second rate follow the term box; indices 31 to 34 are the last entries
// of the width table in the constructor, so a new box means a new width there.
constexpr int YearBox = 31, MonthBox = 32, DayBox = 33, RateAfterBox = 34;

// The company's texts and their boxes.
const struct {
    // Display and Register both loop over this table, so a pair added here is shown and saved
    // without further code.
    QString CompanyRecords::Company::*member;
    int box;
} TextBoxes[] = {
    {&CompanyRecords::Company::Kaisya, 0}, {&CompanyRecords::Company::Tenmei, 1}, {&CompanyRecords::Company::Ryaku, 2},
    {&CompanyRecords::Company::Tel, 3},    {&CompanyRecords::Company::Fax, 4},    {&CompanyRecords::Company::Yubin, 5},
    {&CompanyRecords::Company::Addr1, 6},  {&CompanyRecords::Company::Addr2, 7},  {&CompanyRecords::Company::SKai, StartBox},
    {&CompanyRecords::Company::EKai, EndBox},
};
// The company's whole numbers and their boxes.
const struct {
    // Register reads these back through toLong, so they hold whole numbers only; rates belong with
    // the Currency members handled separately.
    long CompanyRecords::Company::*member;
    int box;
} NumberBoxes[] = {
    {&CompanyRecords::Company::Ki, TermBox},
    {&CompanyRecords::Company::Sime, SimeBox},
    {&CompanyRecords::Company::sDate, PayDayBox},
};
// The company's choices and their lists.
long CompanyRecords::Company::*const ComboChoices[] = {
    &CompanyRecords::Company::Zeituuchi, &CompanyRecords::Company::HsuType, &CompanyRecords::Company::Hsu,
    &CompanyRecords::Company::Hiz,
};
// The five rank rates fill boxes 12 to 16. Bank row r takes boxes 18 + 3r to 20 + 3r and list 4 +
// r, so the fourth row (r = 3) ends at box 29, just below TermBox, and at list 7.
constexpr int FirstRankBox = 12, FirstBankBox = 18, FirstBankCombo = 4;

// Pads with a zero so that a computed month looks like one cut out of a "yyyymmdd" text: 4 gives
// "04".
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar('0')); }
}  // namespace

// session_ is this window's own copy. Without a caller's values running_ refers to that copy's
// company values, so session_ has to stay declared before running_; values that are handed in must
// outlive the window.
Kaisya_frm::Kaisya_frm(const ScreenOpening &opening, CompanyValues *running, QWidget *parent)
    : QWidget(parent),
      lines(this, {QStringLiteral("メニューに戻る(Esc)"), QStringLiteral("保存(F10)")}, false),
      session_(opening.session),
      running_(running ? *running : session_.company()) {
    setWindowTitle(QStringLiteral("会社マスター"));
    // The position in the table is the box index: 0 to 17 on the first line, then four bank rows
    // of three, then the term, the three date parts and the rate after the change.
    const int widths[35] = {20, 20, 10, 12, 12, 8, 30, 30, 8, 8, 2, 2, 6, 6, 6, 6, 6, 5,
                            20, 20, 10, 20, 20, 10, 20, 20, 10, 20, 20, 10, 3, 4, 2, 2, 5};
    for (int w : widths) ebox << makeBox(this, w);
    // Lists 0 to 3 are the company's choices in the order of ComboChoices, 4 to 7 the account
    // types of the bank rows.
    for (int i = 0; i < 8; ++i) cbox << new QComboBox(this);
    start = makeBox(this, 2);
    fin = makeBox(this, 2);
    // Both follow from the period and the closing day: they only show.
    for (TextBox *b : {start, fin}) b->setReadOnly(true);
    weekday = new QLabel(this);

    auto *grid = new QGridLayout;
    FieldColumns col(grid);
    const char *captions[8] = {"会社名", "店名", "会社名略称", "電話番号", "ﾌｧｯｸｽ番号", "郵便番号", "住所１", "住所２"};
    for (int i = 0; i < 8; ++i) col.add(0, QString::fromUtf8(captions[i]), ebox[i]);
    col.add(1, QStringLiteral("会計期"), ebox[TermBox], QStringLiteral("期"));
    col.addRow(1, QStringLiteral("開始会計期間"), {start, new QLabel(QStringLiteral("月"), this), ebox[StartBox]});
    col.addRow(1, QStringLiteral("終了会計期間"), {fin, new QLabel(QStringLiteral("月"), this), ebox[EndBox]});
    col.add(1, QStringLiteral("請求締日"), ebox[SimeBox], QStringLiteral("日"));
    col.add(1, QStringLiteral("支払日"), ebox[PayDayBox], QStringLiteral("日"));
    const char *comboCaptions[4] = {"税額通知", "端数処理ﾀｲﾌﾟ", "端数処理", "日付の設定"};
    for (int i = 0; i < 4; ++i) col.add(1, QString::fromUtf8(comboCaptions[i]), cbox[i]);
    const char *ranks[5] = {"ランクＡ", "ランクB", "ランクC", "ランクD", "ランクE"};
    for (int i = 0; i < 5; ++i) col.add(2, QString::fromUtf8(ranks[i]), ebox[12 + i], QStringLiteral(" %"));
    col.addRow(2, QString(),
               {ebox[YearBox], new QLabel(QStringLiteral("年"), this), ebox[MonthBox], new QLabel(QStringLiteral("月"), this),
                ebox[DayBox], new QLabel(QStringLiteral("日"), this), weekday, new QLabel(QStringLiteral("迄は"), this)});
    col.addRow(2, QStringLiteral("消費税率"),
               {ebox[RateBox], new QLabel(QStringLiteral("% 以降は"), this), ebox[RateAfterBox],
                new QLabel(QStringLiteral("%"), this)});
    auto *banks = new QGridLayout;
    const char *bankHeads[4] = {"振込先銀行", "振込先銀行支店", "預金種類", "口座番号"};
    for (int c = 0; c < 4; ++c) banks->addWidget(new QLabel(QString::fromUtf8(bankHeads[c]), this), 0, c + 1);
    for (int r = 0; r < 4; ++r) {
        banks->addWidget(new QLabel(QString::number(r + 1), this), r + 1, 0);
        banks->addWidget(ebox[18 + 3 * r], r + 1, 1);
        banks->addWidget(ebox[19 + 3 * r], r + 1, 2);
        banks->addWidget(cbox[4 + r], r + 1, 3);
        banks->addWidget(ebox[20 + 3 * r], r + 1, 4);
    }
    Logo = new QPushButton(QStringLiteral("ロゴマーク"), this);
    // A click leaves the keyboard focus in the box being edited, so opening the picker does not
    // count as leaving that item.
    Logo->setFocusPolicy(Qt::NoFocus);
    Logo->setVisible(session_.gLogoOnForms != 0);
    connect(Logo, &QPushButton::clicked, this, &Kaisya_frm::openLogoPicker);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(banks);
    layout->addWidget(Logo, 0, Qt::AlignRight);
    layout->addWidget(lines.panel);

    binder_ = new mBureaucrat(*this, this);
    binder_->setLines(lines.message, nullptr, lines.RecField);
    // The number before the underscore, or before the asterisk of a list, is the item number that
    // formKeyDown and itemLeaving receive. Items 17 to 21 and those from 27 on are appended by the
    // loops below. The boxes start and fin are not bound at all, since they are only derived.
    QVector<BinderField> fields{
        {ebox[0], "00_S20", "会社名", BinderField::Required},
        {ebox[1], "01_S20", "店名"},
        {ebox[2], "02_S10", "会社名略称"},
        {ebox[3], "03_S12", "電話番号"},
        {ebox[4], "04_S12", "ﾌｧｯｸｽ番号"},
        {ebox[5], "05_S8", "郵便番号"},
        {ebox[6], "06_S30", "住所１"},
        {ebox[7], "07_S30", "住所２"},
        {ebox[TermBox], "08_N###", "会計期"},
        {ebox[StartBox], "09_S8", "開始会計期間", BinderField::Required},
        {ebox[EndBox], "10_S8", "終了会計期間", BinderField::Required},
        {ebox[SimeBox], "11_N##", "請求締日"},
        {ebox[PayDayBox], "12_N##", "支払日"},
        {cbox[0], "13*", "税額通知"},
        {cbox[1], "14*", "端数処理ﾀｲﾌﾟ"},
        {cbox[2], "15*", "端数処理"},
        {cbox[3], "16*", "日付の設定"},
        {ebox[YearBox], "22_S4", "税率変更日の年", BinderField::Required},
        {ebox[MonthBox], "23_S4", "税率変更日の月", BinderField::Required},
        {ebox[DayBox], "24_S4", "税率変更日の日", BinderField::Required},
        // A rate left empty (0) would untax every later slip: both are required.
        {ebox[RateBox], "25_N#0.00", "消費税率", BinderField::Required},
        {ebox[RateAfterBox], "26_N#0.00", "変更後の消費税率", BinderField::Required},
    };
    for (int i = 0; i < 5; ++i)
        fields.append({ebox[12 + i], QStringLiteral("%1_N##0.00").arg(17 + i), QString::fromUtf8(ranks[i])});
    // Each bank row takes four items: row 0 has 27 to 30, row 3 has 39 to 42. The account type is
    // the third of them, items 29, 33, 37 and 41, and formKeyDown recognises the lists by that
    // spacing.
    for (int r = 0; r < 4; ++r) {
        const int item = 27 + 4 * r;
        fields.append({ebox[18 + 3 * r], QStringLiteral("%1_S20").arg(item), QStringLiteral("振込先銀行")});
        fields.append({ebox[19 + 3 * r], QStringLiteral("%1_S20").arg(item + 1), QStringLiteral("振込先銀行支店")});
        fields.append({cbox[4 + r], QString::number(item + 2), QStringLiteral("預金種類")});
        fields.append({ebox[20 + 3 * r], QStringLiteral("%1_S10").arg(item + 3), QStringLiteral("口座番号")});
    }
    binder_->formLoad(fields);
    // The parts of the change date are text items of the binder that hold figures.
    for (const auto &[box, caption] : {std::pair{YearBox, "税率変更日の年"}, std::pair{MonthBox, "税率変更日の月"},
                                       std::pair{DayBox, "税率変更日の日"}})
        FigureBox::declare(ebox[box], QString::fromUtf8(caption));
    binder_->wireButtons(lines.Command[0], nullptr, nullptr, nullptr);
    binder_->askBeforeDropping();
    // The window closes only when the save reports success; a refused save leaves it open with the
    // entries in place. F10 in formKeyDown does the same.
    connect(lines.Command[1], &QPushButton::clicked, this, [this] {
        if (binder_->Action(mBureaucrat::Command::Register)) binder_->Action(mBureaucrat::Command::Close);
    });

    // The lists need their entries before Display runs, because it selects them by item data.
    comboSetting::FillZeiCalcCombo(cbox[0]);
    comboSetting::FillRoundingUnitCombo(cbox[1]);
    options::FillRoundingModeCombo(cbox[2]);
    comboSetting::FillCalendarCombo(cbox[3]);
    for (int r = 0; r < 4; ++r) comboSetting::FillKozaTypeCombo(cbox[4 + r]);
    Display();
}

// Fills the boxes from the stored row and then lays the session's tax values over them. When no
// row can be read it leaves the boxes as they are, the tax values included.
void Kaisya_frm::Display() {
    const std::optional<CompanyRecords::Company> company = CompanyRecords::Read(session_.db());
    if (!company) return;
    for (const auto &t : TextBoxes) ebox[t.box]->setText((*company).*t.member);
    for (const auto &n : NumberBoxes) ebox[n.box]->setNumber(Currency((*company).*n.member));
    for (size_t i = 0; i < company->Kake.size(); ++i) ebox[FirstRankBox + int(i)]->setNumber(company->Kake[i]);
    ebox[RateBox]->setNumber(company->Zeiritu);
    // The month is the fifth and sixth character of "yyyymmdd": "20240401" gives "04". With a
    // start of any other length both month boxes keep what they had.
    if (company->SKai.size() == 8) {
        start->setText(company->SKai.mid(4, 2));
        fin->setText(company->EKai.mid(4, 2));
    }
    for (int i = 0; i < 4; ++i) Utility::SelectByItemData(cbox[i], qlonglong((*company).*ComboChoices[i]));
    for (int r = 0; r < 4; ++r) {
        ebox[FirstBankBox + 3 * r]->setText(company->Bank[r]);
        ebox[FirstBankBox + 3 * r + 1]->setText(company->Mise[r]);
        ebox[FirstBankBox + 3 * r + 2]->setText(company->koza[r]);
        Utility::SelectByItemData(cbox[FirstBankCombo + r], qlonglong(company->shurui[r]));
    }
    // The tax values in force in this run.
    Utility::ShowDateBoxes(session_.gCalendarMode, session_.gTaxChangeDate, ebox[YearBox], ebox[MonthBox], ebox[DayBox], weekday);
    // Takes the place of the row's Zeiritu set above, so the box holds the rate before the change
    // date, paired with the rate after it in the next box.
    ebox[RateBox]->setNumber(session_.gTaxRateBefore);
    ebox[RateAfterBox]->setNumber(session_.gTaxRateAfter);
}

// Starts from an empty Company and not from the row Display read, so the record follows the boxes
// alone. It tests nothing itself and expects entries that have passed checkEntries.
bool Kaisya_frm::Register(const QString &) {
    const QDate change = Utility::DateFromBoxes(session_.gCalendarMode, ebox[YearBox], ebox[MonthBox], ebox[DayBox]);
    CompanyRecords::Company company;
    for (const auto &t : TextBoxes) company.*t.member = ebox[t.box]->text();
    company.sTuki = long(start->number().toLong());
    for (const auto &n : NumberBoxes) company.*n.member = long(ebox[n.box]->number().toLong());
    for (size_t i = 0; i < company.Kake.size(); ++i) company.Kake[i] = ebox[FirstRankBox + int(i)]->number();
    company.Zeiritu = ebox[RateBox]->number();
    for (int i = 0; i < 4; ++i) company.*ComboChoices[i] = long(Utility::SelectedItemData(cbox[i]));
    for (int r = 0; r < 4; ++r) {
        company.Bank[r] = ebox[FirstBankBox + 3 * r]->text();
        company.Mise[r] = ebox[FirstBankBox + 3 * r + 1]->text();
        company.koza[r] = ebox[FirstBankBox + 3 * r + 2]->text();
        company.shurui[r] = long(Utility::SelectedItemData(cbox[FirstBankCombo + r]));
    }
    // Written before the values in memory are touched: if the write throws, the rates in force
    // stay as they were.
    CompanyRecords::Write(session_.db(), company, change, ebox[RateAfterBox]->number());
    // The tax procedures read these: the new rates apply at once to the
    // screens opened from now on.
    for (CompanyValues *values : {&session_.company(), &running_}) {
        // When no running values were handed in, both pointers lead to the same object and the
        // second pass merely repeats the first.
        values->gTaxChangeDate = change;
        values->gTaxRateBefore = ebox[RateBox]->number();
        values->gTaxRateAfter = ebox[RateAfterBox]->number();
    }
    return true;
}

bool Kaisya_frm::deleteRec() {
    dialogs().errorBox(QString(), QStringLiteral("会社は削除できません｡"));
    return false;
}

// The two month boxes are not among the binder's fields, so the screen has to empty them itself.
void Kaisya_frm::clearDisplay() {
    start->clear();
    fin->clear();
}

// Returning true uses the key up; false leaves it to the binder. Keys pressed in a list are handed
// on untouched, F1 and F10 included.
bool Kaisya_frm::formKeyDown(int item, int &key, Qt::KeyboardModifiers) {
    // Items 13 to 16 are the company's choices; from 29 on every fourth item is an account type,
    // for example 33, as (33 - 29) % 4 is 0.
    const bool comboBox = (item >= 13 && item <= 16) || (item >= 29 && (item - 29) % 4 == 0);
    if (comboBox) return false;
    if (key == Qt::Key_F1) return true;  // the binder's clearing is not offered in a text box
    // Enter is swallowed while the company name is empty, so the operator stays in the first box.
    if (key == Qt::Key_Return && item == CompanyItem && !Utility::HasValue(ebox[0]->text())) return true;
    if (key == Qt::Key_Return && item == TaxDayItem) {
        // Reads the three parts as a date and writes it back, which also brings the weekday up to
        // date. The key is not used up here.
        const QDate d = Utility::DateFromBoxes(session_.gCalendarMode, ebox[YearBox], ebox[MonthBox], ebox[DayBox]);
        Utility::ShowDateBoxes(session_.gCalendarMode, d, ebox[YearBox], ebox[MonthBox], ebox[DayBox], weekday);
    }
    if (key == Qt::Key_F10) {
        if (binder_->Action(mBureaucrat::Command::Register)) binder_->Action(mBureaucrat::Command::Close);
        return true;
    }
    return false;
}

// The period's start must be a readable date whose first four characters equal the session's
// gNendo: for 2024, "20240401" passes and "20250401" is refused. With tellUser false the result
// comes without a message.
bool Kaisya_frm::checkStart(bool tellUser) {
    const QString text = ebox[StartBox]->text().trimmed();
    if (!FiscalPeriod::read(text).isValid()) {
        if (tellUser) Utility::Alert(QStringLiteral("開始会計期間の年度設定が間違ってます。"));
        return false;
    }
    if (text.left(4).toLong() != session_.gNendo) {
        if (tellUser) Utility::Alert(QStringLiteral("ここで、対象年度は変更できません。"));
        return false;
    }
    return true;
}

// Needs a start that checkStart has accepted. The first accounting month depends on the start and
// the closing day together, the end of the period on the start alone.
void Kaisya_frm::deriveFromStart() {
    const QDate first = FiscalPeriod::read(ebox[StartBox]->text().trimmed());
    start->setText(twoDigits(FiscalPeriod::firstMonth(first, int(ebox[SimeBox]->number().toLong()))));
    const QDate last = FiscalPeriod::lastDay(first);
    ebox[EndBox]->setText(FiscalPeriod::text(last));
    fin->setText(twoDigits(last.month()));
}

// False refuses to let the operator leave the item; here only a bad start does so.
bool Kaisya_frm::itemLeaving(int item) {
    if (item == StartItem) {
        if (!checkStart(true)) return false;
        // This recomputes the end each time the start is left, so an end typed by hand is replaced
        // if the operator goes back through the start.
        deriveFromStart();
    } else if (item == EndItem) {
        // Only the month shown follows a typed end ("20250331" gives "03"); whether the end is a
        // date is tested in checkEntries.
        fin->setText(ebox[EndBox]->text().mid(4, 2));
    } else if (item == SimeItem) {
        // The first accounting month follows the closing day as well.
        const QDate first = FiscalPeriod::read(ebox[StartBox]->text().trimmed());
        // With an unreadable start the month stays as it is, and the start's own check reports the
        // problem.
        if (first.isValid())
            start->setText(twoDigits(FiscalPeriod::firstMonth(first, int(ebox[SimeBox]->number().toLong()))));
    }
    return true;
}

// Stops at the first entry refused and puts the operator in its box, so one problem is reported at
// a time.
bool Kaisya_frm::checkEntries() {
    if (!FigureBox::takeAll(this)) return false;
    // A period the start-up cannot read would stop the next start.
    if (!checkStart(true)) {
        // checkStart has already shown its message, so only the focus is set here; the later tests
        // pass their text to refuse.
        binder_->focusItem(StartItem);
        return false;
    }
    if (!FiscalPeriod::read(ebox[EndBox]->text().trimmed()).isValid()) {
        binder_->refuse(EndItem, QStringLiteral("終了会計期間の設定が間違ってます。"));
        return false;
    }
    // An empty text means that the closing day is accepted.
    if (const QString why = Utility2::ClosingDayRefusal(long(ebox[SimeBox]->number().toLong())); !why.isEmpty()) {
        binder_->refuse(SimeItem, why);
        return false;
    }
    // The change date is saved as typed: a month or day it cannot be is
    // refused in its box rather than moved to another day unseen.
    const long month = FigureBox::readWhole(ebox[MonthBox]).value_or(0);
    // A month without a readable figure counts as 0 and falls outside the range as well.
    if (month < 1 || month > 12) {
        binder_->refuse(TaxMonthItem, Utility::RangeRefusal(QStringLiteral("税率変更日の月"), 1, 12));
        return false;
    }
    // The year goes through the calendar mode, since the box need not hold a western year, and it
    // decides the length of February: 29 days in 2024, 28 in 2023. The month is tested first
    // because its length is looked up here.
    const int year = Utility::DateFromBoxes(session_.gCalendarMode, ebox[YearBox], ebox[MonthBox], ebox[DayBox]).year();
    const int days = Utility2::DaysInMonth(year, int(month));
    const long day = FigureBox::readWhole(ebox[DayBox]).value_or(0);
    if (day < 1 || day > days) {
        binder_->refuse(TaxDayItem, Utility::RangeRefusal(QStringLiteral("税率変更日の日"), 1, days));
        return false;
    }
    return true;
}

// The picker is made at the first click and reused, as it only hides itself when done. InitLogo
// runs at every opening and brings back the stored choice in place of whatever was highlighted
// last.
void Kaisya_frm::openLogoPicker() {
    if (!logo_) logo_ = new LogoSetting_frm(this);
    Utility::CenterForm(logo_);
    logo_->InitLogo(session_.db());
    logo_->exec();
}

}  // namespace zv
