/*
 * Keeps one row of Eig on show in seventeen boxes and writes it back through the binder. The
 * constructor binds the boxes and opens the rows in the order of Code; Display fills the boxes
 * from the current row and remembers the counters it read. Register collects the boxes again and,
 * for an existing office, compares the remembered counters with those stored now, so a number
 * raised elsewhere in the meantime is not set back. Deleting passes through three refusals and a
 * question before the row goes.
 */
#include "shell/Eigyo_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/mBureaucrat.h"
#include "platform/Currency.h"
#include "shell/DispatchRegistry.h"
#include "shell/OfficeRecords.h"
#include "shell/SlipNumbers.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace zv {

namespace {
// Item numbers of the binder. In this form they equal the indexes in ebox, because the seventeen
// fields are bound in box order.
constexpr int NameItem = 2;
constexpr int ShortNameItem = 3;
// The boxes of an office's texts and of its counters.
constexpr int FirstTextBox = 1;
// The eight counters fill boxes 9 to 16. Counter i is always box 9 + i, and the constructor,
// Display, Register and the focus after a refusal all rely on it.
constexpr int FirstCounterBox = 9;
}  // namespace

// The session is held by value, so the current office that deleteRec protects stays the one this
// form was opened with.
Eigyo_frm::Eigyo_frm(const ScreenOpening &opening, QWidget *parent)
    : QWidget(parent),
      lines(this, {QStringLiteral("メニューに戻る(Esc)"), QStringLiteral("画面ｸﾘｱ(F1)"), QStringLiteral("保存(F10)"),
                   QStringLiteral("削除(F2)"), QStringLiteral("一覧(F6)")}),
      session_(opening.session) {
    setWindowTitle(QStringLiteral("営業所"));
    // Widths and captions are both read by box index; a new box must be added at the same place in
    // each, and in the binder's fields.
    const int widths[17] = {3, 10, 20, 10, 12, 12, 8, 30, 30, 7, 7, 7, 7, 7, 7, 7, 7};
    for (int w : widths) ebox << makeBox(this, w);

    auto *grid = new QGridLayout;
    FieldColumns columns(grid);
    const char *captions[17] = {"コード",   "ふりがな",   "営業所名",   "営業所略称", "電話番号",   "FAX番号",
                                "郵便番号", "住所１",     "住所２",     "見積伝票No", "注文伝票No", "発注伝票No",
                                "仕入伝票No", "売上伝票No", "支払伝票No", "入金伝票No", "請求書No"};
    // The nine master fields go into the left column, the eight counters into the right one.
    for (int i = 0; i < 17; ++i) columns.add(i < 9 ? 0 : 1, QString::fromUtf8(captions[i]), ebox[i]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(lines.panel);

    binder_ = new mBureaucrat(*this, this);
    binder_->setLines(lines.message, lines.mode, lines.RecField);
    QVector<BinderField> fields{
        {ebox[0], "00_N#0", "コード"},         {ebox[1], "01_S10", "ふりがな", BinderField::Reading},
        {ebox[2], "02_S20", "営業所名"},       {ebox[3], "03_S10", "営業所略称"},
        {ebox[4], "04_S12", "電話番号"},       {ebox[5], "05_S12", "FAX番号"},
        {ebox[6], "06_S8", "郵便番号"},        {ebox[7], "07_S30", "住所１"},
        {ebox[8], "08_S30", "住所２"},
    };
    // The prefix is padded to two digits like the fixed ones above: box 9 gives "09_N#####0", box
    // 16 gives "16_N#####0".
    for (int i = 9; i < 17; ++i)
        fields.append({ebox[i], QStringLiteral("%1_N#####0").arg(i, 2, 10, QChar('0')), QString::fromUtf8(captions[i])});
    binder_->formLoad(fields, {session_, QStringLiteral("Eig")});
    binder_->askBeforeDropping();
    rs_ = session_.db().openTable(QStringLiteral("Eig"), {}, {}, QStringLiteral("Code"));
}

// Must run for an office before its changes are registered, since the counters kept here are the
// reference for what changed since.
void Eigyo_frm::Display() {
    const OfficeRecords::Office office = OfficeRecords::Read(rs_);
    ebox[0]->setNumber(Currency(office.code));
    for (size_t i = 0; i < office.texts.size(); ++i) ebox[FirstTextBox + int(i)]->setText(office.texts[i]);
    for (size_t i = 0; i < office.counters.size(); ++i) ebox[FirstCounterBox + int(i)]->setNumber(Currency(office.counters[i]));
    shownCounters_ = office.counters;
}

// Returning false leaves the tables untouched. The check may alter office.counters, so it has to
// come before the write.
bool Eigyo_frm::Register(const QString &aMode) {
    OfficeRecords::Office office;
    office.code = ebox[0]->number().toLong();
    for (size_t i = 0; i < office.texts.size(); ++i) office.texts[i] = ebox[FirstTextBox + int(i)]->text();
    // A counter left empty (shown as 0 once left) is stored as the first number.
    for (size_t i = 0; i < office.counters.size(); ++i) office.counters[i] = ebox[FirstCounterBox + int(i)]->number().toLong();
    const bool isNew = aMode == QLatin1String("NEW");
    // A new office skips the check: shownCounters_ does not hold counters of its own to compare
    // with.
    if (!isNew && !countersMayBeWritten(office.code, office.counters)) return false;
    OfficeRecords::Write(session_.db(), office, isNew);
    return true;
}

// Compares three values for each counter: shown, typed and stored now. With 120 shown and 125
// stored now, a box still at 120 is taken as not retyped and becomes 125, while a box at 130 is
// refused with a message naming 125. When nothing changed elsewhere, the typed value stands, lower
// ones included.
bool Eigyo_frm::countersMayBeWritten(qlonglong office, std::array<qlonglong, 8> &counters) {
    SlipNumbers numbers(session_.db(), int(office));
    if (!numbers.load()) return true;
    QVector<qint64> values;
    for (size_t i = 0; i < counters.size(); ++i) {
        const qint64 now = numbers.stored()[int(i)];
        if (now != shownCounters_[i]) {
            if (counters[i] != shownCounters_[i]) {
                Utility::Alert(QStringLiteral("「%1」がほかの端末で %2 に変更されました。確かめてから入力し直して下さい。")
                                   .arg(QString::fromUtf8(SlipNumbers::Counters[i].caption))
                                   .arg(now));
                // The focus goes to the counter in question; box index and item number are the
                // same here.
                binder_->focusItem(FirstCounterBox + int(i));
                return false;
            }
            counters[i] = now;  // raised elsewhere, not retyped here: kept
        }
        // An empty or zero box is checked as 1, the number it is stored as. Kept values from
        // elsewhere are checked too.
        values << std::max<qint64>(1, counters[i]);
    }
    // Each warning needs its own "はい"; the first other answer stops the registration.
    for (const QString &question : numbers.reuseWarnings(values))
        if (!Utility::ConfirmRisky(question, QStringLiteral("はい"), QStringLiteral("いいえ"))) return false;
    return true;
}

// The refusals come before the question, so the user is not asked about an office that cannot go.
// The code is taken from the current row of the recordset, and without such a row nothing is
// deleted.
bool Eigyo_frm::deleteRec() {
    if (rs_.eof() || rs_.bof()) return false;
    const qlonglong code = rs_.integer(QStringLiteral("Code"));
    // Slips, counters and totals hang on the office: the current office and
    // an office with slips stay.
    if (code == session_.gEigCode) {
        Utility::Alert(QStringLiteral("現在の営業所は削除できません。"));
        return false;
    }
    if (OfficeRecords::HasSlips(session_.db(), code)) {
        Utility::Alert(QStringLiteral("伝票が登録されている営業所は削除できません。"));
        return false;
    }
    // A year's balances and stock are carried on without its slips.
    if (OfficeRecords::HasLedgerRows(session_.db(), code)) {
        Utility::Alert(QStringLiteral("台帳が残っている営業所は削除できません。"));
        return false;
    }
    if (!Utility::ConfirmRisky(ebox[NameItem]->text() + QStringLiteral("を削除してよろしいですか？"),
                                 QStringLiteral("削除"), QStringLiteral("いいえ")))
        return false;
    OfficeRecords::Delete(session_.db(), code);
    // Reads the rows again so that the recordset no longer holds the deleted office.
    rs_.requery();
    return true;
}

// Leaving the name offers it as the short name, but only into an empty box, so a short name
// already typed stays. Leaving is never refused.
bool Eigyo_frm::itemLeaving(int item) {
    if (item == NameItem) Utility::CopyIntoEmptyBox(ebox[NameItem], ebox[ShortNameItem]);
    return true;
}

}  // namespace zv
