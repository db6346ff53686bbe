/*
 * Runs the entry screen for a customer's delivery destinations: it builds its items from one
 * table, hands them to the binder and answers the binder's calls. Leaving the customer box looks
 * the customer up; Enter or Down in the destination box then shows the stored row or prepares a
 * new one, which Register and deleteRec pass on to DeliveryRecords. Between keys, lookedUpTor_ and
 * lastCode_ hold the codes last handled, workTor_ and workCode_ the codes the typed work belongs
 * to, and shown_, shownTor_ and shownCode_ the stored row on display.
 */
#include "masters/partners/Nou_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/Help_frm.h"
#include "foundation/MasterChoices.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/UnsavedWork.h"
#include "foundation/Values.h"
#include "foundation/ZipAddress.h"
#include "foundation/comboSetting.h"
#include "foundation/mBureaucrat.h"
#include "foundation/options.h"
#include "masters/partners/AfterSave.h"
#include "masters/partners/MasterScreenStyle.h"
#include "shell/DispatchRegistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv {

namespace {

// One row per item: 'E' is a box in ebox, 'C' a combo in cbox, and index is the place in that
// list. The row's own position is the item number used with the binder, so TorItem, NouCodeItem,
// NouNameItem and NouPostalItem have to follow when rows are moved.
struct NouItem {
    char control;
    int index;
    const char *caption;
    const char *field;
    const char *descriptor;
    unsigned flags = 0;
};

// clang-format off
const NouItem NouItems[Nou_frm::Items] = {
    {'E', 0,  "得意先コード", "TorCode",    "00_N#######"},
    {'E', 1,  "納入先コード", "Code",       "01_N######"},
    {'E', 2,  "ふりがな",     "Kana",       "02_S10", BinderField::Reading},
    {'E', 3,  "納入先名",     "Namae",      "03_S20"},
    {'E', 4,  "納入先略称",   "Ryaku",      "04_S10"},
    {'E', 5,  "店名",         "Tenmei",     "05_S20"},
    {'C', 0,  "担当者地位",   "ChiCode",    "6"},
    {'E', 6,  "担当者",       "Ntantou",    "07_S10"},
    {'C', 1,  "敬称コード",   "KeishoCode", "8*"},
    {'E', 7,  "郵便番号",     "Yubin",      "09_S8"},
    {'E', 8,  "住所１",       "Addr1",      "10_S30"},
    {'E', 9,  "住所２",       "Addr2",      "11_S30"},
    {'E', 10, "電話番号",     "Tel",        "12_S12"},
    {'E', 11, "ＦＡＸ番号",   "Fax",        "13_S12"},
    {'C', 2,  "請求先",       "SeiFlag",    "14"},
    {'C', 3,  "地区コード",   "CkuCode",    "15"},
};
// clang-format on

constexpr int TorItem = 0, NouCodeItem = 1, NouNameItem = 3, NouPostalItem = 9;
// The customer's code takes its seven figures, as the customer screen does.
const QString TorMask = QStringLiteral("#######");
const QString CodeMask = QStringLiteral("######");

// The order of the buttons on the panel; the constructor sorts them differently for Command.
const QStringList NouButtonCaptions{QStringLiteral("メニューに戻る(Esc)"), QStringLiteral("画面ｸﾘｱ(F1)"),
                                 QStringLiteral("削除(F2)"), QStringLiteral("一覧(F6)"), QStringLiteral("保存(F10)")};

// The menu and the lookup window open the screen by its name.
const bool nouRegistered =
    ScreenRegistry::add(QStringLiteral("Nou_frm"), [](const ScreenOpening &o) { return new Nou_frm(o); });

}  // namespace

Nou_frm::Nou_frm(const ScreenOpening &opening, QWidget *parent)
    : QWidget(parent), lines(this, NouButtonCaptions, false), session_(opening.session), records_(session_.db()) {
    masterStyle::window(this, QStringLiteral("納入先マスター"));
    ebox.resize(12);
    cbox.resize(4);
    for (const NouItem &d : NouItems) {
        // The two lists have to be filled before the loop below, which reaches the widgets through
        // control().
        if (d.control == 'E') ebox[d.index] = makeBox(this, qMax(2, masterStyle::boxWidth(QString::fromUtf8(d.descriptor))));
        else (cbox[d.index] = new QComboBox(this))->setMinimumContentsLength(8);
    }
    Label << new QLabel(QStringLiteral("納入先マスター"), this);
    masterStyle::title(Label[0]);
    mode = new QLabel(QStringLiteral("参照"), this);
    masterStyle::mode(mode);
    auto *heading = new QHBoxLayout;
    heading->addWidget(Label[0]);
    heading->addWidget(mode);
    heading->addStretch();

    TorLabel = new QLabel(this);
    auto *grid = new QGridLayout;
    FieldColumns column(grid);
    QVector<BinderField> fields;
    // Label[0] is already the title, so the caption of item i ends up at Label[i + 1].
    for (int i = 0; i < Items; ++i) {
        const NouItem &d = NouItems[i];
        QVector<QWidget *> parts{control(i)};
        if (i == TorItem) parts << TorLabel;
        Label << column.addRow(0, QString::fromUtf8(d.caption), parts);
        masterStyle::caption(Label.last());
        fields.append({control(i), QString::fromUtf8(d.descriptor), QString::fromUtf8(d.caption), d.flags});
    }

    // The panel runs menu, clear, delete, list, save, while Command runs menu, clear, save,
    // delete, list. That is why panel button 4 comes third here.
    Command = {lines.Command[0], lines.Command[1], lines.Command[4], lines.Command[2], lines.Command[3]};
    masterStyle::hint(lines.message);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(grid);
    layout->addWidget(lines.panel);

    binder_ = new mBureaucrat(*this, this);
    binder_->setLines(lines.message, mode, lines.RecField);
    binder_->formLoad(fields);
    binder_->wireButtons(Command[0], Command[1], Command[2], Command[3]);
    binder_->askBeforeDropping({TorItem, NouCodeItem});
    options::FillCombo(cbox[0], MasterChoices::byCode(session_.db(), QStringLiteral("Chi")));
    options::FillCombo(cbox[3], MasterChoices::byCode(session_.db(), QStringLiteral("Cku")));
    comboSetting::FillHonorificCombo(cbox[1]);
    comboSetting::FillBillToCombo(cbox[2]);
}

QWidget *Nou_frm::control(int item) const {
    const NouItem &d = NouItems[item];
    return d.control == 'E' ? static_cast<QWidget *>(ebox[d.index]) : static_cast<QWidget *>(cbox[d.index]);
}

qint64 Nou_frm::torCode() const { return ebox[0]->number().toLong(); }
qint64 Nou_frm::code() const { return ebox[1]->number().toLong(); }

// The codes are compared as well, because a code box can be overtyped after a row was shown. With
// 12/3 on display and 4 typed over the 3, the screen no longer shows a stored row: Register would
// save as new and deleteRec would do nothing.
bool Nou_frm::showsStored() const { return shown_ && shownTor_ == torCode() && shownCode_ == code(); }

// Resets what this class remembers, with 0 meaning none. Whatever should outlast a clearing has to
// be read before and set again after, as prepareNew does.
void Nou_frm::clearDisplay() {
    TorLabel->clear();
    lastCode_ = 0;
    workTor_ = workCode_ = 0;
    lookedUpTor_ = 0;
    shown_ = false;
}

void Nou_frm::ShowRecord(qint64 tor, qint64 number) {
    const db::Recordset rs = records_.record(tor, number);
    // A row that has disappeared since the caller's test leaves the screen as it is.
    if (rs.isEmpty()) return;
    TorLabel->setText(records_.customerName(tor).value_or(QString()));
    for (int i = 0; i < Items; ++i) {
        const NouItem &d = NouItems[i];
        const QString field = QString::fromUtf8(d.field);
        if (i == TorItem) continue;
        if (d.control == 'C') Utility::SelectByItemData(cbox[d.index], rs.value(field));
        else if (ebox[d.index]->isNumberBox()) ebox[d.index]->setNumber(rs.currency(field));
        else ebox[d.index]->setText(rs.text(field));
    }
    // The billing choice stays as it was made: only that entry is offered.
    QComboBox *billTo = cbox[2];
    // Any SeiFlag other than 2 is offered as 得意先 with item data 1. prepareNew fills the full
    // choice in again.
    billTo->clear();
    if (rs.integer(QStringLiteral("SeiFlag")) == 2) comboSetting::AddItemData(billTo, QStringLiteral("納入先"), 2);
    else comboSetting::AddItemData(billTo, QStringLiteral("得意先"), 1);
    billTo->setCurrentIndex(0);
    // From here on showsStored() can hold, and keepWork has the codes to return to.
    shown_ = true;
    shownTor_ = tor;
    shownCode_ = number;
    workTor_ = tor;
    workCode_ = number;
    binder_->workShown();
}

// Empties the screen for a new number under the same customer. The customer's code and name are
// read before the clearing and put back after it, together with the codes remembered for them.
void Nou_frm::prepareNew(qint64 number) {
    const qint64 tor = torCode();
    const QString name = TorLabel->text();
    binder_->clearDisplay();
    ebox[0]->setText(Utility::RightFormat(Currency(tor), TorMask));
    ebox[1]->setText(Utility::RightFormat(Currency(number), CodeMask));
    TorLabel->setText(name);
    lookedUpTor_ = tor;
    // Marks the number as handled, so that the next Enter on it moves on and does not clear the
    // screen again.
    lastCode_ = number;
    workTor_ = tor;
    workCode_ = number;
    comboSetting::FillBillToCombo(cbox[2]);
    mode->setText(QStringLiteral("新規"));
    binder_->workShown();
}

// Enter or Down in the destination code box; true when the key ends here.
bool Nou_frm::destinationEntered() {
    const qint64 tor = torCode();
    qint64 number = code();
    // A blank or 0 is replaced by the next free number, which then takes the same path as a typed
    // one: with 4 as the highest, 5 is put in the box, is not found by exists and goes to
    // prepareNew.
    if (number == 0) {
        number = records_.NextCode(tor);
        ebox[1]->setText(QString::number(number));
    }
    // The number has been dealt with already, so the key is left to the binder.
    if (number == lastCode_) return false;
    // Another destination takes the screen's place: work typed goes only
    // when the operator agrees; kept, it stays under the customer and the
    // code it was typed for.
    if (!binder_->mayDrop(Dropping::ByClearing)) {
        keepWork();
        return true;
    }
    if (records_.exists(tor, number)) {
        // Remembered so that a second Enter on this number moves on. The first one ends here with
        // the number selected, ready to be typed over.
        lastCode_ = number;
        ShowRecord(tor, number);
        mode->setText(QStringLiteral("参照"));
        ebox[1]->selectAll();
        return true;
    }
    prepareNew(number);
    binder_->focusItem(NouCodeItem);  // the key goes on from the destination code
    return false;
}

// Puts back the codes that the kept work belongs to. If work was typed for destination 3 and the
// operator enters 4 but declines to drop it, the box returns to 3 and lastCode_ becomes 3, so the
// next Enter moves on.
void Nou_frm::keepWork() {
    // The customer is restored only if it was changed. lookedUpTor_ goes back with it, or
    // itemLeaving would take it for another customer and reset lastCode_.
    if (workTor_ != 0 && workTor_ != torCode()) {
        ebox[0]->setText(Utility::RightFormat(Currency(workTor_), TorMask));
        TorLabel->setText(records_.customerName(workTor_).value_or(QString()));
        lookedUpTor_ = workTor_;
    }
    ebox[1]->setText(workCode_ ? Utility::RightFormat(Currency(workCode_), CodeMask) : QString());
    ebox[1]->selectAll();
    lastCode_ = workCode_;
}

bool Nou_frm::pickCustomer() {
    const std::optional<QString> customer = Help_frm::choosePartner(this, session_, QStringLiteral("Tor"));
    if (!customer) return false;
    ebox[0]->setText(*customer);
    return true;
}

bool Nou_frm::formKeyDown(int item, int &key, Qt::KeyboardModifiers) {
    if (item == TorItem) {
        // A cancelled lookup ends the key. A chosen code turns it into Return through the
        // reference, so the pick goes on as if it had been typed and confirmed.
        if (key == Qt::Key_F6) {
            if (!pickCustomer()) return true;
            key = Qt::Key_Return;
        }
        // Without a customer the focus stays in its box.
        if ((key == Qt::Key_Return || key == Qt::Key_Down) && torCode() == 0) return true;
        return false;
    }
    if (item == NouCodeItem) {
        if (key == Qt::Key_F6) {
            const std::optional<QString> chosen = Help_frm::choose(this, session_, QStringLiteral("Nou"), QString::number(ebox[0]->number().toLong()));
            if (!chosen) return true;
            ebox[1]->setText(*chosen);
            key = Qt::Key_Return;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Down) {
            bool ok = false;
            ebox[1]->number(&ok);
            if (!ok) return false;  // the binder tells what is wrong
            return destinationEntered();
        }
        return false;
    }
    // The address is looked up only with the session's option on and while the first address box
    // has no value, so an address already typed is not overwritten. Item 9 is the box ebox[7], as
    // combos take item numbers too.
    if (key == Qt::Key_Return && item == NouPostalItem && session_.gZipToAddress) {
        TextBox *addr1 = ebox[8];
        if (!Utility::HasValue(addr1->text())) addr1->setText(Utility3::AddrOfZip(session_, Utility::DigitChars(ebox[7]->text()), this));
    }
    return false;
}

bool Nou_frm::itemLeaving(int item) {
    // The name is offered as the short name only while that box is empty.
    if (item == NouNameItem) Utility::CopyIntoEmptyBox(ebox[3], ebox[4]);
    if (item == TorItem && torCode() != 0) {
        const std::optional<QString> name = records_.customerName(torCode());
        if (!name) {
            // No such customer: the whole screen is emptied and the operator
            // told where customers are registered; work typed is kept when
            // the operator says so, under the customer it was typed for.
            const qint64 typed = torCode();
            // The typed code was read beforehand, because clearing empties the box and the refusal
            // below still has to name it.
            if (!binder_->Action(mBureaucrat::Command::Clear)) {
                // Goes back to the last customer found, or to an empty box if there was none.
                ebox[0]->setText(lookedUpTor_ ? Utility::RightFormat(Currency(lookedUpTor_), TorMask) : QString());
                ebox[0]->selectAll();
                return false;
            }
            binder_->refuse(TorItem, DeliveryRecords::unknownCustomerMessage(typed));
            return false;
        }
        TorLabel->setText(*name);
        // Another customer: its destinations are looked up afresh.
        if (torCode() != lookedUpTor_) lastCode_ = 0;
        // Set only for a customer on file, so a refused code can fall back to it. The reset of
        // lastCode_ above matters when the number stays the same: after 12/1, customer 15 with 1
        // still in the box has to be looked up, not passed over as handled.
        lookedUpTor_ = torCode();
    }
    return true;
}

// The mode passed in is not used; whether the row is new follows from showsStored(). The box texts
// go on as typed and are converted by DeliveryRecords.
bool Nou_frm::Register(const QString &) {
    Entries entries;
    for (int i = 0; i < Items; ++i) {
        const NouItem &d = NouItems[i];
        const QString field = QString::fromUtf8(d.field);
        if (d.control == 'E') entries.insert(field, ebox[d.index]->text());
        else entries.insert(field, qlonglong(Utility::SelectedItemData(cbox[d.index])));
    }
    SaveOutcome out;
    try {
        out = records_.Register(!showsStored(), entries);
    } catch (const EntryError &e) {
        // The two codes are the only number fields in the list, and texts and choices do not
        // throw, so any error not about TorCode belongs to the destination code. The entries stay
        // on the screen.
        binder_->refuse(e.field() == QLatin1String("TorCode") ? TorItem : NouCodeItem, e.message());
        return false;
    }
    if (out.renumbered) tellAfterSave(this, DeliveryRecords::renumberedMessage(out.code));
    binder_->clearDisplay();
    return true;
}

bool Nou_frm::deleteRec() {
    // Only the destination on show is deleted.
    if (!showsStored()) return false;
    // Tested before the question, so the operator is not asked about a destination that has to
    // stay. deleteRec tests again after the answer, which is why its own refusal is shown too.
    const QString refusal = records_.deletionRefusal(shownTor_, shownCode_);
    if (!refusal.isEmpty()) {
        Utility::Alert(refusal);
        return false;
    }
    if (!Utility::ConfirmRisky(QStringLiteral("この納入先を削除しますか？"), QStringLiteral("はい"), QStringLiteral("いいえ")))
        return false;
    const DeleteOutcome out = records_.deleteRec(shownTor_, shownCode_);
    if (!out.refusal.isEmpty()) Utility::Alert(out.refusal);
    return out.deleted;
}

}  // namespace zv
