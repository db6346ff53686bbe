/*
 * Collects the company's first data in a dialog and hands them to InstallSetup. The constructor
 * binds the boxes and fills in the tax rate found in the installation; leaving the period or
 * closing-day box derives the months and the period's end. ValidateSetup refuses wrong entries at
 * their box, and Register then builds the entry, carries out the set-up and closes the dialog. If
 * the set-up fails, its message is shown and the dialog stays open for another try.
 */
#include "shell/Install_frm.h"

#include "foundation/Dates.h"
#include "foundation/Dialogs.h"
#include "foundation/Session.h"
#include "foundation/TextBox.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "foundation/dbAccess.h"
#include "foundation/mBureaucrat.h"
#include "foundation/options.h"
#include "platform/db/DbError.h"
#include "shell/FiscalPeriod.h"
#include "shell/InstallSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zv {

namespace {
// Item numbers of the binder, which follow the order of input. They differ from the box indexes
// below: the closing day is item 9 but box 10, the start is item 11 but box 8.
constexpr int InstallStartItem = 11;
constexpr int InstallEndItem = 12;
constexpr int InstallSimeItem = 9;
constexpr int InstallStartBox = 8, InstallEndBox = 9, InstallSimeBox = 10, InstallPayDayBox = 11, InstallRateBox = 17, InstallTermBox = 30;

// Pads with a zero: 4 becomes "04", the form in which a month stands in an eight-digit date.
QString twoDigitText(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar('0')); }

}  // namespace

Install_frm::Install_frm(Settings &settings, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), lines(this, {}, false) {
    settings.gScreenScale = Currency(1);
    // Stays 0 unless Register succeeds and sets -1.
    pFlg = 0;
    setWindowTitle(QStringLiteral("インストール"));
    // One width for each box index from 0 to 30, the hidden boxes included.
    const int widths[31] = {20, 20, 10, 12, 12, 8, 30, 30, 8, 8, 2, 2, 6, 6, 6, 6, 6,
                            5,  20, 20, 10, 20, 20, 10, 20, 20, 10, 20, 20, 10, 3};
    for (int w : widths) ebox << makeBox(this, w);
    for (int i = 0; i < 8; ++i) cbox << new QComboBox(this);
    start = makeBox(this, 2);
    fin = makeBox(this, 2);
    // The two month boxes only show what is derived, so the keyboard skips them.
    for (TextBox *b : {start, fin}) b->setFocusPolicy(Qt::NoFocus);

    auto *heading = new QLabel(QStringLiteral("初期設定"), this);
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    heading->setFont(big);
    auto *grid = new QGridLayout;
    FieldColumns col(grid);
    const char *captions[8] = {"会社名", "店名", "会社名略称", "電話番号", "ﾌｧｯｸｽ番号", "郵便番号", "住所１", "住所２"};
    for (int i = 0; i < 8; ++i) col.add(0, QString::fromUtf8(captions[i]), ebox[i]);
    col.add(1, QStringLiteral("会計期"), ebox[InstallTermBox], QStringLiteral("期"));
    col.add(1, QStringLiteral("請求締日"), ebox[InstallSimeBox], QStringLiteral("日"));
    col.add(1, QStringLiteral("支払日"), ebox[InstallPayDayBox], QStringLiteral("日"));
    col.addRow(1, QStringLiteral("開始会計期間"),
               {ebox[InstallStartBox], start, new QLabel(QStringLiteral("月"), this),
                new QLabel(QStringLiteral("例 : 19970401"), this)});
    col.addRow(1, QStringLiteral("終了会計期間"),
               {ebox[InstallEndBox], fin, new QLabel(QStringLiteral("月"), this), new QLabel(QStringLiteral("例 : 19980331"), this)});
    const char *comboCaptions[4] = {"税額通知", "端数処理ﾀｲﾌﾟ", "端数処理", "日付の設定"};
    for (int i = 0; i < 4; ++i) col.add(1, QString::fromUtf8(comboCaptions[i]), cbox[i]);
    col.add(1, QStringLiteral("消費税率"), ebox[InstallRateBox], QStringLiteral(" %"));
    ebox[0]->setToolTip(QStringLiteral("間違わないように入力してください。"));
    ebox[InstallStartBox]->setToolTip(QStringLiteral("半角数字8桁です。"));
    ebox[InstallEndBox]->setToolTip(QStringLiteral("半角数字8桁です。"));
    lines.RecField->setToolTip(QStringLiteral("ここでリターンキーを押せば初期設定は完了です。"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("会社名は、ここで登録すると以降は変更できません。"), this));
    layout->addWidget(lines.panel);

    binder_ = new mBureaucrat(*this, this);
    binder_->setLines(lines.message, nullptr, lines.RecField);
    // The number at the head of each format is the item number. Items 17 to 21 are missing here
    // and added below.
    QVector<BinderField> fields{
        {ebox[0], "00_S20", "会社名"},           {ebox[1], "01_S20", "店名"},
        {ebox[2], "02_S10", "会社名略称"},       {ebox[3], "03_S12", "電話番号"},
        {ebox[4], "04_S12", "ﾌｧｯｸｽ番号"},        {ebox[5], "05_S8", "郵便番号"},
        {ebox[6], "06_S30", "住所１"},           {ebox[7], "07_S30", "住所２"},
        {ebox[InstallTermBox], "08_N###", "会計期"},    {ebox[InstallSimeBox], "09_N##", "請求締日"},
        {ebox[InstallPayDayBox], "10_N##", "支払日"},   {ebox[InstallStartBox], "11_S8", "開始会計期間"},
        {ebox[InstallEndBox], "12_S8", "終了会計期間"}, {cbox[0], "13*", "税額通知"},
        {cbox[1], "14*", "端数処理ﾀｲﾌﾟ"},        {cbox[2], "15*", "端数処理"},
        {cbox[3], "16*", "日付の設定"},          {ebox[InstallRateBox], "22_N#0.00", "消費税率"},
    };
    // Boxes 12 to 16 become items 17 to 21.
    for (int i = 0; i < 5; ++i) fields.append({ebox[12 + i], QStringLiteral("%1_N##0.00").arg(17 + i), {}});
    // Each of the four rows takes four items: two texts, a combo and a text. Row 0 is items 23 to
    // 26 with boxes 18, 19, combo 4 and box 20; row 3 ends with item 38 and box 29.
    for (int r = 0; r < 4; ++r) {
        const int item = 23 + 4 * r;
        fields.append({ebox[18 + 3 * r], QStringLiteral("%1_S20").arg(item), {}});
        fields.append({ebox[19 + 3 * r], QStringLiteral("%1_S20").arg(item + 1), {}});
        fields.append({cbox[4 + r], QString::number(item + 2), {}});
        fields.append({ebox[20 + 3 * r], QStringLiteral("%1_S10").arg(item + 3), {}});
    }
    binder_->formLoad(fields);
    // The rank rates and the bank accounts are the company screen's.
    for (int i = 12; i <= 16; ++i) binder_->setVisibleFalse(ebox[i]);
    // These ranges must match the boxes and combos bound in the loops above; none of them is
    // written by WriteCompanySetup.
    for (int i = 18; i <= 29; ++i) binder_->setVisibleFalse(ebox[i]);
    for (int i = 4; i < 8; ++i) binder_->setVisibleFalse(cbox[i]);

    comboSetting::FillZeiCalcCombo(cbox[0]);
    comboSetting::FillRoundingUnitCombo(cbox[1]);
    options::FillRoundingModeCombo(cbox[2]);
    comboSetting::FillCalendarCombo(cbox[3]);
    // Must be read while the master file still lies in the program's folder.
    const InstallSetup::Rate rate = InstallSetup::CurrentRate(dbAccess::ProgramFolder(), QDate::currentDate());
    ebox[InstallRateBox]->setNumber(rate.rate);
    // Remembers which of the two stored rates was shown, so that the typed one is written back to
    // the same place.
    rateAfterChange_ = rate.afterChange;
}

bool Install_frm::formKeyDown(int, int &key, Qt::KeyboardModifiers) {
    // Clearing, deleting and saving are not offered here.
    return key >= Qt::Key_F1 && key <= Qt::Key_F10;
}

// Leaving is never refused here; wrong dates are left for ValidateSetup. With closing day 20,
// start 20260321 shows month 04, sets the end to 20270320 and shows 03 for it. A start that is no
// date leaves the derived boxes as they were.
bool Install_frm::itemLeaving(int item) {
    if (item == InstallStartItem) {
        const QDate first = FiscalPeriod::read(ebox[InstallStartBox]->text().trimmed());
        if (first.isValid()) {
            start->setText(twoDigitText(FiscalPeriod::firstMonth(first, int(ebox[InstallSimeBox]->number().toLong()))));
            const QDate last = FiscalPeriod::lastDay(first);
            // Replaces an end typed earlier; a period of another length has to be typed after the
            // start.
            ebox[InstallEndBox]->setText(FiscalPeriod::text(last));
            fin->setText(twoDigitText(last.month()));
        }
    } else if (item == InstallEndItem) {
        // Takes the fifth and sixth characters as typed: 20270331 gives "03", a text of four
        // characters or fewer gives an empty box.
        fin->setText(ebox[InstallEndBox]->text().mid(4, 2));
    } else if (item == InstallSimeItem) {
        // The first accounting month follows the closing day as well.
        const QDate first = FiscalPeriod::read(ebox[InstallStartBox]->text().trimmed());
        // The end depends on the start alone, so only the first month is worked out again.
        if (first.isValid())
            start->setText(twoDigitText(FiscalPeriod::firstMonth(first, int(ebox[InstallSimeBox]->number().toLong()))));
    }
    return true;
}

bool Install_frm::checkEntries() { return ValidateSetup(); }

// Stops at the first entry that fails. That the end lies after the start is not tested here but by
// InstallSetup::Check, whose message arrives through the error shown in WriteCompanySetup.
bool Install_frm::ValidateSetup() {
    // The message, and the focus to the box it names.
    const auto refuse = [this](int box, const QString &message) {
        // The binder counts in items, so the box index is translated first.
        binder_->refuse(binder_->itemOf(ebox[box]), message);
        return false;
    };
    if (!Utility::HasValue(ebox[0]->text())) return refuse(0, QStringLiteral("会社名が記入されていません。"));
    if (!FiscalPeriod::read(ebox[InstallStartBox]->text().trimmed()).isValid())
        return refuse(InstallStartBox, QStringLiteral("開始会計期間の設定が間違ってます。"));
    if (!FiscalPeriod::read(ebox[InstallEndBox]->text().trimmed()).isValid())
        return refuse(InstallEndBox, QStringLiteral("終了会計期間の設定が間違ってます。"));
    // An empty text means the closing day is accepted; otherwise it is the message to show.
    if (const QString why = Utility2::ClosingDayRefusal(long(ebox[InstallSimeBox]->number().toLong())); !why.isEmpty())
        return refuse(InstallSimeBox, why);
    if (ebox[InstallRateBox]->number().isZero()) return refuse(InstallRateBox, QStringLiteral("消費税率が記入されていません。"));
    return true;
}

// pFlg is set before the dialog closes, so whoever opened it finds the result there. On failure
// both stay as they were.
bool Install_frm::Register(const QString &) {
    if (!WriteCompanySetup()) return false;
    pFlg = -1;
    accept();
    return true;
}

// Gathers the columns of the company row beyond name and period. Columns not added here, such as
// those of the hidden boxes, keep the values of the installation.
bool Install_frm::WriteCompanySetup() {
    // Asked after the move, HasPassword would find no master file and the notice would wrongly say
    // that no password is set.
    const QString notice = passwordNotice();  // read before the databases move
    InstallSetup::Entry entry{ebox[0]->text(), ebox[InstallStartBox]->text().trimmed(), ebox[InstallEndBox]->text().trimmed(), {}};
    const char *texts[7] = {"Tenmei", "Ryaku", "Tel", "Fax", "Yubin", "Addr1", "Addr2"};
    // The names stand in box order: Tenmei is box 1, Addr2 is box 7.
    for (int i = 0; i < 7; ++i) entry.more.append({QLatin1String(texts[i]), dbAccess::EmptyToSpace(ebox[1 + i]->text())});
    // The first accounting month is taken from the derived box, which itemLeaving keeps in step
    // with the start and the closing day.
    entry.more.append({QStringLiteral("sTuki"), start->number().toVariant()});
    entry.more.append({QStringLiteral("Ki"), ebox[InstallTermBox]->number().toVariant()});
    entry.more.append({QStringLiteral("Sime"), ebox[InstallSimeBox]->number().toVariant()});
    entry.more.append({QStringLiteral("sDate"), ebox[InstallPayDayBox]->number().toVariant()});
    const char *combos[4] = {"Zeituuchi", "HsuType", "Hsu", "Hiz"};
    for (int i = 0; i < 4; ++i)
        entry.more.append({QLatin1String(combos[i]), qlonglong(Utility::SelectedItemData(cbox[i]))});
    // Mirrors CurrentRate: a rate read from option 726 goes back to option 726, one read from
    // Zeiritu goes back to that column.
    if (rateAfterChange_)
        entry.options.append({726, Utility::TrimStr(ebox[InstallRateBox]->number())});
    else
        entry.more.append({QStringLiteral("Zeiritu"), ebox[InstallRateBox]->number().toVariant()});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        InstallSetup::Complete(dbAccess::ProgramFolder(), entry);
    } catch (const db::DbError &e) {
        // The wait cursor comes off before the message on either path, since the alert waits for
        // the user.
        QApplication::restoreOverrideCursor();
        Utility::Alert(e.description());
        return false;
    }
    QApplication::restoreOverrideCursor();
    Utility::Alert(notice);
    return true;
}

// Both texts only tell whether a password is needed at log-in; an unreadable master file counts as
// having none.
QString Install_frm::passwordNotice() const {
    if (!InstallSetup::HasPassword(dbAccess::ProgramFolder()))
        return QStringLiteral("パスワードは設定されていません。ログインではそのままリターンキーを押してください。");
    // A stored password is never shown, not even the installation's own.
    return QStringLiteral("パスワードが設定されています。ログインでは設定されたパスワードを入力してください。");
}

}  // namespace zv
